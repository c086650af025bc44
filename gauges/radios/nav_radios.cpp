// The NAV radio sets: Old_NAV and Old_NAV1, two faces of the first set that
// share its power, ident switch and frequency copy, and Old_NAV2, the
// second set. Besides what the COM sets do, each has an ident switch, and
// the two switch icons send the ident-on or ident-off event at every update
// so that the simulator's ident audio follows them.

#include "gauges/radios/radio_records.h"
#include "gauges/radios/radio_switches.h"
#include "gauges/radios/vhf_set.h"
#include "module/catalogue.h"

namespace b7 {

// Module state of the two sets: power 1 while on; ident 1 at ON / VOL, 0 at
// VOR ID OFF; whole megahertz (108 to 117) and hundredths (0 to 99) as the
// last update or knob click decoded.
std::int32_t nav1_power = 1;
std::int32_t nav1_ident = 1;
double nav1_whole_mhz = 0.0;
double nav1_fraction = 0.0;
std::int32_t nav2_power = 1;
std::int32_t nav2_ident = 1;
double nav2_whole_mhz = 0.0;
double nav2_fraction = 0.0;

namespace {

ClickSound nav_click;
ClickSound nav1_click;
ClickSound nav2_click;

struct NavFace {
    GaugeHeader* gauge;
    std::int32_t background;  // bitmap, 249x141
    std::int32_t* power;
    std::int32_t* ident;
    double* whole_mhz;
    double* fraction;
    ClickSound* sound;
    std::uint32_t token;
    double (*whole_mhz_of)(std::uint32_t);
    double (*fraction_of)(std::uint32_t);
    double lowest_mhz, highest_mhz;  // the MHz knob steps no further
    std::uint32_t whole_up, whole_down, fraction_up, fraction_down;
    std::uint32_t ident_on, ident_off;
    const FailureRecord* failures;  // drums, digit, ident switch and lamp
    std::uint32_t help_set, help_window, help_knobs;
    bool off_moves_ident;  // power OFF also turns the ident switch off
};

const FailureRecord nav1_failures[] = {fail(21, 3), fail(14, 0), fail_end()};
const FailureRecord nav2_failures[] = {fail(21, 3), fail(15, 0), fail_end()};

// Each row: gauge, face bitmap; power, ident, whole MHz, fraction; click
// sound; token and its decoding; the MHz knob's stops; whole-MHz up, down;
// fraction up, down; ident on, off; failure list; tooltips of the set, the
// window and the knobs; whether OFF moves the ident switch.
constexpr NavFace old_nav{&Old_NAV_gauge,  1060, &nav1_power, &nav1_ident, &nav1_whole_mhz,
                          &nav1_fraction, &nav_click, tok::nav1_frequency, nav_whole_mhz,
                          nav_fraction, 108, 117, evt::nav1_whole_mhz_up, evt::nav1_whole_mhz_down, evt::nav1_fraction_up,
                          evt::nav1_fraction_down, evt::nav1_ident_on, evt::nav1_ident_off, nav1_failures, 0xA700, 0xA715, 0xA714, false};
constexpr NavFace old_nav1{&Old_NAV1_gauge, 1070, &nav1_power, &nav1_ident, &nav1_whole_mhz,
                           &nav1_fraction, &nav1_click, tok::nav1_frequency, nav_whole_mhz,
                           nav_fraction, 108, 117, evt::nav1_whole_mhz_up, evt::nav1_whole_mhz_down, evt::nav1_fraction_up,
                           evt::nav1_fraction_down, evt::nav1_ident_on, evt::nav1_ident_off, nav1_failures, 0xA700, 0xA715, 0xA714, false};
constexpr NavFace old_nav2{&Old_NAV2_gauge, 1160, &nav2_power, &nav2_ident, &nav2_whole_mhz,
                           &nav2_fraction, &nav2_click, tok::nav2_frequency, nav_whole_mhz,
                           nav_fraction, 108, 117, evt::nav2_whole_mhz_up, evt::nav2_whole_mhz_down, evt::nav2_fraction_up,
                           evt::nav2_fraction_down, evt::nav2_ident_on, evt::nav2_ident_off, nav2_failures, 0xA702, 0xA717, 0xA716, true};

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

template <const NavFace& F>
struct NavRecords {
    // Tree order is bottom to top here: each record is the child of the next.
    //          kind                bitmap    x    y  px  py  gauge    children          failures    flags
    static inline Icon lamp = radio::icon(
        element(kIcon,                1150, 119, 123,  0,  0, F.gauge, nullptr,          F.failures, 0x7),
        0, 1, 1, vhf::power_lamp<F>);
    static inline ElementHeader* lamp_up[] = {&lamp.header, nullptr};
    static inline Icon selector = radio::icon(
        element(kIcon,                1130,  30, 105,  0,  0, F.gauge, lamp_up,          nullptr,    0x3),
        0, 1, 2, power_selector<F>);
    static inline ElementHeader* selector_up[] = {&selector.header, nullptr};
    static inline Icon ident = radio::icon(
        element(kIcon,                1140, 190, 105,  0,  0, F.gauge, selector_up,      F.failures, 0x3),
        0, 1, 2, ident_switch<F>);
    static inline ElementHeader* ident_up[] = {&ident.header, nullptr};
    static inline Needle whole_knob = radio::needle(
        element(kNeedle,              1080,  98,  76, 15, 15, F.gauge, ident_up,         nullptr,    0x83),
        0, whole_mhz_knob_table, vhf::whole_mhz_knob<F>);
    static inline ElementHeader* whole_knob_up[] = {&whole_knob.header, nullptr};
    static inline Needle fraction_knob = radio::needle(
        element(kNeedle,              1090, 202,  76, 15, 15, F.gauge, whole_knob_up,    nullptr,    0x83),
        0, fraction_knob_table, vhf::fraction_knob<F>);
    static inline ElementHeader* fraction_knob_up[] = {&fraction_knob.header, nullptr};
    static inline Icon hundreds = radio::icon(
        element(kIcon,                1120, 106,  18,  0,  0, F.gauge, fraction_knob_up, F.failures, 0x83),
        0, 0, 1, vhf::hundreds_digit<F>);
    static inline ElementHeader* hundreds_up[] = {&hundreds.header, nullptr};
    static inline MovingImage tens = radio::drum(
        element(kMovingImage,         1110, 124,  18,  0,  0, F.gauge, hundreds_up,      F.failures, 0x83),
        0, 1,  vhf::mhz_tens_drum<F>);
    static inline ElementHeader* tens_up[] = {&tens.header, nullptr};
    static inline MovingImage units = radio::drum(
        element(kMovingImage,         1100, 142,  18,  0,  0, F.gauge, tens_up,          F.failures, 0x83),
        0, 10, vhf::mhz_units_drum<F>);
    static inline ElementHeader* units_up[] = {&units.header, nullptr};
    static inline MovingImage tenths = radio::drum(
        element(kMovingImage,         1100, 160,  18,  0,  0, F.gauge, units_up,         F.failures, 0x83),
        0, 10, vhf::tenths_drum<F>);
    static inline ElementHeader* tenths_up[] = {&tenths.header, nullptr};
    static inline MovingImage hundredths = radio::drum(
        element(kMovingImage,         1100, 178,  18,  0,  0, F.gauge, tenths_up,        F.failures, 0x83),
        0, 10, vhf::hundredths_drum<F>);
    static inline ElementHeader* hundredths_up[] = {&hundredths.header, nullptr};
    static inline StaticImage face = radio::picture(
        element(kStaticImage, F.background,   0,   0,  0,  0, F.gauge, hundredths_up,    nullptr,    0x3));
    static inline ElementHeader* elements[] = {&face.header, nullptr};

