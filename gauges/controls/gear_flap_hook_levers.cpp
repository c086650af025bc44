// The gear, flap and hook levers: the gear lever, the flap lever with its
// notched slot, the three levers side by side, and the tail-hook lever.
//
// The flap and hook levers keep a position of their own, so that the lever
// jumps at the click and then follows the simulator once its reading comes
// into a detent window (flaps) or passes a threshold (hook).

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

// Detents of the flap lever, counted from 0 (up) to 5 (full).
std::int32_t flap_lever_step = 0;
// Picture of the tail-hook lever: 0 up, 1 down.
std::uint32_t hook_lever_position = 0;

double B7_CALL gear_lever_update(ElementHeader* element);
double B7_CALL flaps_lever_update(ElementHeader* element);
double B7_CALL gear_icon_update(ElementHeader* element);
double B7_CALL hook_icon_update(ElementHeader* element);
double B7_CALL flap_icon_update(ElementHeader* element);
std::int32_t B7_CALL flap_step_toward_up(ClickRecord* click, std::uint32_t flags);
std::int32_t B7_CALL flap_step_toward_full(ClickRecord* click, std::uint32_t flags);
double B7_CALL tail_hook_update(ElementHeader* element);
std::int32_t B7_CALL tail_hook_raise(ClickRecord* click, std::uint32_t flags);
std::int32_t B7_CALL tail_hook_lower(ClickRecord* click, std::uint32_t flags);

// clang-format off

// ---- Gear_Lever -------------------------------------------------------------

//                                     bitmap   x  y  px  py  gauge              children                  failures  flags
Icon        gear_lever_handle = icon ({  3030, 51, 0,  0,  0, &Gear_Lever_gauge, nullptr,                  nullptr,  kImagePlain},
                                      {.token = tok::gear_handle, .scale = 1, .frames = 2, .update = gear_lever_update});
StaticImage gear_lever_plate  = image({  3020,  0, 0,  0,  0, &Gear_Lever_gauge, chain<gear_lever_handle>, nullptr,  kImagePlain});

MouseRect gear_lever_rects[] = {
    //              x    y   w    h  cursor             flags           event
    rect_parent(    0,   0,  0,   0, 0xAB30),
    rect_help_only(0x3131),
    rect_event(    51,  20, 28, 110, kCursorUpperLeft,  kLeftRepeating, evt::gear_up),    // upper half
    rect_event(    51, 130, 28, 110, kCursorLowerRight, kLeftRepeating, evt::gear_down),  // lower half
    rect_end_parent(),
    rect_end_list(),
};

// ---- Flaps_Lever ------------------------------------------------------------

// 120/16384 pixels per unit: the handle travels 120 pixels down the slot
// over the whole flap range; it never moves sideways.
//                                       bitmap  x  y  px  py  gauge               children                   failures  flags
Slider      flaps_lever_handle = slider({  3300, 7, 3,  0,  0, &Flaps_Lever_gauge, nullptr,                   nullptr,  kImagePlain},
                                        {},
                                        {.token = tok::flaps_handle, .scale = 0.00732421875, .update = flaps_lever_update});
StaticImage flaps_lever_slot   = image ({  3290, 0, 0,  0,  0, &Flaps_Lever_gauge, chain<flaps_lever_handle>, nullptr,  kImagePlain});

MouseRect flaps_lever_rects[] = {
    //              x    y   w    h  cursor             flags       event
    rect_parent(    0,   0,  0,   0, 0xAB7D),
    rect_event(     7,   3, 61, 100, kCursorUpperLeft,  kMouseLeft, evt::flaps_up_a_detent),    // upper half
    rect_event(     7, 103, 61, 100, kCursorLowerRight, kMouseLeft, evt::flaps_down_a_detent),  // lower half
    rect_end_parent(),
    rect_end_list(),
};

// ---- Gear_Hook_Flaps_Levers -------------------------------------------------

