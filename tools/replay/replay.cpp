// Scripts, sessions and JSON dumps for driving the game headless.
#include "replay.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <type_traits>

#include "tool_support.hpp"

namespace quendrabel::replay {

namespace {

struct KeyName {
  std::string_view name;
  int scan;
};
// Names match exactly, case included, and a lookup that finds none fails the script line. The
// keydown and keyup error message in parse_script spells out the same names by hand, so a key
// added here has to be added there too.
constexpr KeyName key_names[] = {
    {"Escape", platform::scan::escape},  {"P", platform::scan::p},
    {"Pause", platform::scan::pause},    {"Return", platform::scan::enter},
    {"Space", platform::scan::space},    {"Up", platform::scan::up},
    {"Down", platform::scan::down},      {"Left", platform::scan::left},
    {"Right", platform::scan::right},    {"R", platform::scan::r},
    {"PageUp", platform::scan::page_up}, {"PageDown", platform::scan::page_down},
    {"Home", platform::scan::home},      {"End", platform::scan::end},
    {"F1", platform::scan::f1},          {"F11", platform::scan::f11},
};

// Accepts the word only if the number uses all of it: "12x" stops at the x, so ptr is short of end
// and the result is false. A value too large for 64 bits is refused through ec, and out then keeps
// what it held.
bool to_int64(std::string_view text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The words are views into the caller's text, so they are good only as long as that text lives.
// Carriage return counts as a blank, which lets scripts with Windows line ends parse the same.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    // Blanks at the end of a line bring i and j both to its end; the test keeps that from adding
    // an empty word.
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

}  // namespace

int scan_code_of(MoveKey key) {
  switch (key) {
    case MoveKey::right:
      return platform::scan::right;
    case MoveKey::left:
      return platform::scan::left;
    case MoveKey::up:
      return platform::scan::up;
    case MoveKey::down:
      return platform::scan::down;
    // The use key leaves the switch and shares the space bar's return, which also gives the
    // function a result for a value outside the enum.
    case MoveKey::use:
      break;
  }
  return platform::scan::space;
}

std::optional<int> key_scan_code(std::string_view name) {
  for (const KeyName& k : key_names)
    if (k.name == name) return k.scan;
  return std::nullopt;
}

// Appends to commands without clearing it. On failure the lines before the bad one have already
// been added, so a caller should look at the result before using them.
bool parse_script(std::string_view text, std::vector<Command>& commands, ScriptError& error) {
  int line_number = 0;
  std::int64_t last_frame = 0;
  std::size_t pos = 0;
  // The test is <= because a last line without a newline sets pos to size + 1, which is what ends
  // the loop. Text that ends in a newline gives one more empty line, which is skipped.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++line_number;
    // A # cuts the line wherever it stands, so the #options and #frames lines of a proof script
    // are passed over here and give no command.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = words_of(line);
    if (w.empty()) continue;
    auto fail = [&](std::string message) {
      error = ScriptError{line_number, std::move(message)};
      return false;
    };
    Command c;
    if (!to_int64(w[0], c.frame) || c.frame < 1) return fail("expected a frame number, not " + tool::quoted(w[0]));
    // Equal frames are allowed, since one frame may take several inputs: the pointer, the button
    // and a key. They keep the order of their lines.
    if (c.frame < last_frame) return fail("frame " + std::string(w[0]) + " comes before an earlier line's frame");
    if (w.size() < 2) return fail("expected a command after the frame number");
    const std::string_view verb = w[1];
    // The count includes the frame and the verb, so a mouse line needs 4. It is tested first in
    // each condition, which keeps w[2] and w[3] from being read when the line is too short.
    auto want = [&](std::size_t n) { return w.size() == n; };
    if (verb == "mouse") {
      std::int64_t x = 0, y = 0;
      if (!want(4) || !to_int64(w[2], x) || !to_int64(w[3], y)) return fail("expected: FRAME mouse X Y");
      c.kind = Command::Kind::mouse;
      // Clamped while still 64 bits wide, so the cast to int cannot change the value: 5000000000
      // becomes 100000.
      c.a = static_cast<int>(std::clamp<std::int64_t>(x, -100000, 100000));
      c.b = static_cast<int>(std::clamp<std::int64_t>(y, -100000, 100000));
    } else if (verb == "press" || verb == "release") {
      if (!want(3) || (w[2] != "left" && w[2] != "right")) return fail("expected: FRAME " + std::string(verb) + " left|right");
      c.kind = verb == "press" ? Command::Kind::press : Command::Kind::release;
      c.a = w[2] == "left" ? platform::mouse::left : platform::mouse::right;
    } else if (verb == "keydown" || verb == "keyup") {
      const auto scan = want(3) ? key_scan_code(w[2]) : std::nullopt;
      if (!scan)
        return fail("expected: FRAME " + std::string(verb) +
                    " NAME, NAME one of Escape, P, Pause, Return, Space, Up, Down, Left, Right, R, PageUp, "
                    "PageDown, Home, End, F1, F11");
      c.kind = verb == "keydown" ? Command::Kind::keydown : Command::Kind::keyup;
      c.a = *scan;
    } else if (verb == "close") {
      if (!want(2)) return fail("expected: FRAME close");
      c.kind = Command::Kind::close;
    } else if (verb == "wheel") {
      std::int64_t n = 0;
      if (!want(3) || !to_int64(w[2], n)) return fail("expected: FRAME wheel NOTCHES");
      c.kind = Command::Kind::wheel;
      c.a = static_cast<int>(std::clamp<std::int64_t>(n, -1000, 1000));
    } else if (verb == "away" || verb == "hide" || verb == "show") {
      if (!want(2)) return fail("expected: FRAME " + std::string(verb));
      c.kind = verb == "away"   ? Command::Kind::away
               : verb == "hide" ? Command::Kind::hide
                                : Command::Kind::show;
    } else {
      return fail("unknown command " + tool::quoted(verb));
    }
    last_frame = c.frame;
    commands.push_back(c);
  }
  return true;
}

Session::Session(SessionOptions options, GameData data)
    : platform_(platform::HeadlessOptions{options.seed, options.rasterise}), game_(platform_, data) {
  if (options.field_record) {
    // The one record is repeated for each slot of the table, so whichever field number is chosen
    // leads to it. This is done before start_up so that the game starts with the replaced table.
    table_override_.reserve(static_cast<std::size_t>(field_records) * field_record_size);
    for (int i = 0; i < field_records; ++i)
      table_override_.insert(table_override_.end(), options.field_record->begin(), options.field_record->end());
    game_.data.field_table = Bytes(table_override_);
  }
  const bool started = start_up(game_, [&](GameState& s) {
    if (options.field) s.field_number = static_cast<u8>(*options.field);
    if (options.tutorial) {
      s.tutorial_mode = 1;
      s.tutorial_field = static_cast<u8>(*options.tutorial);
    }
  });
  // A start-up that fails leaves the session ended, and step then returns false without running a
  // frame.
  ended_ = !started;
}

// Commands before next_command_ have been applied and must stay where they are, so only the rest
// is sorted. The sort is stable to keep the given order within a frame. A command for a frame
// already past is applied at the next step.
void Session::add_commands(const std::vector<Command>& commands) {
  commands_.insert(commands_.end(), commands.begin(), commands.end());
  std::stable_sort(commands_.begin() + static_cast<std::ptrdiff_t>(next_command_), commands_.end(),
                   [](const Command& a, const Command& b) { return a.frame < b.frame; });
}

bool Session::step() {
  if (ended_) return false;
  // The frame is begun before its number is read, and its commands are applied before run_frame,
  // so the game meets each input in the frame the script names.
  platform_.begin_frame();
  const std::int64_t now = platform_.frame();
  while (next_command_ < commands_.size() && commands_[next_command_].frame <= now) {
    const Command& c = commands_[next_command_++];
    apply_command(platform_, c);
  }
  if (!run_frame(game_)) ended_ = true;
  return !ended_;
}

// Returns true at once if the frame has been reached already. If the game ends during the very
// frame asked for, the result is still false.
bool Session::run_to(std::int64_t frame) {
  while (platform_.frame() < frame)
    if (!step()) return false;
  return true;
}

namespace {

// JSON has no NaN or infinity, so those become null. Nine significant digits are enough to read
// back exactly the same float.
void put_number(std::ostringstream& out, float v) {
  if (!std::isfinite(v)) {
    out << "null";
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  out << buf;
}

// Takes the types other than float, which prefers the plain overload above. One-byte values go
// through int, as a stream would print a u8 of 65 as the letter A.
template <typename T>
void put_number(std::ostringstream& out, T v) {
  if constexpr (sizeof(T) == 1)
    out << static_cast<int>(v);
  else
    out << v;
}

// The visitor that dump_state hands to visit_fields. Each member starts with a comma, so the
// object must already hold an entry when the first is called.
struct JsonWriter {
  std::ostringstream& out;
  template <typename T>
  void scalar(std::string_view name, const T& v) {
    out << ", \"" << name << "\": ";
    put_number(out, v);
  }
  template <typename T, std::size_t N>
  void array(std::string_view name, const std::array<T, N>& a) {
    out << ", \"" << name << "\": [";
    for (std::size_t i = 0; i < N; ++i) {
      if (i) out << ", ";
      put_number(out, a[i]);
    }
    out << "]";
  }
  // The outer list follows the board's first index, so element [c][r] of the output is b[c][r].
  void board(std::string_view name, const Board& b) {
    out << ", \"" << name << "\": [";
    for (std::size_t c = 0; c < b.size(); ++c) {
      out << (c ? ", [" : "[");
      for (std::size_t r = 0; r < b[c].size(); ++r) out << (r ? ", " : "") << b[c][r];
      out << "]";
    }
    out << "]";
  }
};

}  // namespace

std::string dump_state(const GameState& s, std::int64_t frame) {
  std::ostringstream out;
  // Written first and without a comma, which is what lets the writer's entries follow with theirs.
  out << "{\"frame\": " << frame;
  JsonWriter w{out};
  visit_fields(s, w);
  out << "}";
  return out.str();
}

// Draws keep the order they have in the vector. A draw without a tint says null, while one without
// corners has no corners entry at all, so a reader must allow for both.
std::string dump_draws(const std::vector<platform::DrawRecord>& draws, std::int64_t frame) {
  std::ostringstream out;
  out << "{\"frame\": " << frame << ", \"draws\": [";
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const platform::DrawRecord& d = draws[i];
    out << (i ? ", " : "") << "{\"id\": " << d.id << ", \"x\": " << d.x << ", \"y\": " << d.y
        << ", \"intensity\": " << d.intensity << ", \"tint\": ";
    if (d.tint)
      out << "[" << int(d.tint->r) << ", " << int(d.tint->g) << ", " << int(d.tint->b) << "]";
    else
      out << "null";
    out << ", \"angle\": ";
    put_number(out, d.angle);
    if (d.corners) {
      out << ", \"corners\": [";
      for (std::size_t k = 0; k < 4; ++k) {
        const platform::Corner& c = (*d.corners)[k];
        out << (k ? ", [" : "[");
        put_number(out, c.x);
        out << ", ";
        put_number(out, c.y);
        out << ", ";
        put_number(out, c.z);
        out << "]";
      }
      out << "]";
    }
    out << "}";
  }
  out << "]}";
  return out.str();
}

// The op text goes between the quotes unescaped, so it must hold no quote or backslash for the
// line to stay valid JSON.
std::string dump_sound(const platform::SoundRecord& s) {
  std::ostringstream out;
  out << "{\"frame\": " << s.frame << ", \"op\": \"" << s.op << "\", \"id\": " << s.id
      << ", \"value\": " << s.value << "}";
  return out.str();
}

}  // namespace quendrabel::replay