    static inline MouseRect rects[] = {
        //               x    y   w   h  cursor             flags                     action
        rect_parent(     0,   0,  0,  0, F.help_set),
        rect_parent(   106,  18, 90, 28, F.help_window),  // frequency window
        rect_end_parent(),
        rect_parent(    83,  61, 30, 30, F.help_knobs),   // MHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, vhf::whole_mhz_down<F>),
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, vhf::whole_mhz_up<F>),
        rect_end_parent(),
        rect_parent(   187,  61, 30, 30, F.help_knobs),   // kHz knob
        rect_function(   0,   0, 15, 30, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, vhf::fraction_down<F>),
        rect_function(  15,   0, 15, 30, kCursorLowerRight, kMouseLeft | kMouseRepeat, vhf::fraction_up<F>),
        rect_end_parent(),
        rect_function(  10, 126, 20, 20, kCursorHand,       kMouseLeft,                power_off<F>),
        rect_function(  10,  95, 20, 20, kCursorHand,       kMouseLeft,                vhf::power_on<F>),
        rect_function( 170, 113, 20, 10, kCursorHand,       kMouseLeft,                ident_off<F>),
        rect_function( 195,  95, 20, 10, kCursorHand,       kMouseLeft,                ident_on<F>),
        rect_end_parent(),
        rect_end_list(),
    };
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

GaugeHeader Old_NAV_gauge = gauge_definition("Old_NAV", NavRecords<old_nav>::elements, 100,
                                             NavRecords<old_nav>::rects, nav_callback<old_nav>);
GaugeHeader Old_NAV1_gauge = gauge_definition("Old_NAV1", NavRecords<old_nav1>::elements, 100,
                                              NavRecords<old_nav1>::rects, nav_callback<old_nav1>);
GaugeHeader Old_NAV2_gauge = gauge_definition("Old_NAV2", NavRecords<old_nav2>::elements, 100,
                                              NavRecords<old_nav2>::rects, nav_callback<old_nav2>);

}  // namespace b7
