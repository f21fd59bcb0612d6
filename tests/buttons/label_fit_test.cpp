// Label fitting: the largest size from the start size down whose label fits the
// height limit, the stop at size 1, the doubled label, and texts the renderer
// refuses.
#include "buttons_fixture.h"
#include "platform/gfx/gfx.h"
#include "platform/text/text_sprite.h"
#include "shell/label_fit.h"

namespace buttons {
namespace {

// Defined ahead of the table below because the cases keep c_str() pointers into it; moving it
// after them or changing it would leave those pointers bad.
const std::string long_text = "Download the voices of this language for the police car game";

int measured_height(const std::string& text, double size, double width, int tag) {
  rt::TextSpriteSize m;
  EXPECT_TRUE(rt::text_sprite_measure(text, size, width, tag, m));
  return m.height;
}

struct FitCase {
  const char* title;
  const char* text;
  double start, width, limit;
  int tag;
};
// gtest finds this by argument-dependent lookup, so it must stay in FitCase's namespace; a failing
// case then prints its title.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.title; }

const FitCase fit_cases[] = {
    {"fits at once", "English", 20, 300, 60, rt::text_tag_label},
    {"wraps and shrinks", long_text.c_str(), 20, 150, 60, rt::text_tag_label},
    {"one long line, bold", long_text.c_str(), 40, 0, 40, rt::text_tag_bold},
};

class FitTest : public ButtonsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, FindsTheLargestSizeThatFits) {
  const FitCase& c = GetParam();
  pc::FittedLabel l = pc::label_fit(c.text, c.start, c.width, c.tag, c.limit, false);
  ASSERT_NE(l.spr, rt::noone);
  EXPECT_EQ(l.scale, 1);
  EXPECT_LE(rt::sprite_get_height(l.spr), c.limit) << c.title;
  // Ties the reported size to the picture: measuring the text afresh at l.size must give the
  // sprite's own height.
  EXPECT_EQ(rt::sprite_get_height(l.spr), measured_height(c.text, l.size, c.width, c.tag));
  // Proves the size is the largest by trying one step up: from a start of 20, a result of 14 means
  // 15 must exceed the limit. A result equal to the start has no larger candidate.
  if (l.size < c.start) {
    EXPECT_GT(measured_height(c.text, l.size + 1, c.width, c.tag), c.limit) << c.title;
  }
  pc::label_free(l);
  EXPECT_EQ(l.spr, rt::noone);
}

INSTANTIATE_TEST_SUITE_P(Label, FitTest, ::testing::ValuesIn(fit_cases));

TEST_F(ButtonsTest, ALabelThatNeverFitsStopsAtSizeOne) {
  pc::FittedLabel l = pc::label_fit(long_text, 20, 40, rt::text_tag_label, 2, false);
  EXPECT_EQ(l.size, 1);
  EXPECT_NE(l.spr, rt::noone);
  pc::label_free(l);
  // A fractional start size also ends at 1, not below.
  l = pc::label_fit(long_text, 7.5, 40, rt::text_tag_label, 2, false);
  // Whole steps down from 7.5 would pass 1.5 and land on 0.5, so the last step has to be cut to 1.
  EXPECT_EQ(l.size, 1);
  pc::label_free(l);
}

TEST_F(ButtonsTest, ADoubledLabelIsMadeAtTwiceTheSizeAndWidthForHalfScale) {
  pc::FittedLabel l = pc::label_fit(long_text, 20, 150, rt::text_tag_label, 60, true);
  ASSERT_NE(l.spr, rt::noone);
  EXPECT_EQ(l.scale, 0.5);
  EXPECT_LT(l.size, 20);
  rt::TextSpriteSize m;
  // l.size stays in undoubled units: the sprite is rendered at l.size * 2 and wrapped at 300,
  // twice the 150 asked for, and the scale of 0.5 brings it back.
  ASSERT_TRUE(rt::text_sprite_measure(long_text, l.size * 2, 300, rt::text_tag_label, m));
  EXPECT_EQ(rt::sprite_get_width(l.spr), m.width);
  EXPECT_EQ(rt::sprite_get_height(l.spr), m.height);
  pc::label_free(l);
}

TEST_F(ButtonsTest, ATextTheRendererRefusesGivesNoLabel) {
  pc::FittedLabel l = pc::label_fit("", 20, 100, rt::text_tag_label, 10, true);
  EXPECT_EQ(l.spr, rt::noone);
  // The start size comes back unchanged, with no search down to 1.
  EXPECT_EQ(l.size, 20);
  pc::label_free(l);  // harmless
}

}  // namespace
}  // namespace buttons
