// The gauge catalogue: the 76 gauge definitions in the order of Linkage's
// gauge list, with each gauge's default size (millimetres) and whether its
// definition carries a gauge callback.
//
// ORDER: the rows below are the panel configuration's published order; a
// panel file refers to gauges by name, but the host reads them by index.
#pragma once

#include "abi/gauge_records.h"

// clang-format off
//  X(name, default size in mm, has a gauge callback)
#define B7_GAUGE_CATALOGUE(X) \
    X(Map_Toggle,              19, false)  /*  1 */ \
    X(Kneeboard_Toggle,        19, false)  /*  2 */ \
    X(ATC_Toggle,              19, false)  /*  3 */ \
    X(Invisible_Toggle,        19, true )  /*  4 */ \
    X(Radios_Toggle,           19, true )  /*  5 */ \
    X(GPS_Toggle,              19, true )  /*  6 */ \
    X(Throttle_Toggle,         19, true )  /*  7 */ \
    X(Compass_Toggle,          19, true )  /*  8 */ \
    X(Close_Subpanel,          19, true )  /*  9 */ \
    X(Left_Taxi_Toggle,        19, true )  /* 10 */ \
    X(Right_Taxi_Toggle,       19, true )  /* 11 */ \
    X(Nav_Instruments_Toggle,  19, true )  /* 12 */ \
    X(Seat_Up_Toggle,          19, true )  /* 13 */ \
    X(Seat_Down_Toggle,        19, true )  /* 14 */ \
    X(ADF_Indicator_Toggle,    19, true )  /* 15 */ \
    X(VOR_Indicator_Toggle,    19, true )  /* 16 */ \
    X(Registration,           150, true )  /* 17 */ \
    X(Shut_Down_Engine,        30, true )  /* 18 */ \
    X(Old_ADF,                100, true )  /* 19 */ \
    X(Old_COM,                100, true )  /* 20 */ \
    X(Old_COM1,               100, true )  /* 21 */ \
    X(Old_COM2,               100, true )  /* 22 */ \
    X(Old_NAV,                100, true )  /* 23 */ \
    X(Old_NAV1,               100, true )  /* 24 */ \
    X(Old_NAV2,               100, true )  /* 25 */ \
    X(Old_XPDR,               100, true )  /* 26 */ \
    X(Gyro_Compass,           100, false)  /* 27 */ \
    X(Gyro_Compass_Knob,      100, false)  /* 28 */ \
    X(Altimeter,              100, false)  /* 29 */ \
    X(Airspeed_Kts,           100, false)  /* 30 */ \
    X(Manifold_Pressure,      100, false)  /* 31 */ \
    X(Gear_Lamp_Green,         16, false)  /* 32 */ \
    X(Gear_Lamp_Red,           16, false)  /* 33 */ \
    X(Stall_Warning_Light,     16, false)  /* 34 */ \
    X(Gear_Hook_Flaps_Levers, 100, false)  /* 35 */ \
    X(Vertical_Speed,         100, false)  /* 36 */ \
    X(Tachometer,             100, false)  /* 37 */ \
    X(Attitude,               100, false)  /* 38 */ \
    X(Voltmeter,              100, false)  /* 39 */ \
    X(Magnetic_Compass,       100, false)  /* 40 */ \
    X(Carb_Temperature,       100, false)  /* 41 */ \
    X(Turn_Coordinator,       100, false)  /* 42 */ \
    X(CHT_Indicator,          100, false)  /* 43 */ \
    X(Oil_Pressure,           100, false)  /* 44 */ \
    X(Oil_Temperature,        100, false)  /* 45 */ \
    X(Fuel_Pressure,          100, false)  /* 46 */ \
    X(Fuel_Quantity_Main,     100, false)  /* 47 */ \
    X(Nav_Lights_Switch,       40, true )  /* 48 */ \
    X(Tail_Hook_Lever,         40, false)  /* 49 */ \
    X(Gear_Lever,              40, false)  /* 50 */ \
    X(Hydr_Press_Indicator,    80, false)  /* 51 */ \
    X(Panel_Lights_Switch,     40, true )  /* 52 */ \
    X(Pitot_Heat_Switch,       40, true )  /* 53 */ \
    X(Master_Switch,           40, true )  /* 54 */ \
    X(Elev_Trim_Indicator,     90, false)  /* 55 */ \
    X(Rudder_Trim_Indicator,   90, false)  /* 56 */ \
    X(Roll_Trim_Indicator,     90, false)  /* 57 */ \
    X(NAV_GPS_Switch,          30, false)  /* 58 */ \
    X(Rudder_Trim_Switch,      40, false)  /* 59 */ \
    X(Roll_Trim_Switch,        40, false)  /* 60 */ \
    X(Cowl_Flaps_Switch,       40, false)  /* 61 */ \
    X(Timer,                  100, true )  /* 62 */ \
    X(Magnetos_Switch,         36, false)  /* 63 */ \
    X(Flaps_Lever,             90, false)  /* 64 */ \
    X(Throttle_Quadrant,      150, true )  /* 65 */ \
    X(Flaps_Gear_Indicator,   100, false)  /* 66 */ \
    X(Starter,                 40, false)  /* 67 */ \
    X(VOR1_Indicator,         100, true )  /* 68 */ \
    X(ADF_Indicator,          100, true )  /* 69 */ \
    X(Fuel_Selector,          100, false)  /* 70 */ \
    X(Fuel_Primer,             36, false)  /* 71 */ \
    X(Cowl_Flaps_Left,        175, false)  /* 72 */ \
    X(Cowl_Flaps_Right,       175, false)  /* 73 */ \
    X(Pitch_Trim_Wheel,        40, false)  /* 74 */ \
    X(Wing_Folding,            40, true )  /* 75 */ \
    X(Tail_Wheel_Lock,         40, true )  /* 76 */
// clang-format on

namespace b7 {

// Turns one catalogue row into a declaration by pasting the row's first argument onto _gauge:
// X(Map_Toggle, 19, false) becomes extern GaugeHeader Map_Toggle_gauge; inside namespace b7. The
// semicolon belongs in the macro body because the rows follow one another with no separator. Size
// and callback flag are dropped here, so neither is checked against the gauge's own record. A
// declaration makes no storage: each name needs exactly one definition with external linkage in
// this namespace, and since Linkage takes the address of every one, a row without its definition
// compiles but fails when the library is linked.
#define B7_DECLARE_GAUGE(name, size, callback) extern GaugeHeader name##_gauge;
// Runs the whole list through the macro above, so all the names are declared before
// module/linkage.cpp takes their addresses. The same rows are expanded twice more: as a chain of
// +1 terms after a 0, which gives 76, and as the address list in Linkage, which keeps row order
// and ends in a null. The row numbers in the list count from 1 but the array counts from 0:
// Map_Toggle, row 1, is gauges[0], and Tail_Wheel_Lock, row 76, is gauges[75]. A row inserted in
// the middle therefore moves every later gauge up one index; a row added at the end moves none.
B7_GAUGE_CATALOGUE(B7_DECLARE_GAUGE)
#undef B7_DECLARE_GAUGE

#define B7_COUNT_GAUGE(name, size, callback) +1
constexpr std::size_t kGaugeCount = 0 B7_GAUGE_CATALOGUE(B7_COUNT_GAUGE);
#undef B7_COUNT_GAUGE

// The module's linkage record: the catalogue's gauges and the closing null.
using ModuleLinkage = LinkageRecordOf<kGaugeCount>;

}  // namespace b7
