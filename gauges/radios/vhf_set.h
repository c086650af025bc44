// The face of a VHF set, COM or NAV: a frequency window of four drums and a
// fixed hundreds digit, a whole-megahertz knob and a fraction knob, a power
// selector, a lamp and a second switch (the COM's volume, the NAV's ident).
// The sets keep their power (and a NAV set its ident switch) and a copy of
// the decoded frequency; the simulator keeps the frequency itself.
//
// VhfFace<F> holds one face's records and VhfFace<F>::fields its
// definition; F, a constant VhfFaceFields, tells the faces apart. Two
// faces of one set point at the same module state.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "gauges/radios/radio_decoding.h"
#include "gauges/radios/radio_switches.h"
#include "module/gauge_kit.h"
#include "module/host.h"
#include "sound/click_sound.h"

namespace b7 {

// The first bitmap of each of a face's parts.
struct VhfArt {
    std::int32_t lamp, selector, second_switch, whole_knob, fraction_knob;
    std::int32_t hundreds, tens, units, tenths, hundredths;
};

struct VhfFaceFields {
    // The set's module state; a set without an ident switch (COM) has no
    // `ident`.
    std::int32_t* power = nullptr;  // 1 while on
    std::int32_t* ident = nullptr;  // 1 at ON / VOL, 0 at VOR ID OFF
    double* whole_mhz = nullptr;    // as the last update or knob click decoded
    double* fraction = nullptr;     // hundredths, 0 to 99
    // The simulator's side: the frequency token (packed decimal) and its
    // decoding, the whole-megahertz knob's stops, the key events.
    std::uint32_t token = 0;
    double (*whole_mhz_of)(std::uint32_t) = nullptr;
    double (*fraction_of)(std::uint32_t) = nullptr;
    double lowest_mhz = 0, highest_mhz = 0;  // the MHz knob steps no further
    std::uint32_t whole_up = 0, whole_down = 0, fraction_up = 0, fraction_down = 0;
    std::uint32_t ident_on = 0, ident_off = 0;
    bool off_moves_ident = false;  // power OFF also turns the ident switch off
    // The records: failures of the lamp, the drums, the digit and the
    // ident switch; help ids of the set, the frequency window and the knobs.
    const FailureRecord* failures = nullptr;
    std::uint32_t help_set = 0, help_window = 0, help_knobs = 0;
    VhfArt art = {};
    double tens_drum_max = 0;  // the tens-of-megahertz strip's last cell
    // The face.
    GaugeHeader* gauge = nullptr;
    std::int32_t background = 0;  // bitmap, 249x141
    ClickSound* sound = nullptr;
    std::uint32_t off_event = 0;  // sent when switched off; 0 for none
};

// What tells two sets of one kind apart: their module state, frequency
// token and knob events.
struct VhfSetOwn {
    std::int32_t* power;
    std::int32_t* ident;  // null on a kind without an ident switch
    double* whole_mhz;
    double* fraction;
    std::uint32_t token;
    std::uint32_t whole_up, whole_down, fraction_up, fraction_down;
    std::uint32_t ident_on = 0, ident_off = 0;
};

// A set of `kind`, with its own state, token and events.
consteval VhfFaceFields set_of(VhfFaceFields kind, VhfSetOwn own) {
    kind.power = own.power;
    kind.ident = own.ident;
    kind.whole_mhz = own.whole_mhz;
    kind.fraction = own.fraction;
    kind.token = own.token;
    kind.whole_up = own.whole_up;
    kind.whole_down = own.whole_down;
    kind.fraction_up = own.fraction_up;
    kind.fraction_down = own.fraction_down;
    kind.ident_on = own.ident_on;
    kind.ident_off = own.ident_off;
    return kind;
}

// One face of `set`, placed as `gauge`.
consteval VhfFaceFields face_of(VhfFaceFields set, GaugeHeader* gauge, std::int32_t background,
                                ClickSound* sound, std::uint32_t off_event) {
    set.gauge = gauge;
    set.background = background;
    set.sound = sound;
    set.off_event = off_event;
    return set;
}

namespace vhf {

template <const VhfFaceFields& F>
constexpr bool kHasIdent = F.ident != nullptr;

// ---- Drums, digit, knob needles, lamp, switches -----------------------------
// These read the module copies only; the update notification and the knobs
// bring them up to date.

template <const VhfFaceFields& F>
double B7_CALL hundredths_drum(ElementHeader* e) {
    show_lit(e, *F.power);
    return units_digit(*F.fraction);
}

template <const VhfFaceFields& F>
double B7_CALL tenths_drum(ElementHeader* e) {
    show_lit(e, *F.power);
    return std::floor(*F.fraction / 10.0);
}

template <const VhfFaceFields& F>
double B7_CALL mhz_units_drum(ElementHeader* e) {
    show_lit(e, *F.power);
    return units_digit(*F.whole_mhz);
}

template <const VhfFaceFields& F>
double B7_CALL mhz_tens_drum(ElementHeader* e) {
    show_lit(e, *F.power);
    return tens_digit(*F.whole_mhz);
}

// The leading 1 of every frequency.
template <const VhfFaceFields& F>
double B7_CALL hundreds_digit(ElementHeader* e) {
    show_lit(e, *F.power);
    return 0.0;
}

template <const VhfFaceFields& F>
double B7_CALL fraction_knob(ElementHeader*) {
    return *F.fraction;
}

template <const VhfFaceFields& F>
double B7_CALL whole_mhz_knob(ElementHeader*) {
    return *F.whole_mhz;
}

// Frame 0 is the lit lamp; -1 draws nothing.
template <const VhfFaceFields& F>
double B7_CALL power_lamp(ElementHeader*) {
    return *F.power == 1 ? 0.0 : -1.0;
}

// On a set with ident audio the two switch icons send at every update, not
// only when a switch moves: ident-on while both switches are on, ident-off
// from each one that is off (the power selector stays silent at ON with the
// ident at OFF, the ident switch at ON with the set off).

// Frame 1 shows the selector at ON, frame 0 at OFF.
template <const VhfFaceFields& F>
double B7_CALL power_selector(ElementHeader*) {
    if constexpr (kHasIdent<F>) {
        return ident_switch_icon(*F.power, *F.ident, F.ident_on, F.ident_off);
    } else {
        return *F.power == 1 ? 1.0 : 0.0;
    }
}

// Frame 1 shows the switch at ON / VOL, frame 0 at VOR ID OFF.
template <const VhfFaceFields& F>
double B7_CALL ident_switch(ElementHeader*) {
    return ident_switch_icon(*F.ident, *F.power, F.ident_on, F.ident_off);
}

// The second switch's update: the ident switch's, none for the volume.
template <const VhfFaceFields& F>
consteval UpdateFn second_switch_update() {
    if constexpr (kHasIdent<F>) {
        return ident_switch<F>;
    } else {
        return nullptr;
    }
}

// ---- Frequency copy ---------------------------------------------------------

template <const VhfFaceFields& F>
void decode_frequency() {
    *F.whole_mhz = F.whole_mhz_of(lookup_u32(F.token));
    *F.fraction = F.fraction_of(lookup_u32(F.token));
}

// ---- Knobs ------------------------------------------------------------------
// Each decodes the frequency before the click afresh and keeps it; the
// simulator steps the frequency, and the next update brings the new one.
// While the set is off they send nothing. No click sound.

template <const VhfFaceFields& F>
std::int32_t B7_CALL whole_mhz_up(ClickRecord*, std::uint32_t) {
    *F.whole_mhz = F.whole_mhz_of(lookup_u32(F.token));
    if (*F.whole_mhz < F.highest_mhz && *F.power == 1) send_event(F.whole_up);
    return 0;
}

template <const VhfFaceFields& F>
std::int32_t B7_CALL whole_mhz_down(ClickRecord*, std::uint32_t) {
    *F.whole_mhz = F.whole_mhz_of(lookup_u32(F.token));
    if (*F.whole_mhz > F.lowest_mhz && *F.power == 1) send_event(F.whole_down);
    return 0;
}

// The fraction knob has no stops of its own: the simulator carries or wraps.
template <const VhfFaceFields& F>
std::int32_t B7_CALL fraction_up(ClickRecord*, std::uint32_t) {
    *F.fraction = F.fraction_of(lookup_u32(F.token));
    if (*F.power == 1) send_event(F.fraction_up);
    return 0;
}

template <const VhfFaceFields& F>
std::int32_t B7_CALL fraction_down(ClickRecord*, std::uint32_t) {
    *F.fraction = F.fraction_of(lookup_u32(F.token));
    if (*F.power == 1) send_event(F.fraction_down);
    return 0;
}

// ---- Switches ---------------------------------------------------------------
// They click when they move. The ident switch sends nothing itself: the
// icons do at the next update.

template <const VhfFaceFields& F>
std::int32_t B7_CALL power_on(ClickRecord*, std::uint32_t) {
    move_switch(*F.power, 1, *F.sound);
    return 0;
}

template <const VhfFaceFields& F>
std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t) {
    if (!move_switch(*F.power, 0, *F.sound)) return 0;
    if constexpr (kHasIdent<F>)
        if (F.off_moves_ident) *F.ident = 0;
    if (F.off_event) send_event(F.off_event);
    return 0;
}

template <const VhfFaceFields& F>
std::int32_t B7_CALL ident_off(ClickRecord*, std::uint32_t) {
    move_switch(*F.ident, 0, *F.sound);
    return 0;
}

template <const VhfFaceFields& F>
std::int32_t B7_CALL ident_on(ClickRecord*, std::uint32_t) {
    move_switch(*F.ident, 1, *F.sound);
    return 0;
}

// Install switches the set off (and its ident to VOR ID OFF), whichever of
// its faces is placed.
template <const VhfFaceFields& F>
void B7_CALL callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra) {
    switch (notification) {
        case kInstall:
            *F.power = 0;
            if constexpr (kHasIdent<F>) {
                *F.ident = 0;
                send_event(F.ident_off);
            }
            open_click_sound(*F.sound, extra);
            break;
        case kUpdate: decode_frequency<F>(); break;
        case kKill: close_click_sound(*F.sound); break;
        default: break;
    }
}

