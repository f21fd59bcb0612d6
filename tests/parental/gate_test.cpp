// The parental gate: its question over many seeds, where its pieces stand, every
// way of closing it, a right answer by type and system, and the back key beside
// the menu's exit prompt.
#include <set>

#include "parental_fixture.h"
#include "platform/core/random.h"
#include "shell/room_flow.h"

namespace parental {
namespace {

class Gate : public ParentalTest {
 protected:
  void SetUp() override { start({.pixels = false}); }
};

TEST_F(Gate, EveryQuestionIsASumFromTwoToNineWithFourDifferentDigitsOneOfThemRight) {
  std::set<int> sums, right_places;
  bool zero_second = false;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    rt::random_set_seed(seed);
    pc::open_captcha("Parental");
    pc::obj_captcha* g = gate();
    ASSERT_NE(g, nullptr);
    EXPECT_GE(g->sum, 2) << seed;
    EXPECT_LE(g->sum, 9) << seed;
    EXPECT_GE(g->num1, 1) << seed;
    EXPECT_EQ(g->num1 + g->num2, g->sum) << seed;
    EXPECT_EQ(g->correct_numb, g->sum);
    EXPECT_EQ(g->expr, std::to_string(g->num1) + " + " + std::to_string(g->num2) + " = ?");
    zero_second = zero_second || g->num2 == 0;
    sums.insert(g->sum);
    std::vector<pc::obj_captcha_btn*> digits = w().all<pc::obj_captcha_btn>();
    ASSERT_EQ(digits.size(), 4u);
    std::set<int> shown;
    int right = 0;
    for (int place = 0; place < 4; ++place) {
      pc::obj_captcha_btn* b = digits[place];
      EXPECT_EQ(b->x, g->x - 210 + 140 * place);
      EXPECT_EQ(b->y, g->y + 90);
      EXPECT_GE(b->numb, 0);
      EXPECT_LE(b->numb, 9);
      EXPECT_EQ(b->image_index, b->numb % 4);  // four frames, counted round
      shown.insert(b->numb);
      if (b->numb == g->sum) {
        ++right;
        right_places.insert(place);
      }
    }
    EXPECT_EQ(shown.size(), 4u) << seed;
    EXPECT_EQ(right, 1) << seed;
    w().user_event(g->id, pc::ev_close_captcha);
  }
  EXPECT_EQ(sums, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(zero_second) << "as in 9 + 0";
  EXPECT_EQ(right_places, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(Gate, TheParentalButtonOpensItOverItsDimmerAtTheRoomsCentre) {
  tap_parental_button();
  pc::obj_captcha* g = gate();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(pc::captcha_opened, 1);
  EXPECT_EQ(g->type, "Parental");
  EXPECT_EQ(g->x, 512);
  EXPECT_EQ(g->y, 288);
  EXPECT_EQ(g->depth, -98);
  EXPECT_EQ(g->image_xscale, 0.8);
  EXPECT_EQ(g->sprite_index, rt::sprite_builtin("spr_captcha"));
  auto* dimmer = w().find<pc::obj_block>(g->block_obj);
  ASSERT_NE(dimmer, nullptr);
  EXPECT_EQ(dimmer->depth, -97);
  EXPECT_EQ(dimmer->draw, 1);
  auto* close = h->first<pc::obj_captcha_close_btn>();
  ASSERT_NE(close, nullptr);
  // 90 in from the right and 60 down from the top of the 740 x 420 picture at full scale.
  EXPECT_EQ(close->x, 512 + 370 - 90);
  EXPECT_EQ(close->y, 288 - 210 + 60);
  EXPECT_EQ(close->depth, -99);
  for (pc::obj_captcha_btn* b : w().all<pc::obj_captcha_btn>()) EXPECT_EQ(b->depth, -99);
  // A second opener finds it open and makes nothing.
  pc::open_captcha("Terms");
  EXPECT_EQ(pieces(), (std::vector<int>{1, 4, 1, 1}));
  EXPECT_EQ(gate()->type, "Parental");
}

struct CloseCase {
  const char* way;
  void (*close)(Gate&);
};

TEST_F(Gate, EveryWayOfClosingRemovesEachPieceAndDoesNothingElse) {
  const CloseCase cases[] = {
      {"a wrong digit", [](Gate& t) { t.tap(t.digit(false)); }},
      {"the close button", [](Gate& t) { t.tap(t.h->first<pc::obj_captcha_close_btn>()); }},
      {"the back key", [](Gate& t) { t.h->key(rt::vk_back); }},
      // The dispatcher only hands the dialog presses on its picture as drawn (0.8),
      // all inside the rectangle of its unscaled origin offsets: the rule is run here
      // by hand at a point beyond that rectangle.
      {"a press beyond the dialog's rectangle",
       [](Gate& t) {
         pc::obj_captcha* g = t.gate();
         g->mt_mouse_x = g->x + 371;
         g->mt_mouse_y = g->y;
         g->on_mt_press();
         t.h->step();
       }},
      {"a tap on the dimmer", [](Gate& t) { t.h->tap(0, 100, 520); }},
      {"the room's end",
       [](Gate& t) {
         t.w().room_goto(pc::rm_menu);
         t.h->step();
       }},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.way);
    tap_parental_button();
    ASSERT_EQ(pieces(), (std::vector<int>{1, 4, 1, 1}));
    // A press on the dialog's picture near its rim keeps it open.
    h->tap(0, 512 - 280, 288);
    ASSERT_EQ(pieces(), (std::vector<int>{1, 4, 1, 1}));
    c.close(*this);
    EXPECT_EQ(pieces(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(pc::captcha_opened, 0);
    EXPECT_EQ(w().room(), pc::rm_menu);
    EXPECT_EQ(pc::after_capcha, 0);
    EXPECT_EQ(pc::showInParental, 0);
    EXPECT_TRUE(urls().empty());
    // No second try: the next opening asks anew.
    tap_parental_button();
    EXPECT_EQ(pieces(), (std::vector<int>{1, 4, 1, 1}));
    w().user_event(gate()->id, pc::ev_close_captcha);
  }
}

TEST_F(Gate, OpenedWhileTheExitPromptShowsItVanishesAndLeavesNoFlag) {
  for (int i = 0; i < 240 && h->first<pc::obj_exit>()->canUseBack == 0; ++i) h->step();
  h->key(rt::vk_back);
  ASSERT_TRUE(h->first<pc::obj_exit>()->visible);
  pc::open_captcha("Parental");
  EXPECT_EQ(pieces(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(pc::captcha_opened, 0);
}

TEST_F(Gate, TheBackKeyClosesTheGateWithoutTheExitPrompt) {
  for (int i = 0; i < 240 && h->first<pc::obj_exit>()->canUseBack == 0; ++i) h->step();
  tap_parental_button();
  ASSERT_NE(gate(), nullptr);
  h->key(rt::vk_back);
  EXPECT_EQ(gate(), nullptr);
  EXPECT_FALSE(h->first<pc::obj_exit>()->visible);
  // The key is the prompt's again.
  h->key(rt::vk_back);
  EXPECT_TRUE(h->first<pc::obj_exit>()->visible);
}

struct PageCase {
  const char* type;
  const char* address;
};

TEST_F(Gate, ARightAnswerOpensThePageItsOpenerAskedFor) {
  for (PageCase c : {PageCase{"Terms", "https://example.com/police-chase/terms"},
                     PageCase{"Privacy", "https://example.com/police-chase/privacy"}}) {
    h->calls().clear();
    pc::open_captcha(c.type);
    answer_right();
    h->step();
    EXPECT_EQ(urls(), std::vector<std::string>{c.address}) << c.type;
    EXPECT_EQ(pieces(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(w().room(), pc::rm_menu);
    EXPECT_EQ(pc::after_capcha, 0);
  }
}

// With LOOK_SHOTS set to a folder, the gate over the menu is written there as
// gate.png for a person to look at.
TEST(GatePicture, TheQuestionAndEveryDigitAreDrawnInWhite) {
  test::Harness h(options({.window_w = 1024, .window_h = 576}));
  ASSERT_TRUE(reach(h, pc::rm_menu));
  rt::random_set_seed(7);
  pc::open_captcha("Parental");
  h.step(2);
  ASSERT_TRUE(test::write_shot(h, "gate.png"));
  std::vector<unsigned char> px;
  const int surf = rt::application_surface();
  ASSERT_TRUE(rt::surface_get_pixels(surf, px));
  const int sw = rt::surface_get_width(surf);
  auto white_in = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const unsigned char* p = &px[(static_cast<size_t>(y) * sw + x) * 4];
        n += p[0] > 235 && p[1] > 235 && p[2] > 235;
      }
    return n;
  };
  // The question on the dialog's strip, and each digit on its button's face.
  EXPECT_GT(white_in(412, 205, 612, 250), 300);
  for (pc::obj_captcha_btn* b : h.world().all<pc::obj_captcha_btn>())
    EXPECT_GT(white_in(static_cast<int>(b->x) - 14, static_cast<int>(b->y) - 12, static_cast<int>(b->x) + 14,
                       static_cast<int>(b->y) + 22),
              40)
        << b->numb;
}

struct PromptCase {
  rt::Os os;
  int rate_new, ios_rate_prompt, flag_after;
};

class GateOnEachSystem : public ParentalTest {
 protected:
  void SetUp() override {}
};

TEST_F(GateOnEachSystem, ARightAnswerEntersTheParentalRoomWithTheRatingPromptOnPhonesOnly) {
  for (PromptCase c : {PromptCase{rt::Os::android, 1, 0, 0}, PromptCase{rt::Os::ios, 0, 1, 0},
                       PromptCase{rt::Os::desk, 0, 0, 1}}) {
    SCOPED_TRACE(rt::os_name(c.os));
    start({.os = c.os, .pixels = false});
    enter_parental_room();
    EXPECT_EQ(pc::after_capcha, 1);
    EXPECT_EQ(pc::captcha_opened, 0);
    h->step(30);
    EXPECT_EQ(w().room(), pc::rm_pc_new);
    EXPECT_EQ(h->calls().count("Rate_new"), c.rate_new);
    EXPECT_EQ(h->calls().count("ios_rate_prompt"), c.ios_rate_prompt);
    EXPECT_EQ(pc::showInParental, c.flag_after);
  }
}

}  // namespace
}  // namespace parental
