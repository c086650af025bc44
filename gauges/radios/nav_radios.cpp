// The NAV radio sets: Old_NAV and Old_NAV1, two faces of the first set that
// share its power, ident switch and frequency copy, and Old_NAV2, the
// second set. Their faces are VHF faces (vhf_set.h) with an ident switch:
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

const FailureRecord nav1_failures[] = {fail(21, 3), fail(14, 0), fail_end()};
const FailureRecord nav2_failures[] = {fail(21, 3), fail(15, 0), fail_end()};

constexpr VhfArt nav_art{.lamp = 1150,
                         .selector = 1130,
                         .second_switch = 1140,
                         .whole_knob = 1080,
                         .fraction_knob = 1090,
                         .hundreds = 1120,
                         .tens = 1110,
                         .units = 1100,
                         .tenths = 1100,
                         .hundredths = 1100};

constexpr VhfFaceFields nav1_set{.power = &nav1_power,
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
                                 .off_moves_ident = false,
                                 .failures = nav1_failures,
                                 .help_set = 0xA700,
                                 .help_window = 0xA715,
                                 .help_knobs = 0xA714,
                                 .art = nav_art,
                                 .tens_drum_max = 1};
constexpr VhfFaceFields nav2_set{.power = &nav2_power,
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
                                 .off_moves_ident = true,
                                 .failures = nav2_failures,
                                 .help_set = 0xA702,
                                 .help_window = 0xA717,
                                 .help_knobs = 0xA716,
                                 .art = nav_art,
                                 .tens_drum_max = 1};

// Switched off, each face sends its set's ident-off.
// clang-format off
//                                         set       gauge            face  click sound  event at OFF
constexpr VhfFaceFields old_nav  = face_of(nav1_set, &Old_NAV_gauge,  1060, &nav_click,  evt::nav1_ident_off);
constexpr VhfFaceFields old_nav1 = face_of(nav1_set, &Old_NAV1_gauge, 1070, &nav1_click, evt::nav1_ident_off);
constexpr VhfFaceFields old_nav2 = face_of(nav2_set, &Old_NAV2_gauge, 1160, &nav2_click, evt::nav2_ident_off);
// clang-format on

}  // namespace

// clang-format off
GaugeHeader Old_NAV_gauge  = gauge(row::Old_NAV,  VhfFace<old_nav>::fields);
GaugeHeader Old_NAV1_gauge = gauge(row::Old_NAV1, VhfFace<old_nav1>::fields);
GaugeHeader Old_NAV2_gauge = gauge(row::Old_NAV2, VhfFace<old_nav2>::fields);
// clang-format on

}  // namespace b7
