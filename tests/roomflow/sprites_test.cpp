// add_sprite's origin and skeleton rules, its failure line, delete_sprite on
// anything, and self_draw drawing only a sprite that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/handles.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "platform/skeleton/skeleton.h"
#include "roomflow_fixture.h"
#include "shell/sprites.h"

namespace roomflow {
namespace {

// The data folder is the fixture folder while a test runs: pics/img.png (30 x 21,
// so the centre has a fraction), the same picture as pics/img.json.png, the cover
// skeleton as anim/cut_scene.json, and a skeleton whose name only holds ".json".
class SpriteTest : public RoomFlowTest {
 protected:
  void SetUp() override {
    RoomFlowTest::SetUp();
    std::filesystem::create_directories(dir + "/pics");
    std::filesystem::create_directories(dir + "/anim");
    write_png(dir + "/pics/img.png", 30, 21);
    write_png(dir + "/pics/img.json.png", 30, 21);
    write_cover_skeleton(dir + "/anim");
    // The same skeleton under a name that holds ".json" without ending in it; its
    // atlas is then the name plus ".atlas".
    std::filesystem::copy_file(dir + "/anim/cut_scene.json", dir + "/anim/cover.json_v2");
    std::filesystem::copy_file(dir + "/anim/cut_scene.atlas", dir + "/anim/cover.json_v2.atlas");
    rt::data_dir_set(dir);
    h.clear_debug();
  }
  void TearDown() override {
    for (int s : made) pc::delete_sprite(s);
    rt::data_dir_set("");
    RoomFlowTest::TearDown();
  }
  int keep(int spr) {
    made.push_back(spr);
    return spr;
  }
  int count_lines(const std::string& line) const {
    return static_cast<int>(std::count(h.debug_lines().begin(), h.debug_lines().end(), line));
  }
  std::vector<int> made;
};

TEST_F(SpriteTest, ImageOriginIsTheCentreUnlessBothOffsetsAreGiven) {
  struct Case {
    const char* title;
    int spr;
    double xo, yo;
  } cases[] = {
      {"no offsets: the centre, not rounded", keep(pc::add_sprite("pics/img.png")), 15, 10.5},
      {"0, 0: the top-left corner", keep(pc::add_sprite("pics/img.png", 0, 0)), 0, 0},
      {"both offsets", keep(pc::add_sprite("pics/img.png", 7, 3)), 7, 3},
      {"one offset: still the centre", keep(pc::add_sprite("pics/img.png", 4)), 15, 10.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(rt::sprite_exists(c.spr));
    EXPECT_EQ(rt::sprite_get_width(c.spr), 30);
    EXPECT_EQ(rt::sprite_get_height(c.spr), 21);
    EXPECT_DOUBLE_EQ(rt::sprite_get_xoffset(c.spr), c.xo);
    EXPECT_DOUBLE_EQ(rt::sprite_get_yoffset(c.spr), c.yo);
  }
  EXPECT_TRUE(h.debug_lines().empty());
}

TEST_F(SpriteTest, JsonAnywhereInThePathMeansASkeleton) {
  int ending = keep(pc::add_sprite("anim/cut_scene.json"));
  EXPECT_TRUE(rt::skeleton_is_sprite(ending));
  int offsets = keep(pc::add_sprite("anim/cut_scene.json", 5, 5));
  EXPECT_TRUE(rt::skeleton_is_sprite(offsets));
  int inside = keep(pc::add_sprite("anim/cover.json_v2"));
  EXPECT_TRUE(rt::skeleton_is_sprite(inside));
  // A real picture whose name holds ".json" is read as a skeleton, and so fails.
  h.clear_debug();
  EXPECT_EQ(pc::add_sprite("pics/img.json.png"), rt::noone);
  EXPECT_EQ(count_lines("Sprite not loaded! Path: pics/img.json.png"), 1);
}

TEST_F(SpriteTest, MissingFileGivesNoneAndOneLine) {
  EXPECT_EQ(pc::add_sprite("pics/none.png"), rt::noone);
  EXPECT_EQ(h.debug_lines(), std::vector<std::string>{"Sprite not loaded! Path: pics/none.png"});

  h.clear_debug();
  EXPECT_EQ(pc::add_sprite("pics/none.png", 0, 0), rt::noone);
  EXPECT_EQ(count_lines("Sprite not loaded! Path: pics/none.png"), 1);

  // The skeleton loader says why on each attempt; the game's own line comes once.
  h.clear_debug();
  EXPECT_EQ(pc::add_sprite("anim/none.json"), rt::noone);
  EXPECT_EQ(count_lines("Sprite not loaded! Path: anim/none.json"), 1);
  EXPECT_EQ(h.debug_lines().back(), "Sprite not loaded! Path: anim/none.json");
}

TEST_F(SpriteTest, DeleteSpriteFreesImagesAndSkeletonsAndIgnoresTheRest) {
  int img = pc::add_sprite("pics/img.png");
  int skel = pc::add_sprite("anim/cut_scene.json");
  ASSERT_TRUE(rt::sprite_exists(img));
  ASSERT_TRUE(rt::skeleton_is_sprite(skel));
  pc::delete_sprite(img);
  pc::delete_sprite(skel);
  EXPECT_FALSE(rt::sprite_exists(img));
  EXPECT_FALSE(rt::skeleton_is_sprite(skel));
  // Freed before, none, never made: nothing happens.
  pc::delete_sprite(img);
  pc::delete_sprite(skel);
  pc::delete_sprite(rt::noone);
  pc::delete_sprite(987654);
  // A sprite that is still held is untouched by all that.
  int other = keep(pc::add_sprite("pics/img.png"));
  pc::delete_sprite(rt::noone);
  EXPECT_TRUE(rt::sprite_exists(other));
}

int g_draws = 0;
void counting_draw(rt::Instance&) { ++g_draws; }

TEST_F(SpriteTest, SelfDrawDrawsOnlyASpriteThatExists) {
  int img = keep(pc::add_sprite("pics/img.png"));
  int skel = keep(pc::add_sprite("anim/cut_scene.json"));
  int stale = pc::add_sprite("pics/img.png");
  pc::delete_sprite(stale);

  auto* saved = rt::sprite_hooks().draw_self;
  rt::sprite_hooks().draw_self = counting_draw;
  struct Case {
    const char* title;
    int spr;
    int draws;
  } cases[] = {{"none", rt::noone, 0}, {"freed", stale, 0}, {"image", img, 1}, {"skeleton", skel, 1}};
  rt::Instance self;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    g_draws = 0;
    self.sprite_index = c.spr;
    pc::self_draw(self);
    EXPECT_EQ(g_draws, c.draws);
  }
  rt::sprite_hooks().draw_self = saved;
}

}  // namespace
}  // namespace roomflow
