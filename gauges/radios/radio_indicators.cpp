// The ADF and VOR indicators. Cards and knob needles follow their tokens;
// the module's update functions hold the needles and flags at rest while
// the radio set they show is off, and each indicator's install switches its
// set off.

#include <cmath>

#include "gauges/radios/radio_switches.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

// The lamp flashes with this period, dark for the first half of it.
constexpr double kFlashPeriod = 0.51;  // seconds
constexpr double kFlashDark = 0.255;   // seconds

double B7_CALL bearing_needle(ElementHeader*);
void B7_CALL adf_indicator_callback(GaugeHeader*, std::int32_t, std::uintptr_t);
double B7_CALL gs_flag(ElementHeader*);
double B7_CALL to_from_flag(ElementHeader*);
double B7_CALL deviation_needle(ElementHeader*);
double B7_CALL glide_slope_needle(ElementHeader*);
double B7_CALL flashing_lamp(ElementHeader*);
std::int32_t B7_CALL course_down(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL course_up(ClickRecord*, std::uint32_t);
void B7_CALL vor_indicator_callback(GaugeHeader*, std::int32_t, std::uintptr_t);

// clang-format off

// ---- ADF_Indicator ----------------------------------------------------------

const FailureRecord bearing_failures[] = {fail(21, 2), fail(20, 1), fail_end()};
const FailureRecord adf_case_failures[] = {fail(5, 0), fail_end()};

// About the dial centre (73,73): straight up at 0, straight down at 180.
const CalibrationPoint bearing_table[] = {
    //  x   y  degrees
    cal(73, 63,   0),
    cal(73, 83, 180),
};

//                                 bitmap   x    y  px  py  gauge                 children             failures           flags
Needle      hdg_knob     = needle({  1310, 18, 126, 14, 14, &ADF_Indicator_gauge, nullptr,             nullptr,           kImagePart},
                                  {.token = tok::adf_card});
StaticImage adf_bezel    = image ({  1320,  0,   0,  0,  0, &ADF_Indicator_gauge, chain<hdg_knob>,     nullptr,           kImagePlain});
Needle      bearing      = needle({  1330, 73,  73, 45,  5, &ADF_Indicator_gauge, chain<adf_bezel>,    bearing_failures,  kImagePart},
                                  {.token = tok::adf_bearing, .table = bearing_table, .update = bearing_needle});
Sprite      compass_card = sprite({  1340,  0,   0, 73, 73, &ADF_Indicator_gauge, chain<bearing>,      nullptr,           kImagePart},
                                  {.x = {}, .y = {}, .rot = {.token = tok::adf_card, .scale = 1.0}});
StaticImage adf_case     = image ({  1300,  0,   0,  0,  0, &ADF_Indicator_gauge, chain<compass_card>, adf_case_failures, kImagePlain});

// The HDG knob's halves send their events through the host, repeated while held.
MouseRect adf_indicator_rects[] = {
    //               x    y   w   h  cursor             flags                     event
    rect_parent(     0,   0,  0,  0, 0xAB00),
    rect_parent(     4, 112, 28, 28, 0xAB01),  // HDG knob
    rect_event(      0,   0, 14, 28, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, evt::adf_card_down),  // left half
    rect_event(     14,   0, 14, 28, kCursorLowerRight, kMouseLeft | kMouseRepeat, evt::adf_card_up),    // right half
    rect_end_parent(),
    rect_end_parent(),
    rect_end_list(),
};

// ---- VOR1_Indicator ---------------------------------------------------------

const FailureRecord flag_failures[] = {fail(14, 2), fail(21, 2), fail(20, 1), fail_end()};
const FailureRecord vor_case_failures[] = {fail(14, 0), fail_end()};

// Hanging from the top of the dial: right for positive, left for negative.
const CalibrationPoint deviation_table[] = {
    //   x   y  deviation
    cal(100, 71,  1),
    cal( 41, 71, -1),
};
// Pivoting at the left of the dial: up for negative, down for positive.
const CalibrationPoint glide_slope_table[] = {
    //  x   y  deviation
    cal(99, 46, -1),
    cal(99, 95,  1),
};

//                                bitmap    x    y  px  py  gauge                  children            failures           flags
Icon        vor_lamp    = icon  ({  1280, 121,   2,  0,  0, &VOR1_Indicator_gauge, nullptr,            flag_failures,     kImageLampPart},
                                 {.token = tok::marker_lamp, .scale = 1, .frames = 1, .update = flashing_lamp});
Needle      obs_knob    = needle({  1210,  19, 123, 15, 15, &VOR1_Indicator_gauge, chain<vor_lamp>,    nullptr,           kImagePart},
                                 {.token = tok::course_card});
StaticImage vor_bezel   = image ({  1270,   0,   0,  0,  0, &VOR1_Indicator_gauge, chain<obs_knob>,    nullptr,           kImagePlain});
Needle      glide_slope = needle({  1250,  37,  70,  0,  2, &VOR1_Indicator_gauge, chain<vor_bezel>,   flag_failures,     kImagePart},
                                 {.token = tok::glide_slope, .table = glide_slope_table, .update = glide_slope_needle});
Needle      deviation   = needle({  1220,  70,  33, -7,  2, &VOR1_Indicator_gauge, chain<glide_slope>, flag_failures,     kImagePart},
                                 {.token = tok::course_deviation, .table = deviation_table, .update = deviation_needle});
Icon        to_from     = icon  ({  1260,  64,  98,  0,  0, &VOR1_Indicator_gauge, chain<deviation>,   flag_failures,     kImagePart},
                                 {.token = tok::vor_to_from, .scale = 1, .frames = 3, .update = to_from_flag});
Icon        gs          = icon  ({  1240,  87,  63,  0,  0, &VOR1_Indicator_gauge, chain<to_from>,     flag_failures,     kImagePart},
                                 {.token = tok::glide_slope_flag, .scale = 1, .frames = 2, .update = gs_flag});
Sprite      course_card = sprite({  1230,   0,   0, 70, 70, &VOR1_Indicator_gauge, chain<gs>,          nullptr,           kImagePart},
                                 {.x = {},
                                  .y = {},
                                  .rot = {.token = tok::course_card, .scale = 1.0}});
StaticImage vor_case    = image ({  1200,   0,   0,  0,  0, &VOR1_Indicator_gauge, chain<course_card>, vor_case_failures, kImagePlain});

MouseRect vor_indicator_rects[] = {
    //               x    y   w   h  cursor             flags                     action
    rect_parent(     0,   0,  0,  0, 0xAB72),
    rect_parent(     4, 108, 29, 29, 0xAB73),  // OBS knob
    rect_function(   0,   0, 14, 29, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, course_down),  // left half
    rect_function(  14,   0, 14, 29, kCursorLowerRight, kMouseLeft | kMouseRepeat, course_up),    // right half
    rect_end_parent(),
    rect_parent(   121,   2, 16, 16, 0xAB50),  // lamp
    rect_end_parent(),
    rect_end_parent(),
    rect_end_list(),
};

// clang-format on

// With the set off the arrow parks a quarter turn from the top.
double B7_CALL bearing_needle(ElementHeader* e) {
    return adf_power == 1 ? as<Needle>(e)->source.value.d : 90.0;
}

void B7_CALL adf_indicator_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t) {
    if (notification == kInstall) adf_power = 0;
}

