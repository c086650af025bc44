// The fuel tank selector and the primer button.

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

constexpr std::uint32_t kSelectorPositions = 4;

double B7_CALL fuel_selector_update(ElementHeader* element);
double B7_CALL fuel_primer_update(ElementHeader* element);

// clang-format off

// ---- Fuel_Selector ----------------------------------------------------------

// Frames 3430 .. 3433: the knob at positions 0 .. 3.
//                                       bitmap   x   y  px  py  gauge                 children                   failures  flags
Icon        fuel_selector_knob  = icon ({  3430, 10, 10,  0,  0, &Fuel_Selector_gauge, nullptr,                   nullptr,  kImagePlain},
                                        {.token = tok::fuel_selector, .scale = 1, .frames = 4, .update = fuel_selector_update});
StaticImage fuel_selector_plate = image({  3420,  0,  0,  0,  0, &Fuel_Selector_gauge, chain<fuel_selector_knob>, nullptr,  kImagePlain});

MouseRect fuel_selector_rects[] = {
    //              x   y   w   h  cursor       flags       event
    rect_parent(    0,  0,  0,  0, 0xAB2D),
    rect_event(    27, 47, 26, 33, kCursorHand, kMouseLeft, evt::fuel_selector_position_2),
    rect_event(    27,  0, 26, 33, kCursorHand, kMouseLeft, evt::fuel_selector_position_0),
    rect_event(     0, 24, 26, 33, kCursorHand, kMouseLeft, evt::fuel_selector_position_3),
    rect_event(    54, 24, 26, 33, kCursorHand, kMouseLeft, evt::fuel_selector_position_1),
    rect_end_parent(),
    rect_end_list(),
};

// ---- Fuel_Primer ------------------------------------------------------------

//                                      bitmap  x  y  px  py  gauge               children                   failures  flags
Icon        fuel_primer_button = icon ({  3410, 0, 0,  0,  0, &Fuel_Primer_gauge, nullptr,                   nullptr,  kImagePlain},
                                       {.token = tok::primer, .scale = 1, .frames = 2, .update = fuel_primer_update});
StaticImage fuel_primer_plate  = image({  3400, 0, 0,  0,  0, &Fuel_Primer_gauge, chain<fuel_primer_button>, nullptr,  kImagePlain});

MouseRect fuel_primer_rects[] = {
    //              x  y   w   h  cursor       flags           event
    rect_parent(    0, 0,  0,  0, 0xA03D),
    rect_event(     0, 0, 40, 52, kCursorHand, kLeftRepeating, evt::primer_stroke),
    rect_end_parent(),
    rect_end_list(),
};

// clang-format on

// A position the knob does not have is corrected to the top quarter's
// selection, at every update until the simulator reports one it has.
double B7_CALL fuel_selector_update(ElementHeader* element) {
    const std::uint32_t n = as<Icon>(element)->source.value.u;
    if (n < kSelectorPositions) return n;
    send_event(evt::fuel_selector_position_0);
    return 0;
}

// Pushed for any reading but 0 (negative and NaN readings included).
double B7_CALL fuel_primer_update(ElementHeader* element) {
    return as<Icon>(element)->source.value.d == 0.0 ? 0.0 : 1.0;
}

}  // namespace

// clang-format off
GaugeHeader Fuel_Selector_gauge = gauge(row::Fuel_Selector, {.elements = chain<fuel_selector_plate>, .rects = fuel_selector_rects});
GaugeHeader Fuel_Primer_gauge   = gauge(row::Fuel_Primer,   {.elements = chain<fuel_primer_plate>,   .rects = fuel_primer_rects});
// clang-format on

}  // namespace b7
