// The trim controls: the pitch trim wheel, whose four frames cycle as the
// trim moves, and the roll and rudder trim switches, whose picture shows
// which way their trim reading moves. The rectangles carry the key events;
// the code only chooses the frames.

#include <cmath>

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

// Each switch's reading at its previous update and its update countdowns:
// the fall count keeps frame 1 (pushed left), the rise count frame 2.
double roll_trim_last_reading = 0.0;
std::int32_t roll_trim_fall_count = 0;
std::int32_t roll_trim_rise_count = 0;
double rudder_trim_last_reading = 0.0;
std::int32_t rudder_trim_fall_count = 0;
std::int32_t rudder_trim_rise_count = 0;

// The wheel advances one frame per half degree of trim and repeats every
// two degrees; the offset (3.6 / pi) sets the phase of the cycle and keeps
// the sum positive for all trim readings above -3.6 / pi.
constexpr double kWheelPhase = 1.1459155902616465;    // 3.6 / pi
constexpr double kWheelCycle = 0.03490658503988659;   // pi / 90: two degrees
constexpr double kWheelFrame = 0.008726646259971648;  // pi / 360: half a degree

double B7_CALL pitch_trim_wheel_update(ElementHeader* element);
double B7_CALL roll_trim_switch_update(ElementHeader* element);
double B7_CALL rudder_trim_switch_update(ElementHeader* element);

// clang-format off

// ---- Pitch_Trim_Wheel -------------------------------------------------------

//                                      bitmap  x  y  px  py  gauge                    children                   failures  flags
Icon        pitch_wheel_frames = icon ({  3490, 0, 0,  0,  0, &Pitch_Trim_Wheel_gauge, nullptr,                   nullptr,  kImagePlain},
                                       {.token = tok::elevator_trim, .scale = 1, .frames = 4, .update = pitch_trim_wheel_update});
StaticImage pitch_wheel_slot   = image({  3480, 0, 0,  0,  0, &Pitch_Trim_Wheel_gauge, chain<pitch_wheel_frames>, nullptr,  kImagePlain});

MouseRect pitch_wheel_rects[] = {
    //              x    y   w    h  cursor             flags           event
    rect_parent(    0,   0,  0,   0, 0xAB53),
    rect_help_only(0x3128),
    rect_event(     0,   0, 22, 110, kCursorLowerRight, kLeftRepeating, evt::elevator_trim_down),  // upper half
    rect_event(     0, 110, 22, 110, kCursorUpperLeft,  kLeftRepeating, evt::elevator_trim_up),    // lower half
    rect_end_parent(),
    rect_end_list(),
};

// ---- Roll_Trim_Switch, Rudder_Trim_Switch -----------------------------------

// Frames: 0 centred, 1 pushed left, 2 pushed right.
//                                       bitmap  x  y  px  py  gauge                      children                    failures  flags
Icon        roll_switch_lever   = icon ({  3190, 0, 0,  0,  0, &Roll_Trim_Switch_gauge,   nullptr,                    nullptr,  kImagePlain},
                                        {.token = tok::roll_trim, .scale = 1, .frames = 3, .update = roll_trim_switch_update});
StaticImage roll_switch_plate   = image({  3180, 0, 0,  0,  0, &Roll_Trim_Switch_gauge,   chain<roll_switch_lever>,   nullptr,  kImagePlain});
Icon        rudder_switch_lever = icon ({  3170, 0, 0,  0,  0, &Rudder_Trim_Switch_gauge, nullptr,                    nullptr,  kImagePlain},
                                        {.token = tok::rudder_trim, .scale = 1, .frames = 3, .update = rudder_trim_switch_update});
StaticImage rudder_switch_plate = image({  3160, 0, 0,  0,  0, &Rudder_Trim_Switch_gauge, chain<rudder_switch_lever>, nullptr,  kImagePlain});

// A click in the three pixels between the roll switch's halves (x 35 to
// 37) does nothing.
MouseRect roll_switch_rects[] = {
    //              x  y   w   h  cursor             flags           event
    rect_parent(    0, 0,  0,  0, 0xAB5F),
    rect_help_only(0x3129),
    rect_event(     0, 0, 35, 29, kCursorUpperLeft,  kLeftRepeating, evt::roll_trim_left),   // left half
    rect_event(    38, 0, 35, 29, kCursorLowerRight, kLeftRepeating, evt::roll_trim_right),  // right half
    rect_end_parent(),
    rect_end_list(),
};
MouseRect rudder_switch_rects[] = {
    //              x  y   w   h  cursor             flags           event
    rect_parent(    0, 0,  0,  0, 0xAB78),
    rect_help_only(0x312C),
    rect_event(     0, 0, 23, 42, kCursorUpperLeft,  kLeftRepeating, evt::rudder_trim_left),   // left half
    rect_event(    23, 0, 23, 42, kCursorLowerRight, kLeftRepeating, evt::rudder_trim_right),  // right half
    rect_end_parent(),
    rect_end_list(),
};

// clang-format on

// 0 up to (not including) 4; the whole part is the frame. The remainder
// keeps the sign of the sum. A NaN or infinite reading has no remainder and
// shows the first frame.
double B7_CALL pitch_trim_wheel_update(ElementHeader* element) {
    const double x = as<Icon>(element)->source.value.d + kWheelPhase;
    const double r = std::fmod(x, kWheelCycle);
    if (!std::isfinite(r)) return 0.0;
    return r / kWheelFrame;
}

// The picture follows the reading, not the mouse: a trim moved by another
// control moves the switch too.
double B7_CALL roll_trim_switch_update(ElementHeader* element) {
    return direction_frame(as<Icon>(element)->source.value.d, roll_trim_last_reading,
                           roll_trim_rise_count, roll_trim_fall_count, 2, 1);
}

double B7_CALL rudder_trim_switch_update(ElementHeader* element) {
    return direction_frame(as<Icon>(element)->source.value.d, rudder_trim_last_reading,
                           rudder_trim_rise_count, rudder_trim_fall_count, 2, 1);
}

}  // namespace

// clang-format off
GaugeHeader Pitch_Trim_Wheel_gauge   = gauge(row::Pitch_Trim_Wheel,   {.elements = chain<pitch_wheel_slot>,    .rects = pitch_wheel_rects});
GaugeHeader Roll_Trim_Switch_gauge   = gauge(row::Roll_Trim_Switch,   {.elements = chain<roll_switch_plate>,   .rects = roll_switch_rects});
GaugeHeader Rudder_Trim_Switch_gauge = gauge(row::Rudder_Trim_Switch, {.elements = chain<rudder_switch_plate>, .rects = rudder_switch_rects});
// clang-format on

}  // namespace b7
