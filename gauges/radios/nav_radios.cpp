// The NAV radio sets: Old_NAV and Old_NAV1, two faces of the first set that
// share its power, ident switch and frequency copy, and Old_NAV2, the
// second set. Besides what the COM sets do, each has an ident switch, and
// the two switch icons send the ident-on or ident-off event at every update
// so that the simulator's ident audio follows them.

#include "gauges/radios/radio_switches.h"
#include "gauges/radios/vhf_set.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"

namespace b7 {

// Power of the first set, 1 while on; VOR1_Indicator reads it too.
std::int32_t nav1_power = 1;

namespace {

// The rest of the two sets' module state: power 1 while on; ident 1 at
// ON / VOL, 0 at VOR ID OFF; whole megahertz (108 to 117) and hundredths
// (0 to 99) as the last update or knob click decoded.
std::int32_t nav1_ident = 1;
double nav1_whole_mhz = 0.0;
double nav1_fraction = 0.0;
std::int32_t nav2_power = 1;
std::int32_t nav2_ident = 1;
double nav2_whole_mhz = 0.0;
double nav2_fraction = 0.0;

ClickSound nav_click;
ClickSound nav1_click;
ClickSound nav2_click;

// A face of a NAV set: the set's own fields, then the face's.
struct NavFace {
    std::int32_t* power;
    std::int32_t* ident;
    double* whole_mhz;
    double* fraction;
    std::uint32_t token;  // frequency, packed decimal
    double (*whole_mhz_of)(std::uint32_t);
    double (*fraction_of)(std::uint32_t);
    double lowest_mhz, highest_mhz;  // the MHz knob steps no further
    std::uint32_t whole_up, whole_down, fraction_up, fraction_down;
    std::uint32_t ident_on, ident_off;
    const FailureRecord* failures;  // drums, digit, ident switch and lamp
    std::uint32_t help_set, help_window, help_knobs;
    bool off_moves_ident;  // power OFF also turns the ident switch off
    GaugeHeader* gauge = nullptr;
    std::int32_t background = 0;  // bitmap, 249x141
    ClickSound* sound = nullptr;
};

// One face of `set`, placed as `gauge`.
consteval NavFace face_of(NavFace set, GaugeHeader* gauge, std::int32_t background,
                          ClickSound* sound) {
    set.gauge = gauge;
    set.background = background;
    set.sound = sound;
    return set;
}

const FailureRecord nav1_failures[] = {fail(21, 3), fail(14, 0), fail_end()};
const FailureRecord nav2_failures[] = {fail(21, 3), fail(15, 0), fail_end()};

constexpr NavFace nav1_set{.power = &nav1_power,
                           .ident = &nav1_ident,
                           .whole_mhz = &nav1_whole_mhz,
                           .fraction = &nav1_fraction,
                           .token = tok::nav1_frequency,
                           .whole_mhz_of = nav_whole_mhz,
                           .fraction_of = nav_fraction,
                           .lowest_mhz = 108,
                           .highest_mhz = 117,
                           .whole_up = evt::nav1_whole_mhz_up,
                           .whole_down = evt::nav1_whole_mhz_down,
                           .fraction_up = evt::nav1_fraction_up,
                           .fraction_down = evt::nav1_fraction_down,
                           .ident_on = evt::nav1_ident_on,
                           .ident_off = evt::nav1_ident_off,
                           .failures = nav1_failures,
                           .help_set = 0xA700,
                           .help_window = 0xA715,
                           .help_knobs = 0xA714,
                           .off_moves_ident = false};
constexpr NavFace nav2_set{.power = &nav2_power,
                           .ident = &nav2_ident,
                           .whole_mhz = &nav2_whole_mhz,
                           .fraction = &nav2_fraction,
                           .token = tok::nav2_frequency,
                           .whole_mhz_of = nav_whole_mhz,
                           .fraction_of = nav_fraction,
                           .lowest_mhz = 108,
                           .highest_mhz = 117,
                           .whole_up = evt::nav2_whole_mhz_up,
                           .whole_down = evt::nav2_whole_mhz_down,
                           .fraction_up = evt::nav2_fraction_up,
                           .fraction_down = evt::nav2_fraction_down,
                           .ident_on = evt::nav2_ident_on,
                           .ident_off = evt::nav2_ident_off,
                           .failures = nav2_failures,
                           .help_set = 0xA702,
                           .help_window = 0xA717,
                           .help_knobs = 0xA716,
                           .off_moves_ident = true};

// clang-format off
//                                   set       gauge            face  click sound
constexpr NavFace old_nav  = face_of(nav1_set, &Old_NAV_gauge,  1060, &nav_click);
constexpr NavFace old_nav1 = face_of(nav1_set, &Old_NAV1_gauge, 1070, &nav1_click);
constexpr NavFace old_nav2 = face_of(nav2_set, &Old_NAV2_gauge, 1160, &nav2_click);
// clang-format on

template <const NavFace& F>
double B7_CALL power_selector(ElementHeader*);
template <const NavFace& F>
double B7_CALL ident_switch(ElementHeader*);
template <const NavFace& F>
std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t);
template <const NavFace& F>
std::int32_t B7_CALL ident_off(ClickRecord*, std::uint32_t);
template <const NavFace& F>
std::int32_t B7_CALL ident_on(ClickRecord*, std::uint32_t);
template <const NavFace& F>
void B7_CALL nav_callback(GaugeHeader*, std::int32_t, std::uintptr_t);

// About the knob centres (202,76) and (98,76): straight up at the first
// value, straight down at the second.
// clang-format off
const CalibrationPoint fraction_knob_table[] = {
    //   x    y  hundredths
    cal(202,  46,  0),
    cal(202, 106, 50),  // one turn per 100 hundredths
};
const CalibrationPoint whole_mhz_knob_table[] = {
    //  x    y  MHz
    cal(98,  46, 108),
    cal(98, 106, 112),  // one turn per 8 MHz
};
// clang-format on

template <const NavFace& F>
struct NavRecords {
    // clang-format off
    //                                                      bitmap    x    y  px  py  gauge    children                       failures    flags
    static inline Icon        lamp          = icon  ({        1150, 119, 123,  0,  0, F.gauge, nullptr,                       F.failures, kImageLamp},
                                                     {.token = 0, .scale = 1, .frames = 1, .update = vhf::power_lamp<F>});
    static inline Icon        selector      = icon  ({        1130,  30, 105,  0,  0, F.gauge, chain_of<lamp>::list,          nullptr,    kImagePlain},
                                                     {.token = 0, .scale = 1, .frames = 2, .update = power_selector<F>});
    static inline Icon        ident         = icon  ({        1140, 190, 105,  0,  0, F.gauge, chain_of<selector>::list,      F.failures, kImagePlain},
                                                     {.token = 0, .scale = 1, .frames = 2, .update = ident_switch<F>});
    static inline Needle      whole_knob    = needle({        1080,  98,  76, 15, 15, F.gauge, chain_of<ident>::list,         nullptr,    kImagePart},
                                                     {.token = 0, .table = whole_mhz_knob_table, .update = vhf::whole_mhz_knob<F>});
    static inline Needle      fraction_knob = needle({        1090, 202,  76, 15, 15, F.gauge, chain_of<whole_knob>::list,    nullptr,    kImagePart},
                                                     {.token = 0, .table = fraction_knob_table, .update = vhf::fraction_knob<F>});
    static inline Icon        hundreds      = icon  ({        1120, 106,  18,  0,  0, F.gauge, chain_of<fraction_knob>::list, F.failures, kImagePart},
                                                     {.token = 0, .scale = 0, .frames = 1, .update = vhf::hundreds_digit<F>});
    static inline MovingImage tens          = drum  ({        1110, 124,  18,  0,  0, F.gauge, chain_of<hundreds>::list,      F.failures, kImagePart},
                                                     0, 1, vhf::mhz_tens_drum<F>);
    static inline MovingImage units         = drum  ({        1100, 142,  18,  0,  0, F.gauge, chain_of<tens>::list,          F.failures, kImagePart},
                                                     0, 10, vhf::mhz_units_drum<F>);
    static inline MovingImage tenths        = drum  ({        1100, 160,  18,  0,  0, F.gauge, chain_of<units>::list,         F.failures, kImagePart},
                                                     0, 10, vhf::tenths_drum<F>);
    static inline MovingImage hundredths    = drum  ({        1100, 178,  18,  0,  0, F.gauge, chain_of<tenths>::list,        F.failures, kImagePart},
                                                     0, 10, vhf::hundredths_drum<F>);
    static inline StaticImage face          = image ({F.background,   0,   0,  0,  0, F.gauge, chain_of<hundredths>::list,    nullptr,    kImagePlain});
    // clang-format on

