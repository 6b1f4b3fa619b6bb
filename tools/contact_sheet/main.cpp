// quendrabel-contact-sheet: every sprite of the catalogue at its shown size, with its identifier,
// packed onto a few PNG sheets, as the game's own renderer draws them over a dark grey ground (so
// that what is transparent and what is black can be told apart).
//
//   quendrabel-contact-sheet OUT_PREFIX [--width W] [--ids A-B,C,...]
// writes OUT_PREFIX-1.png, -2.png, ...; --ids keeps only the given identifiers and ranges.
//
//   quendrabel-contact-sheet --fields FOLDER OUT.png [--columns C] [--shrink S] [--jobs N]
// draws every field file's board instead, S times smaller, C to a row, each with its number, DIF,
// measured difficulty (the field report's) and theme.
//
//   quendrabel-contact-sheet --pairs A:B,C:D,... OUT.png
// draws the given pairs of sprites side by side at their shown size, five pairs to a row (for
// looking at the icons that a test finds closest).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "field_sheet.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/image.hpp"
#include "shell/digit_font.hpp"
#include "shell/game.hpp"
#include "shell/stages.hpp"
#include "tool_support.hpp"

namespace {

using platform::Image;

// Renders sprites one at a time through a headless game, crops each from the presented frame and
// arranges the crops, with their numbers above them, on PNG sheets. The first argument chooses the
// mode: boards of a field folder, which are handed to field_sheet, chosen pairs in a fixed grid,
// or the whole catalogue in rows. The two sprite modes parse their arguments before they build a
// Catalogue, so a malformed command fails without loading anything. Both take all their pictures
// first and lay them out afterwards.
constexpr int label_h = 14, pad = 8;
constexpr platform::Rgb ground{40, 40, 48};

constexpr tool::Usage usage{
    "quendrabel-contact-sheet",
    "usage: quendrabel-contact-sheet OUT_PREFIX [--width W] [--ids A-B,C,...]\n"
    "       quendrabel-contact-sheet --fields FOLDER OUT.png [--columns C] [--shrink S] [--jobs N]\n"
    "       quendrabel-contact-sheet --pairs A:B,C:D,... OUT.png\n"
    "Every sprite of the catalogue at its shown size with its identifier, on OUT_PREFIX-1.png, -2.png, ...\n"
    "  --width W     the sheets' width in pixels, 1040 to 16384 (default 2100)\n"
    "  --ids LIST    only these identifiers and ranges\n"
    "--fields draws every field file's board of FOLDER, S times smaller, C to a row:\n"
    "  --columns C   1 to 40 (default 6)\n"
    "  --shrink S    1 to 10 (default 4)\n"
    "  --jobs N      the field report's searches at once, 1 to 1024 (default: every core)\n"
    "--pairs draws the given pairs of sprites side by side, five pairs to a row.\n"
    "  -h, --help    show this help and exit\n"};

// The largest sheet made: a side of 16384 pixels and 64 M pixels (256 MB) in all, checked before
// anything is drawn for it.
constexpr long long max_sheet_side = 16384, max_sheet_pixels = 64LL << 20;

bool sheet_fits(long long w, long long h) {
  return w >= 1 && h >= 1 && w <= max_sheet_side && h <= max_sheet_side && w * h <= max_sheet_pixels;
}

// The sheets look at identifiers below 6000 (the meter's segments, the last, end at 5015).
constexpr long long max_sprite_id = 5999;

// Items separated by commas, none empty; false for an empty list.
template <typename Each>
bool each_item(std::string_view list, Each&& each) {
  if (list.empty()) return false;
  for (std::size_t at = 0;;) {
    const std::size_t end = std::min(list.find(',', at), list.size());
    if (!each(list.substr(at, end - at))) return false;
    if (end == list.size()) return true;
    at = end + 1;
  }
}

// "A:B", two sprite identifiers.
bool parse_pair(std::string_view item, std::pair<int, int>& out) {
  const std::size_t colon = item.find(':');
  long long a = 0, b = 0;
  if (colon == std::string_view::npos || !tool::whole_number(item.substr(0, colon), 0, max_sprite_id, a) ||
      !tool::whole_number(item.substr(colon + 1), 0, max_sprite_id, b))
    return false;
  out = {static_cast<int>(a), static_cast<int>(b)};
  return true;
}

// "A" or "A-B", one identifier or a range of them.
bool parse_range(std::string_view item, std::pair<int, int>& out) {
  const std::size_t dash = item.find('-');
  long long a = 0, b = 0;
  if (!tool::whole_number(item.substr(0, dash), 0, max_sprite_id, a)) return false;
  b = a;
  if (dash != std::string_view::npos && (!tool::whole_number(item.substr(dash + 1), a, max_sprite_id, b)))
    return false;
  out = {static_cast<int>(a), static_cast<int>(b)};
  return true;
}

// Each digit advances 8 pixels, so the third digit of 190 starts at x + 16. Pixels past the right
// or bottom edge are dropped, but x and y must not be negative, nor may id, since a minus sign has
// no pattern. Alpha is left alone, so the sheet has to be opaque already.
void put_label(Image& sheet, int x, int y, int id) {
  const std::string text = std::to_string(id);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& pattern = quendrabel::digit_patterns[static_cast<std::size_t>(text[i] - '0')];
    for (int r = 0; r < quendrabel::digit_height; ++r)
      for (int c = 0; c < quendrabel::digit_width; ++c)
        if (pattern[static_cast<std::size_t>(r)][c] == '#') {
          const int px = x + static_cast<int>(i) * 8 + c, py = y + r;
          if (px < sheet.width && py < sheet.height) {
            std::uint8_t* q = sheet.at(px, py);
            q[0] = 255;
            q[1] = 220;
            q[2] = 120;
          }
        }
  }
}

