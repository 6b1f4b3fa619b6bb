// The screens played the way a player does: every script in tests/scenarios runs through the real
// frame loop on the headless backend and is checked against the expectations written in it.
//
// A scenario is an ordinary replay script (the replay tool runs it as it is); its checks live in
// comments that the script parser skips:
//   #options seed=N field=N tutorial=N      how the session starts (first lines)
//   #set FRAME name=value ...               after that frame has run (0: before the first)
//   #expect FRAME name=value ...            after that frame has run
// In #expect, a name is a GameState field (an array element as name[i], a board cell as
// board[c][r]) or one of
//   paused_ms   the milliseconds of pause made during that frame
//   played      the sounds started once during that frame, in order, as ids joined by commas
//   tracks      the starts (loop) and stops of the two music tracks during that frame, as op:id
//   draws       the menu and pointer sprites drawn in that frame, in order, as id@x,y joined by
//               commas (the menu's sprite ids only, so the scene behind does not matter)
//   ended       1 once the frame loop has ended
//   full_screen 1 while the platform is asked to show the game full screen
//   idle        the frames, since the start, in which the loop only slept (the window unseen)
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "replay.hpp"

namespace quendrabel {
namespace {

namespace fs = std::filesystem;

struct Check {
  std::string name, value;
  int line = 0;
};

struct Scenario {
  replay::SessionOptions options;
  std::vector<replay::Command> commands;
  std::map<std::int64_t, std::vector<Check>> sets, expects;
  std::int64_t last_frame = 0;
};

std::vector<std::string> split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool parse_scenario(const std::string& text, Scenario& sc, std::string& error) {
  replay::ScriptError script_error;
  if (!replay::parse_script(text, sc.commands, script_error)) {
    error = "line " + std::to_string(script_error.line) + ": " + script_error.message;
    return false;
  }
  std::istringstream in(text);
  int line_number = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    const auto w = split(line);
    if (w.empty()) continue;
    const std::string& verb = w[0];
    if (verb == "#options") {
      for (std::size_t i = 1; i < w.size(); ++i) {
        const auto eq = w[i].find('=');
        const std::string key = w[i].substr(0, eq);
        const int v = eq == std::string::npos ? 0 : std::stoi(w[i].substr(eq + 1));
        if (key == "seed")
          sc.options.seed = static_cast<std::uint64_t>(v);
        else if (key == "field")
          sc.options.field = v;
        else if (key == "tutorial")
          sc.options.tutorial = v;
        else
          return error = "line " + std::to_string(line_number) + ": unknown option " + key, false;
      }
    } else if (verb == "#set" || verb == "#expect") {
      if (w.size() < 3) return error = "line " + std::to_string(line_number) + ": nothing to check", false;
      const std::int64_t frame = std::stoll(w[1]);
      auto& into = verb == "#set" ? sc.sets[frame] : sc.expects[frame];
      for (std::size_t i = 2; i < w.size(); ++i) {
        const auto eq = w[i].find('=');
        if (eq == std::string::npos)
          return error = "line " + std::to_string(line_number) + ": expected name=value", false;
        into.push_back({w[i].substr(0, eq), w[i].substr(eq + 1), line_number});
      }
      sc.last_frame = std::max(sc.last_frame, frame);
    }
  }
  for (const auto& c : sc.commands) sc.last_frame = std::max(sc.last_frame, c.frame);
  return true;
}

// Reads or writes one GameState field, given as name or name[i], as text.
struct FieldAccess {
  std::string name;
  std::size_t index = 0;
  bool indexed = false;
  const std::string* write = nullptr;
  std::optional<std::string> found;
  std::size_t row = 0;

