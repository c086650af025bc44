// The gyroscopic attitude and turn instruments: the artificial horizon with
// its bank pointer and adjustable miniature aircraft, and the turn
// coordinator with its turn needle and slip ball.
//
// Dial points are pixels of each gauge's face bitmap; a needle points at the
// pixel its table gives for the shown value.

#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

double B7_CALL pitch_update(ElementHeader* element);
double B7_CALL turn_rate_scaling(ElementHeader* element);
double B7_CALL ball_rise_update(ElementHeader* element);

// clang-format off

// ---- Attitude ---------------------------------------------------------------

const FailureRecord attitude_failures[] = {fail(8, 0), fail(2, 0), fail(4, 0), fail_end()};

// (125,122) is the face centre: -90 points to 3 o'clock, +90 to 9 o'clock.
const CalibrationPoint bank_table[] = {
    //   x    y  degrees
    cal(175, 122, -90),
    cal( 75, 122,  90),
};

//                                      bitmap    x    y   px   py  gauge            children                  failures           flags
StaticImage attitude_marks    = image ({  2110,   0,   0,   0,   0, &Attitude_gauge, nullptr,                  nullptr,           kImageDialPart});
StaticImage attitude_bezel    = image ({  2130,   0,   0,   0,   0, &Attitude_gauge, chain<attitude_marks>,    nullptr,           kImagePlain});
// The miniature aircraft: -0.14 pixel per unit of its setting.
Slider      attitude_aircraft = slider({  2120,  62, 119,   0,   0, &Attitude_gauge, chain<attitude_bezel>,    nullptr,           kImageDialPart},
                                       {}, {.token = tok::miniature_aircraft, .scale = -0.14});
Needle      attitude_pointer  = needle({  2100, 125, 122,  95,   5, &Attitude_gauge, chain<attitude_aircraft>, attitude_failures, kImageDialPart},
                                       {.token = tok::attitude_bank, .table = bank_table});
// The horizon card: 1.3 pixels per degree of clamped pitch, turning about
// the face centre against the bank; seen through the round window of its
// companion 2091.
Sprite      attitude_card     = sprite({  2090,   0,   0, 125, 122, &Attitude_gauge, chain<attitude_pointer>,  attitude_failures, kImageDialPart},
                                       {.x = {},
                                        .y = {.token = tok::attitude_pitch, .scale = 1.3, .update = pitch_update},
                                        .rot = {.token = tok::attitude_bank, .scale = -1.0},
                                        .texture_x = 1.0f,
                                        .texture_y = 0.9f});
StaticImage attitude_face     = image ({  2080,   0,   0,   0,   0, &Attitude_gauge, chain<attitude_card>,     nullptr,           kImageFace});

// The knob at the bottom of the face, split into halves that repeat while
// the left button is held.
MouseRect attitude_rects[] = {
    //            x    y   w   h  cursor             flags                     event
    rect_parent(  0,   0,  0,  0, 0xAB0D),
    rect_event( 100, 235, 25, 41, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, evt::attitude_bars_down),  // left half
    rect_event( 125, 235, 25, 41, kCursorLowerRight, kMouseLeft | kMouseRepeat, evt::attitude_bars_up),    // right half
    rect_end_parent(),
    rect_end_list(),
};

// ---- Turn_Coordinator -------------------------------------------------------

const FailureRecord turn_needle_failures[] = {fail(18, 1), fail(20, 2), fail_end()};

// 45 degrees either side of straight up from the pivot (99,161); the needle
// rests on the marks from 4.5 to 5.
const CalibrationPoint turn_table[] = {
    //   x    y  value
    cal( 66, 128, -5.0),
    cal( 66, 128, -4.5),
    cal(132, 128,  4.5),
    cal(132, 128,  5.0),
};

//                                bitmap   x    y  px  py  gauge                    children            failures              flags
StaticImage turn_glass  = image ({  2310,  0,   0,  0,  0, &Turn_Coordinator_gauge, nullptr,            nullptr,              kImagePlain});
Needle      turn_needle = needle({  2280, 99, 161, 22, 13, &Turn_Coordinator_gauge, chain<turn_glass>,  turn_needle_failures, kImageDialPart},
                                 {.token = tok::turn_rate, .table = turn_table, .update = turn_rate_scaling});
// The ball: 15/32 pixel across and -9/16384 pixel up per unit of its token.
Slider      turn_ball   = slider({  2290, 88, 119,  0,  0, &Turn_Coordinator_gauge, chain<turn_needle>, nullptr,              kImageDialPart},
                                 {.token = tok::ball_position, .scale = 0.46875},
                                 {.token = tok::ball_position, .scale = -0.00054931640625, .update = ball_rise_update});
StaticImage turn_face   = image ({  2270,  0,   0,  0,  0, &Turn_Coordinator_gauge, chain<turn_ball>,   nullptr,              kImageFace});

// clang-format on

// Pitch update: the card carries 40 degrees of pitch either way; beyond that
// it stays at its end (52 pixels at 1.3 pixels a degree).
double B7_CALL pitch_update(ElementHeader* element) {
    const double p = as<Sprite>(element)->source_y.value.d;
    if (p > 40.0) return 40.0;
    if (p < -40.0) return -40.0;
    return p;
}

// Turn-rate scaling: token 70 in 1/256 of the needle's unit.
double B7_CALL turn_rate_scaling(ElementHeader* element) {
    return as<Needle>(element)->source.value.d * 0.00390625;
}

// Ball-rise update: with the slider's scales the ball is moved
// x = 15/32 v and y = -9/16384 v^2 = -x^2 / 400, a parabola close to the
// tube's 200-pixel arc, rising the same whichever way it rolls.
double B7_CALL ball_rise_update(ElementHeader* element) {
    const double v = as<Slider>(element)->source_y.value.d;
    return v * v;
}

}  // namespace

// clang-format off
GaugeHeader Attitude_gauge         = gauge(row::Attitude,         {.elements = chain<attitude_face>, .rects = attitude_rects});
GaugeHeader Turn_Coordinator_gauge = gauge(row::Turn_Coordinator, {.elements = chain<turn_face>,     .rects = tooltip_rects<&Turn_Coordinator_gauge, 0xAB71, 0x3090>::list});
// clang-format on

}  // namespace b7
