// The cowl-flap switch, whose picture shows which way the cowl flaps move,
// and the two views of the cowl flaps from either side of the cockpit.

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

// The cowl-flap reading at the switch's previous update, and the update
// countdowns that keep frame 1 after a rise and frame 2 after a fall.
double cowl_flap_last_reading = 0.0;
std::int32_t cowl_flap_rise_count = 0;
std::int32_t cowl_flap_fall_count = 0;

double B7_CALL cowl_flaps_switch_update(ElementHeader* element);
double B7_CALL cowl_flap_shift_x(ElementHeader* element);
double B7_CALL cowl_flap_shift_y(ElementHeader* element);

// clang-format off

// ---- Cowl_Flaps_Switch ------------------------------------------------------

// Frames: 3200 at rest, 3201 opening, 3202 closing.
//                                     bitmap  x  y  px  py  gauge                     children                  failures  flags
Icon        cowl_switch_lever = icon ({  3200, 0, 0,  0,  0, &Cowl_Flaps_Switch_gauge, nullptr,                  nullptr,  kImagePlain},
                                      {.token = tok::cowl_flaps, .scale = 1, .frames = 3, .update = cowl_flaps_switch_update});
StaticImage cowl_switch_plate = image({  3200, 0, 0,  0,  0, &Cowl_Flaps_Switch_gauge, chain<cowl_switch_lever>, nullptr,  kImagePlain});

MouseRect cowl_switch_rects[] = {
    //              x   y   w   h  cursor             flags           event
    rect_parent(    0,  0,  0,  0, 0xAB17),
    rect_event(     0,  0, 20, 24, kCursorLowerRight, kLeftRepeating, evt::cowl_flaps_open_a_step),   // upper half
    rect_event(     0, 24, 20, 24, kCursorUpperLeft,  kLeftRepeating, evt::cowl_flaps_close_a_step),  // lower half
    rect_end_parent(),
    rect_end_list(),
};

// ---- Cowl_Flaps_Left, Cowl_Flaps_Right --------------------------------------

// Each view draws its frame bitmap under the flap and again over it. The
// flap slides out and down with the opening: a reading of 1 shifts it by
// (23, 21) pixels on the left view and (-28, 21) on the right. Its
// companion bitmap (flap + 1) is the view's whole window. Nothing to click
// on either view.
//                                     bitmap  x  y   px  py  gauge                    children                 failures  flags
StaticImage left_view_cover  = image ({  3440, 0, 0,   0,  0, &Cowl_Flaps_Left_gauge,  nullptr,                 nullptr,  kImagePlain});
Sprite      left_view_flap   = sprite({  3450, 0, 0, 110, 71, &Cowl_Flaps_Left_gauge,  chain<left_view_cover>,  nullptr,  kImagePart},
                                      {.x = {.token = tok::cowl_flaps, .scale = 23.0, .update = cowl_flap_shift_x},
                                       .y = {.token = tok::cowl_flaps, .scale = 21.0, .update = cowl_flap_shift_y},
                                       .rot = {.token = 0, .scale = 1.0}});
StaticImage left_view_frame  = image ({  3440, 0, 0,   0,  0, &Cowl_Flaps_Left_gauge,  chain<left_view_flap>,   nullptr,  kImageFace});
StaticImage right_view_cover = image ({  3460, 0, 0,   0,  0, &Cowl_Flaps_Right_gauge, nullptr,                 nullptr,  kImagePlain});
Sprite      right_view_flap  = sprite({  3470, 0, 0,  59, 71, &Cowl_Flaps_Right_gauge, chain<right_view_cover>, nullptr,  kImagePart},
                                      {.x = {.token = tok::cowl_flaps, .scale = -28.0, .update = cowl_flap_shift_x},
                                       .y = {.token = tok::cowl_flaps, .scale = 21.0, .update = cowl_flap_shift_y},
                                       .rot = {.token = 0, .scale = 1.0}});
StaticImage right_view_frame = image ({  3460, 0, 0,   0,  0, &Cowl_Flaps_Right_gauge, chain<right_view_flap>,  nullptr,  kImageFace});

// clang-format on

double B7_CALL cowl_flaps_switch_update(ElementHeader* element) {
    return direction_frame(as<Icon>(element)->source.value.d, cowl_flap_last_reading,
                           cowl_flap_rise_count, cowl_flap_fall_count, 1, 2);
}

// The flap's shift is the opening itself on both axes.
double B7_CALL cowl_flap_shift_x(ElementHeader* element) {
    return as<Sprite>(element)->source_x.value.d;
}

double B7_CALL cowl_flap_shift_y(ElementHeader* element) {
    return as<Sprite>(element)->source_y.value.d;
}

}  // namespace

// clang-format off
GaugeHeader Cowl_Flaps_Switch_gauge = gauge(row::Cowl_Flaps_Switch, {.elements = chain<cowl_switch_plate>, .rects = cowl_switch_rects});
GaugeHeader Cowl_Flaps_Left_gauge   = gauge(row::Cowl_Flaps_Left,   {.elements = chain<left_view_frame>,   .rects = tooltip_rects<&Cowl_Flaps_Left_gauge, 0>::list});
GaugeHeader Cowl_Flaps_Right_gauge  = gauge(row::Cowl_Flaps_Right,  {.elements = chain<right_view_frame>,  .rects = tooltip_rects<&Cowl_Flaps_Right_gauge, 0>::list});
// clang-format on

}  // namespace b7
