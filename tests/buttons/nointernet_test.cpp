// The no-internet notice: how it ends, that every touch receiver works again
// however it ends, what it takes while it shows, and the language of its text.
#include <functional>

#include "buttons_fixture.h"
#include "platform/input/input.h"
#include "shell/obj_block.h"
#include "shell/obj_nointernet.h"
#include "shell/obj_persistent_controller.h"
#include "text/get_text.h"
#include "text/lang_state.h"

namespace buttons {
namespace {

class NoticeTest : public ButtonsTest {
 protected:
  pc::obj_nointernet* show() { return h.world().create<pc::obj_nointernet>(512, 288, -1000); }
  bool showing() { return h.count<pc::obj_nointernet>() > 0; }
  // Every receiver but the notice's own takes touches.
  int enabled_receivers() {
    // Summing the flags counts the enabled receivers only while mt_enable is 0 or 1. The notice
    // and its dimmer are receivers too and are included.
    int n = 0;
    for (pc::mtObj* r : h.world().all<pc::mtObj>()) n += r->mt_enable;
    return n;
  }
  int receivers() { return h.count<pc::mtObj>(); }
};

TEST_F(NoticeTest, WhileItShowsOnlyTheNoticeAndItsDimmerTakeTouches) {
  obj_test_btn* b = button(300, 300);
  pc::obj_nointernet* n = show();
  EXPECT_EQ(n->mt_enable, 1);
  EXPECT_EQ(n->mt_global, 1);
  // The notice holds its dimmer by id, so it is looked up in the world and may come back null.
  auto* block = h.world().find<pc::obj_block>(n->block);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->mt_enable, 1);
  // One layer behind the notice, which show() creates at -1000.
  EXPECT_EQ(block->depth, -999);
  EXPECT_EQ(block->x, 512);
  EXPECT_EQ(block->y, 288);
  EXPECT_EQ(b->mt_enable, 0);
  if (auto* ctl = h.first<pc::obj_persistent_controller>()) {
    EXPECT_EQ(ctl->mt_enable, 0);
  }
  EXPECT_EQ(enabled_receivers(), 2);
  // A tap on the notice itself does nothing.
  h.tap(0, 512, 288);
  EXPECT_TRUE(showing());
  EXPECT_EQ(b->clicks, 0);
}

TEST_F(NoticeTest, EndsTwoSecondsAfterItAppeared) {
  show();
  // At 60 frames a second two seconds are 120 frames; stopping at 119 first pins the end to the
  // exact frame.
  h.step(119);
  EXPECT_TRUE(showing());
  h.step();
  EXPECT_FALSE(showing());
  EXPECT_EQ(h.count<pc::obj_block>(), 0);
}

struct EndCase {
  const char* title;
  // May destroy the notice it is given, so the reference must not be used once this returns.
  std::function<void(test::Harness&, pc::obj_nointernet&)> end;
  int frames_to_end;  // frames run by `end` and after it until the notice is gone
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.title; }

const EndCase end_cases[] = {
    {"its timer", [](test::Harness& h, pc::obj_nointernet&) { h.step(120); }, 0},
    {"a tap outside it ends it in the same frame",
     [](test::Harness& h, pc::obj_nointernet&) {
       // Pressed without a release: the press alone must close the notice. The test body lets go
       // of the finger afterwards.
       h.press(0, 100, 100);
       h.step();
     },
     0},
    {"the back key ends it on the next frame",
     [](test::Harness& h, pc::obj_nointernet&) { h.key(rt::vk_back); }, 1},
    {"its room's end",
     [](test::Harness& h, pc::obj_nointernet&) {
       h.world().room_goto(pc::rm_race);
       h.step();
     },
     0},
    {"its dimmer destroyed",
     [](test::Harness& h, pc::obj_nointernet& n) { h.world().destroy(n.block); }, 0},
    {"another dimmer destroyed",
     [](test::Harness& h, pc::obj_nointernet&) {
       // The notice must also end when a dimmer it did not make goes away, and take its own dimmer
       // with it, since the test expects none left.
       int other = h.world().create<pc::obj_block>(512, 288, -2000)->id;
       h.world().destroy(other);
     },
     0},
    {"destroyed by its maker",
     [](test::Harness& h, pc::obj_nointernet& n) { h.world().destroy(n.id); }, 0},
};

class NoticeEndTest : public NoticeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(NoticeEndTest, EndsAndEnablesEveryReceiverAgain) {
  const EndCase& c = GetParam();
  // Gives the notice an ordinary receiver to disable, so that enabling everything again has
  // something to prove.
  button(300, 300);
  pc::obj_nointernet* n = show();
  c.end(h, *n);
  if (c.frames_to_end > 0) {
    EXPECT_TRUE(showing()) << c.title;
    h.step(c.frames_to_end);
  }
  EXPECT_FALSE(showing()) << c.title;
  EXPECT_EQ(h.count<pc::obj_block>(), 0) << c.title;
  // Both counts are taken now rather than compared with one from before the notice, because the
  // room change case ends among another room's objects.
  EXPECT_EQ(enabled_receivers(), receivers()) << c.title;
  h.release(0, 100, 100);
  h.step();
}

INSTANTIATE_TEST_SUITE_P(Notice, NoticeEndTest, ::testing::ValuesIn(end_cases));

TEST_F(NoticeTest, ATapOnItsDimmerClosesNoticeAndDimmerEachOnce) {
  obj_test_btn* b = button(300, 300, -900);  // in front of the notice's dimmer, but disabled
  pc::obj_nointernet* n = show();
  // Copied before the tap, which destroys the notice and would leave n dangling.
  int block = n->block;
  // The button's square spans 290 to 310 on both axes, so this tap misses it and lands on the
  // dimmer.
  h.tap(0, 100, 100);
  EXPECT_FALSE(showing());
  EXPECT_FALSE(alive(block));
  EXPECT_EQ(b->mt_enable, 1);
  // The buttons work again at once.
  h.tap(0, 300, 300);
  // Exactly one click: the tap that closed the notice did not count, and the one after it did.
  EXPECT_EQ(b->clicks, 1);
}

struct LangCase {
  const char* current_mod;
  const char* to_load;
  const char* swch;
};

TEST_F(NoticeTest, SpeaksTheCurrentLanguageOrElseTheOneBeingFetched) {
  // With "XX" as the current language the notice falls back to to_load, giving "fr"; with "de" or
  // "en" current, to_load is ignored.
  const LangCase cases[] = {{"de", "fr", "de"}, {"XX", "fr", "fr"}, {"en", "ru", "en"}};
  for (const LangCase& c : cases) {
    // Both globals are set before show(), since the notice has its language and text as soon as it
    // is created; no frame is run before the checks.
    pc::current_mod = c.current_mod;
    pc::to_load = c.to_load;
    pc::obj_nointernet* n = show();
    EXPECT_EQ(n->swch, c.swch);
    EXPECT_EQ(n->text, pc::get_text("no_internet", c.swch));
    EXPECT_NE(n->spr, rt::noone);
    // Destroyed in each round so that the next notice starts with no other one showing.
    h.world().destroy(n->id);
  }
}

}  // namespace
}  // namespace buttons
