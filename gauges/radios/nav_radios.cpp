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

// Lamp, selector, second switch, MHz and kHz knobs, hundreds digit, then
// the tens, units, tenths and hundredths drums.
constexpr VhfArt nav_art{1150, 1130, 1140, 1080, 1090, 1120, 1110, 1100, 1100, 1100};

// What the two sets share.
constexpr VhfFaceFields nav_kind{.whole_mhz_of = nav_whole_mhz,
                                 .fraction_of = nav_fraction,
                                 .lowest_mhz = 108,
                                 .highest_mhz = 117,
                                 .art = nav_art,
                                 .tens_drum_max = 1};

// The failures and help ids of a set, and whether power OFF moves its ident
// switch.
consteval VhfFaceFields with_records(VhfFaceFields set, const FailureRecord* failures,
                                     std::uint32_t help_set, std::uint32_t help_window,
                                     std::uint32_t help_knobs, bool off_moves_ident) {
    set.failures = failures;
    set.help_set = help_set;
    set.help_window = help_window;
    set.help_knobs = help_knobs;
    set.off_moves_ident = off_moves_ident;
    return set;
}

// clang-format off
//                                                   power        ident        whole MHz        fraction        token                MHz up                   MHz down                   fraction up             fraction down             ident on            ident off
constexpr VhfFaceFields nav1_own = set_of(nav_kind, {&nav1_power, &nav1_ident, &nav1_whole_mhz, &nav1_fraction, tok::nav1_frequency, evt::nav1_whole_mhz_up, evt::nav1_whole_mhz_down, evt::nav1_fraction_up, evt::nav1_fraction_down, evt::nav1_ident_on, evt::nav1_ident_off});
constexpr VhfFaceFields nav2_own = set_of(nav_kind, {&nav2_power, &nav2_ident, &nav2_whole_mhz, &nav2_fraction, tok::nav2_frequency, evt::nav2_whole_mhz_up, evt::nav2_whole_mhz_down, evt::nav2_fraction_up, evt::nav2_fraction_down, evt::nav2_ident_on, evt::nav2_ident_off});

//                                                        failures       set     window  knobs   OFF moves ident
constexpr VhfFaceFields nav1_set = with_records(nav1_own, nav1_failures, 0xA700, 0xA715, 0xA714, false);
constexpr VhfFaceFields nav2_set = with_records(nav2_own, nav2_failures, 0xA702, 0xA717, 0xA716, true);

// Switched off, each face sends its set's ident-off.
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