  template <typename T>
  static std::string text_of(T v) {
    if constexpr (std::is_floating_point_v<T>) {
      std::ostringstream o;
      o << v;
      return o.str();
    } else {
      return std::to_string(static_cast<long long>(v));
    }
  }
  template <typename T>
  void put(T& v) {
    found = text_of(v);
    if (write) {
      if constexpr (std::is_floating_point_v<T>)
        v = static_cast<T>(std::stod(*write));
      else
        v = static_cast<T>(std::stoll(*write));
    }
  }
  template <typename T>
  void scalar(std::string_view n, T& v) {
    if (!indexed && n == name) put(v);
  }
  template <typename T, std::size_t N>
  void array(std::string_view n, std::array<T, N>& a) {
    if (indexed && n == name && index < N) put(a[index]);
  }
  void board(std::string_view n, Board& b) {
    if (indexed && n == name && index < b.size() && row < b[index].size()) put(b[index][row]);
  }
};

std::optional<std::string> access_field(GameState& s, const std::string& spec, const std::string* write) {
  FieldAccess a;
  const auto bracket = spec.find('[');
  a.name = spec.substr(0, bracket);
  if (bracket != std::string::npos) {
    a.indexed = true;
    a.index = std::stoul(spec.substr(bracket + 1));
    // board[c][r]: a column, then a row
    if (const auto second = spec.find('[', bracket + 1); second != std::string::npos)
      a.row = std::stoul(spec.substr(second + 1));
  }
  a.write = write;
  visit_fields(s, a);
  return a.found;
}

// The sprites that the menus and the pointer draw; their places are what the scenarios check.
bool menu_sprite(int id) {
  return id == 211 || (id >= 294 && id <= 303) || (id >= 515 && id <= 534) || id == 749 || id == 752 ||
         id == 753 || (id >= 4010 && id <= 4019) || (id >= 6001 && id <= 6011) || id == 6100;
}

// Without the generated art the headless backend has no sprites and records no draws; blank
// stand-ins of the catalogue's sizes make the draws visible either way.
void ensure_menu_sprites(platform::HeadlessPlatform& p) {
  struct Size {
    int first, last, w, h;
  };
  const Size sizes[] = {{211, 211, 310, 60},  {294, 294, 310, 60},   {295, 296, 310, 58},
                        {297, 297, 310, 60},  {298, 299, 310, 58},   {300, 301, 310, 60},
                        {302, 303, 398, 150}, {515, 520, 398, 150},  {521, 522, 372, 124},
                        {523, 524, 398, 150}, {525, 526, 372, 124},  {527, 534, 398, 150},
                        {749, 749, 70, 70},   {752, 752, 29, 29},    {753, 753, 32, 32},
                        {4010, 4019, 20, 25}, {6001, 6011, 544, 28}, {6100, 6100, 720, 530}};
  for (const Size& z : sizes)
    for (int id = z.first; id <= z.last; ++id) {
      int w = 0, h = 0;
      if (!p.sprite_size(id, w, h)) p.create_sprite(id, z.w, z.h);
    }
}

std::string frame_draws(const platform::HeadlessPlatform& p) {
  std::string out;
  for (const auto& d : p.draws()) {
    if (!menu_sprite(d.id)) continue;
    if (!out.empty()) out += ",";
    out += std::to_string(d.id) + "@" + std::to_string(d.x) + "," + std::to_string(d.y);
  }
  return out;
}

std::string frame_plays(const platform::HeadlessPlatform& p, std::int64_t frame) {
  std::string out;
  for (const auto& r : p.sounds())
    if (r.frame == frame && r.op == "play") out += (out.empty() ? "" : ",") + std::to_string(r.id);
  return out;
}

std::string frame_tracks(const platform::HeadlessPlatform& p, std::int64_t frame) {
  std::string out;
  for (const auto& r : p.sounds())
    if (r.frame == frame && (r.op == "loop" || r.op == "stop"))
      out += (out.empty() ? "" : ",") + r.op + ":" + std::to_string(r.id);
  return out;
}

class ScenarioTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioTest, MeetsItsExpectations) {
  const fs::path path = fs::path(QUENDRABEL_SOURCE_DIR) / "tests" / "scenarios" / GetParam();
  std::ifstream file(path);
  ASSERT_TRUE(file) << path;
  std::stringstream text;
  text << file.rdbuf();
  Scenario sc;
  std::string error;
  ASSERT_TRUE(parse_scenario(text.str(), sc, error)) << GetParam() << ": " << error;
  ASSERT_FALSE(sc.expects.empty()) << GetParam() << " checks nothing";

  replay::Session session(sc.options);
  ensure_menu_sprites(session.platform());
  session.add_commands(sc.commands);
  auto delayed = [&] { return session.platform().elapsed_ms() - session.frame() * 1000 / 60; };
  std::int64_t delayed_before = 0;
  for (const Check& c : sc.sets[0])
    ASSERT_TRUE(access_field(session.state(), c.name, &c.value).has_value()) << "no field named " << c.name;
  for (std::int64_t f = 1; f <= sc.last_frame; ++f) {
    if (!session.ended()) {
      delayed_before = delayed();
      session.step();
    }
    const std::int64_t paused = session.ended() ? 0 : delayed() - delayed_before;
    if (auto it = sc.expects.find(f); it != sc.expects.end()) {
      for (const Check& c : it->second) {
        SCOPED_TRACE(GetParam() + ":" + std::to_string(c.line) + " frame " + std::to_string(f) + " " +
                     c.name);
        std::optional<std::string> actual;
        if (c.name == "ended")
          actual = session.ended() ? "1" : "0";
        else if (session.ended())
          actual = "(the loop has ended)";
        else if (c.name == "paused_ms")
          actual = std::to_string(paused);
        else if (c.name == "played")
          actual = frame_plays(session.platform(), f);
        else if (c.name == "tracks")
          actual = frame_tracks(session.platform(), f);
        else if (c.name == "draws")
          actual = frame_draws(session.platform());
        else if (c.name == "full_screen")
          actual = session.platform().full_screen() ? "1" : "0";
        else if (c.name == "idle")
          actual = std::to_string(session.platform().idle_frames());
        else
          actual = access_field(session.state(), c.name, nullptr);
        ASSERT_TRUE(actual.has_value()) << "no field named " << c.name;
        EXPECT_EQ(*actual, c.value == "-" ? "" : c.value);
      }
    }
    if (auto it = sc.sets.find(f); it != sc.sets.end()) {
      for (const Check& c : it->second)
        ASSERT_TRUE(access_field(session.state(), c.name, &c.value).has_value())
            << GetParam() << ":" << c.line << ": no field named " << c.name;
    }
  }
}

std::vector<std::string> scenario_names() {
  std::vector<std::string> names;
  const fs::path dir = fs::path(QUENDRABEL_SOURCE_DIR) / "tests" / "scenarios";
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".script") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScenarioTest, ::testing::ValuesIn(scenario_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param.substr(0, info.param.find('.'));
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

}  // namespace
}  // namespace quendrabel
