// The flap-position and landing-gear indicator. It runs off the bus: below
// 20 volts it goes dead, its three gear windows striped, its OFF flag shown
// over the flap needle's hub and the needle itself hidden.

#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

// The indicator works from 20 volts up (20 itself included).
constexpr double kMinimumVolts = 20.0;

// Gear-window frames (bitmaps 3370 + n).
constexpr double kWindowStripes = 0;  // no indication: in transit or no power
constexpr double kWindowUp = 1;
constexpr double kWindowDown = 2;  // the wheel: down and locked

// A gear reads up below 100 and down and locked from 16300.
constexpr double kGearUpBelow = 100;
constexpr double kGearDownFrom = 16300;

double B7_CALL gear_window_update(ElementHeader* element);
double B7_CALL off_flag_update(ElementHeader* element);
double B7_CALL flap_needle_update(ElementHeader* element);

// Flaps from UP (upper right) to FULL (left) in five equal steps of 3270.
// clang-format off
const CalibrationPoint flaps_table[] = {
    //   x    y  extension
    cal(101, 29,     0),  // UP
    cal(100, 40,  3270),
    cal( 96, 49,  6540),
    cal( 88, 56,  9810),
    cal( 77, 63, 13080),
    cal( 64, 63, 16350),  // FULL
};

// The chain, leaf first: glass, flap needle, OFF flag, left, centre and
// right gear windows, face.
//                                  bitmap    x   y  px  py  gauge                        children              failures  flags
StaticImage glass         = image ({  3390,   0,  0,  0,  0, &Flaps_Gear_Indicator_gauge, nullptr,              nullptr,  kImagePlain});
Needle      flap_needle   = needle({  3360,  69, 29,  6,  6, &Flaps_Gear_Indicator_gauge, chain<glass>,         nullptr,  kImageDialPart},
                                   {.token = tok::flaps_extension, .table = flaps_table, .update = flap_needle_update});
// No source token; one frame, scale 1.
Icon        off_flag      = icon  ({  3380,  72, 26,  0,  0, &Flaps_Gear_Indicator_gauge, chain<flap_needle>,   nullptr,  kImageDialPart},
                                   {.token = 0, .scale = 1, .frames = 1, .update = off_flag_update});
// The gear windows: frames 3370 to 3372, shown value = frame.
Icon        left_window   = icon  ({  3370,  31, 86,  0,  0, &Flaps_Gear_Indicator_gauge, chain<off_flag>,      nullptr,  kImageDialPart},
                                   {.token = tok::gear_left, .scale = 1, .frames = 3, .update = gear_window_update});
Icon        centre_window = icon  ({  3370,  69, 86,  0,  0, &Flaps_Gear_Indicator_gauge, chain<left_window>,   nullptr,  kImageDialPart},
                                   {.token = tok::gear_centre, .scale = 1, .frames = 3, .update = gear_window_update});
Icon        right_window  = icon  ({  3370, 107, 86,  0,  0, &Flaps_Gear_Indicator_gauge, chain<centre_window>, nullptr,  kImageDialPart},
                                   {.token = tok::gear_right, .scale = 1, .frames = 3, .update = gear_window_update});
StaticImage face          = image ({  3350,   0,  0,  0,  0, &Flaps_Gear_Indicator_gauge, chain<right_window>,  nullptr,  kImageFace});

// clang-format on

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

// clang-format off
GaugeHeader Flaps_Gear_Indicator_gauge = gauge(row::Flaps_Gear_Indicator, {.elements = chain<face>, .rects = tooltip_rects<&Flaps_Gear_Indicator_gauge, 0xA903>::list});
// clang-format on

}  // namespace b7
