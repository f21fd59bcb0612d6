// The screen cover on the real app controller: an interstitial cover with its
// invisible block, the ad manager's answers (at once, later, never), room changes,
// a second cover, a room cover, and a controller without the cover skeleton.
// The ad manager is a probe standing in as mediation_obj.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"
#include "roomflow_fixture.h"
#include "shell/globals.h"
#include "shell/mtObj.h"
#include "shell/obj_persistent_controller.h"
#include "shell/room_flow.h"
#include "shell/screen_cover.h"

namespace roomflow {
namespace {

class obj_ad_probe : public rt::Instance {
  RT_OBJECT(obj_ad_probe, rt::Instance)
 public:
  int asks = 0;             // show_interstitial calls
  bool fail_at_once = false;  // answers inside the call, as a show that fails at once
  void on_create() override { persistent = true; }
  void on_user(int n) override {
    if (n != 5) return;
    ++asks;
    if (fail_at_once) pc::screen_cover_end();
  }
  void on_draw() override {}
};

class obj_touch_target : public pc::mtObj {
  RT_OBJECT(obj_touch_target, pc::mtObj)
 public:
  int presses = 0;
  void on_mt_press() override { ++presses; }
  void on_draw() override {}
};

constexpr int guard_frames = 6 * 60;

class CoverTest : public RoomFlowTest {
 protected:
  void SetUp() override {
    RoomFlowTest::SetUp();
    enter(rm_test_a);
    ASSERT_NE(ctl(), nullptr);
    saved_filler = pc::spr_screen_filler;
    cover_spr = rt::skeleton_sprite_add(write_cover_skeleton(dir));
    ASSERT_TRUE(rt::skeleton_is_sprite(cover_spr));
    pc::spr_screen_filler = cover_spr;
    ad_id = h.world().create<obj_ad_probe>(0, 0, 0)->id;
    pc::mediation_obj = ad_id;
  }
  void TearDown() override {
    pc::spr_screen_filler = saved_filler;
    rt::skeleton_sprite_delete(cover_spr);
    for (int s : sprites) rt::sprite_delete(s);
    RoomFlowTest::TearDown();
  }

  pc::obj_persistent_controller* ctl() { return h.first<pc::obj_persistent_controller>(); }
  pc::ScreenCover& cover() { return ctl()->cover; }
  obj_ad_probe* ad() { return h.world().find<obj_ad_probe>(ad_id); }
  // The cover's animation, "" while hidden.
  std::string anim() {
    return pc::cover_shows(*ctl()) ? rt::skeleton_animation_get(*ctl()) : std::string();
  }
  // Steps until the ad manager has been asked `n` times in all (at most 2 s).
  void step_until_asked(int n) {
    for (int i = 0; i < 120 && ad()->asks < n; ++i) h.step();
    ASSERT_EQ(ad()->asks, n);
  }
  void expect_hidden_after_end() {
    h.step(40);
    EXPECT_EQ(ctl()->sprite_index, rt::noone);
    EXPECT_EQ(cover().inter_anm, 0);
    EXPECT_EQ(cover().goto_room, rt::noone);
    EXPECT_FALSE(rt::instance_exists(cover().anm_block));
  }
  int target_behind() {
    auto* t = h.world().create<obj_touch_target>(512, 288, 0);
    std::vector<unsigned char> px(100 * 100 * 4, 255);
    t->sprite_index = rt::sprite_create_from_pixels(100, 100, px.data(), 50, 50);
    sprites.push_back(t->sprite_index);
    return t->id;
  }
  int presses_of(int id) { return h.world().find<obj_touch_target>(id)->presses; }

  int saved_filler = rt::noone;
  int cover_spr = rt::noone;
  int ad_id = rt::noone;
  std::vector<int> sprites;
};

TEST_F(CoverTest, InterstitialCoverPutsAnInvisibleBlockBehindAndAsksWhenStartHasEnded) {
  EXPECT_EQ(cover().anm_block, rt::noone);  // none before the first cover
  pc::screen_cover_interstitial();
  EXPECT_EQ(anim(), "start");
  EXPECT_EQ(cover().goto_room, rt::noone);
  rt::Instance* block = h.world().find(cover().anm_block);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->depth, ctl()->depth + 1);
  EXPECT_EQ(ad()->asks, 0);

