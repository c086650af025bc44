// The flap-position and landing-gear indicator. It runs off the bus: below
// 20 volts it goes dead, its three gear windows striped, its OFF flag shown
// over the flap needle's hub and the needle itself hidden.

#include "gauges/engine/dial_elements.h"
#include "module/catalogue.h"
#include "module/host.h"

namespace b7 {

// The indicator works from 20 volts up (20 itself included).
constexpr double kMinimumVolts = 20.0;

// Gear-window frames (bitmaps 3370 + n).
constexpr double kWindowStripes = 0;  // no indication: in transit or no power
constexpr double kWindowUp = 1;
constexpr double kWindowDown = 2;  // the wheel: down and locked

// A gear reads up below 100 and down and locked from 16300.
constexpr double kGearUpBelow = 100;
constexpr double kGearDownFrom = 16300;

namespace {

double B7_CALL gear_window_update(ElementHeader* element);
double B7_CALL off_flag_update(ElementHeader* element);
double B7_CALL flap_needle_update(ElementHeader* element);

constexpr GaugeHeader* g = &Flaps_Gear_Indicator_gauge;
constexpr std::uint32_t kIconFlags = 0x4083;

// Flaps from UP (upper right) to FULL (left) in five equal steps of 3270.
const CalibrationPoint flaps_table[] = {
    //   x    y  extension
    cal(101, 29,     0),  // UP
    cal(100, 40,  3270),
    cal( 96, 49,  6540),
    cal( 88, 56,  9810),
    cal( 77, 63, 13080),
    cal( 64, 63, 16350),  // FULL
};

// A gear window at (x, 86): frames 3370 to 3372, shown value = frame.
constexpr Icon gear_window(std::int32_t x, std::uint32_t token, ElementHeader** children) {
    return dial::icon(3370, x, 86, g, children, nullptr, kIconFlags, token, 1, 3,
                      gear_window_update);
}

// The chain, leaf first: glass, flap needle, OFF flag, left, centre and
// right gear windows, face.
constinit StaticImage glass = dial::glass(3390, g);
ElementHeader* to_glass[] = {&glass.header, nullptr};
//                                       bitmap   x   y  pivot  gauge  children  failures
constinit Needle flap_needle = dial::needle(3360, 69, 29, 6, 6,  g,     to_glass, nullptr,
                                            tok::flaps_extension, flaps_table, flap_needle_update);
ElementHeader* to_flap_needle[] = {&flap_needle.header, nullptr};
// No source token; one frame, scale 1.
//                                 bitmap   x   y  gauge  children        failures  flags
constinit Icon off_flag = dial::icon(3380, 72, 26, g,     to_flap_needle, nullptr,  kIconFlags,
                                     0, 1, 1, off_flag_update);
ElementHeader* to_off_flag[] = {&off_flag.header, nullptr};
//                                           x  token        children
constinit Icon left_window = gear_window(   31, tok::gear_left,   to_off_flag);
ElementHeader* to_left_window[] = {&left_window.header, nullptr};
constinit Icon centre_window = gear_window( 69, tok::gear_centre, to_left_window);
ElementHeader* to_centre_window[] = {&centre_window.header, nullptr};
constinit Icon right_window = gear_window( 107, tok::gear_right,  to_centre_window);
ElementHeader* to_right_window[] = {&right_window.header, nullptr};
constinit StaticImage face = dial::face(3350, g, to_right_window);
ElementHeader* elements[] = {&face.header, nullptr};

MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xA903),
    rect_end_parent(),
    rect_end_list(),
};

// Each function reads the bus voltage afresh: the three test it apart, each
// at its own update.

// Gear window of the gear whose extension is the icon's source value.
double B7_CALL gear_window_update(ElementHeader* element) {
    if (lookup_double(tok::bus_voltage) < kMinimumVolts) return kWindowStripes;
    const double extension = as<Icon>(element)->source.value.d;
    if (extension < kGearUpBelow) return kWindowUp;
    if (extension < kGearDownFrom) return kWindowStripes;
    return kWindowDown;
}

// The OFF flag shows (frame 0) while the power is too low, else it is not
// drawn at all.
double B7_CALL off_flag_update(ElementHeader*) {
    return lookup_double(tok::bus_voltage) < kMinimumVolts ? 0 : -1;
}

// The flap needle hides itself while the power is too low and comes back at
// its current reading as soon as the power does.
double B7_CALL flap_needle_update(ElementHeader* element) {
    if (lookup_double(tok::bus_voltage) < kMinimumVolts) {
        element->image_flags |= kImageHidden;
    } else {
        element->image_flags &= ~kImageHidden;
    }
    return as<Needle>(element)->source.value.d;
}

}  // namespace

GaugeHeader Flaps_Gear_Indicator_gauge =
    gauge_definition("Flaps_Gear_Indicator", elements, 100, rects, nullptr);

}  // namespace b7
