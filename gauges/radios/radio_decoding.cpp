#include "gauges/radios/radio_decoding.h"

#include <cmath>

namespace b7 {

namespace {

// Two packed-decimal digits of one byte as a number: 0x50 is 50, 0x05 is 5.
// A nibble above 9 counts as it stands (0x1A is 20), as the sets read it.
double bcd_byte(std::uint32_t b) { return 10.0 * (b >> 4) + (b & 0xF); }

// Frequencies no token of the set carries: every nibble read as a decimal
// digit, one above 9 as 9, and the bits above the four low nibbles ignored,
// so that each drum still shows a digit. A COM value below 0x1000 reads as
// 100.00 to 109.99 MHz.
std::uint32_t digit(std::uint32_t v, int nibble) {
    std::uint32_t d = (v >> (4 * nibble)) & 0xF;
    return d > 9 ? 9 : d;
}
double foreign_whole_mhz(std::uint32_t v) { return 100.0 + 10.0 * digit(v, 3) + digit(v, 2); }
double foreign_fraction(std::uint32_t v) { return 10.0 * digit(v, 1) + digit(v, 0); }

bool com_carries(std::uint32_t v) { return v >= 0x1000 && v <= 0x3999; }
std::uint32_t com_base(std::uint32_t v) {
    return v >= 0x3000 ? 0x3000 : v >= 0x2000 ? 0x2000 : 0x1000;
}

}  // namespace

double com_whole_mhz(std::uint32_t v) {
    if (!com_carries(v)) return foreign_whole_mhz(v);
    const std::uint32_t base = com_base(v);
    return 100.0 + (base >> 12) * 10.0 + ((v - base) >> 8);
}

double com_fraction(std::uint32_t v) {
    if (!com_carries(v)) return foreign_fraction(v);
    return bcd_byte((v - com_base(v)) & 0xFF);
}

double nav_whole_mhz(std::uint32_t v) {
    if (v > 0x1999) return foreign_whole_mhz(v);
    return v >= 0x1000 ? 110.0 + ((v - 0x1000) >> 8) : 100.0 + (v >> 8);
}

double nav_fraction(std::uint32_t v) {
    if (v > 0x1999) return foreign_fraction(v);
    return bcd_byte((v >= 0x1000 ? v - 0x1000 : v) & 0xFF);
}

double adf_kilohertz(std::uint32_t digits, std::uint32_t thousands) {
    const double t = thousands >= 256 ? 1.0 : 0.0;
    const std::uint32_t h = digits / 256;
    const std::uint32_t r = digits - 256 * h;
    const std::uint32_t d = r / 16;
    const std::uint32_t u = r - 16 * d;
    return 1000.0 * t + 100.0 * h + 10.0 * d + u;
}

double transponder_code(std::uint32_t v) {
    const std::uint32_t a = v / 4096;
    const std::uint32_t r = v - 4096 * a;
    const std::uint32_t b = r / 256;
    const std::uint32_t s = r - 256 * b;
    const std::uint32_t c = s / 16;
    const std::uint32_t d = s - 16 * c;
    return 1000.0 * a + 100.0 * b + 10.0 * c + d;
}

double units_digit(double x) { return x - 10.0 * std::floor(x / 10.0); }
double tens_digit(double x) { return std::floor((x - 100.0 * std::floor(x / 100.0)) / 10.0); }
double hundreds_digit(double x) {
    return std::floor((x - 1000.0 * std::floor(x / 1000.0)) / 100.0);
}

void show_lit(ElementHeader* element, std::int32_t power) {
    if (power == 1)
        element->image_flags |= kImageLit;
    else
        element->image_flags &= ~kImageLit;
    element->image_flags &= ~kImageBit31;
}

}  // namespace b7