    // clang-format off
    static inline MouseRect rects[] = {
        //               x    y   w   h  cursor             flags                     action
        rect_parent(     0,   0,  0,  0, F.help_set),
        rect_parent(   106,  18, 90, 28, F.help_window),  // frequency window
        rect_end_parent(),
        rect_parent(    83,  61, 30, 30, F.help_knobs),   // MHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, vhf::whole_mhz_down<F>),  // left half
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, vhf::whole_mhz_up<F>),    // right half
        rect_end_parent(),
        rect_parent(   187,  61, 30, 30, F.help_knobs),   // kHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, vhf::fraction_down<F>),   // left half
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, vhf::fraction_up<F>),     // right half
        rect_end_parent(),
        rect_function(  10, 126, 20, 20, kCursorHand,       kMouseLeft,                power_off<F>),
        rect_function(  10,  95, 20, 20, kCursorHand,       kMouseLeft,                vhf::power_on<F>),
        rect_function( 170, 113, 20, 10, kCursorHand,       kMouseLeft,                ident_off<F>),
        rect_function( 195,  95, 20, 10, kCursorHand,       kMouseLeft,                ident_on<F>),
        rect_end_parent(),
        rect_end_list(),
    };
    // clang-format on
};

// The two switch icons send at every update, not only when a switch moves:
// ident-on while both switches are on, ident-off from each one that is off
// (the power selector stays silent at ON with the ident at OFF, the ident
// switch at ON with the set off).

