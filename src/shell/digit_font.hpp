// The digit font's pixel patterns, shared by the painter and the tests that check them.
#pragma once

#include <array>

namespace quendrabel {

inline constexpr int digit_width = 6;
inline constexpr int digit_height = 11;

// Row 0 at the top; '#' a white pixel, '.' a black (keyed-out) one.
extern const std::array<std::array<const char*, digit_height>, 10> digit_patterns;

}  // namespace quendrabel