  step_until_asked(1);
  EXPECT_EQ(anim(), "idle");
  EXPECT_EQ(cover().inter_anm, 1);
  EXPECT_EQ(cover().inter_tm, guard_frames);
}

TEST_F(CoverTest, PressesBehindTheCoverAreLost) {
  int target = target_behind();
  h.tap(0, 512, 288);
  ASSERT_EQ(presses_of(target), 1);
  pc::screen_cover_interstitial();
  h.step();
  h.tap(0, 512, 288);
  step_until_asked(1);
  h.tap(0, 512, 288);
  EXPECT_EQ(presses_of(target), 1);
  // Once the cover has opened, its block is gone and the screen takes touches again.
  pc::screen_cover_end();
  expect_hidden_after_end();
  h.tap(0, 512, 288);
  EXPECT_EQ(presses_of(target), 2);
}

// The ad closes or fails: "end" plays in that frame, the cover goes once "end" has
// finished, and the guard counts no more.
TEST_F(CoverTest, AnswerOfTheAdManagerEndsTheCoverAtOnce) {
  struct Case {
    const char* title;
    int answer_after;  // frames after the ask; -1: inside the ask
  } cases[] = {{"fails inside the ask", -1}, {"fails a frame later", 1}, {"closes after 2 s", 120}};
  int asks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ad()->fail_at_once = c.answer_after < 0;
    pc::screen_cover_interstitial();
    step_until_asked(++asks);
    if (c.answer_after >= 0) {
      h.step(c.answer_after);
      EXPECT_EQ(anim(), "idle");
      pc::screen_cover_end();
    }
    EXPECT_EQ(anim(), "end");
    expect_hidden_after_end();
    const int tm = cover().inter_tm;
    h.step(guard_frames);
    EXPECT_EQ(cover().inter_tm, tm);
    EXPECT_EQ(ctl()->sprite_index, rt::noone);
    EXPECT_EQ(ad()->asks, asks);
  }
}

TEST_F(CoverTest, GuardEndsTheCoverSixSecondsAfterTheAsk) {
  pc::screen_cover_interstitial();
  step_until_asked(1);
  h.step(guard_frames - 1);
  EXPECT_EQ(anim(), "idle");
  h.step();
  EXPECT_EQ(anim(), "end");
  expect_hidden_after_end();
  EXPECT_EQ(ad()->asks, 1);
}

TEST_F(CoverTest, RoomStartEndsAnIdleCoverButNotAClosingOne) {
  pc::screen_cover_interstitial();
  h.step(5);
  enter(rm_test_b);
  EXPECT_EQ(anim(), "start");  // still closing: the room start leaves it
  step_until_asked(1);
  EXPECT_EQ(anim(), "idle");
  enter(rm_test_a);
  EXPECT_EQ(anim(), "end");
  expect_hidden_after_end();
}

TEST_F(CoverTest, SecondCoverReplacesTheFirstBlockAndRestarts) {
  pc::screen_cover_interstitial();
  const int first_block = cover().anm_block;
  step_until_asked(1);
  h.step(100);
  pc::screen_cover_interstitial();
  EXPECT_FALSE(rt::instance_exists(first_block));
  EXPECT_TRUE(rt::instance_exists(cover().anm_block));
  EXPECT_NE(cover().anm_block, first_block);
  EXPECT_EQ(anim(), "start");
  // The second ask arms the guard afresh.
  step_until_asked(2);
  EXPECT_EQ(anim(), "idle");
  h.step(guard_frames - 1);
  EXPECT_EQ(anim(), "idle");
  h.step();
  EXPECT_EQ(anim(), "end");
  expect_hidden_after_end();
}

TEST_F(CoverTest, RoomCoverChangesRoomWhenStartHasEndedAndOpensThere) {
  const int before = h.world().instance_count();
  pc::room_goto_anm(rm_test_b);
  EXPECT_EQ(anim(), "start");
  EXPECT_EQ(cover().goto_room, rm_test_b);
  EXPECT_EQ(cover().anm_block, rt::noone);
  EXPECT_EQ(h.world().instance_count(), before);  // no block
  for (int i = 0; i < 120 && h.world().room() != rm_test_b; ++i) h.step();
  ASSERT_EQ(h.world().room(), rm_test_b);
  EXPECT_EQ(pc::room_next_, rm_test_b);
  EXPECT_EQ(anim(), "end");  // the new room's start opens it
  expect_hidden_after_end();
  EXPECT_EQ(ad()->asks, 0);
}

TEST_F(CoverTest, WithoutTheCoverSkeletonTheAdIsAskedAtOnceAndNothingBlocks) {
  pc::spr_screen_filler = rt::noone;
  int target = target_behind();
  const int before = h.world().instance_count();
  pc::screen_cover_interstitial();
  EXPECT_EQ(ad()->asks, 1);
  EXPECT_EQ(ctl()->sprite_index, rt::noone);
  EXPECT_EQ(cover().anm_block, rt::noone);
  EXPECT_EQ(h.world().instance_count(), before);
  h.tap(0, 512, 288);
  EXPECT_EQ(presses_of(target), 1);
  // "end" and the guard find nothing to end.
  pc::screen_cover_end();
  h.step(guard_frames + 10);
  EXPECT_EQ(ctl()->sprite_index, rt::noone);
  EXPECT_EQ(ad()->asks, 1);
  // A room cover without the skeleton changes room at once.
  pc::room_goto_anm(rm_test_b);
  EXPECT_EQ(h.world().room(), rm_test_b);
  EXPECT_EQ(ctl()->sprite_index, rt::noone);
}

}  // namespace
}  // namespace roomflow
