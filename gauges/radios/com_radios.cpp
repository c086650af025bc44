// The COM radio sets: Old_COM and Old_COM1, two faces of the first set
// that share its power and frequency copy, and Old_COM2, the second set.
// One build serves all three faces; each face has its own records, click
// sound and callback.

#include "gauges/radios/vhf_set.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"

namespace b7 {

namespace {

// Module state of the two sets: power 1 while on; whole megahertz (110 to
// 139) and hundredths (0 to 99) as the last update or knob click decoded.
std::int32_t com1_power = 1;
double com1_whole_mhz = 0.0;
double com1_fraction = 0.0;
std::int32_t com2_power = 1;
double com2_whole_mhz = 0.0;
double com2_fraction = 0.0;

ClickSound com_click;
ClickSound com1_click;
ClickSound com2_click;

// A face of a COM set: the set's own fields, then the face's.
struct ComFace {
    std::int32_t* power;
    double* whole_mhz;
    double* fraction;
    std::uint32_t token;  // frequency, packed decimal
    double (*whole_mhz_of)(std::uint32_t);
    double (*fraction_of)(std::uint32_t);
    double lowest_mhz, highest_mhz;  // the MHz knob steps no further
    std::uint32_t whole_up, whole_down, fraction_up, fraction_down;
    GaugeHeader* gauge = nullptr;
    std::int32_t background = 0;  // bitmap, 249x141
    ClickSound* sound = nullptr;
    std::uint32_t off_event = 0;  // sent when switched off; 0 for none
};

// One face of `set`, placed as `gauge`.
consteval ComFace face_of(ComFace set, GaugeHeader* gauge, std::int32_t background,
                          ClickSound* sound, std::uint32_t off_event) {
    set.gauge = gauge;
    set.background = background;
    set.sound = sound;
    set.off_event = off_event;
    return set;
}

// The MHz knob stops at 118 and 135 (not 136: the highest whole megahertz
// it reaches).
constexpr ComFace com1_set{.power = &com1_power,
                           .whole_mhz = &com1_whole_mhz,
                           .fraction = &com1_fraction,
                           .token = tok::com1_frequency,
                           .whole_mhz_of = com_whole_mhz,
                           .fraction_of = com_fraction,
                           .lowest_mhz = 118,
                           .highest_mhz = 135,
                           .whole_up = evt::com1_whole_mhz_up,
                           .whole_down = evt::com1_whole_mhz_down,
                           .fraction_up = evt::com1_fraction_up,
                           .fraction_down = evt::com1_fraction_down};
constexpr ComFace com2_set{.power = &com2_power,
                           .whole_mhz = &com2_whole_mhz,
                           .fraction = &com2_fraction,
                           .token = tok::com2_frequency,
                           .whole_mhz_of = com_whole_mhz,
                           .fraction_of = com_fraction,
                           .lowest_mhz = 118,
                           .highest_mhz = 135,
                           .whole_up = evt::com2_whole_mhz_up,
                           .whole_down = evt::com2_whole_mhz_down,
                           .fraction_up = evt::com2_fraction_up,
                           .fraction_down = evt::com2_fraction_down};

// Old_COM1 also ends the NAV1 ident when switched off.
// clang-format off
//                                   set       gauge            face click sound  event at OFF
constexpr ComFace old_com  = face_of(com1_set, &Old_COM_gauge,  380, &com_click,  0);
constexpr ComFace old_com1 = face_of(com1_set, &Old_COM1_gauge, 390, &com1_click, evt::nav1_ident_off);
constexpr ComFace old_com2 = face_of(com2_set, &Old_COM2_gauge, 480, &com2_click, 0);
// clang-format on

template <const ComFace& F>
double B7_CALL power_selector(ElementHeader*);
template <const ComFace& F>
std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t);
template <const ComFace& F>
void B7_CALL com_callback(GaugeHeader*, std::int32_t, std::uintptr_t);

const FailureRecord com_failures[] = {fail(21, 3), fail(9, 0), fail_end()};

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
    cal(98,  46, 118),
    cal(98, 106, 122),  // one turn per 8 MHz
};
// clang-format on

