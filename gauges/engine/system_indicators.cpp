// The voltmeter, the hydraulic pressure gauge and the three trim-tab
// indicators: dials that follow their tokens through calibration tables,
// with nothing to click.

#include "gauges/engine/dial_elements.h"
#include "module/catalogue.h"

namespace b7 {

// Trim angles: whole degrees in radians.
constexpr double k10Degrees = 0.17453292519943295;
constexpr double k15Degrees = 0.2617993877991494;
constexpr double k20Degrees = 0.3490658503988659;
constexpr double k30Degrees = 0.5235987755982988;

namespace {

// ============================================================================
// Voltmeter
// ============================================================================

namespace voltmeter {

constexpr GaugeHeader* g = &Voltmeter_gauge;
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// Marked 0 to 30 volts.
const CalibrationPoint table[] = {
    //   x    y  volts
    cal( 42,  94, -1),  // rest
    cal( 42,  94,  0),
    cal(107,  67, 15),
    cal(171,  92, 30),
    cal(171,  92, 50),  // rest
};

constinit StaticImage glass = dial::glass(2180, g);
ElementHeader* to_glass[] = {&glass.header, nullptr};
//                                   bitmap    x    y  pivot  gauge  children  failures
constinit Needle needle = dial::needle(2170, 107, 157, 0, 4,  g,     to_glass, failures,
                                       tok::bus_voltage, table);
ElementHeader* to_needle[] = {&needle.header, nullptr};
constinit StaticImage face = dial::face(2160, g, to_needle);
ElementHeader* elements[] = {&face.header, nullptr};

MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace voltmeter

// ============================================================================
// Hydr_Press_Indicator
// ============================================================================

namespace hydraulic {

constexpr GaugeHeader* g = &Hydr_Press_Indicator_gauge;

// Marked 0 to 20 hundred psi.
const CalibrationPoint table[] = {
    //  x   y  psf       psi
    cal(11, 40,     -1),  // rest
    cal(11, 40,      0),  //    0
    cal(40, 10, 144000),  // 1000
    cal(68, 40, 288000),  // 2000
    cal(68, 40, 432000),  // 3000
};

constinit StaticImage glass = dial::glass(3060, g);
ElementHeader* to_glass[] = {&glass.header, nullptr};
//                                   bitmap   x   y  pivot  gauge  children  failures
constinit Needle needle = dial::needle(3050, 40, 40, 15, 4, g,     to_glass, nullptr,
                                       tok::hydraulic_pressure, table);
ElementHeader* to_needle[] = {&needle.header, nullptr};
constinit StaticImage face = dial::face(3040, g, to_needle);
ElementHeader* elements[] = {&face.header, nullptr};

MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xA41B),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace hydraulic

// ============================================================================
// Elev_Trim_Indicator, Rudder_Trim_Indicator, Roll_Trim_Indicator
// ============================================================================
//
// One needle at the face centre each, under the glass 3100 that all three
// faces share (91x93).

constexpr std::int32_t kTrimGlass = 3100;

namespace elevator_trim {

constexpr GaugeHeader* g = &Elev_Trim_Indicator_gauge;
const FailureRecord failures[] = {fail(20, 2), fail_end()};

// 0 at 9 o'clock, 20 UP at 12, 20 DN at 6.
const CalibrationPoint table[] = {
    //  x   y  radians       degrees
    cal(46, 76, -k30Degrees),  // -30 (rest)
    cal(46, 76, -k20Degrees),  // -20 DN
    cal(28, 69, -k10Degrees),  // -10
    cal(18, 47,  0),           //   0
    cal(28, 25,  k10Degrees),  //  10
    cal(46, 18,  k20Degrees),  //  20 UP
    cal(46, 18,  k30Degrees),  //  30 (rest)
};

constinit StaticImage glass = dial::glass(kTrimGlass, g);
ElementHeader* to_glass[] = {&glass.header, nullptr};
//                                   bitmap   x   y  pivot  gauge  children  failures
constinit Needle needle = dial::needle(3090, 46, 47, 15, 2, g,     to_glass, failures,
                                       tok::elevator_trim, table);
ElementHeader* to_needle[] = {&needle.header, nullptr};
constinit StaticImage face = dial::face(3080, g, to_needle);
ElementHeader* elements[] = {&face.header, nullptr};

MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xAB54),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace elevator_trim

namespace rudder_trim {

constexpr GaugeHeader* g = &Rudder_Trim_Indicator_gauge;
const FailureRecord failures[] = {fail(20, 2), fail_end()};

// 0 at 12, 20 L at 9, 20 R at 3.
const CalibrationPoint table[] = {
    //  x   y  radians       degrees
    cal(18, 47, -k30Degrees),  // -30 (rest)
    cal(18, 47, -k20Degrees),  // -20 L
    cal(28, 25, -k10Degrees),  // -10
    cal(46, 18,  0),           //   0
    cal(68, 29,  k10Degrees),  //  10
    cal(74, 47,  k20Degrees),  //  20 R
    cal(74, 47,  k30Degrees),  //  30 (rest)
};

constinit StaticImage glass = dial::glass(kTrimGlass, g);
ElementHeader* to_glass[] = {&glass.header, nullptr};
//                                   bitmap   x   y  pivot  gauge  children  failures
constinit Needle needle = dial::needle(3090, 46, 47, 15, 2, g,     to_glass, failures,
                                       tok::rudder_trim, table);
ElementHeader* to_needle[] = {&needle.header, nullptr};
constinit StaticImage face = dial::face(3110, g, to_needle);
ElementHeader* elements[] = {&face.header, nullptr};

MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xAB79),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace rudder_trim

namespace roll_trim {

constexpr GaugeHeader* g = &Roll_Trim_Indicator_gauge;
const FailureRecord failures[] = {fail(20, 2), fail_end()};

// Two scales 15-0-15, 0 at 9 and at 3 o'clock; the bar turns about its
// middle and reads at both ends. It rests at 15 degrees either way.
const CalibrationPoint table[] = {
    //  x   y  radians       degrees
    cal(34, 73, -k20Degrees),  // -20 (rest)
    cal(34, 73, -k15Degrees),  // -15
    cal(25, 64, -k10Degrees),  // -10
    cal(18, 47,  0),           //   0
    cal(25, 29,  k10Degrees),  //  10
    cal(34, 21,  k15Degrees),  //  15
    cal(34, 21,  k20Degrees),  //  20 (rest)
};

constinit StaticImage glass = dial::glass(kTrimGlass, g);
ElementHeader* to_glass[] = {&glass.header, nullptr};
//                                   bitmap   x   y  pivot  gauge  children  failures
constinit Needle needle = dial::needle(3130, 46, 46, 31, 2, g,     to_glass, failures,
                                       tok::roll_trim, table);
ElementHeader* to_needle[] = {&needle.header, nullptr};
constinit StaticImage face = dial::face(3120, g, to_needle);
ElementHeader* elements[] = {&face.header, nullptr};

MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xAB5D),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace roll_trim

}  // namespace

GaugeHeader Voltmeter_gauge =
    gauge_definition("Voltmeter", voltmeter::elements, 100, voltmeter::rects, nullptr);
GaugeHeader Hydr_Press_Indicator_gauge = gauge_definition(
    "Hydr_Press_Indicator", hydraulic::elements, 80, hydraulic::rects, nullptr);
GaugeHeader Elev_Trim_Indicator_gauge = gauge_definition(
    "Elev_Trim_Indicator", elevator_trim::elements, 90, elevator_trim::rects, nullptr);
GaugeHeader Rudder_Trim_Indicator_gauge = gauge_definition(
    "Rudder_Trim_Indicator", rudder_trim::elements, 90, rudder_trim::rects, nullptr);
GaugeHeader Roll_Trim_Indicator_gauge = gauge_definition(
    "Roll_Trim_Indicator", roll_trim::elements, 90, roll_trim::rects, nullptr);

}  // namespace b7
