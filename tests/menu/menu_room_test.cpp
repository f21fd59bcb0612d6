// The menu's creation: its controls and where they stand on any display, the
// detour to the age gate, and the parental button that opens the gate.
#include "menu_fixture.h"
#include "services/ads_globals.h"
#include "shell/obj_captcha.h"
#include "shell/obj_menu_progress_star.h"

namespace menu_test {
namespace {

struct Window {
  int w, h;
};

// Plain TEST, not the fixture: each pass builds its own harness, destroyed before the next one
// starts, so only one app is alive at a time.
TEST(MenuRoom, MakesThePromptTheRaceButtonAndTheCornerButtonOnAnyDisplay) {
  // As wide as the room's 16:9, wider, and taller.
  for (Window win : {Window{256, 144}, Window{360, 144}, Window{256, 200}}) {
    test::Harness h({.window_w = win.w, .window_h = win.h, .files = english()});
    h.step();
    ASSERT_EQ(h.world().room(), pc::rm_menu);
    auto* ex = h.first<pc::obj_exit>();
    auto* race = h.first<pc::obj_btnRace>();
    auto* parental = h.first<pc::obj_btnParental>();
    // Stops the test here on a null, since the lines below dereference all three.
    ASSERT_TRUE(ex && race && parental) << win.w << "x" << win.h;
    EXPECT_EQ(h.count<pc::obj_exit>(), 1);
    EXPECT_EQ(ex->x, 512);
    EXPECT_EQ(ex->y, 304);
    EXPECT_EQ(ex->depth, -100);
    EXPECT_FALSE(ex->visible);
    EXPECT_EQ(race->x, 512);
    EXPECT_EQ(race->y, 288);
    EXPECT_EQ(race->depth, 0);
    EXPECT_EQ(race->normal_scl, 0.8);
    EXPECT_EQ(race->sprite_index, rt::sprite_builtin("spr_btnRace"));
    // The equality above would also hold if both sides were noone.
    EXPECT_NE(race->sprite_index, rt::noone);
    // The corner button is placed from the visible area's top-left corner, deltaW and deltaH,
    // while the prompt and the race button keep fixed room coordinates on every shape.
    EXPECT_EQ(parental->x, pc::deltaW + 42) << win.w << "x" << win.h;
    EXPECT_EQ(parental->y, pc::deltaH + 42) << win.w << "x" << win.h;
    EXPECT_EQ(parental->depth, 0);
    EXPECT_EQ(parental->sprite_index, rt::sprite_builtin("spr_btnParental"));
    EXPECT_NE(parental->sprite_index, rt::noone);
  }
}

TEST(MenuRoom, WhenTheAgeGateIsWantedTheMenuLeadsToItAndTheNextEntryBuildsTheMenu) {
  test::Harness h(small());
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  h.world().room_goto(pc::rm_whats_new);
  pc::show_age_window = 1;
  // Outside a handler the move happens at once, detour included, so the checks below need no frame
  // first.
  h.world().room_goto(pc::rm_menu);
  // The menu's own controls: the prompt, the race button and the parental button.
  auto controls = [&] {
    return std::vector<int>{h.count<pc::obj_exit>(), h.count<pc::obj_btnRace>(),
                            h.count<pc::obj_btnParental>()};
  };
  EXPECT_EQ(h.world().room(), pc::rm_age_input);
  // The flag going from 1 to 2 is what lets the next entry build the menu instead of turning away
  // again.
  EXPECT_EQ(pc::show_age_window, 2);
  EXPECT_EQ(controls(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(h.count<pc::obj_menu_progress_star>(), 0);
  h.step();
  h.world().room_goto(pc::rm_menu);
  EXPECT_EQ(h.world().room(), pc::rm_menu);
  EXPECT_EQ(pc::show_age_window, 2);
  EXPECT_EQ(controls(), (std::vector<int>{1, 1, 1}));
}

class ParentalButton : public MenuTest {};

TEST_F(ParentalButton, ATapOpensTheGateUnlessOneIsOpenAndTheMenuStays) {
  auto* b = h->first<pc::obj_btnParental>();
  ASSERT_NE(b, nullptr);
  // The order matters: with 1 no dialog is made, then 0 makes one, which is still there for the
  // type check after the loop.
  for (int opened : {1, 0}) {
    pc::captcha_opened = opened;
    h->press(0, b->x, b->y);
    h->step();
    EXPECT_EQ(b->md, 1);  // the press was taken
    h->release(0, b->x, b->y);
    h->step(2);
    EXPECT_EQ(w().room(), pc::rm_menu);
    EXPECT_EQ(w().count<pc::obj_captcha>(), 1 - opened);
    // In the first pass the flag is simply left at 1; in the second, opening the gate sets it.
    EXPECT_EQ(pc::captcha_opened, 1);
  }
  EXPECT_EQ(h->first<pc::obj_captcha>()->type, "Parental");
}

}  // namespace
}  // namespace menu_test
