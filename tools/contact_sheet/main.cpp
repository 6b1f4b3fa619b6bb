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
#include <fstream>
#include <string>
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

// Returns 2 for a bad command line, a malformed pair or an unknown sprite, and 1 when the sheet
// cannot be written. The sheet is created only after every sprite has been found, so an unknown
// one leaves no file behind.
int pairs_main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s --pairs A:B,C:D,... OUT.png\n", argv[0]);
    return 2;
  }
  std::vector<std::pair<int, int>> pairs;
  const std::string list = argv[2];
  // Stepping past the comma lets a trailing one end the loop quietly, while two commas in a row
  // give an empty part, which is refused for want of a colon.
  for (std::size_t at = 0; at < list.size();) {
    std::size_t end = list.find(',', at);
    if (end == std::string::npos) end = list.size();
    const std::string part = list.substr(at, end - at);
    const std::size_t colon = part.find(':');
    if (colon == std::string::npos) {
      std::fprintf(stderr, "bad pair %s\n", part.c_str());
      return 2;
    }
    // atoi stops at the colon, so "12:7" gives 12 from the start of the part and 7 from just after
    // the colon.
    pairs.push_back({std::atoi(part.c_str()), std::atoi(part.c_str() + colon + 1)});
    at = end + 1;
  }
  Catalogue c;
  platform::HeadlessPlatform& p = c.p;
  std::vector<std::pair<Image, Image>> shots;
  // All cells share the size of the largest sprite, so every picture is taken before anything is
  // placed. The minimum of 40 leaves room for five label digits of 8 pixels.
  int cell_w = 40, cell_h = 0;
  for (auto [a, b] : pairs) {
    shots.push_back({shot_of(p, a), shot_of(p, b)});
    for (const Image* img : {&shots.back().first, &shots.back().second}) {
      if (img->width == 0) {
        std::fprintf(stderr, "no sprite in pair %d:%d\n", a, b);
        return 2;
      }
      cell_w = std::max(cell_w, img->width);
      cell_h = std::max(cell_h, img->height);
    }
  }
  constexpr int per_row = 5, gap = 24;
  // Rows are rounded up: 7 pairs need (7 + 4) / 5 = 2. The sheet is as wide as its fullest row,
  // without the gap after the last pair: five pairs of 40 pixel cells take 8 + 5 * (88 + 24) - 24
  // + 8 = 552.
  const int pair_w = 2 * cell_w + pad, rows = (static_cast<int>(pairs.size()) + per_row - 1) / per_row;
  const int columns = std::min(per_row, static_cast<int>(pairs.size()));
  Image sheet =
      blank_sheet(pad + columns * (pair_w + gap) - gap + pad, pad + rows * (cell_h + label_h + pad));
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const int x = pad + static_cast<int>(k % per_row) * (pair_w + gap);
    const int y = pad + static_cast<int>(k / per_row) * (cell_h + label_h + pad);
    put_label(sheet, x, y, pairs[k].first);
    put_label(sheet, x + cell_w + pad, y, pairs[k].second);
    paste(sheet, shots[k].first, x, y + label_h);
    paste(sheet, shots[k].second, x + cell_w + pad, y + label_h);
  }
  if (!write(sheet, argv[3])) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  std::printf("%s\n", argv[3]);
  return 0;
}

int fields_main(int argc, char** argv) {
  // The program name, the mode, the folder and the output make four, and each option adds a name
  // and a value, so an odd count means that an option lacks its value.
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s --fields FOLDER OUT.png [--columns C] [--shrink S] [--jobs N]\n",
                 argv[0]);
    return 2;
  }
  FieldSheetOptions o;
  o.folder = argv[2];
  o.out = argv[3];
  o.font = QUENDRABEL_SHEET_FONT;
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    // Text that is not a number becomes 0, which each range below refuses. For the same reason the
    // default of 0 jobs is had only by leaving the option out.
    const int v = std::atoi(argv[i + 1]);
    if (opt == "--columns" && v >= 1 && v <= 40) {
      o.columns = v;
    } else if (opt == "--shrink" && v >= 1 && v <= 10) {
      o.shrink = v;
    } else if (opt == "--jobs" && v >= 1 && v <= 1024) {
      o.jobs = v;
    } else {
      std::fprintf(stderr, "bad option %s %s\n", opt.c_str(), argv[i + 1]);
      return 2;
    }
  }
  return field_sheet(o);
}