//                                bitmap    x  y  px  py  gauge                          children            failures  flags
Icon        levers_flap  = icon ({  2010,   0, 0,  0,  0, &Gear_Hook_Flaps_Levers_gauge, nullptr,            nullptr,  kImagePlain},
                                 {.token = tok::flaps_handle, .scale = 1, .frames = 6, .update = flap_icon_update});
Icon        levers_hook  = icon ({  2020,  69, 0,  0,  0, &Gear_Hook_Flaps_Levers_gauge, chain<levers_flap>, nullptr,  kImagePlain},
                                 {.token = tok::tail_hook, .scale = 1, .frames = 2, .update = hook_icon_update});
Icon        levers_gear  = icon ({  2030, 130, 0,  0,  0, &Gear_Hook_Flaps_Levers_gauge, chain<levers_hook>, nullptr,  kImagePlain},
                                 {.token = tok::gear_handle, .scale = 1, .frames = 2, .update = gear_icon_update});
StaticImage levers_plate = image({  2000,   0, 0,  0,  0, &Gear_Hook_Flaps_Levers_gauge, chain<levers_gear>, nullptr,  kImagePlain});

// Both halves of the hook lever toggle the hook.
MouseRect levers_rects[] = {
    //               x    y   w    h  cursor             flags       event / function
    rect_parent(     0,   0,  0,   0, 0xAB30),
    rect_event(    130,   0, 50, 120, kCursorLowerRight, kMouseLeft, evt::gear_up),
    rect_event(    130, 120, 50, 120, kCursorUpperLeft,  kMouseLeft, evt::gear_down),
    rect_event(     69,   0, 50, 120, kCursorLowerRight, kMouseLeft, evt::tail_hook_toggle),
    rect_event(     69, 120, 50, 120, kCursorUpperLeft,  kMouseLeft, evt::tail_hook_toggle),
    rect_parent(     0,   0, 66, 240, 0xAB25),                           // flap lever
    rect_function(   0,   0, 66, 120, kCursorLowerRight, kMouseLeft, flap_step_toward_up),    // upper half
    rect_function(   0, 120, 66, 120, kCursorUpperLeft,  kMouseLeft, flap_step_toward_full),  // lower half
    rect_end_parent(),
    rect_end_parent(),
    rect_end_list(),
};

// ---- Tail_Hook_Lever --------------------------------------------------------

//                                    bitmap  x  y  px  py  gauge                   children                 failures  flags
Icon        tail_hook_handle = icon ({  3010, 0, 0,  0,  0, &Tail_Hook_Lever_gauge, nullptr,                 nullptr,  kImagePlain},
                                     {.token = tok::tail_hook, .scale = 1, .frames = 2, .update = tail_hook_update});
StaticImage tail_hook_plate  = image({  3000, 0, 0,  0,  0, &Tail_Hook_Lever_gauge, chain<tail_hook_handle>, nullptr,  kImagePlain});

MouseRect tail_hook_rects[] = {
    //               x   y   w   h  cursor             flags           function
    rect_parent(     0,  0,  0,  0, 0),
    rect_function(  12,  0, 32, 60, kCursorLowerRight, kLeftRepeating, tail_hook_raise),  // upper half
    rect_function(  12, 60, 32, 60, kCursorUpperLeft,  kLeftRepeating, tail_hook_lower),  // lower half
    rect_end_parent(),
    rect_end_list(),
};

// clang-format on

// Down from 16000 on, 16000 included.
double B7_CALL gear_lever_update(ElementHeader* element) {
    return as<Icon>(element)->source.value.d >= 16000.0 ? 1.0 : 0.0;
}

// The slot's notches are not evenly spaced: each band of readings up to a
// detent is scaled by its own ratio, so that the detents 0, 3277, 6554,
// 9831, 13108 and 16383 land 0, 28, 47, 66, 92 and 120 pixels down. The
// result jumps at each band's upper end; readings above the last band are
// shown as they are.
struct FlapBand {
    double upper;  // the band holds readings up to this, included
    double numerator, denominator;
};
const FlapBand flap_bands[] = {
    //  upper    ratio
    {3277.0, 3823.0, 3277.0},  // negative readings included
    {6554.0, 6417.0, 6554.0},
    {9831.0, 9011.0, 9831.0},
    {13108.0, 12561.0, 13108.0},
};

