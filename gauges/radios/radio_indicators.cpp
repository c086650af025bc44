// The ADF and VOR indicators. Cards and knob needles follow their tokens;
// the module's update functions hold the needles and flags at rest while
// the radio set they show is off, and each indicator's install switches its
// set off.

#include <cmath>

#include "gauges/radios/radio_records.h"
#include "gauges/radios/radio_switches.h"
#include "module/catalogue.h"
#include "module/host.h"

namespace b7 {

// The lamp flashes with this period, dark for the first half of it.
constexpr double kFlashPeriod = 0.51;   // seconds
constexpr double kFlashDark = 0.255;    // seconds

namespace {

// ============================================================================
// ADF_Indicator
// ============================================================================

double B7_CALL bearing_needle(ElementHeader*);
void B7_CALL adf_indicator_callback(GaugeHeader*, std::int32_t, std::uintptr_t);

const FailureRecord adf_case_failures[] = {fail(5, 0), fail_end()};
const FailureRecord bearing_failures[] = {fail(21, 2), fail(20, 1), fail_end()};

// About the dial centre (73,73): straight up at 0, straight down at 180.
const CalibrationPoint bearing_table[] = {
    //  x   y  degrees
    cal(73, 63,   0),
    cal(73, 83, 180),
};

// Tree order is bottom to top here: each record is the child of the next.
//          kind          bitmap   x    y  px  py  gauge                 children         failures           flags
Needle hdg_knob = radio::free_needle(
    element(kNeedle,        1310, 18, 126, 14, 14, &ADF_Indicator_gauge, nullptr,         nullptr,           0x83),
    tok::adf_card);
ElementHeader* hdg_knob_up[] = {&hdg_knob.header, nullptr};
StaticImage adf_bezel = radio::picture(
    element(kStaticImage,   1320,  0,   0,  0,  0, &ADF_Indicator_gauge, hdg_knob_up,     nullptr,           0x3));
ElementHeader* adf_bezel_up[] = {&adf_bezel.header, nullptr};
Needle bearing = radio::needle(
    element(kNeedle,        1330, 73,  73, 45,  5, &ADF_Indicator_gauge, adf_bezel_up,    bearing_failures,  0x83),
    tok::adf_bearing, bearing_table, bearing_needle);
ElementHeader* bearing_up[] = {&bearing.header, nullptr};
Sprite compass_card = radio::card(
    element(kSprite,        1340,  0,   0, 73, 73, &ADF_Indicator_gauge, bearing_up,      nullptr,           0x83),
    tok::adf_card);
ElementHeader* compass_card_up[] = {&compass_card.header, nullptr};
StaticImage adf_case = radio::picture(
    element(kStaticImage,   1300,  0,   0,  0,  0, &ADF_Indicator_gauge, compass_card_up, adf_case_failures, 0x3));
ElementHeader* adf_indicator_elements[] = {&adf_case.header, nullptr};

// The HDG knob's halves send their events through the host, repeated while held.
MouseRect adf_indicator_rects[] = {
    //               x    y   w   h  cursor             flags                     event
    rect_parent(     0,   0,  0,  0, 0xAB00),
    rect_parent(     4, 112, 28, 28, 0xAB01),  // HDG knob
    rect_event(      0,   0, 14, 28, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, evt::adf_card_down),
    rect_event(     14,   0, 14, 28, kCursorLowerRight, kMouseLeft | kMouseRepeat, evt::adf_card_up),
    rect_end_parent(),
    rect_end_parent(),
    rect_end_list(),
};

// With the set off the arrow parks a quarter turn from the top.
double B7_CALL bearing_needle(ElementHeader* e) {
    return adf_power == 1 ? as<Needle>(e)->source.value.d : 90.0;
}

void B7_CALL adf_indicator_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t) {
    if (notification == kInstall) adf_power = 0;
}

// ============================================================================
// VOR1_Indicator
// ============================================================================

double B7_CALL gs_flag(ElementHeader*);
double B7_CALL to_from_flag(ElementHeader*);
double B7_CALL deviation_needle(ElementHeader*);
double B7_CALL glide_slope_needle(ElementHeader*);
double B7_CALL flashing_lamp(ElementHeader*);
std::int32_t B7_CALL course_down(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL course_up(ClickRecord*, std::uint32_t);
void B7_CALL vor_indicator_callback(GaugeHeader*, std::int32_t, std::uintptr_t);

const FailureRecord vor_case_failures[] = {fail(14, 0), fail_end()};
const FailureRecord flag_failures[] = {fail(14, 2), fail(21, 2), fail(20, 1), fail_end()};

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

// Tree order is bottom to top here: each record is the child of the next.
//          kind          bitmap    x    y  px  py  gauge                  children        failures           flags
Icon vor_lamp = radio::icon(
    element(kIcon,          1280, 121,   2,  0,  0, &VOR1_Indicator_gauge, nullptr,        flag_failures,     0x87),
    tok::marker_lamp, 1, 1, flashing_lamp);
ElementHeader* vor_lamp_up[] = {&vor_lamp.header, nullptr};
Needle obs_knob = radio::free_needle(
    element(kNeedle,        1210,  19, 123, 15, 15, &VOR1_Indicator_gauge, vor_lamp_up,    nullptr,           0x83),
    tok::course_card);
ElementHeader* obs_knob_up[] = {&obs_knob.header, nullptr};
StaticImage vor_bezel = radio::picture(
    element(kStaticImage,   1270,   0,   0,  0,  0, &VOR1_Indicator_gauge, obs_knob_up,    nullptr,           0x3));
ElementHeader* vor_bezel_up[] = {&vor_bezel.header, nullptr};
Needle glide_slope = radio::needle(
    element(kNeedle,        1250,  37,  70,  0,  2, &VOR1_Indicator_gauge, vor_bezel_up,   flag_failures,     0x83),
    tok::glide_slope, glide_slope_table, glide_slope_needle);
ElementHeader* glide_slope_up[] = {&glide_slope.header, nullptr};
Needle deviation = radio::needle(
    element(kNeedle,        1220,  70,  33, -7,  2, &VOR1_Indicator_gauge, glide_slope_up, flag_failures,     0x83),
    tok::course_deviation, deviation_table, deviation_needle);
ElementHeader* deviation_up[] = {&deviation.header, nullptr};
Icon to_from = radio::icon(
    element(kIcon,          1260,  64,  98,  0,  0, &VOR1_Indicator_gauge, deviation_up,   flag_failures,     0x83),
    tok::vor_to_from, 1, 3, to_from_flag);
ElementHeader* to_from_up[] = {&to_from.header, nullptr};
Icon gs = radio::icon(
    element(kIcon,          1240,  87,  63,  0,  0, &VOR1_Indicator_gauge, to_from_up,     flag_failures,     0x83),
    tok::glide_slope_flag, 1, 2, gs_flag);
ElementHeader* gs_up[] = {&gs.header, nullptr};
Sprite course_card = radio::card(
    element(kSprite,        1230,   0,   0, 70, 70, &VOR1_Indicator_gauge, gs_up,          nullptr,           0x83),
    tok::course_card);
ElementHeader* course_card_up[] = {&course_card.header, nullptr};
StaticImage vor_case = radio::picture(
    element(kStaticImage,   1200,   0,   0,  0,  0, &VOR1_Indicator_gauge, course_card_up, vor_case_failures, 0x3));
ElementHeader* vor_indicator_elements[] = {&vor_case.header, nullptr};

MouseRect vor_indicator_rects[] = {
    //               x    y   w   h  cursor             flags                     action
    rect_parent(     0,   0,  0,  0, 0xAB72),
    rect_parent(     4, 108, 29, 29, 0xAB73),  // OBS knob
    rect_function(   0,   0, 14, 29, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, course_down),
    rect_function(  14,   0, 14, 29, kCursorLowerRight, kMouseLeft | kMouseRepeat, course_up),
    rect_end_parent(),
    rect_parent(   121,   2, 16, 16, 0xAB50),  // lamp
    rect_end_parent(),
    rect_end_parent(),
    rect_end_list(),
};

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

GaugeHeader ADF_Indicator_gauge = gauge_definition("ADF_Indicator", adf_indicator_elements, 100,
                                                   adf_indicator_rects, adf_indicator_callback);
GaugeHeader VOR1_Indicator_gauge = gauge_definition("VOR1_Indicator", vor_indicator_elements, 100,
                                                    vor_indicator_rects, vor_indicator_callback);

}  // namespace b7
