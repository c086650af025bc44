// The one conversion of a double to an integer, for the module and the
// bench alike: truncation toward zero, saturating at the ends of the range,
// 0 for NaN. No other double-to-integer cast is written anywhere.
#pragma once

#include <concepts>
#include <cstdint>

namespace b7 {

constexpr std::int32_t saturate_i32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

// A 64-bit integer narrowed to 32 bits, saturating at the ends of the range
// (a click offset far outside its box is as far as a 32-bit offset goes).
template <class T>
requires std::same_as<T, std::int64_t>
constexpr std::int32_t saturate_i32(T v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}

// The same within +/-2^62, so that the sum of two results (the renderer's
// 16.16 fixed-point coordinates and their steps) cannot overflow.
constexpr std::int64_t saturate_i64(double v) {
    constexpr double kLimit = 4611686018427387904.0;  // 2^62
    if (!(v == v)) return 0;
    if (v >= kLimit) return INT64_C(4611686018427387904);
    if (v <= -kLimit) return -INT64_C(4611686018427387904);
    return static_cast<std::int64_t>(v);
}

}  // namespace b7
