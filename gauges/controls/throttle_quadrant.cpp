// The throttle quadrant: three levers (throttle, propeller, mixture) that
// the user drags. Each lever turns the vertical position of the click or
// drag step into a command of 0 (bottom) to 16384 (top).

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

constexpr double kLeverFullScale = 16384.0;
constexpr std::uint32_t kClickAndDrag = kMouseLeft | kMouseLeftDrag;

// The gauge definition record of the last notified Throttle_Quadrant, whose
// rectangle list gives the levers their height; null until the first
// notification and again after that placement's kill.
GaugeHeader* throttle_quadrant_gauge = nullptr;

std::int32_t B7_CALL lever1_mouse(ClickRecord* click, std::uint32_t flags);
std::int32_t B7_CALL lever2_mouse(ClickRecord* click, std::uint32_t flags);
std::int32_t B7_CALL lever3_mouse(ClickRecord* click, std::uint32_t flags);
void B7_CALL throttle_quadrant_callback(GaugeHeader* gauge, std::int32_t notification,
                                        std::uintptr_t extra);

// The levers: each vertical scale moves the handle up (negative) by its
// whole travel from the bottom, where the value 0 puts it, to y = 5 at the
// value 1.
// clang-format off
//                                  bitmap    x    y  px  py  gauge                     children              failures  flags
Slider      lever3_handle = slider({  3320, 162, 247,  0,  0, &Throttle_Quadrant_gauge, nullptr,              nullptr,  kImagePlain},
                                   {.token = 0, .scale = 1.0},
                                   {.token = tok::quadrant_lever_3, .scale = -242.0});
Slider      lever2_handle = slider({  3330,  83, 249,  0,  0, &Throttle_Quadrant_gauge, chain<lever3_handle>, nullptr,  kImagePlain},
                                   {.token = 0, .scale = 1.0},
                                   {.token = tok::quadrant_lever_2, .scale = -244.0});
Slider      lever1_handle = slider({  3340,  21, 205,  0,  0, &Throttle_Quadrant_gauge, chain<lever2_handle>, nullptr,  kImagePlain},
                                   {.token = 0, .scale = 1.0},
                                   {.token = tok::quadrant_lever_1, .scale = -200.0});
StaticImage quadrant_body = image ({  3310,   0,   0,  0,  0, &Throttle_Quadrant_gauge, chain<lever1_handle>, nullptr,  kImagePlain});

// Each rectangle spans its lever's travel from y = 5 (value 1) down to the
// bottom of the handle at value 0.
MouseRect quadrant_rects[] = {
    //               x  y   w    h  cursor       flags          function
    rect_parent(     0, 0,  0,   0, 0),
    rect_function(  21, 5, 51, 293, kCursorHand, kClickAndDrag, lever1_mouse),
    rect_function(  83, 5, 49, 293, kCursorHand, kClickAndDrag, lever2_mouse),
    rect_function( 162, 5, 51, 288, kCursorHand, kClickAndDrag, lever3_mouse),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

// The lever's command for a point y pixels below the top of its rectangle.
// All three levers divide by the height of the first lever's rectangle as
// the host holds it now (the host may rescale the list), so the shorter
// third lever never quite reaches 0. Positions above or below clamp to the
// ends. The record comes from the last notification, or from the click
// itself if no notification has come yet; with neither, or with no usable
// height, nothing is sent.
void set_lever(const ClickRecord* click, std::uint32_t event) {
    if (!click) return;
    const GaugeHeader* g = throttle_quadrant_gauge ? throttle_quadrant_gauge : click->gauge;
    if (!g || !g->rects) return;
    const std::int32_t height = g->rects[1].h;
    if (height <= 0) return;
    double f = 1.0 - static_cast<double>(click->y) / height;
    if (f <= 0.0) f = 0.0;
    if (f >= 1.0) f = 1.0;
    send_event(event, static_cast<std::uint32_t>(saturate_i32(f * kLeverFullScale)));
}

std::int32_t B7_CALL lever1_mouse(ClickRecord* click, std::uint32_t) {
    set_lever(click, evt::quadrant_lever_1_set);
    return 0;
}

std::int32_t B7_CALL lever2_mouse(ClickRecord* click, std::uint32_t) {
    set_lever(click, evt::quadrant_lever_2_set);
    return 0;
}

std::int32_t B7_CALL lever3_mouse(ClickRecord* click, std::uint32_t) {
    set_lever(click, evt::quadrant_lever_3_set);
    return 0;
}

// Every notification brings the record the levers measure against. A kill
// takes its record away: the host may free a placement's record with it.
void B7_CALL throttle_quadrant_callback(GaugeHeader* gauge, std::int32_t notification,
                                        std::uintptr_t) {
    if (notification == kKill) {
        if (throttle_quadrant_gauge == gauge) throttle_quadrant_gauge = nullptr;
        return;
    }
    throttle_quadrant_gauge = gauge;
}

}  // namespace

// clang-format off
GaugeHeader Throttle_Quadrant_gauge = gauge(row::Throttle_Quadrant, {.elements = chain<quadrant_body>, .rects = quadrant_rects, .callback = throttle_quadrant_callback});
// clang-format on

}  // namespace b7
