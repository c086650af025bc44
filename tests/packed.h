// The module's records are packed to 4 bytes, so on the 64-bit build a
// pointer or double field may stand at an address that is not a multiple of
// 8. gtest's EXPECT_EQ and friends take their operands by reference, and a
// reference bound to such a field is undefined behaviour; pass
// `packed(r->field)` instead, which reads the field into a value first.
#pragma once

namespace b7test {

template <class T>
constexpr T packed(T value) {
    return value;
}

}  // namespace b7test