// Each holds its element at rest while the first NAV set is off: flags at
// their striped frame 0, needles centred at 0.
double B7_CALL gs_flag(ElementHeader* e) {
    return nav1_power == 1 ? as<Icon>(e)->source.value.d : 0.0;
}

// Token 43 is an integer token.
double B7_CALL to_from_flag(ElementHeader* e) {
    return nav1_power == 1 ? static_cast<double>(as<Icon>(e)->source.value.u) : 0.0;
}

double B7_CALL deviation_needle(ElementHeader* e) {
    return nav1_power == 1 ? as<Needle>(e)->source.value.d : 0.0;
}

double B7_CALL glide_slope_needle(ElementHeader* e) {
    return nav1_power == 1 ? as<Needle>(e)->source.value.d : 0.0;
}

// Frame 0 once the running time is past the dark part of its period; -1
// (nothing drawn) otherwise, or while the set is off or the marker quiet.
// fmod keeps the sign of the time, so a negative time stays dark; a
// non-finite one gives NaN and stays dark too.
double B7_CALL flashing_lamp(ElementHeader* e) {
    const double r = std::fmod(lookup_double(tok::running_time), kFlashPeriod);
    const bool lit = r > kFlashDark && as<Icon>(e)->source.value.d > 0.0 && nav1_power == 1;
    return lit ? 0.0 : -1.0;
}

// The OBS knob steps the simulator's course by a whole degree and keeps
// nothing: up counts 359, 360, 1; down counts 1, 0, 359.
std::int32_t B7_CALL course_up(ClickRecord*, std::uint32_t) {
    std::int32_t c = saturate_i32(lookup_double(tok::obs_course));
    c = c < 360 ? c + 1 : 1;
    send_event(evt::vor1_obs_set, static_cast<std::uint32_t>(c));
    return 0;
}

std::int32_t B7_CALL course_down(ClickRecord*, std::uint32_t) {
    std::int32_t c = saturate_i32(lookup_double(tok::obs_course));
    c = c > 0 ? c - 1 : 359;
    send_event(evt::vor1_obs_set, static_cast<std::uint32_t>(c));
    return 0;
}

void B7_CALL vor_indicator_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t) {
    if (notification == kInstall) nav1_power = 0;
}

}  // namespace

// clang-format off
GaugeHeader ADF_Indicator_gauge  = gauge(row::ADF_Indicator,  {.elements = chain<adf_case>, .rects = adf_indicator_rects, .callback = adf_indicator_callback});
GaugeHeader VOR1_Indicator_gauge = gauge(row::VOR1_Indicator, {.elements = chain<vor_case>, .rects = vor_indicator_rects, .callback = vor_indicator_callback});
// clang-format on

}  // namespace b7
