// The monkey's input, its generated fields, and its runs over many starts.
#include "monkey.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>

#include "invariants.hpp"
#include "model_differential.hpp"
#include "screens/screen_mode.hpp"
#include "tool_support.hpp"

namespace quendrabel::monkey {

namespace {

using Kind = Command::Kind;
namespace button = screen::button;

// The window's size in pixels. Random points are drawn inside it, and off_window and burst reach
// past it.
constexpr int width = 1024, height = 749;

// A button and its share of the picks: its weight over the sum of its table's weights.
struct Weighted {
  screen::Button button;
  int weight;
};

// The weights add up to 76, so quitting is one pick in 76 and most sessions get on to the game.
constexpr Weighted main_menu_buttons[] = {
    {button::start_game, 50}, {button::tutorial, 25}, {button::quit_game, 1}};
constexpr Weighted game_menu_buttons[] = {{button::play_resume, 40},
                                          {button::choice_field, 20},
                                          {button::random_field, 15},
                                          {button::return_to_menu, 6}};
constexpr Weighted end_screen_buttons[] = {{button::end_screen, 1}};
constexpr Weighted number_screen_buttons[] = {{button::up, 3}, {button::middle_bar, 3}, {button::down, 3}};
// Used for clicks that ignore which screen is showing, so that buttons of other screens are tried
// as well; the equal weights favour none of them.
constexpr Weighted every_button[] = {
    {button::start_game, 1},     {button::quit_game, 1},    {button::tutorial, 1},
    {button::play_resume, 1},    {button::choice_field, 1}, {button::random_field, 1},
    {button::return_to_menu, 1}, {button::end_screen, 1},   {button::up, 1},
    {button::middle_bar, 1},     {button::down, 1},         {button::eye_toggle, 1},
    {button::clock_toggle, 1},   {button::sound_toggle, 1}};
constexpr Weighted toggles[] = {
    {button::eye_toggle, 1}, {button::clock_toggle, 1}, {button::sound_toggle, 1}};

constexpr int direction_keys[] = {platform::scan::right, platform::scan::left, platform::scan::up,
                                  platform::scan::down};
constexpr int pause_keys[] = {platform::scan::escape, platform::scan::p, platform::scan::pause};
// The names in script_line follow this order, and the random picks index it with 0 to 8: a key
// added here needs its name there and a wider range in those picks. let_go releases only keys
// listed here.
constexpr int every_key[] = {platform::scan::escape, platform::scan::p,     platform::scan::pause,
                             platform::scan::enter,  platform::scan::space, platform::scan::up,
                             platform::scan::down,   platform::scan::left,  platform::scan::right};

// Draws r from 1 to the sum of the weights and takes weights off until it reaches zero or less. On
// the main menu r = 60 becomes 10 after start_game and -15 after tutorial, so tutorial is picked.
// r never exceeds the sum, so the loop finds a button by the last entry at the latest. The
// reference points into the table, which lives as long as the program; click_button keeps a
// pointer to it.
template <std::size_t N>
const screen::Button& pick(std::mt19937_64& rng, const Weighted (&from)[N]) {
  int total = 0;
  for (const Weighted& w : from) total += w.weight;
  int r = std::uniform_int_distribution<int>(1, total)(rng);
  for (const Weighted& w : from)
    if ((r -= w.weight) <= 0) return w.button;
  return from[N - 1].button;
}

// Scrambles the bits so that inputs differing by one, such as neighbouring starts, give unrelated
// seeds. Each step can be undone, so two different inputs never give the same result; the unsigned
// products wrap by definition.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

// One command as a line of the script that save_script writes: the frame, the verb and its
// arguments. The space key going down on frame 120 becomes "120 keydown Space".
std::string script_line(const Command& c) {
  std::ostringstream out;
  out << c.frame << ' ';
  switch (c.kind) {
    case Kind::mouse:
      out << "mouse " << c.a << ' ' << c.b;
      break;
    case Kind::press:
      out << "press " << (c.a == platform::mouse::left ? "left" : "right");
      break;
    case Kind::release:
      out << "release " << (c.a == platform::mouse::left ? "left" : "right");
      break;
    case Kind::keydown:
    case Kind::keyup: {
      static constexpr const char* names[] = {"Escape", "P",    "Pause", "Return", "Space",
                                              "Up",     "Down", "Left",  "Right"};
      const char* name = "?";
      // The names run parallel to every_key, so the position of the code is the position of its
      // name. A code not in the list is written as "?".
      for (std::size_t k = 0; k < std::size(every_key); ++k)
        if (every_key[k] == c.a) name = names[k];
      out << (c.kind == Kind::keydown ? "keydown " : "keyup ") << name;
      break;
    }
    case Kind::close:
      out << "close";
      break;
    case Kind::wheel:
      out << "wheel " << c.a;
      break;
    case Kind::away:
      out << "away";
      break;
    case Kind::hide:
      out << "hide";
      break;
    case Kind::show:
      out << "show";
      break;
  }
  return out.str();
}

// Queues a command and moves busy_until_ to the latest frame used so far. commands_for plans
// nothing new until that frame has passed, so one action plays out before the next is chosen.
void Monkey::at(std::int64_t frame, Kind kind, int a, int b) {
  pending_.emplace(frame, Command{frame, kind, a, b});
  busy_until_ = std::max(busy_until_, frame);
}

void Monkey::click(std::int64_t f, int x, int y, int button) {
  // Now and then the pointer glides there over a few frames instead of jumping.
  if (chance(20)) {
    // The points divide the straight line evenly: from x 0 to x 100 in 4 steps the pointer is at
    // 25, 50 and 75 on successive frames. f moves on with them, so the arrival at the target comes
    // one frame after the last of them.
    const int steps = in(2, 8);
    for (int k = 1; k < steps; ++k)
      at(f++, Kind::mouse, x_ + (x - x_) * k / steps, y_ + (y - y_) * k / steps);
  }
  at(f, Kind::mouse, x, y);
  // The next glide starts from here, and the cancelling click in move_piece uses this position
  // again.
  x_ = x;
  y_ = y;
  // The press may share the frame of the arrival or come up to two frames later. The release is at
  // least one frame after the press.
  const std::int64_t press = f + in(0, 2);
  // Mostly a click; sometimes the button is held for a while.
  const std::int64_t release = press + (chance(15) ? in(10, 90) : in(1, 3));
  at(press, Kind::press, button);
  at(release, Kind::release, button);
}

// Picks a button, then a point on it. With any_screen the button may belong to a screen that is
// not showing; otherwise the table of the current screen is used, and screens without one fall
// back to every button.
void Monkey::click_button(std::int64_t f, const GameState& s, bool any_screen) {
  const screen::Button* b = nullptr;
  if (any_screen) {
    b = &pick(rng_, every_button);
  } else {
    switch (s.screen_mode) {
      case screen::main_menu:
        b = &pick(rng_, main_menu_buttons);
        break;
      case screen::game_menu:
        b = &pick(rng_, game_menu_buttons);
        break;
      case screen::impossible:
      case screen::field_completed:
      case screen::time_up:
        b = &pick(rng_, end_screen_buttons);
        break;
      case screen::choice_field:
      case screen::tutorial_select:
        b = &pick(rng_, number_screen_buttons);
        break;
      default:
        b = &pick(rng_, every_button);
        break;
    }
  }
  int x = in(b->x0, b->x1), y = in(b->y0, b->y1);
  // The rectangles are inclusive: aim at their edges, and one pixel past them, now and then.
  if (chance(15)) {
    // Only one coordinate is moved to an edge; the other stays within the button, so the point
    // tests exactly one side. With x0 = 100 the first case aims at 100, which is on the button, or
    // at 99, which is not.
    switch (in(0, 3)) {
      case 0:
        x = chance(50) ? b->x0 : b->x0 - 1;
        break;
      case 1:
        x = chance(50) ? b->x1 : b->x1 + 1;
        break;
      case 2:
        y = chance(50) ? b->y0 : b->y0 - 1;
        break;
      default:
        y = chance(50) ? b->y1 : b->y1 + 1;
        break;
    }
  }
  click(f, x, y, chance(92) ? platform::mouse::left : platform::mouse::right);
}

// Plays a move as a player does: a click on a piece, then a key. The click goes to a random cell
// when the board has no piece, and now and then even when it has some, so that selecting walls,
// items and empty floor is tried too.
void Monkey::move_piece(std::int64_t f, const GameState& s) {
  std::vector<std::pair<int, int>> pieces;
  for (int c = 1; c <= 20; ++c)
    for (int r = 1; r <= 11; ++r) {
      const u16 code = s.board[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      if (code >= cell::arrow_right && code <= cell::tee_up) pieces.emplace_back(c, r);
    }
  int c = in(1, 20), r = in(1, 11);
  if (!pieces.empty() && chance(90)) {
    const auto& p = pieces[static_cast<std::size_t>(in(0, static_cast<int>(pieces.size()) - 1))];
    c = p.first;
    r = p.second;
  }
  // Anywhere on the cell, its one-pixel gap included.
  click(f, (c - 1) * 51 + in(0, 50), (r - 1) * 51 + in(0, 50), platform::mouse::left);
  // click has just set busy_until_ to the frame of the release, so the key goes down between one
  // frame before the release and six after it. With a release on frame 110 that is 109 to 116.
  const std::int64_t key_at = busy_until_ + in(-1, 6);
  int key = direction_keys[in(0, 3)];
  if (chance(25)) key = chance(60) ? platform::scan::space : platform::scan::enter;
  at(std::max(key_at, f), Kind::keydown, key);
  at(std::max(key_at, f) + (chance(10) ? in(20, 80) : in(1, 4)), Kind::keyup, key);
  // A player who changes their mind cancels with the right button.
  if (chance(8)) click(busy_until_ + in(0, 10), x_, y_, platform::mouse::right);
  // Then the move plays out: an arrow crossing the board takes a few hundred frames.
  busy_until_ += chance(25) ? in(100, 400) : in(5, 60);
}

// Input without any plan: one to three commands on each of 5 to 40 frames, with nothing pairing a
// press with a release. Keys can go down twice, or come up without having been down, and the
// pointer reaches up to 200 pixels outside the window.
void Monkey::burst(std::int64_t f) {
  const int frames = in(5, 40);
  for (int k = 0; k < frames; ++k, ++f) {
    for (int n = in(1, 3); n > 0; --n) {
      switch (in(0, 4)) {
        case 0:
          at(f, Kind::mouse, in(-200, width + 200), in(-200, height + 200));
          break;
        case 1:
          at(f, Kind::press, in(1, 2));
          break;
        case 2:
          at(f, Kind::release, in(1, 2));
          break;
        case 3:
          at(f, Kind::keydown, every_key[in(0, 8)]);
          break;
        default:
          at(f, Kind::keyup, every_key[in(0, 8)]);
          break;
      }
    }
  }
  if (chance(70)) let_go(f);
}

// Goes by buttons_ and keys_, which commands_for keeps up to date as it hands commands out, so
// only what the session has been told is down gets released.
void Monkey::let_go(std::int64_t f) {
  for (int b = 1; b <= 2; ++b)
    if (buttons_[static_cast<std::size_t>(b)]) at(f, Kind::release, b);
  for (int k : every_key)
    if (keys_[static_cast<std::size_t>(k)]) at(f, Kind::keyup, k);
}

// Chooses the next action from the state of the game and queues it from frame f on. commands_for
// calls it only when nothing is pending, so an action never mixes with the rest of an earlier one.
void Monkey::plan(const GameState& s, std::int64_t f) {
  // A close ends the session; the run starts the field again.
  if (in(1, 4000) == 1) {
    at(f, Kind::close);
    return;
  }
  // Keys and buttons left down after a burst would otherwise colour whatever follows. They are let
  // go only some of the time, so that play with something held is tried as well.
  const bool anything_held = std::find(buttons_.begin(), buttons_.end(), true) != buttons_.end() ||
                             std::find(keys_.begin(), keys_.end(), true) != keys_.end();
  if (anything_held && chance(40)) {
    let_go(f);
    return;
  }
  const auto pause_key = [&] {
    const int key = pause_keys[in(0, 2)];
    at(f, Kind::keydown, key);
    at(f + (chance(10) ? in(30, 200) : in(1, 4)), Kind::keyup, key);
  };
  // Starts from a point inside the window and pushes one coordinate out of it, up to 3000 pixels;
  // the other stays inside.
  const auto off_window = [&] {
    int x = in(0, width - 1), y = in(0, height - 1);
    if (chance(50))
      x = chance(50) ? in(-3000, -1) : in(width, width + 3000);
    else
      y = chance(50) ? in(-3000, -1) : in(height, height + 3000);
    if (chance(50))
      click(f, x, y, in(1, 2));
    else
      at(f, Kind::mouse, x, y);
    // click has already stored the position, but a bare mouse move does not, so it is stored here
    // for both.
    x_ = x;
    y_ = y;
  };
  // Queues nothing: moving busy_until_ alone is enough to keep commands_for from planning until
  // then.
  const auto idle = [&](int lo, int hi) { busy_until_ = f + in(lo, hi); };

  // One roll decides, and the limits below are cumulative: while playing, 1 to 45 moves a piece,
  // 46 to 51 clicks somewhere on the board, and so on up to 77 to 100, which waits. With the speed
  // below 4 the first branch takes everything up to 85, so the rest is waiting only.
  const int r = in(1, 100);
  if (s.intro_done == 0) {
    if (r <= 85)
      idle(20, 200);
    else if (r <= 92)
      burst(f);
    else
      click(f, in(0, width - 1), in(0, height - 1), in(1, 2));
  } else if (s.screen_mode == screen::playing) {
    // With the gauge nearly empty a player hurries, and slides are still under way when time runs out.
    if (r <= 45 || (s.speed < 4.0f && r <= 85))
      move_piece(f, s);
    else if (r <= 51)
      click(f, in(0, 20 * 51), in(0, 11 * 51), in(1, 2));
    else if (r <= 57)
      click_button(f, s, true);
    else if (r <= 62)
      pause_key();
    else if (r <= 68)
      burst(f);
    else if (r <= 72)
      off_window();
    else if (r <= 76)
      click(f, pick(rng_, toggles).x(), pick(rng_, toggles).y(), platform::mouse::left);
    else
      idle(5, 120);
  } else if (s.screen_mode == screen::countdown) {
    // Moves are tried before play has begun too, so that input during the countdown is covered.
    if (r <= 60)
      idle(5, 60);
    else if (r <= 75)
      pause_key();
    else if (r <= 85)
      move_piece(f, s);
    else if (r <= 92)
      click_button(f, s, true);
    else
      burst(f);
  } else {
    // The menus, the number screens and the end screens come here. More than half of the rolls
    // press a button that belongs to the screen, which keeps the session moving from one screen to
    // the next.
    if (r <= 58)
      click_button(f, s, false);
    else if (r <= 66)
      click_button(f, s, true);
    else if (r <= 74) {
      const int key = every_key[in(0, 8)];
      at(f, Kind::keydown, key);
      at(f + in(1, 6), Kind::keyup, key);
    } else if (r <= 79)
      burst(f);
    else if (r <= 83)
      off_window();
    else
      idle(2, 60);
  }
}

// Called once before each frame: plans when there is nothing left to do, then moves every command
// due by frame next from the queue to out.
void Monkey::commands_for(const GameState& s, std::int64_t next, std::vector<Command>& out) {
  if (pending_.empty() && next > busy_until_) plan(s, next);
  while (!pending_.empty() && pending_.begin()->first <= next) {
    Command c = pending_.begin()->second;
    pending_.erase(pending_.begin());
    // The command carries the frame it is really handed out on, so the saved script repeats it on
    // that same frame.
    c.frame = next;
    switch (c.kind) {
      case Kind::press:
      case Kind::release:
        // What is down is recorded as the command goes out, not when it is queued; plan and let_go
        // rely on this.
        buttons_[static_cast<std::size_t>(c.a)] = c.kind == Kind::press;
        break;
      case Kind::keydown:
      case Kind::keyup:
        keys_[static_cast<std::size_t>(c.a)] = c.kind == Kind::keydown;
        break;
      default:
        break;
    }
    out.push_back(c);
  }
}

// The field depends on the seed alone, so the same seed gives the same record again. The bytes set
// here replace what random_field put there.
std::array<std::uint8_t, 474> generated_field(std::uint64_t seed) {
  testing::CaseRandom rnd(seed);
  std::array<std::uint8_t, 474> record = testing::random_field(rnd);
  // Walls that fade, and a drain that can run out within a start's frames.
  record[469] = static_cast<std::uint8_t>(rnd.chance(30) ? rnd.in(1, 14) : 0);
  // Either a very slow drain or one from 0.010 to 0.060, in steps of a thousandth.
  const float drain = rnd.chance(50) ? 0.0001f : static_cast<float>(rnd.in(10, 60)) / 1000.0f;
  // The float fills the last four bytes, 470 to 473. That offset is no multiple of four, so the
  // bytes are copied rather than written through a float pointer.
  std::memcpy(&record[470], &drain, sizeof drain);
  return record;
}

// Start numbers count from 0 through the tutorial fields, then the table's fields, then the
// generated ones; the names count from 1 within each group. Start 0 is tutorial field 1, and start
// tutorial_starts is field 1.
std::string describe_start(int start) {
  if (start < tutorial_starts) return "tutorial field " + std::to_string(start + 1);
  if (start < table_starts) return "field " + std::to_string(start - tutorial_starts + 1);
  return "generated field " + std::to_string(start - table_starts + 1);
}

// Sets exactly one of tutorial, field and field_record; save_script depends on that when it picks
// its command.
replay::SessionOptions session_options(std::uint64_t seed, int start, int restart) {
  replay::SessionOptions o;
  // Kept below 2^63, which the replay tool's --seed takes.
  o.seed =
      mix(seed ^ mix(static_cast<std::uint64_t>(start) * 1000003u + static_cast<std::uint64_t>(restart))) >>
      1;
  // The restart goes into the session's seed above but not into the field: after a restart the
  // same field is played with different input.
  if (start < tutorial_starts)
    o.tutorial = start + 1;
  else if (start < table_starts)
    o.field = start - tutorial_starts + 1;
  else
    o.field_record = generated_field(mix(seed + static_cast<std::uint64_t>(start)));
  return o;
}

namespace {

int found_count(const GameState& s) {
  int n = 0;
  for (i8 f : s.item_found) n += f != 0;
  return n;
}

// Counts the cells of the board's outer ring that are not empty now, so a cell written twice
// counts once.
int frame_cells_written(const GameState& s) {
  int n = 0;
  for (int c = 0; c < board_columns; ++c)
    for (int r = 0; r < board_rows; ++r) {
      const bool frame = c == 0 || c == board_columns - 1 || r == 0 || r == board_rows - 1;
      n += frame && s.board[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] != 0;
    }
  return n;
}

// The sprites the game said it expects, over the last frames: a backend that decodes by need has a
// sprite ready when it is drawn only if the game has named it all along for a while before, by the
// game's clock (which counts the pauses after presses, when a background thread works on).
class ExpectedAhead {
 public:
  // How long before a sprite is drawn the game must have been naming it, in milliseconds of the
  // game's clock.
  static constexpr std::int64_t lead_ms = 100;
  // What the game said in a frame (or at start-up), at the times it said it.
  void add(const std::vector<std::pair<std::int64_t, platform::SpriteSet>>& said) {
    // The sets must arrive in the order of their times: unexpected drops old ones from the front
    // and stops at the first that is recent enough.
    sets_.insert(sets_.end(), said.begin(), said.end());
  }
  // A sprite of a frame drawn at `drawn_ms` that the game did not expect throughout the lead
  // before it (or since start-up), or empty.
  std::string unexpected(std::int64_t drawn_ms, const std::vector<platform::DrawRecord>& draws) {
    // The newest set from before the lead is the oldest one still needed.
    while (sets_.size() > 1 && sets_[1].first <= drawn_ms - lead_ms) sets_.pop_front();
    // For a draw at 500 ms, sets said at 350, 390 and 450 leave 390 and 450: the one from 390 was
    // still in force at 400, where the lead begins. A sprite missing from either of them is
    // reported.
    for (const platform::DrawRecord& d : draws)
      for (const auto& [when, set] : sets_)
        if (!platform::holds(set, d.id))
          return "sprite " + std::to_string(d.id) + " was drawn at " + std::to_string(drawn_ms) +
                 " ms, but not expected at " + std::to_string(when) + " ms";
    return "";
  }

 private:
  std::deque<std::pair<std::int64_t, platform::SpriteSet>> sets_;
};

// The reproduction of a failed start: its input as a script, and how to play it again.
std::string save_script(const RunOptions& options, int start, const replay::SessionOptions& session,
                        const std::vector<Command>& input, std::int64_t frame) {
  std::ostringstream how;
  // A generated field is made from the monkey's seed and the start number, so the way back to it
  // is the monkey itself with the same options. A table field can be named to the replay tool,
  // with the session's own seed.
  if (session.field_record) {
    how << "quendrabel-monkey --seed " << options.seed << " --starts " << start << " --frames-per-start "
        << options.frames_per_start;
  } else {
    how << "quendrabel-replay --seed " << session.seed
        << (session.tutorial ? " --tutorial " + std::to_string(*session.tutorial)
                             : " --field " + std::to_string(*session.field))
        << " --frames " << frame << " --dump " << frame;
  }
  if (options.script_folder.empty()) return how.str();
  const std::string path = options.script_folder + "/monkey-start-" + std::to_string(start) + ".script";
  // The path as messages show it: a newline in it would otherwise end the script's first line.
  const std::string shown = tool::quoted(path, tool::Quote::name);
  std::ofstream out(path);
  out << "# " << how.str() << " --script " << shown << '\n';
  for (const Command& c : input) out << script_line(c) << '\n';
  return how.str() + " --script " + shown;
}

}  // namespace

// Plays each start for its budget of frames, over as many sessions as that takes, and checks the
// state after every frame. A failure ends its start but not the run, so one report can hold
// failures from several starts.
RunReport run(const RunOptions& options) {
  RunReport report;
  std::vector<Command> commands, input;
  for (int start : options.starts) {
    ++report.starts;
    // Shared by all sessions of the start: if the first of 1000 frames ends after 300, the restart
    // has 700 left.
    std::int64_t budget = options.frames_per_start;
    for (int restart = 0; budget > 0; ++restart) {
      replay::SessionOptions so = session_options(options.seed, start, restart);
      so.rasterise = options.rasterise_every > 0;
      replay::Session session(so);
      // The monkey draws from a generator of its own, seeded from the session's seed, so a
      // session's input can be repeated from the same options.
      Monkey monkey(mix(so.seed));
      ++report.sessions;
      // A script replays a single session from its first frame, so the input of an earlier one
      // must not be in it.
      input.clear();
      auto fail = [&](const std::string& what) {
        std::ostringstream out;
        out << describe_start(start) << " (start " << start << "), session " << restart << ", frame "
            << session.frame() << ": " << what
            << "\n  again: " << save_script(options, start, so, input, session.frame());
        report.failures.push_back(out.str());
        // A zero budget stops the restarts; the caller still has to break out of its own loop.
        budget = 0;  // the run goes on with the next start
      };
      if (session.ended()) {
        fail("start-up failed");
        break;
      }
      // The state is checked before any input, so a field that starts out broken is not blamed on
      // the first frame.
      if (auto broken = broken_invariant(session.state()); !broken.empty()) {
        fail(broken);
        break;
      }
      ExpectedAhead ahead;
      ahead.add(session.platform().expected());  // start-up's
      while (budget > 0 && !session.ended()) {
        const GameState& s = session.state();
        // s shows the new state once the frame has run, so whatever is compared afterwards has to
        // be copied first.
        const u8 interaction_before = s.interaction_state;
        const i8 won_before = s.field_won, screen_before = s.screen_mode, out_before = s.speed_out;
        const int found_before = found_count(s);
        const std::int64_t next = session.frame() + 1;
        commands.clear();
        monkey.commands_for(s, next, commands);
        for (const Command& c : commands) replay::apply_command(session.platform(), c);
        input.insert(input.end(), commands.begin(), commands.end());
        // With N = 3, frames 3, 6 and 9 are drawn in pixels; the invariants are checked on the
        // others just the same.
        if (options.rasterise_every > 0)
          session.platform().set_rasterising(next % options.rasterise_every == 0);
        // A frame is drawn a frame's time after the last, before any pause it makes.
        const std::int64_t drawn_ms = session.platform().elapsed_ms() + 1000 / 60;
        session.step();
        // Sound is not looked at here, and the record of it would grow with every frame.
        session.platform().clear_sounds();
        --budget;
        ++report.frames;
        ++report.frames_by_screen[s.screen_mode];
        if (auto broken = broken_invariant(s); !broken.empty()) {
          fail(broken);
          break;
        }
        // The draws are compared with what was said before this frame. Adding the frame's own sets
        // first would change what the check looks at, so they follow below.
        if (auto missed = ahead.unexpected(drawn_ms, session.platform().draws()); !missed.empty()) {
          fail(missed);
          break;
        }
        ahead.add(session.platform().expected());
        // These count changes, not frames: a selection that lasts 50 frames adds one.
        report.selections += interaction_before == 0 && s.interaction_state != 0;
        // The count of found items can also fall, for instance from 3 to 0; that adds nothing
        // instead of taking 3 off the total.
        report.items_found += std::max(0, found_count(s) - found_before);
        report.fields_won += won_before == 0 && s.field_won != 0;
        report.fields_lost += screen_before != screen::impossible && s.screen_mode == screen::impossible;
        report.times_up += out_before == 0 && s.speed_out != 0;
        report.pauses += screen_before == screen::playing && s.screen_mode == screen::game_menu;
      }
      // Taken once, from the state the session ends in, and also after a failure in the frame
      // loop. The two start-up failures leave before this line.
      report.frame_writes += frame_cells_written(session.state());
    }
  }
  return report;
}

}  // namespace quendrabel::monkey
