// libFuzzer target: any bytes as a replay script. The parser must never crash, hang or read out of
// bounds; an error must be one short printable line naming a line of the input; and the commands it
// accepts must be ones a session can apply: frames from 1 on that never go back, known buttons and
// keys, and a pointer within the clamp.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_checks.hpp"
#include "replay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<quendrabel::replay::Command> commands;
  quendrabel::replay::ScriptError error;
  if (!quendrabel::replay::parse_script(text, commands, error)) {
    fuzz::require(error.line >= 1, "a script error names no line");
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    fuzz::require(static_cast<std::size_t>(error.line) <= lines, "a script error names a line past the end");
    fuzz::require_safe_message(error.message);
    return 0;
  }
  std::int64_t last = 1;
  for (const auto& c : commands) {
    fuzz::require(c.frame >= last, "accepted commands go back in time");
    last = c.frame;
    using Kind = quendrabel::replay::Command::Kind;
    switch (c.kind) {
      case Kind::mouse:
        fuzz::require(c.a >= -100000 && c.a <= 100000 && c.b >= -100000 && c.b <= 100000,
                      "an accepted pointer position is past the clamp");
        break;
      case Kind::press:
      case Kind::release:
        fuzz::require(c.a == 1 || c.a == 2, "an accepted button is neither left nor right");
        break;
      case Kind::keydown:
      case Kind::keyup:
        fuzz::require(c.a > 0 && c.a < 256, "an accepted key has no scan code");
        break;
      case Kind::wheel:
        fuzz::require(c.a >= -1000 && c.a <= 1000, "accepted wheel notches are past the clamp");
        break;
      case Kind::close:
      case Kind::away:
      case Kind::hide:
      case Kind::show:
        break;
    }
  }
  return 0;
}
