// A decimal number read as the nearest float, the same on every platform and in every locale.
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The whole of text, as the float nearest to it; false if it is not all one number.
inline bool whole_float(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars)
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
#else
  // A standard library without floats in from_chars (Emscripten's): strtof rounds as correctly,
  // and reads a point as the decimal mark in the "C" locale, which such builds never leave. It
  // takes what from_chars would refuse (a sign, a space, hex), so those are refused first.
  if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t') return false;
  if (text.find_first_of("xX") != std::string_view::npos) return false;
  const std::string copy(text);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
#endif
}

}  // namespace platform
