// The fuel tank selector and the primer button.

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

// Tokens.
constexpr std::uint32_t kFuelSelector = 307;  // integer token: selector position 0 .. 3
constexpr std::uint32_t kPrimer = 361;        // 0 released, otherwise pushed

// Key events: one per quarter of the selector knob.
constexpr std::uint32_t kFuelSelectBottom = 0x101A3;  // 65955
constexpr std::uint32_t kFuelSelectTop = 0x101A4;     // 65956
constexpr std::uint32_t kFuelSelectLeft = 0x101A5;    // 65957
constexpr std::uint32_t kFuelSelectRight = 0x101A6;   // 65958
constexpr std::uint32_t kPrime = 0x10328;             // 66344

double B7_CALL fuel_selector_update(ElementHeader* element);
double B7_CALL fuel_primer_update(ElementHeader* element);

// ============================================================================
// Fuel_Selector
// ============================================================================

namespace {

// Frames 3430 .. 3433: the knob at positions 0 .. 3.
Icon fuel_selector_knob =
    icon(3430, 10, 10, &Fuel_Selector_gauge, kFuelSelector, 4, fuel_selector_update);
ElementHeader* fuel_selector_children[] = {&fuel_selector_knob.header, nullptr};
StaticImage fuel_selector_plate =
    static_image(3420, 0, 0, &Fuel_Selector_gauge, fuel_selector_children);
ElementHeader* fuel_selector_elements[] = {&fuel_selector_plate.header, nullptr};

MouseRect fuel_selector_rects[] = {
    //              x   y   w   h  cursor       flags       event
    rect_parent(    0,  0,  0,  0, 0xAB2D),
    rect_event(    27, 47, 26, 33, kCursorHand, kMouseLeft, kFuelSelectBottom),
    rect_event(    27,  0, 26, 33, kCursorHand, kMouseLeft, kFuelSelectTop),
    rect_event(     0, 24, 26, 33, kCursorHand, kMouseLeft, kFuelSelectLeft),
    rect_event(    54, 24, 26, 33, kCursorHand, kMouseLeft, kFuelSelectRight),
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
    send_event(kFuelSelectTop);
    return 0;
}

GaugeHeader Fuel_Selector_gauge = gauge_definition("Fuel_Selector", fuel_selector_elements, 100,
                                                   fuel_selector_rects, nullptr);

// ============================================================================
// Fuel_Primer
// ============================================================================

namespace {

Icon fuel_primer_button = icon(3410, 0, 0, &Fuel_Primer_gauge, kPrimer, 2, fuel_primer_update);
ElementHeader* fuel_primer_children[] = {&fuel_primer_button.header, nullptr};
StaticImage fuel_primer_plate = static_image(3400, 0, 0, &Fuel_Primer_gauge, fuel_primer_children);
ElementHeader* fuel_primer_elements[] = {&fuel_primer_plate.header, nullptr};

MouseRect fuel_primer_rects[] = {
    //              x  y   w   h  cursor       flags           event
    rect_parent(    0, 0,  0,  0, 0xA03D),
    rect_event(     0, 0, 40, 52, kCursorHand, kLeftRepeating, kPrime),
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
