// The what's-new room: reached by its desk key, its voice and entry event, what a
// press does where, its layout on displays of other shapes, and pictures of it in
// several languages for a person to look at (with LOOK_SHOTS set to a folder).

#include "menu_fixture.h"
#include "platform/io/file_area.h"
#include "shell/pause.h"
#include "shell/obj_whats_new.h"
#include "shell/sprites.h"
#include "text/lang_state.h"

namespace menu_test {
namespace {

class WhatsNewTest : public MenuTest {
 protected:
  pc::obj_whats_new* enter_by_key() {
    h->key(rt::vk_numpad5);
    h->step();
    EXPECT_EQ(w().room(), pc::rm_whats_new);
    return h->first<pc::obj_whats_new>();
  }
  // The "whats_new" events sent so far, by their value.
  std::vector<std::string> reports() {
    std::vector<std::string> out;
    for (const auto& c : h->calls().calls("Yandex_reportEvent_ext"))
      if (c.args[0].str() == "whats_new") out.push_back(c.args[1].str());
    return out;
  }
  // Whether anything was heard since `quiet()`: the screen makes no sound of its own
  // after its voice, so a sound is the click.
  void quiet() {
    pc::stop_every_sound();
    h->step();
    rt::audio_capture(true);
    rt::audio_capture_clear();
  }
  bool heard() {
    for (float f : rt::audio_captured())
      if (f != 0) return true;
    return false;
  }
};

TEST_F(WhatsNewTest, TheDeskKeyOpensItWithItsVoiceAndEntryEvent) {
  pc::obj_whats_new* s = enter_by_key();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(h->count<pc::obj_whats_new>(), 1);
  EXPECT_EQ(s->x, 512);
  EXPECT_EQ(s->y, 288);
  EXPECT_EQ(s->depth, -1);
  EXPECT_EQ(s->sprite_index, s->spr_bg);
  for (int spr : {s->spr_bg, s->spr_text_bg, s->spr_btn, s->spr_btn2, s->text_top, s->text_bottom})
    EXPECT_TRUE(rt::sprite_exists(spr));
  int voices = 0;
  for (pc::obj_sound* snd : playing())
    voices += snd->is_voice == 1 && snd->name == rt::data_path("audio/voice/common/all_games_new_game.ogg");
  EXPECT_EQ(voices, 1);
  EXPECT_EQ(reports(), std::vector<std::string>{R"({"enter":""})"});
}

TEST_F(WhatsNewTest, OnlyTheCloseButtonLeavesAndThePlayPlateIsReported) {
  struct Case {
    const char* where;
    double dx, dy;  // from the close button (close) or the play plate (play)
    bool on_close;
    const char* report;  // nullptr: nothing
    bool leaves;
  } cases[] = {
      {"close button", 0, 0, true, R"({"tap_close":""})", true},
      {"close button's corner", 40, -42, true, R"({"tap_close":""})", true},
      {"play plate", 0, 0, false, R"({"tap_play":""})", false},
      {"play plate's end", -188, 58, false, R"({"tap_play":""})", false},
      {"beside the play plate", -200, 0, false, nullptr, false},
      {"the picture's middle", 0, -250, false, nullptr, false},
  };
  for (const Case& c : cases) {
    start();
    pc::obj_whats_new* s = enter_by_key();
    ASSERT_NE(s, nullptr);
    const int sprites[] = {s->spr_bg, s->spr_text_bg, s->spr_btn, s->spr_btn2, s->text_top, s->text_bottom};
    quiet();
    h->calls().clear();
    const double x = (c.on_close ? s->btn2_x : s->btn_x) + c.dx;
    const double y = (c.on_close ? s->btn2_y : s->btn_y) + c.dy;
    h->press(0, x, y);
    h->step();
    EXPECT_EQ(heard(), c.report != nullptr) << c.where;
    EXPECT_EQ(reports(), c.report ? std::vector<std::string>{c.report} : std::vector<std::string>{}) << c.where;
    h->release(0, x, y);
    h->step();
    EXPECT_EQ(w().room(), c.leaves ? pc::rm_menu : pc::rm_whats_new) << c.where;
    if (c.leaves) {
      EXPECT_EQ(h->count<pc::obj_whats_new>(), 0);
      for (int spr : sprites) EXPECT_FALSE(rt::sprite_exists(spr)) << c.where;
    }
  }
}

// Without its background the screen still takes the presses, so the close button
// still leads out.
TEST_F(WhatsNewTest, AMissingBackgroundLeavesTheCloseButtonWorking) {
  pc::obj_whats_new* s = enter_by_key();
  ASSERT_NE(s, nullptr);
  pc::delete_sprite(s->spr_bg);
  s->spr_bg = s->sprite_index = rt::noone;
  h->step();
  h->tap(0, s->btn2_x, s->btn2_y);
  EXPECT_EQ(w().room(), pc::rm_menu);
}

// On a display wider or taller than the room the close button keeps to the visible
// area's top-right corner and the plates to its top and bottom edges.
TEST_F(WhatsNewTest, TheControlsKeepToTheEdgesOfEveryDisplay) {
  struct Shape {
    int w, h;
  } shapes[] = {{1024, 576}, {1440, 575}, {1024, 800}, {2400, 1080}};
  for (const Shape& sh : shapes) {
    start({.window_w = sh.w, .window_h = sh.h, .files = english()});
    pc::obj_whats_new* s = enter_by_key();
    ASSERT_NE(s, nullptr);
    const double right = pc::deltaW + pc::game_w, bottom = pc::deltaH + pc::game_h;
    EXPECT_DOUBLE_EQ(s->btn2_x + s->btn2_w, right) << sh.w << "x" << sh.h;
    EXPECT_DOUBLE_EQ(s->btn2_y, s->text_y) << sh.w << "x" << sh.h;
    EXPECT_DOUBLE_EQ(s->text_y - 0.7 * s->text_h, pc::deltaH) << sh.w << "x" << sh.h;
    EXPECT_DOUBLE_EQ(s->btn_y + 0.7 * s->btn_h, bottom) << sh.w << "x" << sh.h;
    EXPECT_EQ(s->text_x, 512);
    EXPECT_EQ(s->btn_x, 512);
    // The picture covers the visible area.
    EXPECT_GE(rt::sprite_get_width(s->spr_bg), pc::game_w) << sh.w << "x" << sh.h;
    EXPECT_GE(rt::sprite_get_height(s->spr_bg), pc::game_h) << sh.w << "x" << sh.h;
    h->tap(0, s->btn2_x, s->btn2_y);
    EXPECT_EQ(w().room(), pc::rm_menu) << sh.w << "x" << sh.h;
  }
}

TEST(WhatsNewShots, InSeveralLanguagesAndShapes) {
  if (test::shots_dir().empty()) GTEST_SKIP() << "set LOOK_SHOTS to a folder to write the pictures";
  struct Shot {
    const char* lang;
    int w, h;
  } shots[] = {{"en", 1024, 576}, {"de", 1024, 576}, {"ar", 1024, 576}, {"zh", 1024, 576},
               {"en", 1440, 575}, {"de", 1024, 800}};
  for (const Shot& s : shots) {
    test::Harness h({.window_w = s.w, .window_h = s.h, .files = english()});
    h.step();
    pc::current_mod = s.lang;
    h.world().room_goto(pc::rm_whats_new);
    h.step(3);
    EXPECT_TRUE(test::write_shot(h, std::string("whats_new_") + s.lang + "_" + std::to_string(s.w) + "x" +
                                        std::to_string(s.h) + ".png"));
  }
}

}  // namespace
}  // namespace menu_test