template <const ComFace& F>
struct ComRecords {
    // clang-format off
    //                                                      bitmap    x    y  px  py  gauge    children                       failures      flags
    static inline Icon        lamp          = icon  ({         470, 119, 123,  0,  0, F.gauge, nullptr,                       com_failures, kImageLamp},
                                                     {.token = 0, .scale = 1, .frames = 1, .update = vhf::power_lamp<F>});
    static inline Icon        selector      = icon  ({         460,  30, 105,  0,  0, F.gauge, chain_of<lamp>::list,          nullptr,      kImagePlain},
                                                     {.token = 0, .scale = 1, .frames = 2, .update = power_selector<F>});
    static inline Icon        volume        = icon  ({         490, 190, 105,  0,  0, F.gauge, chain_of<selector>::list,      nullptr,      kImagePlain},
                                                     {.token = 0, .scale = 1, .frames = 2});
    static inline Needle      whole_knob    = needle({         400,  98,  76, 15, 15, F.gauge, chain_of<volume>::list,        nullptr,      kImagePart},
                                                     {.token = 0, .table = whole_mhz_knob_table, .update = vhf::whole_mhz_knob<F>});
    static inline Needle      fraction_knob = needle({         410, 202,  76, 15, 15, F.gauge, chain_of<whole_knob>::list,    nullptr,      kImagePart},
                                                     {.token = 0, .table = fraction_knob_table, .update = vhf::fraction_knob<F>});
    static inline Icon        hundreds      = icon  ({         440, 106,  18,  0,  0, F.gauge, chain_of<fraction_knob>::list, com_failures, kImagePart},
                                                     {.token = 0, .scale = 0, .frames = 1, .update = vhf::hundreds_digit<F>});
    static inline MovingImage tens          = drum  ({         430, 124,  18,  0,  0, F.gauge, chain_of<hundreds>::list,      com_failures, kImagePart},
                                                     0, 3, vhf::mhz_tens_drum<F>);
    static inline MovingImage units         = drum  ({         420, 142,  18,  0,  0, F.gauge, chain_of<tens>::list,          com_failures, kImagePart},
                                                     0, 10, vhf::mhz_units_drum<F>);
    static inline MovingImage tenths        = drum  ({         420, 160,  18,  0,  0, F.gauge, chain_of<units>::list,         com_failures, kImagePart},
                                                     0, 10, vhf::tenths_drum<F>);
    // Strip 450: 00, -, 25, -, -, 50, -, 75, -, -, 00: the 25 kHz channels.
    static inline MovingImage hundredths    = drum  ({         450, 178,  18,  0,  0, F.gauge, chain_of<tenths>::list,        com_failures, kImagePart},
                                                     0, 10, vhf::hundredths_drum<F>);
    static inline StaticImage face          = image ({F.background,   0,   0,  0,  0, F.gauge, chain_of<hundredths>::list,    nullptr,      kImagePlain});
    // clang-format on

    // clang-format off
    static inline MouseRect rects[] = {
        //               x    y   w   h  cursor             flags                     action
        rect_parent(     0,   0,  0,  0, 0xA701),
        rect_parent(   106,  18, 90, 28, 0xA711),  // frequency window
        rect_end_parent(),
        rect_parent(    83,  61, 30, 30, 0xA710),  // MHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, vhf::whole_mhz_down<F>),  // left half
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, vhf::whole_mhz_up<F>),    // right half
        rect_end_parent(),
        rect_parent(   187,  61, 30, 30, 0xA710),  // kHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, vhf::fraction_down<F>),   // left half
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, vhf::fraction_up<F>),     // right half
        rect_end_parent(),
        rect_function(  10, 126, 20, 20, kCursorHand,       kMouseLeft,                power_off<F>),
        rect_function(  10,  95, 20, 20, kCursorHand,       kMouseLeft,                vhf::power_on<F>),
        rect_end_parent(),
        rect_end_list(),
    };
    // clang-format on
};

// Frame 1 shows the selector at ON, frame 0 at OFF.
template <const ComFace& F>
double B7_CALL power_selector(ElementHeader*) {
    return *F.power == 1 ? 1.0 : 0.0;
}

template <const ComFace& F>
std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t) {
    if (move_switch(*F.power, 0, *F.sound) && F.off_event) send_event(F.off_event);
    return 0;
}

// Install switches the set off, whichever of its faces is placed.
template <const ComFace& F>
void B7_CALL com_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra) {
    switch (notification) {
        case kInstall:
            *F.power = 0;
            open_click_sound(*F.sound, extra);
            break;
        case kUpdate: vhf::decode_frequency<F>(); break;
        case kKill: close_click_sound(*F.sound); break;
        default: break;
    }
}

}  // namespace

// clang-format off
GaugeHeader Old_COM_gauge  = gauge(row::Old_COM, {.elements = chain<ComRecords<old_com>::face>,  .rects = ComRecords<old_com>::rects,  .callback = com_callback<old_com>});
GaugeHeader Old_COM1_gauge = gauge(row::Old_COM1, {.elements = chain<ComRecords<old_com1>::face>, .rects = ComRecords<old_com1>::rects, .callback = com_callback<old_com1>});
GaugeHeader Old_COM2_gauge = gauge(row::Old_COM2, {.elements = chain<ComRecords<old_com2>::face>, .rects = ComRecords<old_com2>::rects, .callback = com_callback<old_com2>});
// clang-format on

}  // namespace b7
