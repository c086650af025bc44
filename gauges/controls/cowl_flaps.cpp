// The cowl-flap switch, whose picture shows which way the cowl flaps move,
// and the two views of the cowl flaps from either side of the cockpit.

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

// The cowl-flap reading at the switch's previous update, and the update
// countdowns that keep frame 1 after a rise and frame 2 after a fall.
double cowl_flap_last_reading = 0.0;
std::int32_t cowl_flap_rise_count = 0;
std::int32_t cowl_flap_fall_count = 0;

double B7_CALL cowl_flaps_switch_update(ElementHeader* element);
double B7_CALL cowl_flap_shift_x(ElementHeader* element);
double B7_CALL cowl_flap_shift_y(ElementHeader* element);

// ============================================================================
// Cowl_Flaps_Switch
// ============================================================================

namespace {

// Frames: 3200 at rest, 3201 opening, 3202 closing.
Icon cowl_switch_lever =
    icon(3200, 0, 0, &Cowl_Flaps_Switch_gauge, tok::cowl_flaps, 3, cowl_flaps_switch_update);
ElementHeader* cowl_switch_children[] = {&cowl_switch_lever.header, nullptr};
StaticImage cowl_switch_plate =
    static_image(3200, 0, 0, &Cowl_Flaps_Switch_gauge, cowl_switch_children);
ElementHeader* cowl_switch_elements[] = {&cowl_switch_plate.header, nullptr};

MouseRect cowl_switch_rects[] = {
    //              x   y   w   h  cursor             flags           event
    rect_parent(    0,  0,  0,  0, 0xAB17),
    rect_event(     0,  0, 20, 24, kCursorLowerRight, kLeftRepeating, evt::cowl_flaps_open_a_step),
    rect_event(     0, 24, 20, 24, kCursorUpperLeft,  kLeftRepeating, evt::cowl_flaps_close_a_step),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace

double B7_CALL cowl_flaps_switch_update(ElementHeader* element) {
    return direction_frame(as<Icon>(element)->source.value.d, cowl_flap_last_reading,
                           cowl_flap_rise_count, cowl_flap_fall_count, 1, 2);
}

GaugeHeader Cowl_Flaps_Switch_gauge = gauge_definition("Cowl_Flaps_Switch", cowl_switch_elements,
                                                       40, cowl_switch_rects, nullptr);

// ============================================================================
// Cowl_Flaps_Left, Cowl_Flaps_Right
// ============================================================================

namespace {

// The flap slides out and down with the opening: a reading of 1 shifts it
// by (23, 21) pixels on the left view and (-28, 21) on the right. Its
// companion bitmap (flap + 1) is the view's whole window.
constexpr Sprite cowl_flap(std::int32_t bitmap, std::int32_t pivot_x, double scale_x,
                           GaugeHeader* gauge, ElementHeader** children) {
    return Sprite{
        .header = element(kSprite, bitmap, 0, 0, pivot_x, 71, gauge, children, nullptr, 0x83),
        .source_x = source(tok::cowl_flaps),
        .host_a = 0,
        .scale_x = scale_x,
        .source_y = source(tok::cowl_flaps),
        .host_b = 0,
        .scale_y = 21.0,
        .source_rot = source(0),
        .host_c = 0,
        .scale_rot = 1.0,
        .texture_scale_x = 1.0f,
        .texture_scale_y = 1.0f,
        .host_d = {},
        .update_x = cowl_flap_shift_x,
        .update_y = cowl_flap_shift_y,
        .update_rot = nullptr,
        .host_e = {}};
}

// Each view draws its frame bitmap under the flap and again over it.
StaticImage left_view_cover = static_image(3440, 0, 0, &Cowl_Flaps_Left_gauge, nullptr);
ElementHeader* left_view_flap_children[] = {&left_view_cover.header, nullptr};
//                                   bitmap  pivot x  x scale
Sprite left_view_flap = cowl_flap(    3450,     110,    23.0, &Cowl_Flaps_Left_gauge,
                                  left_view_flap_children);
ElementHeader* left_view_frame_children[] = {&left_view_flap.header, nullptr};
StaticImage left_view_frame =
    static_image(3440, 0, 0, &Cowl_Flaps_Left_gauge, left_view_frame_children, 0x4003);
ElementHeader* left_view_elements[] = {&left_view_frame.header, nullptr};

StaticImage right_view_cover = static_image(3460, 0, 0, &Cowl_Flaps_Right_gauge, nullptr);
ElementHeader* right_view_flap_children[] = {&right_view_cover.header, nullptr};
Sprite right_view_flap = cowl_flap(   3470,      59,   -28.0, &Cowl_Flaps_Right_gauge,
                                   right_view_flap_children);
ElementHeader* right_view_frame_children[] = {&right_view_flap.header, nullptr};
StaticImage right_view_frame =
    static_image(3460, 0, 0, &Cowl_Flaps_Right_gauge, right_view_frame_children, 0x4003);
ElementHeader* right_view_elements[] = {&right_view_frame.header, nullptr};

// Nothing to click on either view.
MouseRect left_view_rects[] = {rect_parent(0, 0, 0, 0, 0), rect_end_parent(), rect_end_list()};
MouseRect right_view_rects[] = {rect_parent(0, 0, 0, 0, 0), rect_end_parent(), rect_end_list()};

}  // namespace

// The flap's shift is the opening itself on both axes.
double B7_CALL cowl_flap_shift_x(ElementHeader* element) {
    return as<Sprite>(element)->source_x.value.d;
}

double B7_CALL cowl_flap_shift_y(ElementHeader* element) {
    return as<Sprite>(element)->source_y.value.d;
}

GaugeHeader Cowl_Flaps_Left_gauge =
    gauge_definition("Cowl_Flaps_Left", left_view_elements, 175, left_view_rects, nullptr);
GaugeHeader Cowl_Flaps_Right_gauge =
    gauge_definition("Cowl_Flaps_Right", right_view_elements, 175, right_view_rects, nullptr);

}  // namespace b7
