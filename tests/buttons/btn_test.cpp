// The button base: the click distance, camera-relative points in the race,
// refused presses, the pressed scale and the button's life with its room.
#include "buttons_fixture.h"
#include "platform/core/view.h"
#include "platform/gfx/gfx.h"
#include "shell/obj_block.h"
#include "shell/obj_block_make.h"

namespace buttons {
namespace {

struct LiftCase {
  const char* title;
  double dx, dy;  // the lift's offset from the press, room pixels
  int clicks;
};
void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.title; }

const LiftCase lift_cases[] = {
    {"on the spot", 0, 0, 1},
    {"49 across, far outside the button", 49, 0, 1},
    {"50 across", 50, 0, 0},
    {"49 up", 0, -49, 1},
    {"49 to the left", -49, 0, 1},
    {"exactly 50 on a diagonal (30, 40)", 30, 40, 0},
    {"just inside 50 on a diagonal", 29.9, 39.9, 1},
    {"far away", 300, 200, 0},
};

class LiftTest : public ButtonsTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftTest, ClicksOnlyWhenTheLiftIsWithin50OfThePress) {
  const LiftCase& c = GetParam();
  obj_test_btn* b = button(400, 300);
  drag(400, 300, 400 + c.dx, 300 + c.dy);
  EXPECT_EQ(b->clicks, c.clicks) << c.title;
  EXPECT_EQ(b->md, 0);
  EXPECT_EQ(b->press_x, 0);
  EXPECT_EQ(b->press_y, 0);
}

INSTANTIATE_TEST_SUITE_P(Button, LiftTest, ::testing::ValuesIn(lift_cases));

// The finger rests on the glass while the view moves 60 pixels across.
class CameraTest : public ButtonsTest, public ::testing::WithParamInterface<int> {};

TEST_P(CameraTest, OnlyTheRaceTakesPointsRelativeToTheView) {
  const int room = GetParam();
  go(room);
  const rt::ViewState v = rt::view_state();
  rt::view_set(0, 0, v.view_w, v.view_h);
  obj_test_btn* b = button(400, 300);
  h.press(0, 400, 300);
  h.step();
  ASSERT_EQ(b->md, 1);
  EXPECT_EQ(b->press_x, 400);
  rt::view_set(60, 0, v.view_w, v.view_h);
  h.release(0, 460, 300);  // the same window pixel as the press
  h.step();
  EXPECT_EQ(b->clicks, room == pc::rm_race ? 1 : 0);
  rt::view_set(v.view_x, v.view_y, v.view_w, v.view_h);
}

INSTANTIATE_TEST_SUITE_P(Button, CameraTest, ::testing::Values(pc::rm_race, pc::rm_menu));

TEST_F(ButtonsTest, InTheRaceThePressPointIsRelativeToTheView) {
  go(pc::rm_race);
  const rt::ViewState v = rt::view_state();
  rt::view_set(200, 30, v.view_w, v.view_h);
  obj_test_btn* b = button(500, 330);
  h.press(0, 505, 330);
  h.step();
  EXPECT_EQ(b->press_x, 305);
  EXPECT_EQ(b->press_y, 300);
  rt::view_set(v.view_x, v.view_y, v.view_w, v.view_h);
}

TEST_F(ButtonsTest, AnInvisibleButtonNeverBecomesPressed) {
  obj_test_btn* b = button(400, 300);
  b->visible = false;
  drag(400, 300, 400, 300);
  EXPECT_EQ(b->md, 0);
  // Not even when its press is run directly.
  b->mt_mouse_x = 400;
  b->mt_mouse_y = 300;
  b->on_mt_press();
  EXPECT_EQ(b->md, 0);
  EXPECT_EQ(b->clicks, 0);
}

TEST_F(ButtonsTest, APressedButtonIgnoresASecondPress) {
  obj_test_btn* b = button(400, 300);
  h.press(0, 400, 300);
  h.step();
  ASSERT_EQ(b->md, 1);
  // A second finger lands on it: the dispatcher hands it the new pointer, but the
  // press point stays the first one.
  h.press(1, 395, 300);
  h.step();
  EXPECT_EQ(b->press_x, 400);
  h.release(1, 445, 300);  // 45 from the first press, 50 from the second
  h.step();
  EXPECT_EQ(b->clicks, 1);
}

TEST_F(ButtonsTest, APressedButtonShrinksToNineTenthsOfItsRestingScale) {
  obj_test_btn* b = button(400, 300);
  b->normal_scl = 1.3;
  h.step();
  EXPECT_DOUBLE_EQ(b->image_xscale, 1.3);
  h.press(0, 400, 300);
  h.step(2);
  EXPECT_DOUBLE_EQ(b->image_xscale, 1.3 * 0.9);
  EXPECT_DOUBLE_EQ(b->image_yscale, 1.3 * 0.9);
  h.release(0, 400, 300);
  h.step();
  EXPECT_DOUBLE_EQ(b->image_xscale, 1.3);
  // A mirrored button keeps its vertical scale positive.
  b->normal_scl = -1;
  h.step();
  EXPECT_DOUBLE_EQ(b->image_xscale, -1);
  EXPECT_DOUBLE_EQ(b->image_yscale, 1);
}

TEST_F(ButtonsTest, BehindADimmerAButtonIgnoresPresses) {
  obj_test_btn* behind = button(400, 300, front);
  obj_test_btn* before = button(600, 300, front - 20);
  pc::make_block(512, 288, front - 10, true);
  drag(400, 300, 400, 300);
  drag(600, 300, 600, 300);
  EXPECT_EQ(behind->clicks, 0);
  EXPECT_EQ(before->clicks, 1);
  // The button refuses by itself too, even when the dimmer is not under the finger
  // (an invisible dimmer counts as well).
  h.world().destroy_all<pc::obj_block>();
  pc::make_block(-5000, -5000, front - 10, false);
  behind->mt_mouse_x = 400;
  behind->mt_mouse_y = 300;
  behind->on_mt_press();
  EXPECT_EQ(behind->md, 0);
}

TEST_F(ButtonsTest, EndsWithItsRoomUnlessTheRoomIsFrozen) {
  int a = button(400, 300)->id;
  go(pc::rm_race);
  EXPECT_FALSE(alive(a));

  int b = button(400, 300)->id;
  h.world().room_set_persistent(pc::rm_race, true);
  go(pc::rm_menu);
  h.world().room_set_persistent(pc::rm_race, false);
  go(pc::rm_race);
  EXPECT_TRUE(alive(b));
}

TEST_F(ButtonsTest, OtherObjectsRunTheClickAsUserEvent15) {
  obj_test_btn* b = button(400, 300);
  rt::event_user(b->id, pc::ev_handle_click);
  EXPECT_EQ(b->clicks, 1);
}

}  // namespace
}  // namespace buttons
