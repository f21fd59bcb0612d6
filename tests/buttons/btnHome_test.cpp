// The corner button: where it removes itself, its picture per room, its click per
// room, the back key and what stops it, and the screen cover.
#include "buttons_fixture.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/skeleton/skeleton.h"
#include "shell/globals.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_nointernet.h"
#include "shell/obj_persistent_controller.h"
#include "text/lang_state.h"

namespace buttons {
namespace {

class HomeTest : public ButtonsTest {
 protected:
  // Enters `room` as its creation code would leave it: with the corner button at
  // the visible area's top-right corner (made here unless the room made one).
  pc::obj_btnHome* enter(int room) {
    rt::RoomDef* def = h.world().room_def_mut(room);
    auto own = def->creation_code;
    // The room's own creation code runs first, and a button is added after it if the room made
    // none, so there is one either way. The code is wrapped for this one visit.
    def->creation_code = [own] {
      if (own) own();
      if (!rt::world().any<pc::obj_btnHome>())
        rt::world().create<pc::obj_btnHome>(pc::deltaW + pc::game_w - 42, pc::deltaH + 42, 0);
    };
    go(room);
    // Put back at once, or each enter() of the same room would wrap the wrapper of the one before.
    def->creation_code = own;
    return h.first<pc::obj_btnHome>();
  }
  void click(pc::obj_btnHome* b) { h.tap(0, b->x, b->y); }
};

struct RemovalCase {
  int first_session;
  const char* line;
};

TEST_F(HomeTest, InTheStartFlowTheLanguageRoomHasNoCornerButton) {
  for (RemovalCase c : {RemovalCase{1, "first session, remove Home btn"},
                        RemovalCase{0, "after update, remove Home btn"}}) {
    // Leaving first makes the second pass a fresh entry, and clearing the log keeps one pass's
    // line from satisfying the other.
    go(pc::rm_menu);
    h.clear_debug();
    // Both flags must be set before the room is entered, since the button is already gone when
    // enter() returns. after_update takes the button away, and first_session picks the logged
    // line.
    pc::after_update = 1;
    pc::first_session = c.first_session;
    EXPECT_EQ(enter(pc::rm_langSel), nullptr);
    EXPECT_TRUE(h.logged(c.line)) << c.line;
  }
}

struct RoomCase {
  int room;
  const char* sprite;
};

TEST_F(HomeTest, ShowsThePictureOfItsRoomAtTheTopRightCorner) {
  // With 1 here the button would remove itself in the language room.
  pc::after_update = 0;
  for (RoomCase c : {RoomCase{pc::rm_langSel, "spr_btnBack"}, RoomCase{pc::rm_pc_new, "spr_btnHome"},
                     RoomCase{pc::rm_race, "spr_btnPause"}}) {
    pc::obj_btnHome* b = enter(c.room);
    ASSERT_NE(b, nullptr) << c.sprite;
    EXPECT_EQ(b->sprite_index, rt::sprite_builtin(c.sprite)) << c.sprite;
    // Without this, a sprite name that is not found could make both sides noone, and the
    // comparison above would pass.
    EXPECT_NE(b->sprite_index, rt::noone) << c.sprite;
    EXPECT_EQ(b->depth, -50);
    EXPECT_EQ(b->normal_scl, 1);
    // Where it was made; the race keeps it at that screen place as the camera moves.
    EXPECT_EQ(b->xstart, pc::deltaW + pc::game_w - 42);
    EXPECT_EQ(b->ystart, pc::deltaH + 42);
    go(pc::rm_menu);
  }
}

TEST_F(HomeTest, FromTheLanguageRoomItGoesBackToTheParentalRoomWithoutTheRatingPrompt) {
  pc::after_update = 0;
  // Starts at 1 so that the 0 below shows it was cleared on the way.
  pc::showInParental = 1;
  click(enter(pc::rm_langSel));
  EXPECT_EQ(h.world().room(), pc::rm_pc_new);
  EXPECT_EQ(pc::room_next_, pc::rm_pc_new);
  EXPECT_EQ(pc::showInParental, 0);
}

TEST_F(HomeTest, FromTheParentalRoomItGoesToTheMenu) {
  click(enter(pc::rm_pc_new));
  EXPECT_EQ(h.world().room(), pc::rm_menu);
}

TEST_F(HomeTest, InTheRaceItPauses) {
  click(enter(pc::rm_race));
  EXPECT_EQ(pc::pause_room, pc::rm_race);
  EXPECT_EQ(h.world().room(), pc::rm_pause);
}

TEST_F(HomeTest, TheBackKeyIsItsClick) {
  enter(pc::rm_pc_new);
  h.key(rt::vk_back);
  EXPECT_EQ(h.world().room(), pc::rm_menu);
}

TEST_F(HomeTest, TheBackKeyWhileTheNoticeShowsOnlyClosesTheNotice) {
  enter(pc::rm_race);
  h.world().create<pc::obj_nointernet>(512, 288, -1000);
  h.key(rt::vk_back);
  // An extra step gives a late pause the chance to show before the checks.
  h.step();
  EXPECT_EQ(h.count<pc::obj_nointernet>(), 0);
  EXPECT_EQ(pc::pause_room, rt::noone) << "never paused";
  EXPECT_EQ(h.world().room(), pc::rm_race);
  EXPECT_EQ(h.count<pc::obj_btnHome>(), 1);
}

class obj_test_download : public rt::Instance {
  RT_OBJECT(obj_test_download, rt::Instance)
};

TEST_F(HomeTest, TheBackKeyIsIgnoredWhileInvisibleOrWhileARegisteredDialogExists) {
  // Registers a kind, not an instance: the key is blocked while one exists and works again once it
  // is destroyed.
  pc::btnHome_back_blocked_by(obj_test_download::static_kind());
  pc::obj_btnHome* b = enter(pc::rm_pc_new);
  b->visible = false;
  h.key(rt::vk_back);
  h.step();
  EXPECT_EQ(h.world().room(), pc::rm_pc_new);
  b->visible = true;
  int dialog = h.world().create<obj_test_download>(0, 0, 0)->id;
  h.key(rt::vk_back);
  h.step();
  EXPECT_EQ(h.world().room(), pc::rm_pc_new);
  h.world().destroy(dialog);
  h.key(rt::vk_back);
  EXPECT_EQ(h.world().room(), pc::rm_menu);
}

TEST_F(HomeTest, WhileTheScreenCoverShowsItRefusesPresses) {
  pc::obj_btnHome* b = enter(pc::rm_pc_new);
  auto* ctl = h.first<pc::obj_persistent_controller>();
  ASSERT_NE(ctl, nullptr);
  ASSERT_TRUE(rt::skeleton_is_sprite(pc::spr_screen_filler));
  // The press is run directly with the pointer on the button's own spot, so the cover alone
  // decides. The same call is refused with the cover on and accepted once it is off.
  b->mt_mouse_x = b->x;
  b->mt_mouse_y = b->y;
  ctl->sprite_index = pc::spr_screen_filler;
  b->on_mt_press();
  EXPECT_EQ(b->md, 0);
  ctl->sprite_index = rt::noone;
  b->on_mt_press();
  EXPECT_EQ(b->md, 1);
}

}  // namespace
}  // namespace buttons