// False when the file cannot be opened or written, and also when the encoding comes out empty,
// which the stream itself would not report.
bool write(const Image& img, const std::string& path) {
  const auto bytes = platform::encode_png(img);
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f) && !bytes.empty();
}

// The sprite as the game's renderer draws it at its shown size over the ground.
Image shot_of(platform::HeadlessPlatform& p, int id) {
  int w = 0, h = 0;
  // An id without a sprite gives an empty image; pairs_main recognises it by its width of 0.
  if (!p.sprite_size(id, w, h)) return {};
  p.begin_frame();
  p.set_rasterising(true);
  p.clear_screen(ground);
  p.display_sprite(id, 0, 0, 255);
  p.flip_buffers();
  // The crop is limited to the 1024 by 749 screen that Catalogue opens, so a larger sprite shows
  // only its top left part.
  return platform::crop(p.presented(), platform::Rect{0, 0, std::min(w, 1024), std::min(h, 749)});
}

// The fill with 255 makes every pixel opaque, and the loop then overwrites only the three colour
// bytes.
Image blank_sheet(int w, int h) {
  Image sheet;
  sheet.width = w;
  sheet.height = h;
  sheet.rgba.assign(static_cast<std::size_t>(w) * h * 4, 255);
  for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = 16;
    sheet.rgba[i + 1] = 16;
    sheet.rgba[i + 2] = 20;
  }
  return sheet;
}

// Clips at the right and bottom edges only. x must lie within the sheet, because the width left
// there is cast to an unsigned count, and neither x nor y may be negative.
void paste(Image& sheet, const Image& img, int x, int y) {
  for (int r = 0; r < img.height && y + r < sheet.height; ++r)
    std::copy_n(img.at(0, r), static_cast<std::size_t>(std::min(img.width, sheet.width - x)) * 4,
                sheet.at(x, y + r));
}

}  // namespace

// Every sprite loaded and rasterised as the game has them after start-up, to draw from.
struct Catalogue {
  // Static, so that it can be called to initialise p before the object is complete.
  static platform::HeadlessOptions rasterised() {
    platform::HeadlessOptions o;
    o.rasterise = true;
    return o;
  }
  // Declared before g, which is built from it: members are constructed in this order and destroyed
  // in reverse, so p is there for the whole life of g.
  platform::HeadlessPlatform p{rasterised()};
  quendrabel::Game g{p, quendrabel::embedded_data()};
  Catalogue() {
    p.open_window(1024, 749, "");
    p.open_windowed_screen(1024, 749);
    quendrabel::build_digit_font(g);
    quendrabel::make_digit_copies(g);
    quendrabel::load_asset_catalogue(g);
  }
};

