// What the COM and NAV sets share: a frequency window of four drums and a
// fixed hundreds digit, a whole-megahertz knob and a fraction knob, a power
// selector and a lamp. The sets keep their power and a copy of the decoded
// frequency; the simulator keeps the frequency itself.
//
// Each function is instantiated per gauge face. `S` is the face: a
// constant record with
//   power, whole_mhz, fraction   the set's module state (two faces of one
//                                set point at the same variables)
//   sound                        the face's own click sound
//   token                        frequency token (packed decimal)
//   whole_mhz_of, fraction_of    its decoding
//   lowest_mhz, highest_mhz      the whole-megahertz knob's stops
//   whole_up, whole_down, fraction_up, fraction_down   key events
#pragma once

#include <cmath>
#include <cstdint>

#include "gauges/radios/radio_decoding.h"
#include "gauges/radios/radio_switches.h"
#include "module/host.h"
#include "sound/click_sound.h"

namespace b7::vhf {

// ---- Drums, digit, knob needles, lamp ---------------------------------------
// These read the module copies only; the update notification and the knobs
// bring them up to date.

template <const auto& S>
double B7_CALL hundredths_drum(ElementHeader* e) {
    show_lit(e, *S.power);
    return units_digit(*S.fraction);
}

template <const auto& S>
double B7_CALL tenths_drum(ElementHeader* e) {
    show_lit(e, *S.power);
    return std::floor(*S.fraction / 10.0);
}

template <const auto& S>
double B7_CALL mhz_units_drum(ElementHeader* e) {
    show_lit(e, *S.power);
    return units_digit(*S.whole_mhz);
}

template <const auto& S>
double B7_CALL mhz_tens_drum(ElementHeader* e) {
    show_lit(e, *S.power);
    return tens_digit(*S.whole_mhz);
}

// The leading 1 of every frequency.
template <const auto& S>
double B7_CALL hundreds_digit(ElementHeader* e) {
    show_lit(e, *S.power);
    return 0.0;
}

template <const auto& S>
double B7_CALL fraction_knob(ElementHeader*) {
    return *S.fraction;
}

template <const auto& S>
double B7_CALL whole_mhz_knob(ElementHeader*) {
    return *S.whole_mhz;
}

// Frame 0 is the lit lamp; -1 draws nothing.
template <const auto& S>
double B7_CALL power_lamp(ElementHeader*) {
    return *S.power == 1 ? 0.0 : -1.0;
}

// ---- Frequency copy -----------------------------------------------------------

template <const auto& S>
void decode_frequency() {
    *S.whole_mhz = S.whole_mhz_of(lookup_u32(S.token));
    *S.fraction = S.fraction_of(lookup_u32(S.token));
}

// ---- Knobs ----------------------------------------------------------------------
// Each decodes the frequency before the click afresh and keeps it; the
// simulator steps the frequency, and the next update brings the new one.
// While the set is off they send nothing. No click sound.

template <const auto& S>
std::int32_t B7_CALL whole_mhz_up(ClickRecord*, std::uint32_t) {
    *S.whole_mhz = S.whole_mhz_of(lookup_u32(S.token));
    if (*S.whole_mhz < S.highest_mhz && *S.power == 1) send_event(S.whole_up);
    return 0;
}

template <const auto& S>
std::int32_t B7_CALL whole_mhz_down(ClickRecord*, std::uint32_t) {
    *S.whole_mhz = S.whole_mhz_of(lookup_u32(S.token));
    if (*S.whole_mhz > S.lowest_mhz && *S.power == 1) send_event(S.whole_down);
    return 0;
}

// The fraction knob has no stops of its own: the simulator carries or wraps.
template <const auto& S>
std::int32_t B7_CALL fraction_up(ClickRecord*, std::uint32_t) {
    *S.fraction = S.fraction_of(lookup_u32(S.token));
    if (*S.power == 1) send_event(S.fraction_up);
    return 0;
}

template <const auto& S>
std::int32_t B7_CALL fraction_down(ClickRecord*, std::uint32_t) {
    *S.fraction = S.fraction_of(lookup_u32(S.token));
    if (*S.power == 1) send_event(S.fraction_down);
    return 0;
}

// ---- Power ON ---------------------------------------------------------------------

template <const auto& S>
std::int32_t B7_CALL power_on(ClickRecord*, std::uint32_t) {
    move_switch(*S.power, 1, *S.sound);
    return 0;
}

}  // namespace b7::vhf
