// The fuel tank selector and the primer button.

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

double B7_CALL fuel_selector_update(ElementHeader* element);
double B7_CALL fuel_primer_update(ElementHeader* element);

// ============================================================================
// Fuel_Selector
// ============================================================================

namespace {

// Frames 3430 .. 3433: the knob at positions 0 .. 3.
Icon fuel_selector_knob =
    icon(3430, 10, 10, &Fuel_Selector_gauge, tok::fuel_selector, 4, fuel_selector_update);
ElementHeader* fuel_selector_children[] = {&fuel_selector_knob.header, nullptr};
StaticImage fuel_selector_plate =
    static_image(3420, 0, 0, &Fuel_Selector_gauge, fuel_selector_children);
ElementHeader* fuel_selector_elements[] = {&fuel_selector_plate.header, nullptr};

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

constexpr std::uint32_t kSelectorPositions = 4;

}  // namespace

// A position the knob does not have is corrected to the top quarter's
// selection, at every update until the simulator reports one it has.
double B7_CALL fuel_selector_update(ElementHeader* element) {
    const std::uint32_t n = as<Icon>(element)->source.value.u;
    if (n < kSelectorPositions) return n;
    send_event(evt::fuel_selector_position_0);
    return 0;
}

GaugeHeader Fuel_Selector_gauge = gauge_definition("Fuel_Selector", fuel_selector_elements, 100,
                                                   fuel_selector_rects, nullptr);

// ============================================================================
// Fuel_Primer
// ============================================================================

namespace {

Icon fuel_primer_button = icon(3410, 0, 0, &Fuel_Primer_gauge, tok::primer, 2, fuel_primer_update);
ElementHeader* fuel_primer_children[] = {&fuel_primer_button.header, nullptr};
StaticImage fuel_primer_plate = static_image(3400, 0, 0, &Fuel_Primer_gauge, fuel_primer_children);
ElementHeader* fuel_primer_elements[] = {&fuel_primer_plate.header, nullptr};

MouseRect fuel_primer_rects[] = {
    //              x  y   w   h  cursor       flags           event
    rect_parent(    0, 0,  0,  0, 0xA03D),
    rect_event(     0, 0, 40, 52, kCursorHand, kLeftRepeating, evt::primer_stroke),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace

// Pushed for any reading but 0 (negative and NaN readings included).
double B7_CALL fuel_primer_update(ElementHeader* element) {
    return as<Icon>(element)->source.value.d == 0.0 ? 0.0 : 1.0;
}

GaugeHeader Fuel_Primer_gauge =
    gauge_definition("Fuel_Primer", fuel_primer_elements, 36, fuel_primer_rects, nullptr);

}  // namespace b7
