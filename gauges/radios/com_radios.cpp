// The COM radio sets: Old_COM and Old_COM1, two faces of the first set
// that share its power and frequency copy, and Old_COM2, the second set.
// Their faces are VHF faces (vhf_set.h) without an ident switch.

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

const FailureRecord com_failures[] = {fail(21, 3), fail(9, 0), fail_end()};

// The second switch is the volume knob, shown and not worked. Strip 450
// (the hundredths): 00, -, 25, -, -, 50, -, 75, -, -, 00: the 25 kHz
// channels.
// Lamp, selector, second switch, MHz and kHz knobs, hundreds digit, then
// the tens, units, tenths and hundredths drums.
constexpr VhfArt com_art{470, 460, 490, 400, 410, 440, 430, 420, 420, 450};

// What the two sets share. The MHz knob stops at 118 and 135 (not 136:
// the highest whole megahertz it reaches).
constexpr VhfFaceFields com_kind{.whole_mhz_of = com_whole_mhz,
                                 .fraction_of = com_fraction,
                                 .lowest_mhz = 118,
                                 .highest_mhz = 135,
                                 .failures = com_failures,
                                 .help_set = 0xA701,
                                 .help_window = 0xA711,
                                 .help_knobs = 0xA710,
                                 .art = com_art,
                                 .tens_drum_max = 3};

// clang-format off
//                                                   power        ident    whole MHz        fraction        token                MHz up                   MHz down                   fraction up             fraction down
constexpr VhfFaceFields com1_set = set_of(com_kind, {&com1_power, nullptr, &com1_whole_mhz, &com1_fraction, tok::com1_frequency, evt::com1_whole_mhz_up, evt::com1_whole_mhz_down, evt::com1_fraction_up, evt::com1_fraction_down});
constexpr VhfFaceFields com2_set = set_of(com_kind, {&com2_power, nullptr, &com2_whole_mhz, &com2_fraction, tok::com2_frequency, evt::com2_whole_mhz_up, evt::com2_whole_mhz_down, evt::com2_fraction_up, evt::com2_fraction_down});

// Old_COM1 also ends the NAV1 ident when switched off.
//                                         set       gauge            face click sound  event at OFF
constexpr VhfFaceFields old_com  = face_of(com1_set, &Old_COM_gauge,  380, &com_click,  0);
constexpr VhfFaceFields old_com1 = face_of(com1_set, &Old_COM1_gauge, 390, &com1_click, evt::nav1_ident_off);
constexpr VhfFaceFields old_com2 = face_of(com2_set, &Old_COM2_gauge, 480, &com2_click, 0);
// clang-format on

}  // namespace

// clang-format off
GaugeHeader Old_COM_gauge  = gauge(row::Old_COM,  VhfFace<old_com>::fields);
GaugeHeader Old_COM1_gauge = gauge(row::Old_COM1, VhfFace<old_com1>::fields);
GaugeHeader Old_COM2_gauge = gauge(row::Old_COM2, VhfFace<old_com2>::fields);
// clang-format on

}  // namespace b7
