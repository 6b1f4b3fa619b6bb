// The contact sheet of the fields: every board drawn by the game's own board stage, scaled down,
// with its number, DIF, measured difficulty and theme under it, for seeing the whole table at once.
#include "field_sheet.hpp"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "field_report.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/image.hpp"
#include "shell/game.hpp"
#include "shell/stages.hpp"
#include "tool_support.hpp"

namespace {

using platform::Image;

// The board is 20 by 11 cells at a pitch of 51 pixels, less the gap after the last one: 1019 by
// 560 pixels.
constexpr int board_w = 20 * 51 - 1, board_h = 11 * 51 - 1;  // the cells and the gaps between them
constexpr int gap = 10, caption_h = 38;
constexpr platform::Rgb floor_colour{22, 24, 32};

// Text drawn with cairo into the sheet's pixels; DejaVu Sans unhinted, so the picture is the same
// on every machine that has the font.
class Captions {
 public:
  // Text gathers on a clear surface of its own, as large as the sheet, until apply() blends it in.
  // The sheet must have its final size before this and must outlive the object. If the font does
  // not open, face_ stays null and the sheet is still made.
  Captions(Image& sheet, const std::string& font) : sheet_(sheet) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height);
    cr_ = cairo_create(surface_);
    if (FT_Init_FreeType(&lib_) == 0 && FT_New_Face(lib_, font.c_str(), 0, &ft_) == 0) {
      face_ = cairo_ft_font_face_create_for_ft_face(ft_, FT_LOAD_NO_HINTING);
      cairo_set_font_face(cr_, face_);
      cairo_font_options_t* o = cairo_font_options_create();
      cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
      cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
      cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
      cairo_set_font_options(cr_, o);
      cairo_font_options_destroy(o);
    } else {
      std::fprintf(stderr, "quendrabel-contact-sheet: font %s cannot be read; the sheet has no captions\n",
                   font.c_str());
    }
  }
  // The cairo face is built on ft_, and ft_ belongs to lib_, so they are let go in that order. The
  // null checks cover a font that did not open.
  ~Captions() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    if (face_ != nullptr) cairo_font_face_destroy(face_);
    if (ft_ != nullptr) FT_Done_Face(ft_);
    if (lib_ != nullptr) FT_Done_FreeType(lib_);
  }
  // A copy would release the same cairo and FreeType handles a second time.
  Captions(const Captions&) = delete;
  Captions& operator=(const Captions&) = delete;

  // One line, cut with an ellipsis where it would pass max_w.
  void line(int x, int baseline, int max_w, double size, const std::string& text, double r, double g,
            double b) {
    if (face_ == nullptr) return;
    cairo_set_font_size(cr_, size);
    std::string shown = text;
    cairo_text_extents_t e;
    cairo_text_extents(cr_, shown.c_str(), &e);
    while (e.x_advance > max_w && shown.size() > 1) {
      shown.pop_back();
      while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xc0) == 0x80) shown.pop_back();
      const std::string cut = shown + "\xe2\x80\xa6";
      cairo_text_extents(cr_, cut.c_str(), &e);
      // The width is measured with the ellipsis included, so a cut is taken only once both fit in
      // max_w.
      if (e.x_advance <= max_w) {
        shown = cut;
        break;
      }
    }
    cairo_set_source_rgb(cr_, r, g, b);
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, shown.c_str());
  }

  // Lays the text over the sheet: cairo holds premultiplied BGRA, the sheet straight RGBA.
  void apply() {
    // Cairo may still hold drawing back; the flush must come before the pixels are read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < sheet_.height; ++y)
      for (int x = 0; x < sheet_.width; ++x) {
        const unsigned char* c = data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x;
        const int a = c[3];
        if (a == 0) continue;
        std::uint8_t* q = sheet_.at(x, y);
        // The text colour is already multiplied by its alpha, so only the sheet's share is scaled.
        // A text value of 128 at alpha 128 over 12 gives 128 + 12 * 127 / 255 = 133. The index 2 -
        // k turns blue-first into red-first, and the sheet's own alpha is left alone.
        for (int k = 0; k < 3; ++k) q[k] = static_cast<std::uint8_t>(c[2 - k] + q[k] * (255 - a) / 255);
      }
  }

 private:
  Image& sheet_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  FT_Library lib_ = nullptr;
  FT_Face ft_ = nullptr;
  cairo_font_face_t* face_ = nullptr;
};

std::string one_decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