int pairs_main(int argc, char** argv) {
  if (argc != 4) return usage.error("--pairs takes a list of pairs and an output file");
  std::vector<std::pair<int, int>> pairs;
  if (!each_item(argv[2], [&](std::string_view item) {
        std::pair<int, int> pair;
        if (!parse_pair(item, pair)) return false;
        pairs.push_back(pair);
        return true;
      }))
    return usage.error("--pairs needs sprite identifiers in pairs, such as 326:363,357:438, not " +
                       tool::quoted(argv[2]));
  Catalogue c;
  platform::HeadlessPlatform& p = c.p;
  // The cells' size from the sprites' own, so that the sheet is known to fit before any is drawn.
  int cell_w = 40, cell_h = 0;
  for (auto [a, b] : pairs)
    for (const int id : {a, b}) {
      int w = 0, h = 0;
      if (!p.sprite_size(id, w, h)) {
        std::fprintf(stderr, "quendrabel-contact-sheet: no sprite %d, in pair %d:%d\n", id, a, b);
        return 2;
      }
      cell_w = std::max(cell_w, std::min(w, 1024));
      cell_h = std::max(cell_h, std::min(h, 749));
    }
  constexpr int per_row = 5, gap = 24;
  const long long count = static_cast<long long>(pairs.size());
  const long long pair_w = 2 * cell_w + pad, rows = (count + per_row - 1) / per_row;
  const long long columns = std::min<long long>(per_row, count);
  const long long sheet_w = pad + columns * (pair_w + gap) - gap + pad,
                  sheet_h = pad + rows * (cell_h + label_h + pad);
  if (!sheet_fits(sheet_w, sheet_h)) {
    std::fprintf(
        stderr,
        "quendrabel-contact-sheet: %lld pairs make a sheet of %lld x %lld pixels; a sheet has at most "
        "%lld on a side and %lld M pixels in all\n",
        count, sheet_w, sheet_h, max_sheet_side, max_sheet_pixels >> 20);
    return 2;
  }
  std::vector<std::pair<Image, Image>> shots;
  for (auto [a, b] : pairs) shots.push_back({shot_of(p, a), shot_of(p, b)});
  Image sheet = blank_sheet(static_cast<int>(sheet_w), static_cast<int>(sheet_h));
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const int x = pad + static_cast<int>(k % per_row) * (pair_w + gap);
    const int y = pad + static_cast<int>(k / per_row) * (cell_h + label_h + pad);
    put_label(sheet, x, y, pairs[k].first);
    put_label(sheet, x + cell_w + pad, y, pairs[k].second);
    paste(sheet, shots[k].first, x, y + label_h);
    paste(sheet, shots[k].second, x + cell_w + pad, y + label_h);
  }
  if (!write(sheet, argv[3])) {
    std::fprintf(stderr, "quendrabel-contact-sheet: cannot write %s\n",
                 tool::quoted(argv[3], tool::Quote::name).c_str());
    return 1;
  }
  std::printf("%s\n", tool::quoted(argv[3], tool::Quote::name).c_str());
  return 0;
}

int fields_main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0)
    return usage.error("--fields takes a folder, an output file and options with values");
  FieldSheetOptions o;
  o.folder = argv[2];
  o.out = argv[3];
  o.font = QUENDRABEL_SHEET_FONT;
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    long long v = 0;
    if (opt == "--columns" && tool::whole_number(argv[i + 1], 1, 40, v)) {
      o.columns = static_cast<int>(v);
    } else if (opt == "--shrink" && tool::whole_number(argv[i + 1], 1, 10, v)) {
      o.shrink = static_cast<int>(v);
    } else if (opt == "--jobs" && tool::whole_number(argv[i + 1], 1, 1024, v)) {
      o.jobs = static_cast<int>(v);
    } else {
      return usage.error("bad option " + tool::quoted(opt) + " " + tool::quoted(argv[i + 1]));
    }
  }
  // Said here, with the name quoted, rather than by the listing's own error.
  if (std::error_code ec; !std::filesystem::is_directory(o.folder, ec)) {
    std::fprintf(stderr, "quendrabel-contact-sheet: %s is not a folder\n",
                 tool::quoted(o.folder, tool::Quote::name).c_str());
    return 2;
  }
  return field_sheet(o);
}

