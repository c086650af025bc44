// The wing-fold lever and the tail-wheel lock lever.
//
// Both keep the position that the last click asked for, so that the lever
// moves at the click; the simulator's reading takes over when the wings come
// to rest (wing fold) or at the next update notification (tail-wheel lock).

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

// The fold state last asked for or found (0 spread, 1 folded), and the one
// in which the wings were last found at rest; they differ only while a
// movement asked for by a click is under way.
std::int32_t wing_fold_command = 0;
std::int32_t wing_fold_settled = 0;

// Units code of "bool", looked up at window-connect; and the lock as last
// read at an update notification or set by a click since.
std::int32_t tail_wheel_lock_units = 0;
double tail_wheel_lock_value = 0.0;

// The wings count as at rest within 0.02 of either end during the flight,
// within 0.05 when a panel loads.
constexpr double kRestSpread = 0.02, kRestFolded = 0.98;
constexpr double kLoadSpread = 0.05, kLoadFolded = 0.95;

double B7_CALL wing_fold_update(ElementHeader* element);
std::int32_t B7_CALL wing_fold_ask_folded(ClickRecord* click, std::uint32_t flags);
std::int32_t B7_CALL wing_fold_ask_spread(ClickRecord* click, std::uint32_t flags);
void B7_CALL wing_fold_callback(GaugeHeader* gauge, std::int32_t notification,
                                std::uintptr_t extra);
double B7_CALL tail_wheel_lock_update(ElementHeader* element);
std::int32_t B7_CALL tail_wheel_unlock(ClickRecord* click, std::uint32_t flags);
std::int32_t B7_CALL tail_wheel_lock(ClickRecord* click, std::uint32_t flags);
void B7_CALL tail_wheel_lock_callback(GaugeHeader* gauge, std::int32_t notification,
                                      std::uintptr_t extra);

// clang-format off

// ---- Wing_Folding -----------------------------------------------------------

//                                    bitmap  x  y  px  py  gauge                children                 failures  flags
Icon        wing_fold_handle = icon ({  4010, 0, 0,  0,  0, &Wing_Folding_gauge, nullptr,                 nullptr,  kImagePlain},
                                     {.token = tok::left_wing_fold, .scale = 1, .frames = 2, .update = wing_fold_update});
StaticImage wing_fold_plate  = image({  4000, 0, 0,  0,  0, &Wing_Folding_gauge, chain<wing_fold_handle>, nullptr,  kImagePlain});

MouseRect wing_fold_rects[] = {
    //               x   y   w   h  cursor             flags           function
    rect_parent(     0,  0,  0,  0, 0),
    rect_function(   0,  0, 70, 49, kCursorLowerRight, kLeftRepeating, wing_fold_ask_folded),  // upper half
    rect_function(   0, 49, 70, 49, kCursorUpperLeft,  kLeftRepeating, wing_fold_ask_spread),  // lower half
    rect_end_parent(),
    rect_end_list(),
};

// ---- Tail_Wheel_Lock --------------------------------------------------------

//                                     bitmap  x  y  px  py  gauge                   children                  failures  flags
Icon        tail_wheel_handle = icon ({  4030, 0, 0,  0,  0, &Tail_Wheel_Lock_gauge, nullptr,                  nullptr,  kImagePlain},
                                      {.token = 0, .scale = 1, .frames = 2, .update = tail_wheel_lock_update});
StaticImage tail_wheel_plate  = image({  4020, 0, 0,  0,  0, &Tail_Wheel_Lock_gauge, chain<tail_wheel_handle>, nullptr,  kImagePlain});

MouseRect tail_wheel_rects[] = {
    //               x   y   w   h  cursor             flags           function
    rect_parent(     0,  0,  0,  0, 0),
    rect_help_only(0x3255),
    rect_function(   0,  0, 40, 80, kCursorLowerRight, kLeftRepeating, tail_wheel_unlock),  // upper half
    rect_function(   0, 80, 40, 80, kCursorUpperLeft,  kLeftRepeating, tail_wheel_lock),    // lower half
    rect_end_parent(),
    rect_end_list(),
};