// Frame 1 shows the selector at ON, frame 0 at OFF.
template <const NavFace& F>
double B7_CALL power_selector(ElementHeader*) {
    return ident_switch_icon(*F.power, *F.ident, F.ident_on, F.ident_off);
}

// Frame 1 shows the switch at ON / VOL, frame 0 at VOR ID OFF.
template <const NavFace& F>
double B7_CALL ident_switch(ElementHeader*) {
    return ident_switch_icon(*F.ident, *F.power, F.ident_on, F.ident_off);
}

template <const NavFace& F>
std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t) {
    if (move_switch(*F.power, 0, *F.sound)) {
        if (F.off_moves_ident) *F.ident = 0;
        send_event(F.ident_off);
    }
    return 0;
}

// The ident switch sends nothing itself: the icons do at the next update.
template <const NavFace& F>
std::int32_t B7_CALL ident_off(ClickRecord*, std::uint32_t) {
    move_switch(*F.ident, 0, *F.sound);
    return 0;
}

template <const NavFace& F>
std::int32_t B7_CALL ident_on(ClickRecord*, std::uint32_t) {
    move_switch(*F.ident, 1, *F.sound);
    return 0;
}

// Install switches the set off and its ident to VOR ID OFF, whichever of its
// faces is placed.
template <const NavFace& F>
void B7_CALL nav_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra) {
    switch (notification) {
        case kInstall:
            *F.power = 0;
            *F.ident = 0;
            send_event(F.ident_off);
            open_click_sound(*F.sound, extra);
            break;
        case kUpdate: vhf::decode_frequency<F>(); break;
        case kKill: close_click_sound(*F.sound); break;
        default: break;
    }
}

}  // namespace

// clang-format off
GaugeHeader Old_NAV_gauge  = gauge(row::Old_NAV, {.elements = chain<NavRecords<old_nav>::face>,  .rects = NavRecords<old_nav>::rects,  .callback = nav_callback<old_nav>});
GaugeHeader Old_NAV1_gauge = gauge(row::Old_NAV1, {.elements = chain<NavRecords<old_nav1>::face>, .rects = NavRecords<old_nav1>::rects, .callback = nav_callback<old_nav1>});
GaugeHeader Old_NAV2_gauge = gauge(row::Old_NAV2, {.elements = chain<NavRecords<old_nav2>::face>, .rects = NavRecords<old_nav2>::rects, .callback = nav_callback<old_nav2>});
// clang-format on

}  // namespace b7