// Measures the folder before starting a game, so a folder that fails costs no start-up. One game
// then draws the fields in turn; each picture is scaled and copied into its cell, while the
// captions wait on their own layer until the end.
int field_sheet(const FieldSheetOptions& o) {
  quendrabel::report::Options measure;
  measure.jobs = o.jobs;
  std::vector<quendrabel::report::FieldMeasure> fields;
  std::string error;
  if (!quendrabel::report::measure_folder(o.folder, measure, fields, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (fields.empty()) {
    std::fprintf(stderr, "%s: no field files\n", tool::quoted(o.folder, tool::Quote::name).c_str());
    return 2;
  }

  platform::HeadlessOptions hopt;
  hopt.rasterise = true;
  platform::HeadlessPlatform p(hopt);
  quendrabel::Game g(p, quendrabel::embedded_data());
  if (!quendrabel::start_up(g)) {
    std::fprintf(stderr, "quendrabel-contact-sheet: the headless game did not start\n");
    return 1;
  }

  // Whole division drops the remainder: a shrink of 4 gives tiles of 254 by 140. The shrink must
  // not be zero; the command line admits 1 to 10.
  const int tile_w = board_w / o.shrink, tile_h = board_h / o.shrink;
  const int columns = std::max(1, o.columns);
  // Rounded up so that a part-filled last row counts: 13 fields in 6 columns take 18 / 6 = 3 rows.
  const int rows = (static_cast<int>(fields.size()) + columns - 1) / columns;
  Image sheet;
  sheet.width = gap + columns * (tile_w + gap);
  sheet.height = gap + rows * (tile_h + caption_h + gap);
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
  for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = 12;
    sheet.rgba[i + 1] = 12;
    sheet.rgba[i + 2] = 16;
    sheet.rgba[i + 3] = 255;
  }
  Captions captions(sheet, o.font);

  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto& f = fields[i];
    quendrabel::GameState& s = g.s;
    quendrabel::load_field_record(s, quendrabel::Bytes(f.record.data(), f.record.size()));
    // A screen without play shows the walls whole and, outside the menus, no decoys.
    s.screen_mode = 13;
    // The same game state serves every field, so these are set again after each record is loaded.
    s.tutorial_mode = 0;
    s.backdrop_state = 0;
    s.interaction_state = 0;
    p.begin_frame();
    p.set_rasterising(true);
    p.clear_screen(floor_colour);
    quendrabel::draw_board(g);
    p.flip_buffers();
    Image board = platform::resample(platform::crop(p.presented(), platform::Rect{0, 0, board_w, board_h}),
                                     tile_w, tile_h);
    // Every fourth byte is alpha and keeps its value; a colour of 200 falls to 80.
    if (f.placeholder)  // shown dim, so that the designed fields stand out
      for (std::size_t k = 0; k < board.rgba.size(); ++k)
        if (k % 4 != 3) board.rgba[k] = static_cast<std::uint8_t>(board.rgba[k] * 2 / 5);
    // Cells fill row by row. With 6 columns of 254 by 140 tiles, field index 7 is in column 1, row
    // 1, at x = 10 + 264 = 274 and y = 10 + 188 = 198.
    const int x = gap + static_cast<int>(i) % columns * (tile_w + gap);
    const int y = gap + static_cast<int>(i) / columns * (tile_h + caption_h + gap);
    for (int r = 0; r < tile_h; ++r)
      std::copy_n(board.at(0, r), static_cast<std::size_t>(tile_w) * 4, sheet.at(x, y + r));

    const std::string head = (f.tutorial ? "Tutorial " : "Field ") + std::to_string(f.number) + "   DIF " +
                             std::to_string(f.difficulty) + "   measured " +
                             (f.moves == 0 ? std::string("-") : one_decimal(f.measured));
    const double dim = f.placeholder ? 0.55 : 1.0;
    // Both baselines, 15 and 31 below the tile, lie inside the 38 pixels that caption_h reserves.
    captions.line(x, y + tile_h + 15, tile_w, 12.5, head, 1.0 * dim, 0.86 * dim, 0.47 * dim);
    captions.line(x, y + tile_h + 31, tile_w, 11, f.placeholder ? "placeholder" : f.notes.theme, 0.8 * dim,
                  0.82 * dim, 0.88 * dim);
  }
  // Called once, after the last caption: a second call would blend the same text over itself.
  captions.apply();

  const auto bytes = platform::encode_png(sheet);
  std::ofstream out(o.out, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that did not open leaves the stream failed, but writing zero bytes does not, so an
  // empty encoding is tested separately.
  if (!out || bytes.empty()) {
    std::fprintf(stderr, "quendrabel-contact-sheet: cannot write %s\n",
                 tool::quoted(o.out, tool::Quote::name).c_str());
    return 1;
  }
  std::printf("%s: %zu fields, %d x %d\n", tool::quoted(o.out, tool::Quote::name).c_str(), fields.size(),
              sheet.width, sheet.height);
  return 0;
}
