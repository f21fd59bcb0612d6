// The year picker: its rows, taps and throws of the drum, its buttons.
#include <random>

#include "agegate_fixture.h"

namespace agegate_test {
namespace {

class Picker : public AgeGate {};

bool on_row(const pc::obj_age_input_list& p) { return std::fmod(p.offset, p.space) == 0; }

// A tap n rows from the centre glides that row to the centre in the plan's frames
// (the frame of the lift included), one row in 9, two in 13, three in 16.
TEST_F(Picker, TapsGlideTheTappedRowToTheCentre) {
  struct Case {
    int rows, frames;
  } cases[] = {{1, 9}, {2, 13}, {3, 16}, {-1, 9}, {-2, 13}, {-3, 16}, {0, 0}};
  open_gate();
  open_picker();
  drum_to(40);
  for (const Case& c : cases) {
    auto* p = picker();
    const int from = p->age;
    tap_drum(c.rows);
    const int frames = 1 + settle();
    EXPECT_EQ(c.rows == 0 ? 0 : frames, c.frames) << c.rows;
    EXPECT_EQ(p->age, from + c.rows) << c.rows;
    EXPECT_EQ(p->offset, p->age * p->space) << c.rows;
  }
}

// Throws of every speed, up and down, from wherever the last one left the drum: each
// comes to rest exactly on a row, or on a bound.
TEST_F(Picker, SeededThrowsAlwaysRestOnARowOrABound) {
  open_gate();
  open_picker();
  auto* p = picker();
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> start(-90, 90), step(-70, 70), frames(1, 6);
    for (int i = 0; i < 60; ++i) {
      double fy = p->y + start(rng);
      h->press(0, p->x, fy);
      h->step();
      for (int n = frames(rng); n > 0; --n) {
        fy += step(rng);
        h->move(0, p->x, fy);
        h->step();
      }
      h->release(0, p->x, fy);
      h->step();
      settle();
      ASSERT_EQ(p->scr_spd, 0);
      EXPECT_TRUE(on_row(*p) || p->offset == p->min_offset || p->offset == p->max_offset)
          << "seed " << seed << " throw " << i << " offset " << p->offset;
      EXPECT_GE(p->offset, p->min_offset);
      EXPECT_LE(p->offset, p->max_offset);
      EXPECT_EQ(p->age, std::lround(p->offset / p->space));
    }
  }
}

// A throw faster than 90 pixels a frame goes on as one at 90: 45 x 44 pixels, then
// at most half a row more or less to land on a row (uncapped, its 138 would run
// 69 x 68).
TEST_F(Picker, AFastThrowIsCappedAt90AndStillLandsOnARow) {
  open_gate();
  open_picker();
  auto* p = picker();
  h->press(0, p->x, p->y + 80);
  h->step();
  h->move(0, p->x, p->y + 10);  // 70 pixels in one frame: the speed 140
  h->step();
  const double at_release = p->offset;
  h->release(0, p->x, p->y + 10);
  h->step();
  settle();
  EXPECT_TRUE(on_row(*p)) << p->offset;
  EXPECT_NEAR(p->offset - at_release, 45 * 44, p->space / 2);
}

// Rows round the placeholder: 13 is the age 13 (no adult), 14 the placeholder (OK
// does nothing), 15 the current year - 14, the age 14 (an adult).
TEST_F(Picker, RowsRoundThePlaceholderGiveTheirAgesAndThePlaceholderNone) {
  struct Case {
    int row;
    bool accepted;
    int age;
    const char* adult;
  } cases[] = {{13, true, 13, "0"}, {14, false, 0, ""}, {15, true, 14, "1"}};
  for (const Case& c : cases) {
    open_gate();
    open_picker();
    drum_to(c.row);
    press_button(pc::obj_age_input_btn::type_accept);
    if (!c.accepted) {
      EXPECT_NE(picker(), nullptr);
      EXPECT_EQ(window()->start, 1);
      continue;
    }
    EXPECT_EQ(picker(), nullptr) << c.row;
    EXPECT_EQ(h->count<pc::obj_age_input_btn>(), 0);
    EXPECT_EQ(window()->start, 0);
    EXPECT_EQ(window()->age, c.age);
    confirm_press();
    auto set = h->calls().calls("IronSource_setAge");
    ASSERT_EQ(set.size(), 1u) << c.row;
    EXPECT_EQ(set[0].args[0].num(), c.age);
    EXPECT_EQ(ads_counter(*h), (std::vector<std::string>{
                                   R"({"age_gate":{"age_input":")" + std::to_string(c.age) + R"("}})",
                                   std::string(R"({"age_gate":{"adult":")") + c.adult + R"("}})"}))
        << c.row;
  }
}

TEST_F(Picker, OkIsRefusedWhileTheDrumIsHeldOrMoving) {
  open_gate();
  open_picker();
  drum_to(20);
  auto* p = picker();
  // Held: a second finger on OK.
  h->press(0, p->x, p->y);
  h->step();
  auto* ok = button(pc::obj_age_input_btn::type_accept);
  h->press(1, ok->x, ok->y);
  h->step();
  h->release(1, ok->x, ok->y);
  h->step();
  EXPECT_NE(picker(), nullptr);
  h->release(0, p->x, p->y);
  h->step();
  settle();
  // Moving: OK in the frame after a tap's lift.
  tap_drum(1);
  ASSERT_NE(p->scr_spd, 0);
  h->press(0, ok->x, ok->y);
  h->step();
  h->release(0, ok->x, ok->y);
  h->step();
  EXPECT_NE(picker(), nullptr);
  EXPECT_EQ(window()->start, 1);
}

TEST_F(Picker, ItsButtonsIgnorePressesInTheirFirstFiveFrames) {
  open_gate();
  auto* win = window();
  h->tap(0, win->x, win->y);  // frame 0 of the picker: the press; frame 1: the lift
  // A new finger on cancel in each of frames 2 to 6 (none lifts meanwhile).
  for (int frame = 2; frame <= 6; ++frame) {
    auto* cancel = button(pc::obj_age_input_btn::type_cancel);
    ASSERT_NE(cancel, nullptr) << frame;
    h->press(frame - 2, cancel->x, cancel->y);
    h->step();
    if (frame < pc::obj_age_input_btn::deaf_frames) {
      EXPECT_NE(picker(), nullptr) << frame;
      EXPECT_EQ(cancel->held, 0) << frame;
    } else {
      EXPECT_EQ(picker(), nullptr) << frame;
      break;
    }
  }
}

// Cancel keeps the window as it was; after an accepted year the picker offers no
// placeholder and starts on that year.
TEST_F(Picker, CancelKeepsTheWindowAndAReopenedPickerStartsOnTheAcceptedYear) {
  open_gate();
  open_picker();
  drum_to(12);
  press_button(pc::obj_age_input_btn::type_cancel);
  EXPECT_EQ(picker(), nullptr);
  EXPECT_EQ(window()->start, 1);
  open_picker();
  EXPECT_EQ(picker()->age, 14);
  drum_to(30);
  press_button(pc::obj_age_input_btn::type_accept);
  ASSERT_EQ(window()->age, 29);
  open_picker();
  auto* p = picker();
  EXPECT_EQ(p->first_choose, 0);
  EXPECT_EQ(p->total_years, 120);
  EXPECT_EQ(p->max_offset, 120 * 80);
  EXPECT_EQ(p->age, 29);
  EXPECT_EQ(p->row_text(14), std::to_string(test_year - 14));
  EXPECT_EQ(p->row_text(29), std::to_string(test_year - 29));
  press_button(pc::obj_age_input_btn::type_cancel);
  EXPECT_EQ(window()->start, 0);
  EXPECT_EQ(window()->age, 29);
}

}  // namespace
}  // namespace agegate_test
