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

// Each switch's reading at its previous update and its update countdowns:
// the fall count keeps frame 1 (pushed left), the rise count frame 2.
double roll_trim_last_reading = 0.0;
std::int32_t roll_trim_fall_count = 0;
std::int32_t roll_trim_rise_count = 0;
double rudder_trim_last_reading = 0.0;
std::int32_t rudder_trim_fall_count = 0;
std::int32_t rudder_trim_rise_count = 0;

double B7_CALL pitch_trim_wheel_update(ElementHeader* element);
double B7_CALL roll_trim_switch_update(ElementHeader* element);
double B7_CALL rudder_trim_switch_update(ElementHeader* element);

// ============================================================================
// Pitch_Trim_Wheel
// ============================================================================

namespace {

Icon pitch_wheel_frames =
    icon(3490, 0, 0, &Pitch_Trim_Wheel_gauge, tok::elevator_trim, 4, pitch_trim_wheel_update);
ElementHeader* pitch_wheel_children[] = {&pitch_wheel_frames.header, nullptr};
StaticImage pitch_wheel_slot = static_image(3480, 0, 0, &Pitch_Trim_Wheel_gauge, pitch_wheel_children);
ElementHeader* pitch_wheel_elements[] = {&pitch_wheel_slot.header, nullptr};

MouseRect pitch_wheel_rects[] = {
    //              x    y   w    h  cursor             flags           event
    rect_parent(    0,   0,  0,   0, 0xAB53),
    rect_help_only(0x3128),
    rect_event(     0,   0, 22, 110, kCursorLowerRight, kLeftRepeating, evt::elevator_trim_down),
    rect_event(     0, 110, 22, 110, kCursorUpperLeft,  kLeftRepeating, evt::elevator_trim_up),
    rect_end_parent(),
    rect_end_list(),
};

// The wheel advances one frame per half degree of trim and repeats every
// two degrees; the offset (3.6 / pi) sets the phase of the cycle and keeps
// the sum positive for all trim readings above -3.6 / pi.
constexpr double kWheelPhase = 1.1459155902616465;      // 3.6 / pi
constexpr double kWheelCycle = 0.03490658503988659;     // pi / 90: two degrees
constexpr double kWheelFrame = 0.008726646259971648;    // pi / 360: half a degree

}  // namespace

// 0 up to (not including) 4; the whole part is the frame. The remainder
// keeps the sign of the sum. A NaN or infinite reading has no remainder and
// shows the first frame.
double B7_CALL pitch_trim_wheel_update(ElementHeader* element) {
    const double x = as<Icon>(element)->source.value.d + kWheelPhase;
    const double r = std::fmod(x, kWheelCycle);
    if (!std::isfinite(r)) return 0.0;
    return r / kWheelFrame;
}

GaugeHeader Pitch_Trim_Wheel_gauge = gauge_definition("Pitch_Trim_Wheel", pitch_wheel_elements,
                                                      40, pitch_wheel_rects, nullptr);

// ============================================================================
// Roll_Trim_Switch, Rudder_Trim_Switch
// ============================================================================

namespace {

// Frames: 0 centred, 1 pushed left, 2 pushed right.
Icon roll_switch_lever =
    icon(3190, 0, 0, &Roll_Trim_Switch_gauge, tok::roll_trim, 3, roll_trim_switch_update);
ElementHeader* roll_switch_children[] = {&roll_switch_lever.header, nullptr};
StaticImage roll_switch_plate = static_image(3180, 0, 0, &Roll_Trim_Switch_gauge, roll_switch_children);
ElementHeader* roll_switch_elements[] = {&roll_switch_plate.header, nullptr};

// A click in the three pixels between the halves (x 35 to 37) does nothing.
MouseRect roll_switch_rects[] = {
    //              x  y   w   h  cursor             flags           event
    rect_parent(    0, 0,  0,  0, 0xAB5F),
    rect_help_only(0x3129),
    rect_event(     0, 0, 35, 29, kCursorUpperLeft,  kLeftRepeating, evt::roll_trim_left),
    rect_event(    38, 0, 35, 29, kCursorLowerRight, kLeftRepeating, evt::roll_trim_right),
    rect_end_parent(),
    rect_end_list(),
};

Icon rudder_switch_lever =
    icon(3170, 0, 0, &Rudder_Trim_Switch_gauge, tok::rudder_trim, 3, rudder_trim_switch_update);
ElementHeader* rudder_switch_children[] = {&rudder_switch_lever.header, nullptr};
StaticImage rudder_switch_plate =
    static_image(3160, 0, 0, &Rudder_Trim_Switch_gauge, rudder_switch_children);
ElementHeader* rudder_switch_elements[] = {&rudder_switch_plate.header, nullptr};

MouseRect rudder_switch_rects[] = {
    //              x  y   w   h  cursor             flags           event
    rect_parent(    0, 0,  0,  0, 0xAB78),
    rect_help_only(0x312C),
    rect_event(     0, 0, 23, 42, kCursorUpperLeft,  kLeftRepeating, evt::rudder_trim_left),
    rect_event(    23, 0, 23, 42, kCursorLowerRight, kLeftRepeating, evt::rudder_trim_right),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace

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

GaugeHeader Roll_Trim_Switch_gauge = gauge_definition("Roll_Trim_Switch", roll_switch_elements,
                                                      40, roll_switch_rects, nullptr);
GaugeHeader Rudder_Trim_Switch_gauge = gauge_definition(
    "Rudder_Trim_Switch", rudder_switch_elements, 40, rudder_switch_rects, nullptr);

}  // namespace b7
