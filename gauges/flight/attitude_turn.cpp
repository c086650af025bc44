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

// ============================================================================
// Attitude
// ============================================================================

namespace {

double B7_CALL pitch_update(ElementHeader* element);

const FailureRecord attitude_failures[] = {fail(8, 0), fail(2, 0), fail(4, 0), fail_end()};

// (125,122) is the face centre: -90 points to 3 o'clock, +90 to 9 o'clock.
const CalibrationPoint bank_table[] = {
    //   x    y  degrees
    cal(175, 122, -90),
    cal( 75, 122,  90),
};

StaticImage attitude_marks{
    .header = element(kStaticImage, 2110, 0, 0, 0, 0, &Attitude_gauge, nullptr, nullptr, 0x4083),
    .host = {}};
ElementHeader* attitude_bezel_children[] = {&attitude_marks.header, nullptr};

StaticImage attitude_bezel{
    .header = element(kStaticImage, 2130, 0, 0, 0, 0, &Attitude_gauge, attitude_bezel_children,
                      nullptr, 0x3),
    .host = {}};
ElementHeader* attitude_aircraft_children[] = {&attitude_bezel.header, nullptr};

// The miniature aircraft: -0.14 pixel per unit of its setting.
Slider attitude_aircraft{
    .header = element(kSlider, 2120, 62, 119, 0, 0, &Attitude_gauge, attitude_aircraft_children,
                      nullptr, 0x4083),
    .source_x = source(0),
    .host_a = 0,
    .scale_x = 0.0,
    .host_b = 0,
    .source_y = source(tok::miniature_aircraft),
    .host_c = 0,
    .scale_y = -0.14,
    .host_d = {},
    .update_y = nullptr,
    .host_e = {}};
ElementHeader* attitude_pointer_children[] = {&attitude_aircraft.header, nullptr};

Needle attitude_pointer{
    .header = element(kNeedle, 2100, 125, 122, 95, 5, &Attitude_gauge, attitude_pointer_children,
                      attitude_failures, 0x4083),
    .source = source(tok::attitude_bank),
    .host_a = {},
    .table = bank_table,
    .points = count_of(bank_table),
    .host_b = {},
    .update = nullptr,
    .host_c = {}};
ElementHeader* attitude_card_children[] = {&attitude_pointer.header, nullptr};

// The horizon card: 1.3 pixels per degree of clamped pitch, turning about
// the face centre against the bank; seen through the round window of its
// companion 2091.
Sprite attitude_card{
    .header = element(kSprite, 2090, 0, 0, 125, 122, &Attitude_gauge, attitude_card_children,
                      attitude_failures, 0x4083),
    .source_x = source(0),
    .host_a = 0,
    .scale_x = 0.0,
    .source_y = source(tok::attitude_pitch),
    .host_b = 0,
    .scale_y = 1.3,
    .source_rot = source(tok::attitude_bank),
    .host_c = 0,
    .scale_rot = -1.0,
    .texture_scale_x = 1.0f,
    .texture_scale_y = 0.9f,
    .host_d = {},
    .update_x = nullptr,
    .update_y = pitch_update,
    .update_rot = nullptr,
    .host_e = {}};
ElementHeader* attitude_face_children[] = {&attitude_card.header, nullptr};

StaticImage attitude_face{
    .header = element(kStaticImage, 2080, 0, 0, 0, 0, &Attitude_gauge, attitude_face_children,
                      nullptr, 0x4003),
    .host = {}};
ElementHeader* attitude_elements[] = {&attitude_face.header, nullptr};

// The knob at the bottom of the face, split into halves that repeat while
// the left button is held.
MouseRect attitude_rects[] = {
    //            x    y   w   h  cursor             flags                     event
    rect_parent(  0,   0,  0,  0, 0xAB0D),
    rect_event( 100, 235, 25, 41, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, evt::attitude_bars_down),
    rect_event( 125, 235, 25, 41, kCursorLowerRight, kMouseLeft | kMouseRepeat, evt::attitude_bars_up),
    rect_end_parent(),
    rect_end_list(),
};

// Pitch update: the card carries 40 degrees of pitch either way; beyond that
// it stays at its end (52 pixels at 1.3 pixels a degree).
double B7_CALL pitch_update(ElementHeader* element) {
    const double p = as<Sprite>(element)->source_y.value.d;
    if (p > 40.0) return 40.0;
    if (p < -40.0) return -40.0;
    return p;
}

}  // namespace

GaugeHeader Attitude_gauge =
    gauge_definition("Attitude", attitude_elements, 100, attitude_rects, nullptr);

// ============================================================================
// Turn_Coordinator
// ============================================================================

namespace {

double B7_CALL turn_rate_scaling(ElementHeader* element);
double B7_CALL ball_rise_update(ElementHeader* element);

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

StaticImage turn_glass{
    .header = element(kStaticImage, 2310, 0, 0, 0, 0, &Turn_Coordinator_gauge, nullptr, nullptr,
                      0x3),
    .host = {}};
ElementHeader* turn_needle_children[] = {&turn_glass.header, nullptr};

Needle turn_needle{
    .header = element(kNeedle, 2280, 99, 161, 22, 13, &Turn_Coordinator_gauge,
                      turn_needle_children, turn_needle_failures, 0x4083),
    .source = source(tok::turn_rate),
    .host_a = {},
    .table = turn_table,
    .points = count_of(turn_table),
    .host_b = {},
    .update = turn_rate_scaling,
    .host_c = {}};
ElementHeader* turn_ball_children[] = {&turn_needle.header, nullptr};

Slider turn_ball{
    .header = element(kSlider, 2290, 88, 119, 0, 0, &Turn_Coordinator_gauge, turn_ball_children,
                      nullptr, 0x4083),
    .source_x = source(tok::ball_position),
    .host_a = 0,
    .scale_x = 0.46875,  // 15/32
    .host_b = 0,
    .source_y = source(tok::ball_position),
    .host_c = 0,
    .scale_y = -0.00054931640625,  // -9/16384
    .host_d = {},
    .update_y = ball_rise_update,
    .host_e = {}};
ElementHeader* turn_face_children[] = {&turn_ball.header, nullptr};

StaticImage turn_face{
    .header = element(kStaticImage, 2270, 0, 0, 0, 0, &Turn_Coordinator_gauge, turn_face_children,
                      nullptr, 0x4003),
    .host = {}};
ElementHeader* turn_elements[] = {&turn_face.header, nullptr};

MouseRect turn_rects[] = {
    //             x  y  w  h  help
    rect_parent(   0, 0, 0, 0, 0xAB71),
    rect_help_only(0x3090),
    rect_end_parent(),
    rect_end_list(),
};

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

GaugeHeader Turn_Coordinator_gauge =
    gauge_definition("Turn_Coordinator", turn_elements, 100, turn_rects, nullptr);

}  // namespace b7