// ---- Rectangles -------------------------------------------------------------

template <const VhfFaceFields& F>
constexpr std::size_t kRectCount = kHasIdent<F> ? 17 : 15;

// A face whose rows do not fill kRectCount fails to compile.
void rect_count_mismatch();

// The face's rows; a set without an ident switch leaves out that switch's
// two.
template <const VhfFaceFields& F>
consteval std::array<MouseRect, kRectCount<F>> rects() {
    // clang-format off
    const MouseRect set_rows[] = {
        //               x    y   w   h  cursor             flags                     action
        rect_parent(     0,   0,  0,  0, F.help_set),
        rect_parent(   106,  18, 90, 28, F.help_window),  // frequency window
        rect_end_parent(),
        rect_parent(    83,  61, 30, 30, F.help_knobs),   // MHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, whole_mhz_down<F>),  // left half
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, whole_mhz_up<F>),    // right half
        rect_end_parent(),
        rect_parent(   187,  61, 30, 30, F.help_knobs),   // kHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, fraction_down<F>),   // left half
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, fraction_up<F>),     // right half
        rect_end_parent(),
        rect_function(  10, 126, 20, 20, kCursorHand,       kMouseLeft,                power_off<F>),
        rect_function(  10,  95, 20, 20, kCursorHand,       kMouseLeft,                power_on<F>),
    };
    const MouseRect ident_rows[] = {
        rect_function( 170, 113, 20, 10, kCursorHand,       kMouseLeft,                ident_off<F>),
        rect_function( 195,  95, 20, 10, kCursorHand,       kMouseLeft,                ident_on<F>),
    };
    const MouseRect end_rows[] = {
        rect_end_parent(),
        rect_end_list(),
    };
    // clang-format on
    std::array<MouseRect, kRectCount<F>> list{};
    std::size_t n = 0;
    for (const MouseRect& r : set_rows) list[n++] = r;
    if constexpr (kHasIdent<F>)
        for (const MouseRect& r : ident_rows) list[n++] = r;
    for (const MouseRect& r : end_rows) list[n++] = r;
    if (n != list.size()) rect_count_mismatch();
    return list;
}

}  // namespace vhf

