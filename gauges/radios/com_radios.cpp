// The COM radio sets: Old_COM and Old_COM1, two faces of the first set
// that share its power and frequency copy, and Old_COM2, the second set.
// One build serves all three faces; each face has its own records, click
// sound and callback.

#include "gauges/radios/radio_records.h"
#include "gauges/radios/vhf_set.h"
#include "module/catalogue.h"

namespace b7 {

// Module state of the two sets: power 1 while on; whole megahertz (110 to
// 139) and hundredths (0 to 99) as the last update or knob click decoded.
std::int32_t com1_power = 1;
double com1_whole_mhz = 0.0;
double com1_fraction = 0.0;
std::int32_t com2_power = 1;
double com2_whole_mhz = 0.0;
double com2_fraction = 0.0;

namespace {

ClickSound com_click;
ClickSound com1_click;
ClickSound com2_click;

struct ComFace {
    GaugeHeader* gauge;
    std::int32_t background;  // bitmap, 249x141
    std::int32_t* power;
    double* whole_mhz;
    double* fraction;
    ClickSound* sound;
    std::uint32_t token;
    double (*whole_mhz_of)(std::uint32_t);
    double (*fraction_of)(std::uint32_t);
    double lowest_mhz, highest_mhz;  // the MHz knob steps no further
    std::uint32_t whole_up, whole_down, fraction_up, fraction_down;
    std::uint32_t off_event;  // sent when switched off; 0 for none
};

// Each row: gauge, face bitmap; power, whole MHz, fraction; click sound;
// token and its decoding; the MHz knob's stops (135, not 136, is the highest
// whole megahertz it reaches); whole-MHz up, down; fraction up, down; the
// event sent when switched off.
constexpr ComFace old_com{&Old_COM_gauge,  380, &com1_power, &com1_whole_mhz, &com1_fraction,
                          &com_click,  tok::com1_frequency, com_whole_mhz, com_fraction, 118, 135,
                          evt::com1_whole_mhz_up, evt::com1_whole_mhz_down, evt::com1_fraction_up,
                          evt::com1_fraction_down, 0};
constexpr ComFace old_com1{&Old_COM1_gauge, 390, &com1_power, &com1_whole_mhz, &com1_fraction,
                           &com1_click, tok::com1_frequency, com_whole_mhz, com_fraction, 118, 135,
                           evt::com1_whole_mhz_up, evt::com1_whole_mhz_down, evt::com1_fraction_up,
                           evt::com1_fraction_down, evt::nav1_ident_off};
constexpr ComFace old_com2{&Old_COM2_gauge, 480, &com2_power, &com2_whole_mhz, &com2_fraction,
                           &com2_click, tok::com2_frequency, com_whole_mhz, com_fraction, 118, 135,
                           evt::com2_whole_mhz_up, evt::com2_whole_mhz_down, evt::com2_fraction_up,
                           evt::com2_fraction_down, 0};

template <const ComFace& F>
double B7_CALL power_selector(ElementHeader*);
template <const ComFace& F>
std::int32_t B7_CALL power_off(ClickRecord*, std::uint32_t);
template <const ComFace& F>
void B7_CALL com_callback(GaugeHeader*, std::int32_t, std::uintptr_t);

const FailureRecord com_failures[] = {fail(21, 3), fail(9, 0), fail_end()};

// About the knob centres (202,76) and (98,76): straight up at the first
// value, straight down at the second.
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

template <const ComFace& F>
struct ComRecords {
    // Tree order is bottom to top here: each record is the child of the next.
    //          kind                bitmap    x    y  px  py  gauge    children          failures      flags
    static inline Icon lamp = radio::icon(
        element(kIcon,                 470, 119, 123,  0,  0, F.gauge, nullptr,          com_failures, 0x7),
        0, 1, 1, vhf::power_lamp<F>);
    static inline ElementHeader* lamp_up[] = {&lamp.header, nullptr};
    static inline Icon selector = radio::icon(
        element(kIcon,                 460,  30, 105,  0,  0, F.gauge, lamp_up,          nullptr,      0x3),
        0, 1, 2, power_selector<F>);
    static inline ElementHeader* selector_up[] = {&selector.header, nullptr};
    static inline Icon volume = radio::icon(
        element(kIcon,                 490, 190, 105,  0,  0, F.gauge, selector_up,      nullptr,      0x3),
        0, 1, 2, nullptr);
    static inline ElementHeader* volume_up[] = {&volume.header, nullptr};
    static inline Needle whole_knob = radio::needle(
        element(kNeedle,               400,  98,  76, 15, 15, F.gauge, volume_up,        nullptr,      0x83),
        0, whole_mhz_knob_table, vhf::whole_mhz_knob<F>);
    static inline ElementHeader* whole_knob_up[] = {&whole_knob.header, nullptr};
    static inline Needle fraction_knob = radio::needle(
        element(kNeedle,               410, 202,  76, 15, 15, F.gauge, whole_knob_up,    nullptr,      0x83),
        0, fraction_knob_table, vhf::fraction_knob<F>);
    static inline ElementHeader* fraction_knob_up[] = {&fraction_knob.header, nullptr};
    static inline Icon hundreds = radio::icon(
        element(kIcon,                 440, 106,  18,  0,  0, F.gauge, fraction_knob_up, com_failures, 0x83),
        0, 0, 1, vhf::hundreds_digit<F>);
    static inline ElementHeader* hundreds_up[] = {&hundreds.header, nullptr};
    static inline MovingImage tens = radio::drum(
        element(kMovingImage,          430, 124,  18,  0,  0, F.gauge, hundreds_up,      com_failures, 0x83),
        0, 3,  vhf::mhz_tens_drum<F>);
    static inline ElementHeader* tens_up[] = {&tens.header, nullptr};
    static inline MovingImage units = radio::drum(
        element(kMovingImage,          420, 142,  18,  0,  0, F.gauge, tens_up,          com_failures, 0x83),
        0, 10, vhf::mhz_units_drum<F>);
    static inline ElementHeader* units_up[] = {&units.header, nullptr};
    static inline MovingImage tenths = radio::drum(
        element(kMovingImage,          420, 160,  18,  0,  0, F.gauge, units_up,         com_failures, 0x83),
        0, 10, vhf::tenths_drum<F>);
    static inline ElementHeader* tenths_up[] = {&tenths.header, nullptr};
    // Strip 450: 00, -, 25, -, -, 50, -, 75, -, -, 00: the 25 kHz channels.
    static inline MovingImage hundredths = radio::drum(
        element(kMovingImage,          450, 178,  18,  0,  0, F.gauge, tenths_up,        com_failures, 0x83),
        0, 10, vhf::hundredths_drum<F>);
    static inline ElementHeader* hundredths_up[] = {&hundredths.header, nullptr};
    static inline StaticImage face = radio::picture(
        element(kStaticImage, F.background,   0,   0,  0,  0, F.gauge, hundredths_up,    nullptr,      0x3));
    static inline ElementHeader* elements[] = {&face.header, nullptr};

