// The 200 item icons as a player matches them: no two may be taken for each other at a glance.
//
// A glance takes in an icon at about half its shown size, so each is shrunk to 25x25. Its shape is
// its brightness over the black screen; its colour is the hue of what is lit. The two are compared
// apart, because a near-copy in another colour must fail on its shape, and each icon is also held
// against the other's mirror images and quarter turns (shifted by a pixel, and drawn a little wider
// or taller), since a player does not count a turned, mirrored or stretched sign as a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "art_fixture.hpp"
#include "platform/image.hpp"
#include "shell/bundle.hpp"
#include "shell/game.hpp"

namespace {

using quendrabel::testing::decoded;

constexpr int glance = 25;
// The square's frame is the same on every icon; only the middle 21x21, where the picture lies,
// is compared.
constexpr int border = 2, side = glance - 2 * border, cells = side * side;
constexpr int first_icon = 304, icon_count = 200;

struct Glance {
  // Brightness with its broad shading taken away (what is left is the drawing's lines, edges and
  // holes), scaled to mean 0 and spread 1; and two opponent colour channels (red against green,
  // yellow against blue), each weighted by how lit the pixel is.
  std::vector<float> y, rg, yb;
};

// A gaussian blur of radius sigma pixels over a side x side map, the edge left out of the sum.
std::vector<float> blurred(std::vector<float> v, double sigma) {
  const int reach = static_cast<int>(std::ceil(sigma * 2.5));
  std::vector<float> k;
  for (int i = -reach; i <= reach; ++i)
    k.push_back(static_cast<float>(std::exp(-i * i / (2 * sigma * sigma))));
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<float> out(v.size());
    for (int r = 0; r < side; ++r)
      for (int c = 0; c < side; ++c) {
        float sum = 0, weight = 0;
        for (int i = -reach; i <= reach; ++i) {
          const int cc = pass ? c : c + i, rr = pass ? r + i : r;
          if (cc < 0 || rr < 0 || cc >= side || rr >= side) continue;
          sum += k[static_cast<std::size_t>(i + reach)] * v[static_cast<std::size_t>(rr * side + cc)];
          weight += k[static_cast<std::size_t>(i + reach)];
        }
        out[static_cast<std::size_t>(r * side + c)] = sum / weight;
      }
    v = std::move(out);
  }
  return v;
}

// The icon shrunk to gw x gh and centred on a glance-sized black ground: a glance forgives a
// sign drawn a little wider or taller than another.
Glance glance_of(const platform::Image& full, int gw = glance, int gh = glance) {
  const platform::Image img = platform::resample(full, gw, gh);
  Glance g;
  for (int r = border; r < glance - border; ++r)
    for (int c = border; c < glance - border; ++c) {
      const int sx = c - (glance - gw) / 2, sy = r - (glance - gh) / 2;
      float red = 0, green = 0, blue = 0;
      if (sx >= 0 && sy >= 0 && sx < gw && sy < gh) {
        const std::uint8_t* p = img.at(sx, sy);
        const float a = p[3] / 255.0f;
        red = p[0] * a, green = p[1] * a, blue = p[2] * a;
      }
      g.y.push_back(0.299f * red + 0.587f * green + 0.114f * blue);
      g.rg.push_back(red - green);
      g.yb.push_back((red + green) / 2 - blue);
    }
  const std::vector<float> broad = blurred(g.y, 1.5);
  double mean = 0, spread = 0;
  for (std::size_t i = 0; i < g.y.size(); ++i) mean += g.y[i] -= broad[i];
  mean /= cells;
  for (float& v : g.y) spread += (v - mean) * (v - mean);
  spread = std::sqrt(std::max(1e-9, spread / cells));
  for (float& v : g.y) v = static_cast<float>((v - mean) / spread);
  return g;
}

// The icon as the player may see it: itself, and a little wider, taller, narrower, shorter.
std::vector<Glance> glances_of(const platform::Image& full) {
  constexpr int give = 4;
  return {glance_of(full), glance_of(full, glance + give, glance), glance_of(full, glance, glance + give),
          glance_of(full, glance - give, glance), glance_of(full, glance, glance - give)};
}

// For each of the eight mirror images and quarter turns, each moved by up to a pixel (the edge
// repeated), the pixel of the other icon that lands on each pixel.
std::vector<std::vector<int>> alignments() {
  std::vector<std::vector<int>> maps;
  for (int t = 0; t < 8; ++t)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        std::vector<int> m(cells);
        for (int r = 0; r < side; ++r)
          for (int c = 0; c < side; ++c) {
            int cc = std::clamp(c - dx, 0, side - 1), rr = std::clamp(r - dy, 0, side - 1);
            if (t & 1) cc = side - 1 - cc;
            if (t & 2) rr = side - 1 - rr;
            if (t & 4) std::swap(cc, rr);
            m[static_cast<std::size_t>(r * side + c)] = rr * side + cc;
          }
        maps.push_back(std::move(m));
      }
  return maps;
}

struct Likeness {
  double shape = 0;  // 1 - correlation of the drawings: 0 the same lines, whatever their colour
  double hue = 0;    // mean colour difference at the same alignment, in levels
};