double B7_CALL flaps_lever_update(ElementHeader* element) {
    const double v = as<Slider>(element)->source_y.value.d;
    for (const FlapBand& band : flap_bands)
        if (v <= band.upper) return v * band.numerator / band.denominator;
    return v;
}

// Down above 16000 only: 16000 itself still shows the lever up, unlike
// Gear_Lever.
double B7_CALL gear_icon_update(ElementHeader* element) {
    return as<Icon>(element)->source.value.d > 16000.0 ? 1.0 : 0.0;
}

double B7_CALL hook_icon_update(ElementHeader* element) {
    return as<Icon>(element)->source.value.d >= 0.2 ? 1.0 : 0.0;
}

// A reading inside a detent's window sets the lever to that detent; between
// windows (the flaps moving) the lever holds the detent it has.
double B7_CALL flap_icon_update(ElementHeader* element) {
    const double v = as<Icon>(element)->source.value.d;
    if (v <= 100.0) flap_lever_step = 0;
    if (v >= 3250.0 && v <= 3300.0) flap_lever_step = 1;
    if (v >= 6500.0 && v <= 6600.0) flap_lever_step = 2;
    if (v >= 9780.0 && v <= 9880.0) flap_lever_step = 3;
    if (v >= 13050.0 && v <= 13150.0) flap_lever_step = 4;
    if (v > 16300.0) flap_lever_step = 5;
    return flap_lever_step;
}

std::int32_t B7_CALL flap_step_toward_up(ClickRecord*, std::uint32_t) {
    if (flap_lever_step > 0) {
        --flap_lever_step;
        send_event(evt::flaps_up_a_detent);
    }
    return 0;
}

std::int32_t B7_CALL flap_step_toward_full(ClickRecord*, std::uint32_t) {
    if (flap_lever_step < 5) {
        ++flap_lever_step;
        send_event(evt::flaps_down_a_detent);
    }
    return 0;
}

// The hook swings through the middle of its travel: the lever changes only
// beyond 0.7 (down) or below 0.3 (up) and keeps its position in between.
double B7_CALL tail_hook_update(ElementHeader* element) {
    const double v = as<Icon>(element)->source.value.d;
    if (v > 0.7 && hook_lever_position == 0) hook_lever_position = 1;
    if (v < 0.3 && hook_lever_position == 1) hook_lever_position = 0;
    return hook_lever_position;
}

// The simulator has one toggle for the hook: each half sends it, whatever
// the lever shows, and sets the lever to its own position.
std::int32_t B7_CALL tail_hook_raise(ClickRecord*, std::uint32_t) {
    send_event(evt::tail_hook_toggle);
    hook_lever_position = 0;
    return 0;
}

std::int32_t B7_CALL tail_hook_lower(ClickRecord*, std::uint32_t) {
    send_event(evt::tail_hook_toggle);
    hook_lever_position = 1;
    return 0;
}

}  // namespace

// clang-format off
GaugeHeader Gear_Lever_gauge             = gauge(row::Gear_Lever,             {.elements = chain<gear_lever_plate>, .rects = gear_lever_rects});
GaugeHeader Flaps_Lever_gauge            = gauge(row::Flaps_Lever,            {.elements = chain<flaps_lever_slot>, .rects = flaps_lever_rects});
GaugeHeader Gear_Hook_Flaps_Levers_gauge = gauge(row::Gear_Hook_Flaps_Levers, {.elements = chain<levers_plate>,     .rects = levers_rects});
GaugeHeader Tail_Hook_Lever_gauge        = gauge(row::Tail_Hook_Lever,        {.elements = chain<tail_hook_plate>,  .rects = tail_hook_rects});
// clang-format on

}  // namespace b7