    static inline MouseRect rects[] = {
        //               x    y   w   h  cursor             flags                     action
        rect_parent(     0,   0,  0,  0, 0xA701),
        rect_parent(   106,  18, 90, 28, 0xA711),  // frequency window
        rect_end_parent(),
        rect_parent(    83,  61, 30, 30, 0xA710),  // MHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, vhf::whole_mhz_down<F>),
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, vhf::whole_mhz_up<F>),
        rect_end_parent(),
        rect_parent(   187,  61, 30, 30, 0xA710),  // kHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, vhf::fraction_down<F>),
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, vhf::fraction_up<F>),
        rect_end_parent(),
        rect_function(  10, 126, 20, 20, kCursorHand,       kMouseLeft,                power_off<F>),
        rect_function(  10,  95, 20, 20, kCursorHand,       kMouseLeft,                vhf::power_on<F>),
        rect_end_parent(),
        rect_end_list(),
    };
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

GaugeHeader Old_COM_gauge = gauge_definition("Old_COM", ComRecords<old_com>::elements, 100,
                                             ComRecords<old_com>::rects, com_callback<old_com>);
GaugeHeader Old_COM1_gauge = gauge_definition("Old_COM1", ComRecords<old_com1>::elements, 100,
                                              ComRecords<old_com1>::rects, com_callback<old_com1>);
GaugeHeader Old_COM2_gauge = gauge_definition("Old_COM2", ComRecords<old_com2>::elements, 100,
                                              ComRecords<old_com2>::rects, com_callback<old_com2>);

}  // namespace b7
