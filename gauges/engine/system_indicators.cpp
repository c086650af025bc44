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

// ============================================================================
// Voltmeter
// ============================================================================

namespace voltmeter {

constexpr GaugeHeader* g = &Voltmeter_gauge;
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// Marked 0 to 30 volts.
// clang-format off
const CalibrationPoint table[] = {
    //   x    y  volts
    cal( 42,  94, -1),  // rest
    cal( 42,  94,  0),
    cal(107,  67, 15),
    cal(171,  92, 30),
    cal(171,  92, 50),  // rest
};
// clang-format on

// clang-format off
//                                    bitmap    x    y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({  2180,   0,   0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({  2170, 107, 157,  0,  4, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::bus_voltage, .table = table});
constinit StaticImage face  = image ({  2160,   0,   0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace voltmeter

// ============================================================================
// Hydr_Press_Indicator
// ============================================================================

namespace hydraulic {

constexpr GaugeHeader* g = &Hydr_Press_Indicator_gauge;

// Marked 0 to 20 hundred psi.
// clang-format off
const CalibrationPoint table[] = {
    //  x   y  psf       psi
    cal(11, 40,     -1),  // rest
    cal(11, 40,      0),  //    0
    cal(40, 10, 144000),  // 1000
    cal(68, 40, 288000),  // 2000
    cal(68, 40, 432000),  // 3000
};
// clang-format on

// clang-format off
//                                    bitmap   x   y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({  3060,  0,  0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({  3050, 40, 40, 15,  4, g,     chain<glass>, nullptr,  kImageDialPart},
                                     {.token = tok::hydraulic_pressure, .table = table});
constinit StaticImage face  = image ({  3040,  0,  0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xA41B),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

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
// clang-format off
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
// clang-format on

// clang-format off
//                                        bitmap   x   y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({kTrimGlass,  0,  0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({      3090, 46, 47, 15,  2, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::elevator_trim, .table = table});
constinit StaticImage face  = image ({      3080,  0,  0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xAB54),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace elevator_trim

namespace rudder_trim {

constexpr GaugeHeader* g = &Rudder_Trim_Indicator_gauge;
const FailureRecord failures[] = {fail(20, 2), fail_end()};

// 0 at 12, 20 L at 9, 20 R at 3.
// clang-format off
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
// clang-format on

// clang-format off
//                                        bitmap   x   y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({kTrimGlass,  0,  0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({      3090, 46, 47, 15,  2, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::rudder_trim, .table = table});
constinit StaticImage face  = image ({      3110,  0,  0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xAB79),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace rudder_trim

namespace roll_trim {

constexpr GaugeHeader* g = &Roll_Trim_Indicator_gauge;
const FailureRecord failures[] = {fail(20, 2), fail_end()};

// Two scales 15-0-15, 0 at 9 and at 3 o'clock; the bar turns about its
// middle and reads at both ends. It rests at 15 degrees either way.
// clang-format off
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
// clang-format on

// clang-format off
//                                        bitmap   x   y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({kTrimGlass,  0,  0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({      3130, 46, 46, 31,  2, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::roll_trim, .table = table});
constinit StaticImage face  = image ({      3120,  0,  0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xAB5D),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace roll_trim

}  // namespace

// clang-format off
GaugeHeader Voltmeter_gauge             = gauge(row::Voltmeter, {.elements = chain<voltmeter::face>,     .rects = voltmeter::rects});
GaugeHeader Hydr_Press_Indicator_gauge  = gauge(row::Hydr_Press_Indicator, {.elements = chain<hydraulic::face>,     .rects = hydraulic::rects});
GaugeHeader Elev_Trim_Indicator_gauge   = gauge(row::Elev_Trim_Indicator, {.elements = chain<elevator_trim::face>, .rects = elevator_trim::rects});
GaugeHeader Rudder_Trim_Indicator_gauge = gauge(row::Rudder_Trim_Indicator, {.elements = chain<rudder_trim::face>,   .rects = rudder_trim::rects});
GaugeHeader Roll_Trim_Indicator_gauge   = gauge(row::Roll_Trim_Indicator, {.elements = chain<roll_trim::face>,     .rects = roll_trim::rects});
// clang-format on

}  // namespace b7
