// The item slot rows: what each row shows, the fade-in of a found item, and where the item-found
// puff is placed.
#include "scene_fixture.hpp"
#include "shell/sprites.hpp"

namespace quendrabel {
namespace {

using scene_test::Scene;

std::vector<platform::DrawRecord> row_at(Scene& scene, int y) {
  std::vector<platform::DrawRecord> out;
  for (const auto& d : scene.draws_of(304, 503))
    if (d.y == y) out.push_back(d);
  return out;
}

TEST(SlotRow, ShowsTheListFullAboveAndDimBelow) {
  auto o = scene_test::options();
  o.tutorial = 1;
  Scene scene(o);
  scene.step();
  const int items[] = {107, 109, 145, 177};
  const auto upper = row_at(scene, 594), lower = row_at(scene, 678);
  ASSERT_EQ(upper.size(), 4u);
  ASSERT_EQ(lower.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(upper[k].id, items[k] + 211);
    EXPECT_EQ(lower[k].id, items[k] + 211);
    EXPECT_EQ(upper[k].x, 55 * static_cast<int>(k + 1) - 19);
    EXPECT_EQ(lower[k].x, upper[k].x);
    EXPECT_EQ(upper[k].intensity, 255);
    EXPECT_EQ(lower[k].intensity, 32);
  }
}

TEST(SlotRow, DrawsNothingForCodesThatAreNotItems) {
  auto o = scene_test::options();
  o.field_record =
      scene_test::make_record({.cells = {}, .slots = {92, 93, 292, 293, 0, 500, 90, 0, 0, 0, 0, 0, 0, 150}});
  Scene scene(o);
  scene.step();
  const auto upper = row_at(scene, 594);
  ASSERT_EQ(upper.size(), 3u);
  EXPECT_EQ(upper[0].x, 91);
  EXPECT_EQ(upper[1].x, 146);
  EXPECT_EQ(upper[2].x, 751);
  EXPECT_EQ(row_at(scene, 678).size(), 3u);
}

// The stages of the frame that touch a found item, in their order: the lower row (stage 7), then
// the fade step (stage 14).
void slot_frame(Scene& scene) {
  scene.run_stage(draw_slot_progress);
  fade_found_items(scene.game());
}

TEST(SlotRow, AFoundItemFadesInFromOneTo253AndThePuffMovesToEachNewFind) {
  auto o = scene_test::options();
  o.tutorial = 1;
  Scene scene(o);
  GameState& s = scene.state();
  // As the rules leave it in the frame an arrow lands with item 109 (slot 2).
  s.item_found[109] = 1;
  s.item_fade[109] = 1;
  s.found_fx_on = 1;
  std::vector<int> seen;
  for (int frame = 0; frame < 90; ++frame) {
    slot_frame(scene);
    const auto lower = row_at(scene, 678);
    ASSERT_EQ(lower.size(), 4u);
    seen.push_back(lower[1].intensity);
    EXPECT_EQ(lower[0].intensity, 32);
    if (frame == 0) {
      EXPECT_EQ(s.found_fx_x, 91 - 17);
      EXPECT_EQ(s.found_fx_placed[109], 1);
      s.found_fx_x = -1;  // placed once only: a later frame must not move it back
    }
    if (frame == 3) {
      // A second find while the puff still runs moves the puff to the new slot.
      s.item_found[177] = 1;
      s.item_fade[177] = 1;
    }
    if (frame == 4) {
      EXPECT_EQ(s.found_fx_x, 201 - 17);
    }
  }
  std::vector<int> expected;
  for (int v = 1; v <= 253; v += 3) expected.push_back(v);
  EXPECT_EQ(expected.size(), 85u);
  while (expected.size() < 90) expected.push_back(253);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(s.item_fade[177], 253);
  EXPECT_EQ(s.item_fade[0], 0);  // empty slots name entry 0, which is never raised
}

TEST(SlotRow, NoPuffIsPlacedWhileTheEffectIsOff) {
  auto o = scene_test::options();
  o.tutorial = 1;
  Scene scene(o);
  GameState& s = scene.state();
  s.item_found[145] = 1;
  s.item_fade[145] = 1;
  s.found_fx_on = 0;
  s.found_fx_x = 999;
  slot_frame(scene);
  EXPECT_EQ(s.found_fx_x, 999);
  EXPECT_EQ(s.found_fx_placed[145], 0);
  s.found_fx_on = 1;
  slot_frame(scene);
  EXPECT_EQ(s.found_fx_x, 146 - 17);
}

}  // namespace
}  // namespace quendrabel
