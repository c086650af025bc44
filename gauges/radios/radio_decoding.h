// Reading the radio tokens: packed-decimal frequencies and codes (one
// decimal digit per 4-bit group), and the digit arithmetic that the drums
// and knobs of every set share.
#pragma once

#include <cstdint>

#include "abi/gauge_records.h"

namespace b7 {

// COM token (0x1000 to 0x3999): the megahertz without the leading 1, as
// tens, units, tenths and hundredths nibbles. Whole megahertz 110 to 139;
// fraction in hundredths, 0 to 99.
double com_whole_mhz(std::uint32_t v);
double com_fraction(std::uint32_t v);

// NAV token (up to 0x1999): the same layout, 108.00 to 117.95 MHz.
double nav_whole_mhz(std::uint32_t v);
double nav_fraction(std::uint32_t v);

// ADF: `digits` (token 16) holds hundreds, tens and units of kilohertz as
// three nibbles; `thousands` (token 18) at 256 or more adds 1000 kHz.
double adf_kilohertz(std::uint32_t digits, std::uint32_t thousands);

// Transponder token 38: four nibbles, the first digit highest.
double transponder_code(std::uint32_t v);

// Digits of a non-negative value: x - 10 * floor(x / 10), the tens of
// x - 100 * floor(x / 100), the hundreds of x - 1000 * floor(x / 1000).
double units_digit(double x);
double tens_digit(double x);
double hundreds_digit(double x);

// What every radio drum and digit does before it returns its value: the
// lit bit while the set is on, never bit 31.
void show_lit(ElementHeader* element, std::int32_t power);

}  // namespace b7
