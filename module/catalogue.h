// The gauge catalogue: the 76 gauge definitions in the order of Linkage's
// gauge list, with each gauge's default size (millimetres). A definition
// takes its name and size from its row (gauge(row::NAME, ...) in
// module/gauge_kit.h), so neither is written anywhere else.
//
// ORDER: the rows below are the panel configuration's published order; a
// panel file refers to gauges by name, but the host reads them by index.
#pragma once

#include "abi/gauge_records.h"

// clang-format off
//  X(name, default size in mm)
#define B7_GAUGE_CATALOGUE(X) \
    X(Map_Toggle,              19)  /*  1 */ \
    X(Kneeboard_Toggle,        19)  /*  2 */ \
    X(ATC_Toggle,              19)  /*  3 */ \
    X(Invisible_Toggle,        19)  /*  4 */ \
    X(Radios_Toggle,           19)  /*  5 */ \
    X(GPS_Toggle,              19)  /*  6 */ \
    X(Throttle_Toggle,         19)  /*  7 */ \
    X(Compass_Toggle,          19)  /*  8 */ \
    X(Close_Subpanel,          19)  /*  9 */ \
    X(Left_Taxi_Toggle,        19)  /* 10 */ \
    X(Right_Taxi_Toggle,       19)  /* 11 */ \
    X(Nav_Instruments_Toggle,  19)  /* 12 */ \
    X(Seat_Up_Toggle,          19)  /* 13 */ \
    X(Seat_Down_Toggle,        19)  /* 14 */ \
    X(ADF_Indicator_Toggle,    19)  /* 15 */ \
    X(VOR_Indicator_Toggle,    19)  /* 16 */ \
    X(Registration,           150)  /* 17 */ \
    X(Shut_Down_Engine,        30)  /* 18 */ \
    X(Old_ADF,                100)  /* 19 */ \
    X(Old_COM,                100)  /* 20 */ \
    X(Old_COM1,               100)  /* 21 */ \
    X(Old_COM2,               100)  /* 22 */ \
    X(Old_NAV,                100)  /* 23 */ \
    X(Old_NAV1,               100)  /* 24 */ \
    X(Old_NAV2,               100)  /* 25 */ \
    X(Old_XPDR,               100)  /* 26 */ \
    X(Gyro_Compass,           100)  /* 27 */ \
    X(Gyro_Compass_Knob,      100)  /* 28 */ \
    X(Altimeter,              100)  /* 29 */ \
    X(Airspeed_Kts,           100)  /* 30 */ \
    X(Manifold_Pressure,      100)  /* 31 */ \
    X(Gear_Lamp_Green,         16)  /* 32 */ \
    X(Gear_Lamp_Red,           16)  /* 33 */ \
    X(Stall_Warning_Light,     16)  /* 34 */ \
    X(Gear_Hook_Flaps_Levers, 100)  /* 35 */ \
    X(Vertical_Speed,         100)  /* 36 */ \
    X(Tachometer,             100)  /* 37 */ \
    X(Attitude,               100)  /* 38 */ \
    X(Voltmeter,              100)  /* 39 */ \
    X(Magnetic_Compass,       100)  /* 40 */ \
    X(Carb_Temperature,       100)  /* 41 */ \
    X(Turn_Coordinator,       100)  /* 42 */ \
    X(CHT_Indicator,          100)  /* 43 */ \
    X(Oil_Pressure,           100)  /* 44 */ \
    X(Oil_Temperature,        100)  /* 45 */ \
    X(Fuel_Pressure,          100)  /* 46 */ \
    X(Fuel_Quantity_Main,     100)  /* 47 */ \
    X(Nav_Lights_Switch,       40)  /* 48 */ \
    X(Tail_Hook_Lever,         40)  /* 49 */ \
    X(Gear_Lever,              40)  /* 50 */ \
    X(Hydr_Press_Indicator,    80)  /* 51 */ \
    X(Panel_Lights_Switch,     40)  /* 52 */ \
    X(Pitot_Heat_Switch,       40)  /* 53 */ \
    X(Master_Switch,           40)  /* 54 */ \
    X(Elev_Trim_Indicator,     90)  /* 55 */ \
    X(Rudder_Trim_Indicator,   90)  /* 56 */ \
    X(Roll_Trim_Indicator,     90)  /* 57 */ \
    X(NAV_GPS_Switch,          30)  /* 58 */ \
    X(Rudder_Trim_Switch,      40)  /* 59 */ \
    X(Roll_Trim_Switch,        40)  /* 60 */ \
    X(Cowl_Flaps_Switch,       40)  /* 61 */ \
    X(Timer,                  100)  /* 62 */ \
    X(Magnetos_Switch,         36)  /* 63 */ \
    X(Flaps_Lever,             90)  /* 64 */ \
    X(Throttle_Quadrant,      150)  /* 65 */ \
    X(Flaps_Gear_Indicator,   100)  /* 66 */ \
    X(Starter,                 40)  /* 67 */ \
    X(VOR1_Indicator,         100)  /* 68 */ \
    X(ADF_Indicator,          100)  /* 69 */ \
    X(Fuel_Selector,          100)  /* 70 */ \
    X(Fuel_Primer,             36)  /* 71 */ \
    X(Cowl_Flaps_Left,        175)  /* 72 */ \
    X(Cowl_Flaps_Right,       175)  /* 73 */ \
    X(Pitch_Trim_Wheel,        40)  /* 74 */ \
    X(Wing_Folding,            40)  /* 75 */ \
    X(Tail_Wheel_Lock,         40)  /* 76 */
// clang-format on

namespace b7 {

#define B7_DECLARE_GAUGE(name, size) extern GaugeHeader name##_gauge;
B7_GAUGE_CATALOGUE(B7_DECLARE_GAUGE)
#undef B7_DECLARE_GAUGE

// A catalogue row: the name the host and panel files know the gauge by and
// its default size in millimetres.
struct CatalogueRow {
    const char* name;
    std::uint32_t size_mm;
};

// row::NAME is the row of gauge NAME.
namespace row {
#define B7_ROW(name, size) inline constexpr CatalogueRow name{#name, size};
B7_GAUGE_CATALOGUE(B7_ROW)
#undef B7_ROW
}  // namespace row

#define B7_COUNT_GAUGE(name, size) +1
constexpr std::size_t kGaugeCount = 0 B7_GAUGE_CATALOGUE(B7_COUNT_GAUGE);
#undef B7_COUNT_GAUGE

// The module's linkage record: the catalogue's gauges and the closing null.
using ModuleLinkage = LinkageRecordOf<kGaugeCount>;

}  // namespace b7
