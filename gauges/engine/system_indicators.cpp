// The voltmeter, the hydraulic pressure gauge and the three trim-tab
// indicators: dials that follow their tokens through calibration tables,
// with nothing to click.

#include "module/catalogue.h"
#include "module/gauge_kit.h"

namespace b7 {

namespace {

// Trim angles: whole degrees in radians.
constexpr double k10Degrees = 0.17453292519943295;
constexpr double k15Degrees = 0.2617993877991494;
constexpr double k20Degrees = 0.3490658503988659;
constexpr double k30Degrees = 0.5235987755982988;

// clang-format off

const FailureRecord voltmeter_failures[] = {fail(2, 0), fail(20, 2), fail_end()};
const FailureRecord trim_failures[] = {fail(20, 2), fail_end()};

// Voltmeter, marked 0 to 30 volts.
const CalibrationPoint voltmeter_table[] = {
    //   x    y  volts
    cal( 42,  94, -1),  // rest
    cal( 42,  94,  0),
    cal(107,  67, 15),
    cal(171,  92, 30),
    cal(171,  92, 50),  // rest
};

// Hydraulic pressure, marked 0 to 20 hundred psi.
const CalibrationPoint hydraulic_table[] = {
    //  x   y  psf       psi
    cal(11, 40,     -1),  // rest
    cal(11, 40,      0),  //    0
    cal(40, 10, 144000),  // 1000
    cal(68, 40, 288000),  // 2000
    cal(68, 40, 432000),  // 3000
};

// Elevator trim: 0 at 9 o'clock, 20 UP at 12, 20 DN at 6.
const CalibrationPoint elevator_trim_table[] = {
    //  x   y  radians       degrees
    cal(46, 76, -k30Degrees),  // -30 (rest)
    cal(46, 76, -k20Degrees),  // -20 DN
    cal(28, 69, -k10Degrees),  // -10
    cal(18, 47,  0),           //   0
    cal(28, 25,  k10Degrees),  //  10
    cal(46, 18,  k20Degrees),  //  20 UP
    cal(46, 18,  k30Degrees),  //  30 (rest)
};

// Rudder trim: 0 at 12, 20 L at 9, 20 R at 3.
const CalibrationPoint rudder_trim_table[] = {
    //  x   y  radians       degrees
    cal(18, 47, -k30Degrees),  // -30 (rest)
    cal(18, 47, -k20Degrees),  // -20 L
    cal(28, 25, -k10Degrees),  // -10
    cal(46, 18,  0),           //   0
    cal(68, 29,  k10Degrees),  //  10
    cal(74, 47,  k20Degrees),  //  20 R
    cal(74, 47,  k30Degrees),  //  30 (rest)
};

// Roll trim: two scales 15-0-15, 0 at 9 and at 3 o'clock; the bar turns
// about its middle and reads at both ends. It rests at 15 degrees either
// way.
const CalibrationPoint roll_trim_table[] = {
    //  x   y  radians       degrees
    cal(34, 73, -k20Degrees),  // -20 (rest)
    cal(34, 73, -k15Degrees),  // -15
    cal(25, 64, -k10Degrees),  // -10
    cal(18, 47,  0),           //   0
    cal(25, 29,  k10Degrees),  //  10
    cal(34, 21,  k15Degrees),  //  15
    cal(34, 21,  k20Degrees),  //  20 (rest)
};

// The three trim faces share the glass 3100 (91x93) and carry one needle
// at their centre.
//                                 gauge                         face needle glass    x    y  px  py  failures            needle's token and table                                     help
constexpr DialFields voltmeter     {&Voltmeter_gauge,             2160, 2170, 2180, 107, 157,  0,  4, voltmeter_failures, {.token = tok::bus_voltage, .table = voltmeter_table},          0};
constexpr DialFields hydraulic     {&Hydr_Press_Indicator_gauge,  3040, 3050, 3060,  40,  40, 15,  4, nullptr,            {.token = tok::hydraulic_pressure, .table = hydraulic_table},   0xA41B};
constexpr DialFields elevator_trim {&Elev_Trim_Indicator_gauge,   3080, 3090, 3100,  46,  47, 15,  2, trim_failures,      {.token = tok::elevator_trim, .table = elevator_trim_table},    0xAB54};
constexpr DialFields rudder_trim   {&Rudder_Trim_Indicator_gauge, 3110, 3090, 3100,  46,  47, 15,  2, trim_failures,      {.token = tok::rudder_trim, .table = rudder_trim_table},        0xAB79};
constexpr DialFields roll_trim     {&Roll_Trim_Indicator_gauge,   3120, 3130, 3100,  46,  46, 31,  2, trim_failures,      {.token = tok::roll_trim, .table = roll_trim_table},            0xAB5D};

// clang-format on

}  // namespace

// clang-format off
GaugeHeader Voltmeter_gauge             = gauge(row::Voltmeter,             Dial<voltmeter>::fields);
GaugeHeader Hydr_Press_Indicator_gauge  = gauge(row::Hydr_Press_Indicator,  Dial<hydraulic>::fields);
GaugeHeader Elev_Trim_Indicator_gauge   = gauge(row::Elev_Trim_Indicator,   Dial<elevator_trim>::fields);
GaugeHeader Rudder_Trim_Indicator_gauge = gauge(row::Rudder_Trim_Indicator, Dial<rudder_trim>::fields);
GaugeHeader Roll_Trim_Indicator_gauge   = gauge(row::Roll_Trim_Indicator,   Dial<roll_trim>::fields);
// clang-format on

}  // namespace b7