// The two icons at the alignment where their drawings agree best.
Likeness likeness(const Glance& a, const std::vector<Glance>& b_seen,
                  const std::vector<std::vector<int>>& maps) {
  Likeness best{2.0, 0.0};
  for (const Glance& b : b_seen)
    for (const auto& m : maps) {
      double cross = 0;
      for (std::size_t i = 0; i < cells; ++i) cross += a.y[i] * b.y[static_cast<std::size_t>(m[i])];
      const double shape = 1.0 - cross / cells;
      if (shape >= best.shape) continue;
      double hue = 0;
      for (std::size_t i = 0; i < cells; ++i) {
        const auto j = static_cast<std::size_t>(m[i]);
        hue += std::abs(a.rg[i] - b.rg[j]) + std::abs(a.yb[i] - b.yb[j]);
      }
      best = {shape, hue / cells};
    }
  return best;
}

// Two drawings this alike are one sign to the eye, whatever their colours; a little less alike,
// they pass only if their colours differ too. The bounds are the near-copies of the old set of
// signs: two recycling signs, one in a disc and one in a ring, in pink and teal, came out at 0.39;
// a letter X and a heavy multiplication cross in magenta and violet at 0.34; a cap and a double
// cap in one blue at 0.42 (colour 28 apart); an arrow and an arrow to a corner at 0.38 (colour 37
// apart). Exact mirror pairs and copies of one glyph come out below 0.03, mirror pairs that also
// differ in a stroke at 0.25 and 0.32.
constexpr double same_shape = 0.40, close_shape = 0.45, clear_hue = 45.0;

bool mistakable(const Likeness& l) {
  return l.shape < same_shape || (l.shape < close_shape && l.hue < clear_hue);
}

struct Pair {
  int a, b;
  Likeness l;
};

TEST(ArtIcons, NoTwoItemIconsAreMistakableAtAGlance) {
  const auto maps = alignments();
  std::vector<Glance> icons;
  std::vector<std::vector<Glance>> seen;
  for (int id = first_icon; id < first_icon + icon_count; ++id) {
    const platform::Image img = decoded(id);
    icons.push_back(glance_of(img));
    seen.push_back(glances_of(img));
  }
  std::vector<Pair> pairs;
  for (std::size_t a = 0; a < icons.size(); ++a)
    for (std::size_t b = a + 1; b < icons.size(); ++b)
      pairs.push_back({static_cast<int>(a) + first_icon, static_cast<int>(b) + first_icon,
                       likeness(icons[a], seen[b], maps)});
  std::sort(pairs.begin(), pairs.end(), [](const Pair& p, const Pair& q) { return p.l.shape < q.l.shape; });
  for (const Pair& p : pairs)
    EXPECT_FALSE(mistakable(p.l)) << "icons " << p.a << " and " << p.b << ": shape " << p.l.shape << ", hue "
                                  << p.l.hue;
  std::printf("closest item icons by shape:\n");
  for (std::size_t k = 0; k < 10 && k < pairs.size(); ++k)
    std::printf("  %d %d  shape %.3f  hue %.1f\n", pairs[k].a, pairs[k].b, pairs[k].l.shape, pairs[k].l.hue);
}

TEST(ArtIcons, NoItemIconLooksLikeABoardPiece) {
  // Walls, the bomb, radiation piece, balls and their pads, blocks and their pads, the zappers,
  // the lightning piece and the seven arrow pieces, all shown at the same 50x50 as the items. This
  // catches an item drawn like a tile (the old set's framed squares came out as close to the wall
  // as 0.23); an item that shows the idea of a piece in another drawing, such as the old outlined
  // arrows beside the solid arrow pieces (0.79), is kept out by the choice of pictures instead.
  std::vector<int> pieces;
  for (int id = 101; id <= 119; ++id) pieces.push_back(id);
  for (int id = 139; id <= 146; ++id) pieces.push_back(id);
  for (int id = 220; id <= 226; ++id) pieces.push_back(id);
  const auto maps = alignments();
  std::vector<std::vector<Glance>> seen;
  for (int id : pieces) seen.push_back(glances_of(decoded(id)));
  double closest = 2;
  for (int id = first_icon; id < first_icon + icon_count; ++id) {
    const Glance item = glance_of(decoded(id));
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const Likeness l = likeness(item, seen[k], maps);
      EXPECT_FALSE(mistakable(l)) << "icon " << id << " and piece " << pieces[k] << ": shape " << l.shape
                                  << ", hue " << l.hue;
      closest = std::min(closest, l.shape);
    }
  }
  std::printf("closest item icon to a board piece: shape %.3f\n", closest);
}

// The comparison itself: an icon's mirror image in another colour, or turned a quarter, is the same
// sign; an icon and a clearly different one are not.
TEST(ArtIcons, AMirroredRecolouredOrTurnedCopyIsCaught) {
  const platform::Image src = decoded(first_icon);
  platform::Image mirrored = src, turned = src;
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const std::uint8_t* p = src.at(x, y);
      std::uint8_t* m = mirrored.at(src.width - 1 - x, y);
      // Red, green and blue change places: much the same drawing in another hue.
      m[0] = p[2];
      m[1] = p[0];
      m[2] = p[1];
      m[3] = p[3];
      std::copy_n(p, 4, turned.at(src.height - 1 - y, x));
    }
  const auto maps = alignments();
  const Glance g = glance_of(src);
  EXPECT_TRUE(mistakable(likeness(g, glances_of(mirrored), maps)));
  EXPECT_TRUE(mistakable(likeness(g, glances_of(turned), maps)));
  EXPECT_LT(likeness(g, glances_of(turned), maps).shape, 0.02);
  EXPECT_FALSE(mistakable(likeness(g, glances_of(decoded(first_icon + 100)), maps)));
}

}  // namespace