// clang-format on

// While a movement asked for by a click is under way the lever shows the
// state asked for; at rest it shows the end the wings are at; wings moving
// with no click pending show 0 until both reach the folded end.
double B7_CALL wing_fold_update(ElementHeader*) {
    const double left = lookup_double(tok::left_wing_fold);
    const double right = lookup_double(tok::right_wing_fold);
    std::int32_t shown = wing_fold_settled != wing_fold_command ? wing_fold_command : 0;
    if (left <= kRestSpread && right <= kRestSpread) {
        wing_fold_command = wing_fold_settled = 0;
        shown = 0;
    }
    if (left >= kRestFolded && right >= kRestFolded) {
        wing_fold_command = wing_fold_settled = 1;
        shown = 1;
    }
    return shown;
}

std::int32_t B7_CALL wing_fold_ask_folded(ClickRecord*, std::uint32_t) {
    if (wing_fold_command == 0) {
        send_event(evt::wing_fold_toggle);
        wing_fold_command = 1;
    }
    return 0;
}

std::int32_t B7_CALL wing_fold_ask_spread(ClickRecord*, std::uint32_t) {
    if (wing_fold_command == 1) {
        send_event(evt::wing_fold_toggle);
        wing_fold_command = 0;
    }
    return 0;
}

// At install the lever takes over the simulator's state: folded if both
// wings are near the folded end, spread if both are near the spread end and
// also when the wings stand anywhere in between.
void B7_CALL wing_fold_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t) {
    if (notification != kInstall) return;
    const double left = lookup_double(tok::left_wing_fold);
    const double right = lookup_double(tok::right_wing_fold);
    wing_fold_command = 0;
    if (left <= kLoadSpread && right <= kLoadSpread) wing_fold_command = 0;
    if (left >= kLoadFolded && right >= kLoadFolded) wing_fold_command = 1;
    wing_fold_settled = wing_fold_command;
}

// The lock's frame: 0 free, 1 locked. A reading outside 0..1 (NaN
// included) is held to the nearer frame so that the host never gets a
// frame the icon does not have.
double B7_CALL tail_wheel_lock_update(ElementHeader*) {
    const double v = tail_wheel_lock_value;
    if (!(v > 0.0)) return 0.0;
    if (v > 1.0) return 1.0;
    return v;
}

// Each half toggles the lock only from the other end; any value in between
// (or NaN) makes both do nothing.
std::int32_t B7_CALL tail_wheel_unlock(ClickRecord*, std::uint32_t) {
    if (tail_wheel_lock_value == 1.0) {
        send_event(evt::tail_wheel_lock_toggle);
        tail_wheel_lock_value = 0.0;
    }
    return 0;
}

std::int32_t B7_CALL tail_wheel_lock(ClickRecord*, std::uint32_t) {
    if (tail_wheel_lock_value == 0.0) {
        send_event(evt::tail_wheel_lock_toggle);
        tail_wheel_lock_value = 1.0;
    }
    return 0;
}

void B7_CALL tail_wheel_lock_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t) {
    if (notification == kWindowConnect) {
        tail_wheel_lock_units = static_cast<std::int32_t>(units_code(units::bool_units));
    } else if (notification == kUpdate) {
        tail_wheel_lock_value = aircraft_var(avar::tail_wheel_lock,
                                             static_cast<std::uint32_t>(tail_wheel_lock_units), 0);
    }
}

}  // namespace

// clang-format off
GaugeHeader Wing_Folding_gauge    = gauge(row::Wing_Folding,    {.elements = chain<wing_fold_plate>,  .rects = wing_fold_rects,  .callback = wing_fold_callback});
GaugeHeader Tail_Wheel_Lock_gauge = gauge(row::Tail_Wheel_Lock, {.elements = chain<tail_wheel_plate>, .rects = tail_wheel_rects, .callback = tail_wheel_lock_callback});
// clang-format on

}  // namespace b7
