// Reading gauge parameter strings: the keyword search, numbers, panel idents
// and help ids, and the commands the panel toggles carry out with them.
//
// A keyword is found wherever its letters stand, also inside a word, and
// its argument is the text right after it. Everything from the first comment
// marker ("/", "#" or "'") on is out of sight of the search.
#pragma once

#include <cstdint>

#include "abi/gauge_records.h"

namespace b7 {

// ---- Scanning (no host services) --------------------------------------------

// The first occurrence of `keyword` in `text`, or null when there is none or
// a comment marker stands before it. A null text finds nothing.
const char* find_keyword(const char* text, const char* keyword);
inline char* find_keyword(char* text, const char* keyword) {
    return const_cast<char*>(find_keyword(static_cast<const char*>(text), keyword));
}

// A decimal integer at the start of `arg`: white space, an optional sign,
// digits; anything else ends it, no digits read as 0. Numbers past the
// 32-bit range read as INT32_MAX or INT32_MIN.
std::int32_t read_number(const char* arg);

// A panel ident: -1 (none) for a missing or empty argument, the ident of the
// first panel name the argument begins with, else the argument as a number.
std::int32_t read_panel_ident(const char* arg);

// A tooltip help id: 0 for a missing or empty argument, the id of the first
// window name the argument begins with, else the argument as a number when
// it is at least 0xA000 (the host's tooltip range), else 0.
std::uint32_t read_help_id(const char* arg);

// How many step events a step count n asks for: n, or -n for a negative n,
// taken as unsigned so that -2^31 gives 2^31 without overflow.
constexpr std::uint32_t step_count(std::int32_t n) {
    return n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
}
static_assert(step_count(INT32_MIN) == 0x80000000u);
static_assert(step_count(INT32_MAX) == 0x7FFFFFFFu);
static_assert(step_count(-2) == 2u && step_count(0) == 0u);

// ---- Commands (through the host) ---------------------------------------------

// Runs "o", then "c", then "t" (each for every occurrence, in string order)
// and then "p". 0 when there is no gauge or no or an empty parameter string,
// 1 otherwise, found commands or not.
std::int32_t panel_commands(const GaugeHeader* gauge);

// "a": one close command with its panel ident.
void install_action(const GaugeHeader* gauge);

// "b": the root's bitmap (70 to 190 in steps of 10; anything else ends the
// settings); then "h": the outer parent's help id.
void toggle_settings(GaugeHeader* gauge);

}  // namespace b7
