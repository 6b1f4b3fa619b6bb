// What the fuzz targets hold every parser's answer to: a broken property stops the run with its name,
// and libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

// An error message is one line a terminal shows as it is: no control bytes, no NUL, and short even
// when the input's tokens are huge.
inline void require_safe_message(std::string_view message) {
  require(!message.empty(), "an error has no message");
  require(message.size() <= 400, "an error message is longer than 400 bytes");
  for (char c : message) {
    const auto u = static_cast<unsigned char>(c);
    require(u >= 0x20 && u < 0x7f, "an error message holds a control or non-ASCII byte");
  }
}

}  // namespace fuzz
