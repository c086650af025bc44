// Old_XPDR: the transponder control. Four code drums and a knob per digit,
// a power selector, a lamp and an IDENT button that only clicks. The module
// keeps the power alone; the simulator keeps and steps the code.

#include <cmath>

#include "gauges/radios/radio_decoding.h"
#include "gauges/radios/radio_switches.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"
#include "sound/click_sound.h"

namespace b7 {

namespace {

// Module state: power 1 while on.
std::int32_t xpdr_power = 1;

ClickSound xpdr_click;

// Up and down key events of each digit, first (thousands) to fourth (units).
constexpr std::uint32_t kDigitUp[4] = {evt::xpdr_thousands_up, evt::xpdr_hundreds_up,
                                       evt::xpdr_tens_up, evt::xpdr_units_up};
constexpr std::uint32_t kDigitDown[4] = {evt::xpdr_thousands_down, evt::xpdr_hundreds_down,
                                         evt::xpdr_tens_down, evt::xpdr_units_down};

template <int Digit>
double B7_CALL digit_drum(ElementHeader*);
template <int Digit>
double B7_CALL digit_knob(ElementHeader*);
template <int Digit>
std::int32_t B7_CALL digit_up(ClickRecord*, std::uint32_t);
template <int Digit>
std::int32_t B7_CALL digit_down(ClickRecord*, std::uint32_t);
double B7_CALL ident_button(ElementHeader*);
double B7_CALL power_lamp(ElementHeader*);
double B7_CALL power_selector(ElementHeader*);
std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL power_on(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL ident(ClickRecord*, std::uint32_t);

// clang-format off

const FailureRecord xpdr_failures[] = {fail(20, 3), fail(21, 3), fail(17, 0), fail_end()};

// Each knob points straight up at 0 and straight down at 8: one turn per
// 16 steps, so the digits 0 to 7 take a little under half a turn.
const CalibrationPoint fourth_knob_table[] = {
    //   x   y  digit
    cal(211, 60, 0),
    cal(211, 90, 8),
};
const CalibrationPoint third_knob_table[] = {
    cal(170, 60, 0),
    cal(170, 90, 8),
};
const CalibrationPoint second_knob_table[] = {
    cal(129, 60, 0),
    cal(129, 90, 8),
};
const CalibrationPoint first_knob_table[] = {
    cal(88, 60, 0),
    cal(88, 90, 8),
};

//                                bitmap    x    y  px  py  gauge            children            failures       flags
Icon        selector    = icon  ({  1020,  30, 105,  0,  0, &Old_XPDR_gauge, nullptr,            xpdr_failures, kImagePlain},
                                 {.token = 0, .scale = 1, .frames = 2, .update = power_selector});
Icon        lamp        = icon  ({  1030, 119, 123,  0,  0, &Old_XPDR_gauge, chain<selector>,    xpdr_failures, kImageLamp},
                                 {.token = 0, .scale = 1, .frames = 1, .update = power_lamp});
Icon        ident_icon  = icon  ({  1040, 190, 105,  0,  0, &Old_XPDR_gauge, chain<lamp>,        xpdr_failures, kImagePlain},
                                 {.token = 0, .scale = 1, .frames = 2, .update = ident_button});
MovingImage first_drum  = drum  ({  1010, 114,  21,  0,  0, &Old_XPDR_gauge, chain<ident_icon>,  xpdr_failures, kImagePart},
                                 tok::transponder_code, 10, digit_drum<0>);
MovingImage second_drum = drum  ({  1010, 132,  21,  0,  0, &Old_XPDR_gauge, chain<first_drum>,  xpdr_failures, kImagePart},
                                 tok::transponder_code, 10, digit_drum<1>);
MovingImage third_drum  = drum  ({  1010, 150,  21,  0,  0, &Old_XPDR_gauge, chain<second_drum>, xpdr_failures, kImagePart},
                                 0, 10, digit_drum<2>);
MovingImage fourth_drum = drum  ({  1010, 168,  21,  0,  0, &Old_XPDR_gauge, chain<third_drum>,  xpdr_failures, kImagePart},
                                 tok::transponder_code, 10, digit_drum<3>);
Needle      first_knob  = needle({  1050,  88,  75, 15, 15, &Old_XPDR_gauge, chain<fourth_drum>, nullptr,       kImagePart},
                                 {.token = 0, .table = first_knob_table, .update = digit_knob<0>});
Needle      second_knob = needle({  1050, 129,  75, 15, 15, &Old_XPDR_gauge, chain<first_knob>,  nullptr,       kImagePart},
                                 {.token = 0, .table = second_knob_table, .update = digit_knob<1>});
Needle      third_knob  = needle({  1050, 170,  75, 15, 15, &Old_XPDR_gauge, chain<second_knob>, nullptr,       kImagePart},
                                 {.token = 0, .table = third_knob_table, .update = digit_knob<2>});
Needle      fourth_knob = needle({  1050, 211,  75, 15, 15, &Old_XPDR_gauge, chain<third_knob>,  nullptr,       kImagePart},
                                 {.token = 0, .table = fourth_knob_table, .update = digit_knob<3>});
StaticImage face        = image ({  1000,   0,   0,  0,  0, &Old_XPDR_gauge, chain<fourth_knob>, nullptr,       kImagePlain});

// Children stand in the outer parent, in gauge pixels, except the IDENT
// button's, which is relative to its own parent.
MouseRect xpdr_rects[] = {
    //               x    y   w   h  cursor             flags                     action
    rect_parent(     0,   0,  0,  0, 0xA70A),
    rect_function(  10, 126, 20, 10, kCursorHand,       kMouseLeft,                power_off),
    rect_function(  10,  95, 20, 10, kCursorHand,       kMouseLeft,                power_on),
    rect_parent(   114,  21, 72, 28, 0xAA62),  // code window
    rect_end_parent(),
    rect_parent(   114,  21, 72, 28, 0xAA62),  // code window, a second time
    rect_end_parent(),
    rect_function(  73,  60, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, digit_down<0>),
    rect_function(  88,  60, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, digit_up<0>),
    rect_function( 114,  60, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, digit_down<1>),
    rect_function( 129,  60, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, digit_up<1>),
    rect_function( 155,  60, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, digit_down<2>),
    rect_function( 170,  60, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, digit_up<2>),
    rect_function( 196,  60, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, digit_down<3>),
    rect_function( 211,  60, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, digit_up<3>),
    rect_parent(   190, 105, 20, 10, 0),       // IDENT button
    rect_function(   0,   0, 20, 10, kCursorHand,       kMouseLeft,                ident),
    rect_end_parent(),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

// ---- Display ----------------------------------------------------------------
// Every drum and knob reads the code afresh.

// Digit 0 is the first (thousands), 3 the fourth (units).
template <int Digit>
double code_digit() {
    const double k = transponder_code(lookup_u32(tok::transponder_code));
    switch (Digit) {
        case 0: return std::floor(k / 1000.0);
        case 1: return hundreds_digit(k);
        case 2: return tens_digit(k);
        default: return units_digit(k);
    }
}

template <int Digit>
double B7_CALL digit_drum(ElementHeader* e) {
    const double d = code_digit<Digit>();
    show_lit(e, xpdr_power);
    return d;
}

template <int Digit>
double B7_CALL digit_knob(ElementHeader*) {
    return code_digit<Digit>();
}

// The button never shows pressed.
double B7_CALL ident_button(ElementHeader*) { return 0.0; }

// Frame 0 is the lit lamp; -1 draws nothing.
double B7_CALL power_lamp(ElementHeader*) { return xpdr_power == 1 ? 0.0 : -1.0; }

// Frame 1 at ON, frame 0 at OFF.
double B7_CALL power_selector(ElementHeader*) { return xpdr_power == 1 ? 1.0 : 0.0; }

// ---- Mouse ------------------------------------------------------------------

// No stops: the simulator steps each digit through 0 to 7.
template <int Digit>
std::int32_t B7_CALL digit_up(ClickRecord*, std::uint32_t) {
    if (xpdr_power == 1) send_event(kDigitUp[Digit]);
    return 0;
}

template <int Digit>
std::int32_t B7_CALL digit_down(ClickRecord*, std::uint32_t) {
    if (xpdr_power == 1) send_event(kDigitDown[Digit]);
    return 0;
}

std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t) {
    move_switch(xpdr_power, 0, xpdr_click);
    return 0;
}

std::int32_t B7_CALL power_on(ClickRecord*, std::uint32_t) {
    move_switch(xpdr_power, 1, xpdr_click);
    return 0;
}

// The button clicks, on or off, and does nothing else.
std::int32_t B7_CALL ident(ClickRecord*, std::uint32_t) {
    play_click(xpdr_click);
    return 0;
}

void B7_CALL xpdr_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra) {
    switch (notification) {
        case kInstall:
            xpdr_power = 0;
            open_click_sound(xpdr_click, extra);
            break;
        case kKill: close_click_sound(xpdr_click); break;
        default: break;
    }
}

}  // namespace

// clang-format off
GaugeHeader Old_XPDR_gauge = gauge(row::Old_XPDR, {.elements = chain<face>, .rects = xpdr_rects, .callback = xpdr_callback});
// clang-format on

}  // namespace b7