static int run(int argc, char** argv) {
  // Help wherever it is asked for, whichever sheet the rest would make.
  for (int i = 1; i < argc; ++i)
    if (tool::Usage::asks_for_help(argv[i])) return usage.help();
  if (argc >= 2 && std::string(argv[1]) == "--fields") return fields_main(argc, argv);
  if (argc >= 2 && std::string(argv[1]) == "--pairs") return pairs_main(argc, argv);
  if (argc < 2) return usage.error("no output prefix given");
  // A prefix is never an option: "--width 3000" alone has forgotten it.
  if (argv[1][0] == '-') return usage.error("unknown option " + tool::quoted(argv[1]));
  if (argc % 2 != 0) return usage.error("every option takes a value");
  const std::string prefix = argv[1];
  int sheet_w = 2100;
  constexpr int sheet_max_h = 1600;
  std::vector<std::pair<int, int>> wanted;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i], value = argv[i + 1];
    long long v = 0;
    if (opt == "--width") {
      if (!tool::whole_number(value, 1040, max_sheet_side, v))
        return usage.error("--width needs a whole number from 1040 to " + std::to_string(max_sheet_side) +
                           ", not " + tool::quoted(value));
      sheet_w = static_cast<int>(v);
    } else if (opt == "--ids") {
      if (!each_item(value, [&](std::string_view item) {
            std::pair<int, int> range;
            if (!parse_range(item, range)) return false;
            wanted.push_back(range);
            return true;
          }))
        return usage.error("--ids needs identifiers and ranges such as 304-503,512, not " +
                           tool::quoted(value));
    } else {
      return usage.error("unknown option " + tool::quoted(opt));
    }
  }
  // A sheet is at most 16384 by 1600 pixels, whatever the width given.
  static_assert(max_sheet_side * sheet_max_h <= max_sheet_pixels);
  auto is_wanted = [&](int id) {
    if (wanted.empty()) return true;
    for (auto [a, b] : wanted)
      if (id >= a && id <= b) return true;
    return false;
  };
  Catalogue c;
  platform::HeadlessPlatform& p = c.p;

  struct Shot {
    int id;
    Image img;
  };
  std::vector<Shot> shots;
  for (int id = 0; id < 6000; ++id) {
    int w = 0, h = 0;
    if (!is_wanted(id) || !p.sprite_size(id, w, h)) continue;
    p.begin_frame();
    p.set_rasterising(true);
    p.clear_screen(ground);
    p.display_sprite(id, 0, 0, 255);
    p.flip_buffers();
    const Image& frame = p.presented();
    shots.push_back({id, platform::crop(frame, platform::Rect{0, 0, std::min(w, 1024), std::min(h, 749)})});
  }

  // Shelf packing in identifier order: a row grows until the sheet's width is used.
  int sheet_no = 0;
  Image sheet;
  int x = pad, y = pad, row_h = 0;
  auto new_sheet = [&] {
    sheet = blank_sheet(sheet_w, sheet_max_h);
    x = pad;
    y = pad;
    row_h = 0;
  };
  auto finish = [&] {
    Image used = platform::crop(sheet, platform::Rect{0, 0, sheet_w, std::min(sheet_max_h, y + row_h + pad)});
    const std::string path = prefix + "-" + std::to_string(++sheet_no) + ".png";
    if (!write(used, path)) {
      std::fprintf(stderr, "quendrabel-contact-sheet: cannot write %s\n",
                   tool::quoted(path, tool::Quote::name).c_str());
      return false;
    }
    std::printf("%s\n", tool::quoted(path, tool::Quote::name).c_str());
    return true;
  };
  new_sheet();
  bool any = false;
  for (const Shot& s : shots) {
    const int cell_w = std::max(s.img.width, 40), cell_h = s.img.height + label_h;
    if (x + cell_w + pad > sheet_w) {
      x = pad;
      y += row_h + pad;
      row_h = 0;
    }
    if (y + cell_h + pad > sheet_max_h) {
      if (!finish()) return 1;
      new_sheet();
    }
    put_label(sheet, x, y, s.id);
    for (int r = 0; r < s.img.height; ++r)
      std::copy_n(s.img.at(0, r), static_cast<std::size_t>(s.img.width) * 4, sheet.at(x, y + label_h + r));
    x += cell_w + pad;
    row_h = std::max(row_h, cell_h);
    any = true;
  }
  if (any && !finish()) return 1;
  std::printf("%zu sprites\n", shots.size());
  return 0;
}

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel-contact-sheet", [&] { return run(argc, argv); });
}
