// The pause room itself: what pause_game leaves, the panel's layout, taps outside
// the panel, the back key, and the room's end.
#include "pause_fixture.h"
#include "platform/core/view.h"
#include "platform/input/input.h"
#include "shell/obj_pause_exit.h"
#include "shell/obj_pause_gallery.h"
#include "shell/obj_pause_restart.h"
#include "shell/obj_pause_resume.h"
#include "shell/obj_persistent_controller.h"
#include "shell/pause.h"

namespace pause_test {
namespace {

TEST_F(PauseTest, TheCornerButtonFreezesTheRaceAndOpensThePauseRoom) {
  enter_bare_race();
  // The id is kept instead of the pointer, as it can still be asked about while the instance is
  // frozen away and after it returns.
  const int corner_id = corner()->id;
  h.clear_debug();
  pause_by_corner();
  EXPECT_FALSE(h.logged("pause_game")) << "pausing writes no debug line of its own";
  EXPECT_EQ(pc::pause_room, pc::rm_race);
  EXPECT_TRUE(h.world().room_frozen(pc::rm_race));
  EXPECT_FALSE(h.world().exists(corner_id)) << "frozen with its room";
  ASSERT_TRUE(rt::sprite_exists(pc::pause_blur));
  // The snapshot is half the fixture's 256 x 144 window in each direction.
  EXPECT_EQ(rt::sprite_get_width(pc::pause_blur), 128);
  EXPECT_EQ(rt::sprite_get_height(pc::pause_blur), 72);
  EXPECT_EQ(rt::sprite_get_xoffset(pc::pause_blur), 0);
  EXPECT_EQ(rt::sprite_get_yoffset(pc::pause_blur), 0);
  // The blur's working surfaces are freed once the sprite is made; only the sprite lasts through
  // the pause.
  EXPECT_FALSE(rt::surface_exists(pc::blur_surf_1));
  EXPECT_FALSE(rt::surface_exists(pc::blur_surf_2));
  ASSERT_NE(control(), nullptr);
  EXPECT_EQ(control()->depth, -5000);
  EXPECT_EQ(control()->mt_global, 1);

  tap_first<pc::obj_pause_resume>();
  EXPECT_EQ(h.world().room(), pc::rm_race);
  // The same id is back, so the race room was thawed and not built anew.
  EXPECT_TRUE(h.world().exists(corner_id));
  EXPECT_EQ(h.count<pc::obj_pause_control>(), 0);
  EXPECT_EQ(h.count<pc::obj_pause_resume>(), 0);
}

// One row per button. The three are of different classes, so they are held as plain instances and
// cast to obj_btn in the loop.
struct ButtonCase {
  const char* name;
  rt::Instance* b;
  double x;
  const char* sprite;
};

TEST_F(PauseTest, ThreeLargeButtonsStandOnTheMiddleLineInFrontOfTheControl) {
  enter_bare_race();
  pause_by_corner();
  EXPECT_EQ(h.count<pc::obj_pause_gallery>(), 0);
  for (ButtonCase c : {ButtonCase{"exit", h.first<pc::obj_pause_exit>(), 0.383 * 1024, "spr_btnHome"},
                       ButtonCase{"resume", h.first<pc::obj_pause_resume>(), 512, "spr_btnPlay"},
                       ButtonCase{"restart", h.first<pc::obj_pause_restart>(), 0.617 * 1024, "spr_btnRestart"}}) {
    ASSERT_NE(c.b, nullptr) << c.name;
    auto* b = static_cast<pc::obj_btn*>(c.b);
    // The outer positions are fractions of 1024 (392.192 and 631.808), so a tiny rounding
    // difference is allowed.
    EXPECT_NEAR(b->x, c.x, 1e-9) << c.name;
    EXPECT_EQ(b->y, 288) << c.name;
    // A lower depth is drawn nearer, so -5001 puts the buttons just in front of the control at
    // -5000.
    EXPECT_EQ(b->depth, -5001) << c.name;
    EXPECT_EQ(b->normal_scl, 1.3) << c.name;
    EXPECT_EQ(b->sprite_index, rt::sprite_builtin(c.sprite)) << c.name;
    EXPECT_NE(b->sprite_index, rt::noone) << c.name;
  }
  EXPECT_EQ(control()->panel_sprite(), h.first<pc::obj_persistent_controller>()->spr_pause_3);
  EXPECT_EQ(rt::sprite_get_width(control()->panel_sprite()), 440);
}

struct TapCase {
  const char* name;
  double x1, y1, x2, y2;  // press and release, room pixels
  bool resumes;
};

// Where the press lands decides, not where it is lifted. The press at (512, 170) is above the
// panel's top at 198 and resumes although it is lifted on the panel, 40 away; the press at (512,
// 365) is on the panel and does not resume although it is lifted outside, 35 away. The gap case
// holds because the home button ends near 446.7 and the play button begins at 457.5, with 452
// between them.
TEST_F(PauseTest, OnlyATapOutsideThePanelThatStaysWithin50UnitsResumes) {
  enter_bare_race();
  // The panel is 440 x 180 about (512, 288): 292..732 across, 198..378 down; the
  // buttons (109 x 114 at scale 1.3) leave a strip below them and gaps between.
  const TapCase cases[] = {
      {"outside, in place", 100, 100, 100, 100, true},
      {"outside, 49 away", 100, 100, 149, 100, true},
      {"outside, 50 away", 100, 100, 150, 100, false},
      {"outside, released on the panel nearby", 512, 170, 512, 210, true},
      {"on the panel below the buttons", 512, 365, 512, 365, false},
      {"on the panel between two buttons", 452, 288, 452, 288, false},
      {"on the panel's corner", 300, 205, 300, 205, false},
      {"on the panel, released outside", 512, 365, 512, 400, false},
  };
  for (const TapCase& c : cases) {
    // Each case needs the race room to start from, which the end of the loop makes sure of.
    pause_by_corner();
    h.press(0, c.x1, c.y1);
    h.step();
    h.move(0, c.x2, c.y2);
    h.step();
    h.release(0, c.x2, c.y2);
    h.step();
    EXPECT_EQ(h.world().room(), c.resumes ? pc::rm_race : pc::rm_pause) << c.name;
    // A tap that did not resume must still let go of its press, or the next lift could count for
    // it. The play button then brings the race back for the next case.
    if (h.world().room() == pc::rm_pause) {
      EXPECT_EQ(control()->md, 0) << c.name;
      tap_first<pc::obj_pause_resume>();
    }
    ASSERT_EQ(h.world().room(), pc::rm_race) << c.name;
  }
}

TEST_F(PauseTest, TheBackKeyPausesTheRaceAndResumesInThePauseRoom) {
  enter_bare_race();
  h.key(rt::vk_back);
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  // Extra frames give a key press that was handled twice the time to show itself; the same wait
  // follows the resume.
  h.step(3);
  EXPECT_EQ(h.world().room(), pc::rm_pause) << "the pausing key does not resume as well";
  h.key(rt::vk_back);
  EXPECT_EQ(h.world().room(), pc::rm_race);
  h.step(3);
  EXPECT_EQ(h.world().room(), pc::rm_race);
}

TEST_F(PauseTest, ASecondPauseBeforeTheRoomChangesFreesTheFirstSnapshot) {
  enter_bare_race();
  const int sprites = rt::gfx_sprite_count();
  int first = rt::noone;
  // Inside a handler the room change waits until the handler ends, so the second pause_game still
  // runs in the race room and meets the first call's snapshot.
  h.world().run_handler(corner(), [&](rt::Instance&) {
    pc::pause_game();
    first = pc::pause_blur;
    pc::pause_game();
  });
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  EXPECT_NE(pc::pause_blur, first);
  EXPECT_FALSE(rt::sprite_exists(first));
  EXPECT_TRUE(rt::sprite_exists(pc::pause_blur));
  EXPECT_EQ(pc::pause_room, pc::rm_race);
  // Counted inside the pause room, so that the difference below shows exactly what its end frees.
  const int in_pause = rt::gfx_sprite_count();
  tap_first<pc::obj_pause_resume>();
  EXPECT_EQ(pc::pause_blur, rt::noone);
  EXPECT_EQ(rt::gfx_sprite_count(), in_pause - 2) << "the snapshot and the gallery picture";
  EXPECT_GE(rt::gfx_sprite_count(), sprites);
}

TEST_F(PauseTest, PauseGameInThePauseRoomChangesNothing) {
  enter_bare_race();
  pause_by_corner();
  const int blur = pc::pause_blur;
  // The room to return to must stay the race. Had this call stored rm_pause instead, the play
  // button would lead back to the pause room and the race could not be reached.
  pc::pause_game();
  h.step();
  EXPECT_EQ(h.world().room(), pc::rm_pause);
  EXPECT_EQ(pc::pause_room, pc::rm_race);
  EXPECT_EQ(pc::pause_blur, blur);
  EXPECT_FALSE(h.world().room_persistent(pc::rm_pause));
  tap_first<pc::obj_pause_resume>();
  EXPECT_EQ(h.world().room(), pc::rm_race);
}

// The race camera had moved on; the pause room fits the view to itself, and the
// frozen room gets its own view back.
TEST_F(PauseTest, TheFrozenRoomGetsItsCameraViewBack) {
  enter_bare_race();
  // Far from the origin on both axes, so a view that was reset or left as the pause room set it
  // cannot pass for the restored one.
  rt::view_set(3000, 40, 1024, 576);
  corner()->x += 3000;  // the corner button keeps its place on screen
  corner()->y += 40;
  pause_by_corner();
  // The view is one shared state, which the pause room overwrites on entry; the race's values must
  // therefore be kept with the frozen room and put back on the return.
  EXPECT_EQ(rt::view_state().view_x, 0);
  tap_first<pc::obj_pause_resume>();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  EXPECT_EQ(rt::view_state().view_x, 3000);
  EXPECT_EQ(rt::view_state().view_y, 40);
}

}  // namespace
}  // namespace pause_test
