// Old_ADF: the automatic direction finder receiver. Four digits in
// kilohertz (a thousands digit and three drums), a knob per hundreds, tens
// and units, power and tone switches whose icons send the ident events at
// every update, and a lamp. Its power is also read by ADF_Indicator.

#include <cmath>

#include "gauges/radios/radio_decoding.h"
#include "gauges/radios/radio_switches.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"
#include "sound/click_sound.h"

namespace b7 {

// Power, 1 while on; ADF_Indicator reads it too.
std::int32_t adf_power = 1;

namespace {

// Tone 1 at TONE, 0 at ADF; the frequency in kilohertz (0 to 1999) as last
// decoded.
std::int32_t adf_tone = 1;
double adf_frequency = 0.0;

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

// clang-format off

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

//                                         bitmap    x    y  px  py  gauge           children                     failures      flags
Icon        selector             = icon  ({   330,  30, 105,  0,  0, &Old_ADF_gauge, nullptr,                     nullptr,      kImagePlain},
                                          {.token = 0, .scale = 1, .frames = 2, .update = power_selector});
Icon        lamp                 = icon  ({   340, 119, 123,  0,  0, &Old_ADF_gauge, chain<selector>,             adf_failures, kImageLamp},
                                          {.token = 0, .scale = 1, .frames = 2, .update = power_lamp});
Icon        tone                 = icon  ({   350, 190, 105,  0,  0, &Old_ADF_gauge, chain<lamp>,                 nullptr,      kImagePlain},
                                          {.token = tok::adf_tone, .scale = 1, .frames = 2, .update = tone_switch});
Needle      units_knob_needle    = needle({   290, 202,  75, 15, 15, &Old_ADF_gauge, chain<tone>,                 nullptr,      kImagePart},
                                          {.token = tok::adf_frequency, .table = units_knob_table, .update = units_knob});
Needle      tens_knob_needle     = needle({   300, 150,  75, 15, 15, &Old_ADF_gauge, chain<units_knob_needle>,    nullptr,      kImagePart},
                                          {.token = tok::adf_frequency, .table = tens_knob_table, .update = tens_knob});
Needle      hundreds_knob_needle = needle({   310,  98,  75, 15, 15, &Old_ADF_gauge, chain<tens_knob_needle>,     nullptr,      kImagePart},
                                          {.token = tok::adf_frequency, .table = hundreds_knob_table, .update = hundreds_knob});
Icon        thousands            = icon  ({   360, 114,  21,  0,  0, &Old_ADF_gauge, chain<hundreds_knob_needle>, adf_failures, kImagePart},
                                          {.token = 0, .scale = 1, .frames = 2, .update = thousands_digit});
MovingImage hundreds             = drum  ({   320, 132,  21,  0,  0, &Old_ADF_gauge, chain<thousands>,            adf_failures, kImagePart},
                                          tok::adf_frequency, 10, hundreds_drum);
MovingImage tens                 = drum  ({   320, 150,  21,  0,  0, &Old_ADF_gauge, chain<hundreds>,             adf_failures, kImagePart},
                                          0, 10, tens_drum);
MovingImage units                = drum  ({   320, 168,  21,  0,  0, &Old_ADF_gauge, chain<tens>,                 adf_failures, kImagePart},
                                          tok::adf_frequency, 10, units_drum);
StaticImage face                 = image ({   280,   0,   0,  0,  0, &Old_ADF_gauge, chain<units>,                nullptr,      kImagePlain});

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
// clang-format on

// ---- Display ----------------------------------------------------------------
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

// ---- Knobs ------------------------------------------------------------------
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
std::int32_t B7_CALL tens_down(ClickRecord*, std::uint32_t) {
    return send_if_on(evt::adf_tens_down);
}
std::int32_t B7_CALL units_up(ClickRecord*, std::uint32_t) { return send_if_on(evt::adf_units_up); }
std::int32_t B7_CALL units_down(ClickRecord*, std::uint32_t) {
    return send_if_on(evt::adf_units_down);
}

// ---- Switches ---------------------------------------------------------------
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

// clang-format off
GaugeHeader Old_ADF_gauge = gauge(row::Old_ADF, {.elements = chain<face>, .rects = adf_rects, .callback = adf_callback});
// clang-format on

}  // namespace b7
