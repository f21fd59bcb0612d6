// The dimmer: its tap rule, the invisible variant, what its creation clears away
// and what its destroy closes, and making one from code.
#include "buttons_fixture.h"
#include "platform/gfx/gfx.h"
#include "shell/obj_block.h"
#include "shell/obj_block_make.h"
#include "shell/obj_nointernet.h"

namespace buttons {
namespace {

// Later kinds that register with the dimmer.
class obj_test_hint : public rt::Instance {
  RT_OBJECT(obj_test_hint, rt::Instance)
};
class obj_test_dialog : public rt::Instance {
  RT_OBJECT(obj_test_dialog, rt::Instance)
};
class obj_test_captcha : public rt::Instance {
  RT_OBJECT(obj_test_captcha, rt::Instance)
 public:
  // close_captcha removes the dialog, as the real one does.
  void on_user(int n) override {
    heard.push_back(n);
    if (n == 2) rt::world().destroy(this);
  }
  static inline std::vector<int> heard;  // outlives the instance
};

struct TapCase {
  const char* title;
  bool draw;
  double dx;  // the lift's distance from the press, room pixels
  bool closes;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.title; }

const TapCase tap_cases[] = {
    {"a tap on the spot", true, 0, true},
    {"lifted 29 away", true, 29, true},
    {"lifted 30 away", true, 30, false},
    {"a slide across the screen", true, 400, false},
    {"invisible, a tap on the spot", false, 0, false},
};

class BlockTapTest : public ButtonsTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(BlockTapTest, ClosesOnAShortTapOnlyWhenItDraws) {
  const TapCase& c = GetParam();
  int id = pc::make_block(512, 288, front, c.draw);
  obj_test_btn* below = button(300, 300, front + 10);
  drag(300, 300, 300 + c.dx, 300);
  EXPECT_EQ(alive(id), !c.closes) << c.title;
  EXPECT_EQ(below->md, 0);  // the dimmer took the touch
  EXPECT_EQ(below->clicks, 0);
  if (auto* b = h.world().find<pc::obj_block>(id)) {
    EXPECT_EQ(b->pressed, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Block, BlockTapTest, ::testing::ValuesIn(tap_cases));

TEST_F(ButtonsTest, TheDimmerCoversTheWholeVisibleArea) {
  int id = pc::make_block(512, 288, front, true);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1023.0, 575.0}, {1023.0, 0.0}, {0.0, 575.0}}) {
    h.press(0, x, y);
    h.step();
    EXPECT_EQ(h.world().find<pc::obj_block>(id)->pressed, 1) << x << "," << y;
    h.release(0, 512, 288);  // far from the press: the dimmer stays
    h.step();
  }
}

TEST_F(ButtonsTest, MakeBlockGivesTheHandleOfADimmerAtThatPlace) {
  int id = pc::make_block(100, 200, -7, false);
  auto* b = h.world().find<pc::obj_block>(id);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, 100);
  EXPECT_EQ(b->y, 200);
  EXPECT_EQ(b->depth, -7);
  EXPECT_EQ(b->draw, 0);
  EXPECT_TRUE(b->visible);  // an invisible dimmer still takes touches
  EXPECT_EQ(b->image_xscale, 100);
  EXPECT_EQ(b->image_yscale, 100);
  EXPECT_EQ(h.world().find<pc::obj_block>(pc::make_block(0, 0, 0, true))->draw, 1);
}

TEST_F(ButtonsTest, MakingADimmerClearsAwayRegisteredKinds) {
  pc::block_clears_kind(obj_test_hint::static_kind());
  pc::block_clears_kind(obj_test_hint::static_kind());  // once is enough
  h.world().create<obj_test_hint>(0, 0, 0);
  h.world().create<obj_test_hint>(0, 0, 0);
  pc::make_block(512, 288, front, true);
  EXPECT_EQ(h.count<obj_test_hint>(), 0);
}

TEST_F(ButtonsTest, ItsDestroyClosesNoticesAndRegisteredKinds) {
  pc::block_guards_kind(obj_test_dialog::static_kind());
  pc::block_guards_kind(obj_test_captcha::static_kind(), 2);
  pc::block_guards_kind(obj_test_captcha::static_kind(), 2);
  h.world().create<obj_test_dialog>(0, 0, 0);
  obj_test_captcha::heard.clear();
  h.world().create<obj_test_captcha>(0, 0, 0);
  h.world().create<pc::obj_nointernet>(512, 288, -1000);
  int id = pc::make_block(512, 288, front, true);
  h.world().destroy(id);
  EXPECT_EQ(h.count<pc::obj_nointernet>(), 0);
  EXPECT_EQ(h.count<obj_test_dialog>(), 0);
  EXPECT_EQ(obj_test_captcha::heard, std::vector<int>{2});  // close_captcha, once
  EXPECT_EQ(h.count<obj_test_captcha>(), 0);
  EXPECT_EQ(h.count<pc::obj_block>(), 0);           // the notice's own dimmer went too
}

TEST_F(ButtonsTest, TheDimmerDrawsBlackAtSixTenthsOverTheView) {
  pc::make_block(512, 288, front, true);
  h.step();
  int s = rt::surface_create(8, 8);
  ASSERT_TRUE(rt::surface_set_target(s));
  rt::draw_clear_alpha(rt::c_white, 1);
  rt::draw_set_colour(0x0000FF);
  h.world().first<pc::obj_block>()->on_draw();
  EXPECT_EQ(rt::draw_get_alpha(), 1);
  EXPECT_EQ(rt::draw_get_colour(), 0x0000FF);
  rt::surface_reset_target();
  std::vector<unsigned char> px;
  ASSERT_TRUE(rt::surface_get_pixels(s, px));
  rt::surface_free(s);
  EXPECT_NEAR(px[0], 255 * 0.4, 3);  // white under black at 0.6
  EXPECT_NEAR(px[1], 255 * 0.4, 3);
}

}  // namespace
}  // namespace buttons
