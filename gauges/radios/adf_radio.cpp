// Old_ADF: the automatic direction finder receiver. Four digits in
// kilohertz (a thousands digit and three drums), a knob per hundreds, tens
// and units, power and tone switches whose icons send the ident events at
// every update, and a lamp. Its power is also read by ADF_Indicator.

#include <cmath>

#include "gauges/radios/radio_decoding.h"
#include "gauges/radios/radio_records.h"
#include "gauges/radios/radio_switches.h"
#include "module/catalogue.h"
#include "module/host.h"
#include "sound/click_sound.h"

namespace b7 {

// Module state: power 1 while on; tone 1 at TONE, 0 at ADF; the frequency
// in kilohertz (0 to 1999) as last decoded.
std::int32_t adf_power = 1;
std::int32_t adf_tone = 1;
double adf_frequency = 0.0;

namespace {

ClickSound adf_click;

double B7_CALL thousands_digit(ElementHeader*);
double B7_CALL hundreds_drum(ElementHeader*);
double B7_CALL tens_drum(ElementHeader*);
double B7_CALL units_drum(ElementHeader*);
double B7_CALL hundreds_knob(ElementHeader*);
double B7_CALL tens_knob(ElementHeader*);
double B7_CALL units_knob(ElementHeader*);
double B7_CALL tone_switch(ElementHeader*);
double B7_CALL power_lamp(ElementHeader*);
double B7_CALL power_selector(ElementHeader*);
std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL power_on(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL tone_off(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL tone_on(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL hundreds_up(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL hundreds_down(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL tens_up(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL tens_down(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL units_up(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL units_down(ClickRecord*, std::uint32_t);

const FailureRecord adf_failures[] = {fail(20, 3), fail(21, 3), fail(5, 0), fail_end()};

// Each knob points straight up at 0 and straight down at 5: one turn per
// ten steps.
const CalibrationPoint hundreds_knob_table[] = {
    //  x   y  step
    cal(98, 60, 0),
    cal(98, 90, 5),
};
const CalibrationPoint tens_knob_table[] = {
    cal(150, 60, 0),
    cal(150, 90, 5),
};
const CalibrationPoint units_knob_table[] = {
    cal(202, 60, 0),
    cal(202, 90, 5),
};

// Tree order is bottom to top here: each record is the child of the next.
//          kind          bitmap    x    y  px  py  gauge           children          failures      flags
Icon selector = radio::icon(
    element(kIcon,           330,  30, 105,  0,  0, &Old_ADF_gauge, nullptr,          nullptr,      0x3),
    0, 1, 2, power_selector);
ElementHeader* selector_up[] = {&selector.header, nullptr};
Icon lamp = radio::icon(
    element(kIcon,           340, 119, 123,  0,  0, &Old_ADF_gauge, selector_up,      adf_failures, 0x7),
    0, 1, 2, power_lamp);
ElementHeader* lamp_up[] = {&lamp.header, nullptr};
Icon tone = radio::icon(
    element(kIcon,           350, 190, 105,  0,  0, &Old_ADF_gauge, lamp_up,          nullptr,      0x3),
    tok::adf_tone, 1, 2, tone_switch);
ElementHeader* tone_up[] = {&tone.header, nullptr};
Needle units_knob_needle = radio::needle(
    element(kNeedle,         290, 202,  75, 15, 15, &Old_ADF_gauge, tone_up,          nullptr,      0x83),
    tok::adf_frequency, units_knob_table, units_knob);
ElementHeader* units_knob_up[] = {&units_knob_needle.header, nullptr};
Needle tens_knob_needle = radio::needle(
    element(kNeedle,         300, 150,  75, 15, 15, &Old_ADF_gauge, units_knob_up,    nullptr,      0x83),
    tok::adf_frequency, tens_knob_table, tens_knob);
ElementHeader* tens_knob_up[] = {&tens_knob_needle.header, nullptr};
Needle hundreds_knob_needle = radio::needle(
    element(kNeedle,         310,  98,  75, 15, 15, &Old_ADF_gauge, tens_knob_up,     nullptr,      0x83),
    tok::adf_frequency, hundreds_knob_table, hundreds_knob);
ElementHeader* hundreds_knob_up[] = {&hundreds_knob_needle.header, nullptr};
Icon thousands = radio::icon(
    element(kIcon,           360, 114,  21,  0,  0, &Old_ADF_gauge, hundreds_knob_up, adf_failures, 0x83),
    0, 1, 2, thousands_digit);
ElementHeader* thousands_up[] = {&thousands.header, nullptr};
MovingImage hundreds = radio::drum(
    element(kMovingImage,    320, 132,  21,  0,  0, &Old_ADF_gauge, thousands_up,     adf_failures, 0x83),
    tok::adf_frequency, 10, hundreds_drum);
ElementHeader* hundreds_up_list[] = {&hundreds.header, nullptr};
MovingImage tens = radio::drum(
    element(kMovingImage,    320, 150,  21,  0,  0, &Old_ADF_gauge, hundreds_up_list, adf_failures, 0x83),
    0, 10, tens_drum);
ElementHeader* tens_up_list[] = {&tens.header, nullptr};
MovingImage units = radio::drum(
    element(kMovingImage,    320, 168,  21,  0,  0, &Old_ADF_gauge, tens_up_list,     adf_failures, 0x83),
    tok::adf_frequency, 10, units_drum);
ElementHeader* units_up_list[] = {&units.header, nullptr};
StaticImage face = radio::picture(
    element(kStaticImage,    280,   0,   0,  0,  0, &Old_ADF_gauge, units_up_list,    nullptr,      0x3));
ElementHeader* adf_elements[] = {&face.header, nullptr};

// Every child stands in the outer parent, in gauge pixels; the inner
// parents only give their areas a tooltip.
MouseRect adf_rects[] = {
    //               x    y   w   h  cursor             flags                     action
    rect_parent(     0,   0,  0,  0, 0xA709),
    rect_help_only(0x3170),
    rect_function(  10, 126, 20, 10, kCursorHand,       kMouseLeft,                power_off),
    rect_function(  10,  95, 20, 10, kCursorHand,       kMouseLeft,                power_on),
    rect_parent(   114,  21, 72, 28, 0xAA56),  // frequency window
    rect_end_parent(),
    rect_parent(    83,  60, 90, 30, 0xAA55),  // knob row
    rect_end_parent(),
    rect_function( 187,  60, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, units_down),
    rect_function( 202,  60, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, units_up),
    rect_function( 135,  60, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, tens_down),
    rect_function( 150,  60, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, tens_up),
    rect_function(  83,  60, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, hundreds_down),
    rect_function(  98,  60, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, hundreds_up),
    rect_parent(   190, 105, 30, 30, 0xAA57),  // tone switch
    rect_end_parent(),
    rect_function( 170, 101, 20, 10, kCursorHand,       kMouseLeft,                tone_off),
    rect_function( 195,  95, 20, 10, kCursorHand,       kMouseLeft,                tone_on),
    rect_end_parent(),
    rect_end_list(),
};

// ---- Display ------------------------------------------------------------------
// The digits and knobs read both tokens afresh at every update and keep the
// result for the hundreds knob.

double decode() {
    const std::uint32_t digits = lookup_u32(tok::adf_frequency);
    const std::uint32_t thousands_value = lookup_u32(tok::adf_frequency_thousands);
    adf_frequency = adf_kilohertz(digits, thousands_value);
    return adf_frequency;
}

double B7_CALL thousands_digit(ElementHeader* e) {
    const double f = decode();
    show_lit(e, adf_power);
    return std::floor(f / 1000.0);
}

double B7_CALL hundreds_drum(ElementHeader* e) {
    const double f = decode();
    show_lit(e, adf_power);
    return hundreds_digit(f);
}

double B7_CALL tens_drum(ElementHeader* e) {
    const double f = decode();
    show_lit(e, adf_power);
    return tens_digit(f);
}

double B7_CALL units_drum(ElementHeader* e) {
    const double f = decode();
    show_lit(e, adf_power);
    return units_digit(f);
}

// The whole hundreds: 13 at 1350 kHz, three steps past a full turn.
double B7_CALL hundreds_knob(ElementHeader*) {
    const double f = decode();
    return 10.0 * std::floor(f / 1000.0) + hundreds_digit(f);
}

double B7_CALL tens_knob(ElementHeader*) { return tens_digit(decode()); }

double B7_CALL units_knob(ElementHeader*) { return units_digit(decode()); }

// Frame 1 is the lit lamp, frame 0 the dark one.
double B7_CALL power_lamp(ElementHeader*) { return adf_power == 1 ? 1.0 : 0.0; }

// The two switch icons send at every update: ident-on while both are on,
// ident-off from each one that is off.

// Frame 1 at ON, frame 0 at OFF.
double B7_CALL power_selector(ElementHeader*) {
    return ident_switch_icon(adf_power, adf_tone, evt::adf_ident_on, evt::adf_ident_off);
}

// Frame 1 at TONE, frame 0 at ADF.
double B7_CALL tone_switch(ElementHeader*) {
    return ident_switch_icon(adf_tone, adf_power, evt::adf_ident_on, evt::adf_ident_off);
}

// ---- Knobs ----------------------------------------------------------------------
// Nothing while the set is off. The hundreds knob works from the frequency
// the last update decoded and keeps it within 100 and 1699 kHz: from 1xx it
// goes no lower, from 16xx no higher. The simulator carries between digits.

std::int32_t B7_CALL hundreds_up(ClickRecord*, std::uint32_t) {
    if (adf_power != 1) return 0;
    const double t = std::floor(adf_frequency / 1000.0);
    const double h = hundreds_digit(adf_frequency);
    if (t == 0.0 || (t == 1.0 && h < 6.0)) send_event(evt::adf_hundreds_up);
    return 0;
}

std::int32_t B7_CALL hundreds_down(ClickRecord*, std::uint32_t) {
    if (adf_power != 1) return 0;
    const double t = std::floor(adf_frequency / 1000.0);
    const double h = hundreds_digit(adf_frequency);
    if (t == 1.0 || (t == 0.0 && h > 1.0)) send_event(evt::adf_hundreds_down);
    return 0;
}

std::int32_t send_if_on(std::uint32_t event) {
    if (adf_power == 1) send_event(event);
    return 0;
}

std::int32_t B7_CALL tens_up(ClickRecord*, std::uint32_t) { return send_if_on(evt::adf_tens_up); }
std::int32_t B7_CALL tens_down(ClickRecord*, std::uint32_t) { return send_if_on(evt::adf_tens_down); }
std::int32_t B7_CALL units_up(ClickRecord*, std::uint32_t) { return send_if_on(evt::adf_units_up); }
std::int32_t B7_CALL units_down(ClickRecord*, std::uint32_t) { return send_if_on(evt::adf_units_down); }

// ---- Switches -------------------------------------------------------------------
// They click when they move and send nothing: the icons do at the next update.

std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t) {
    move_switch(adf_power, 0, adf_click);
    return 0;
}

std::int32_t B7_CALL power_on(ClickRecord*, std::uint32_t) {
    move_switch(adf_power, 1, adf_click);
    return 0;
}

std::int32_t B7_CALL tone_off(ClickRecord*, std::uint32_t) {
    move_switch(adf_tone, 0, adf_click);
    return 0;
}

std::int32_t B7_CALL tone_on(ClickRecord*, std::uint32_t) {
    move_switch(adf_tone, 1, adf_click);
    return 0;
}

void B7_CALL adf_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra) {
    switch (notification) {
        case kInstall:
            adf_power = 0;
            adf_tone = 0;
            send_event(evt::adf_ident_off);
            open_click_sound(adf_click, extra);
            break;
        case kUpdate: decode(); break;
        case kKill: close_click_sound(adf_click); break;
        default: break;
    }
}

}  // namespace

GaugeHeader Old_ADF_gauge = gauge_definition("Old_ADF", adf_elements, 100, adf_rects, adf_callback);

}  // namespace b7