static int run(int argc, char** argv) {
  // The modes are tested first, as otherwise their names would be taken for an output prefix.
  if (argc >= 2 && std::string(argv[1]) == "--fields") return fields_main(argc, argv);
  if (argc >= 2 && std::string(argv[1]) == "--pairs") return pairs_main(argc, argv);
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s OUT_PREFIX [--width W] [--ids A-B,C,...]\n", argv[0]);
    return 2;
  }
  const std::string prefix = argv[1];
  int sheet_w = 2100;
  const int sheet_max_h = 1600;
  std::vector<std::pair<int, int>> wanted;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i], value = argv[i + 1];
    if (opt == "--width") {
      // 1040 holds the widest picture, 1024, with a pad of 8 on either side, so a cell fits in an
      // empty row whatever width is asked for.
      sheet_w = std::max(1040, std::atoi(value.c_str()));
    } else if (opt == "--ids") {
      std::size_t at = 0;
      while (at < value.size()) {
        std::size_t end = value.find(',', at);
        if (end == std::string::npos) end = value.size();
        const std::string part = value.substr(at, end - at);
        const std::size_t dash = part.find('-');
        // "5-9" gives 5 and 9, as atoi stops at the dash, and "12" gives the range 12 to 12.
        // Ranges add up over repeated options, and one written backwards matches nothing.
        const int a = std::atoi(part.c_str()),
                  b = dash == std::string::npos ? a : std::atoi(part.c_str() + dash + 1);
        wanted.push_back({a, b});
        at = end + 1;
      }
    } else {
      std::fprintf(stderr, "unknown option %s\n", opt.c_str());
      return 2;
    }
  }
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
  // Going through the numbers in order sorts the sheets by id and shows a sprite once even if
  // ranges overlap. Ids from 6000 up are not reached, even when asked for.
  for (int id = 0; id < 6000; ++id) {
    int w = 0, h = 0;
    if (!is_wanted(id) || !p.sprite_size(id, w, h)) continue;
    p.begin_frame();
    p.set_rasterising(true);
    p.clear_screen(ground);
    p.display_sprite(id, 0, 0, 255);
    p.flip_buffers();
    const Image& frame = p.presented();
    // The crop is stored before the next pass draws another frame, since frame only refers to the
    // platform's picture.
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
  // Cuts the sheet below the last row, so a part-filled one is written shorter. After a wrap row_h
  // is 0 and y already includes a pad, so the sum can pass the sheet's height; the min holds it
  // there.
  auto finish = [&] {
    Image used = platform::crop(sheet, platform::Rect{0, 0, sheet_w, std::min(sheet_max_h, y + row_h + pad)});
    const std::string path = prefix + "-" + std::to_string(++sheet_no) + ".png";
    if (!write(used, path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
  };
  new_sheet();
  bool any = false;
  for (const Shot& s : shots) {
    const int cell_w = std::max(s.img.width, 40), cell_h = s.img.height + label_h;
    // At the default width of 2100, cells 300 wide start at 8, 316 and so on to 1548; the seventh
    // would start at 1856 and end past the edge, so it opens a new row.
    if (x + cell_w + pad > sheet_w) {
      x = pad;
      y += row_h + pad;
      row_h = 0;
    }
    // Tested after the wrap, so y is the row the cell would really use. The tallest cell is 749 +
    // 14 = 763, which fits on a fresh sheet, so one new sheet is enough.
    if (y + cell_h + pad > sheet_max_h) {
      if (!finish()) return 1;
      new_sheet();
    }
    put_label(sheet, x, y, s.id);
    // The rows are copied without clipping: the two tests above have already made sure that the
    // whole cell lies on the sheet.
    for (int r = 0; r < s.img.height; ++r)
      std::copy_n(s.img.at(0, r), static_cast<std::size_t>(s.img.width) * 4, sheet.at(x, y + label_h + r));
    x += cell_w + pad;
    row_h = std::max(row_h, cell_h);
    any = true;
  }
  // The last sheet is still in memory here. When no sprite matched, no file is written and the run
  // still succeeds, reporting 0 sprites.
  if (any && !finish()) return 1;
  std::printf("%zu sprites\n", shots.size());
  return 0;
}

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel-contact-sheet", [&] { return run(argc, argv); });
}