// About the knob centres (202,76) and (98,76): straight up at the first
// value, straight down at the second.
// clang-format off
inline constexpr CalibrationPoint kVhfFractionKnobTable[] = {
    //   x    y  hundredths
    cal(202,  46,  0),
    cal(202, 106, 50),  // one turn per 100 hundredths
};
// clang-format on

template <const VhfFaceFields& F>
struct VhfFace {
    // One turn per 8 MHz from the lowest.
    static constexpr CalibrationPoint whole_knob_table[] = {cal(98, 46, F.lowest_mhz),
                                                            cal(98, 106, F.lowest_mhz + 4)};

    // The ident switch's failures: the set's on a NAV face, none on the
    // COM's volume.
    static constexpr const FailureRecord* second_switch_failures =
        vhf::kHasIdent<F> ? F.failures : nullptr;

    // clang-format off
    //                                                          bitmap                  x    y  px  py  gauge    children                       failures                flags
    static constinit inline Icon        lamp          = icon  ({F.art.lamp,           119, 123,  0,  0, F.gauge, nullptr,                       F.failures,             kImageLamp},
                                                     {.token = 0, .scale = 1, .frames = 1, .update = vhf::power_lamp<F>});
    static constinit inline Icon        selector      = icon  ({F.art.selector,        30, 105,  0,  0, F.gauge, chain_of<lamp>::list,          nullptr,                kImagePlain},
                                                     {.token = 0, .scale = 1, .frames = 2, .update = vhf::power_selector<F>});
    static constinit inline Icon        second_switch = icon  ({F.art.second_switch,  190, 105,  0,  0, F.gauge, chain_of<selector>::list,      second_switch_failures, kImagePlain},
                                                     {.token = 0, .scale = 1, .frames = 2, .update = vhf::second_switch_update<F>()});
    static constinit inline Needle      whole_knob    = needle({F.art.whole_knob,      98,  76, 15, 15, F.gauge, chain_of<second_switch>::list, nullptr,                kImagePart},
                                                     {.token = 0, .table = whole_knob_table, .update = vhf::whole_mhz_knob<F>});
    static constinit inline Needle      fraction_knob = needle({F.art.fraction_knob,  202,  76, 15, 15, F.gauge, chain_of<whole_knob>::list,    nullptr,                kImagePart},
                                                     {.token = 0, .table = kVhfFractionKnobTable, .update = vhf::fraction_knob<F>});
    static constinit inline Icon        hundreds      = icon  ({F.art.hundreds,       106,  18,  0,  0, F.gauge, chain_of<fraction_knob>::list, F.failures,             kImagePart},
                                                     {.token = 0, .scale = 0, .frames = 1, .update = vhf::hundreds_digit<F>});
    static constinit inline MovingImage tens          = drum  ({F.art.tens,           124,  18,  0,  0, F.gauge, chain_of<hundreds>::list,      F.failures,             kImagePart},
                                                     0, F.tens_drum_max, vhf::mhz_tens_drum<F>);
    static constinit inline MovingImage units         = drum  ({F.art.units,          142,  18,  0,  0, F.gauge, chain_of<tens>::list,          F.failures,             kImagePart},
                                                     0, 10, vhf::mhz_units_drum<F>);
    static constinit inline MovingImage tenths        = drum  ({F.art.tenths,         160,  18,  0,  0, F.gauge, chain_of<units>::list,         F.failures,             kImagePart},
                                                     0, 10, vhf::tenths_drum<F>);
    static constinit inline MovingImage hundredths    = drum  ({F.art.hundredths,     178,  18,  0,  0, F.gauge, chain_of<tenths>::list,        F.failures,             kImagePart},
                                                     0, 10, vhf::hundredths_drum<F>);
    static constinit inline StaticImage face          = image ({F.background,           0,   0,  0,  0, F.gauge, chain_of<hundredths>::list,    nullptr,                kImagePlain});
    // clang-format on

    static constinit inline std::array<MouseRect, vhf::kRectCount<F>> rects = vhf::rects<F>();

    // What the gauge's definition carries.
    static constexpr GaugeFields fields = {
        .elements = chain_of<face>::list,
        .rects = rects.data(),
        .callback = vhf::callback<F>,
    };
};

}  // namespace b7
