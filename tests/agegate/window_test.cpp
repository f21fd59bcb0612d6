// The age gate's room: its window with audio paused, its texts by language, the
// privacy link, and pictures of it.
#include "agegate_fixture.h"
#include "platform/audio/audio.h"
#include "platform/core/view.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "services/age_gate_texts.h"
#include "shell/sound.h"

namespace agegate_test {
namespace {

// Most tests bring the gate up, touch the window or its link at a place worked out from the
// object's own position, and step a frame before checking. Expected label sizes come from
// measuring the expected text again, and reports are read from the recorded calls.
class Window : public AgeGate {};

TEST_F(Window, TheRoomOpensTheWindowWithItsConfirmAndLink) {
  start(options());
  h->reply_in(1, cmp("age_gate"));
  h->step();
  // With the flag at 1 a request for the menu ends in the age room, and the flag goes on to 2, the
  // value at which a further request from the network is ignored.
  w().room_goto(pc::rm_menu);
  ASSERT_EQ(w().room(), pc::rm_age_input);
  EXPECT_EQ(pc::show_age_window, 2);
  auto* win = window();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(h->count<pc::obj_age_input_window>(), 1);
  EXPECT_EQ(win->x, 512);
  EXPECT_EQ(win->y, 287);
  EXPECT_EQ(win->depth, -1);
  EXPECT_EQ(win->start, 1);
  EXPECT_EQ(win->age, 0);
  ASSERT_NE(confirm(), nullptr);
  EXPECT_EQ(confirm()->x, 512);
  EXPECT_EQ(confirm()->y, 427);
  EXPECT_EQ(confirm()->depth, -2);
  auto* link = h->first<pc::obj_age_input_link>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->depth, -2);
  rt::Instance::Box b;
  ASSERT_TRUE(link->bbox(b));
  // The left edge is taken from the bounding box and not from x, within half a pixel, while y is
  // compared exactly.
  EXPECT_NEAR(b.left, rt::view_state().view_x + 20, 0.5);
  EXPECT_EQ(link->y, rt::view_state().view_y + 20);
  EXPECT_TRUE(h->logged("AGE WINDOW"));
  EXPECT_EQ(ads_counter(*h), std::vector<std::string>{R"({"age_gate":"age_request"})"});
}

// Every room end stops all sound, so what the window's pause holds is whatever
// plays when a window is made.
TEST_F(Window, AWindowPausesEverySoundThatPlaysWhenItIsMade) {
  open_gate();
  const int snd = rt::audio_play_sound(pc::snd_music_6, 0, true);
  ASSERT_GE(snd, 0);
  ASSERT_FALSE(rt::audio_is_paused(snd));
  // The sound began after the gate's own window was made, so that window's pause missed it. A
  // second window is made to show that the pause happens on creation.
  w().destroy(window());
  w().create<pc::obj_age_input_window>(512, 287, -1);
  EXPECT_TRUE(rt::audio_is_paused(snd));
  h->step(30);
  EXPECT_TRUE(rt::audio_is_paused(snd));
  // Paused is not stopped: the sound still counts as playing, so it can be resumed.
  EXPECT_TRUE(rt::audio_is_playing(snd));
}

TEST_F(Window, TheYearBoxPulsesUntilAYearIsAcceptedAndOpensThePickerOnlyInside) {
  open_gate();
  auto* win = window();
  // A press outside the box's tap area (x +-150, y +-100) opens nothing.
  h->tap(0, win->x + 160, win->y);
  // 110 is beyond the 100 allowed vertically, as 160 above is beyond the 150 allowed sideways.
  h->tap(0, win->x, win->y - 110);
  EXPECT_EQ(picker(), nullptr);
  // Inside on both axes (140 of 150, 90 of 100). The picker is there after the press alone, before
  // the finger lifts.
  h->press(0, win->x + 140, win->y + 90);
  h->step();
  EXPECT_EQ(win->press, 1);
  ASSERT_NE(picker(), nullptr);
  EXPECT_EQ(picker()->depth, win->depth - 2);
  EXPECT_EQ(picker()->first_choose, 1);
  // The placeholder at row 14 takes a row of its own, so later rows are one more than their age.
  // The years show a current year of 2027: row 13 is 2027 - 13 = 2014, row 15 is 2027 - 14 = 2013
  // and row 121 is 2027 - 120 = 1907.
  EXPECT_EQ(picker()->total_years, 121);
  EXPECT_EQ(picker()->age, 14);
  EXPECT_EQ(picker()->row_text(14), "----");
  EXPECT_EQ(picker()->row_text(13), "2014");
  EXPECT_EQ(picker()->row_text(15), "2013");
  EXPECT_EQ(picker()->row_text(121), "1907");
  h->release(0, win->x + 140, win->y + 90);
  h->step();
  EXPECT_EQ(win->press, 0);
  // The pulse: +0.2 a frame while no year was accepted.
  const double b0 = win->blink_c;
  // Five frames at 0.2 make 1.0; the comparison is near, as 0.2 has no exact binary form.
  h->step(5);
  EXPECT_NEAR(win->blink_c - b0, 1.0, 1e-9);
}

// The labels are the table's, word for word, by the current language; codes the
// table lacks take English.
TEST_F(Window, TheLabelsFollowTheLanguageAndOtherCodesTakeEnglish) {
  struct Case {
    std::string lang;
    const char *confirm, *privacy, *year, *ok, *cancel;
  } cases[] = {
      {"de", "Bestätigen", "Datenschutzerklärung", "Jahr", "OK", "Abbrechen"},
      {"pl", "Potwierdź", "Polityka prywatności", "Rok", "OK", "Anuluj"},
      {"ru", "Confirm", "Privacy policy", "Year", "OK", "Cancel"},
      {"XX", "Confirm", "Privacy policy", "Year", "OK", "Cancel"},
  };
  // Measures the expected text with the given size and tag and compares width and height with the
  // sprite's. A text that cannot be measured counts as a mismatch. The tag matters as much as the
  // words, since it differs between label, link, bold and plain texts.
  auto same = [](int spr, const std::string& text, double size, int tag) {
    rt::TextSpriteSize s;
    if (!rt::text_sprite_measure(text, size, 300, tag, s)) return false;
    return rt::sprite_get_width(spr) == s.width && rt::sprite_get_height(spr) == s.height;
  };
  for (const Case& c : cases) {
    // The gate is opened anew for each language, so its labels are made under that language.
    open_gate(c.lang);
    EXPECT_TRUE(same(confirm()->label, c.confirm, 30, rt::text_tag_label)) << c.lang;
    EXPECT_TRUE(same(h->first<pc::obj_age_input_link>()->sprite_index, c.privacy, 20, rt::text_tag_link)) << c.lang;
    open_picker();
    EXPECT_TRUE(same(picker()->text_year, c.year, 60, rt::text_tag_bold)) << c.lang;
    auto* ok = button(pc::obj_age_input_btn::type_accept);
    auto* cancel = button(pc::obj_age_input_btn::type_cancel);
    EXPECT_TRUE(same(ok->label, c.ok, 30, rt::text_tag_bold)) << c.lang;
    EXPECT_TRUE(same(cancel->label, c.cancel, 30, rt::text_tag_plain)) << c.lang;
    // OK hangs from its right edge, cancel from its left.
    EXPECT_EQ(rt::sprite_get_xoffset(ok->label), rt::sprite_get_width(ok->label)) << c.lang;
    EXPECT_EQ(rt::sprite_get_xoffset(cancel->label), 0) << c.lang;
  }
}

// Measures without an app, so it frees the faces the measures loaded itself.
class AgeGateTexts : public ::testing::Test {
 protected:
  void TearDown() override { rt::text::text_release_cpu(); }
};

// Besides the upper limit, each text must fill at least two lines, so an empty or cut-off one
// fails.
TEST_F(AgeGateTexts, EachExplanationIsAtMostThreeLinesAtSize30In800Pixels) {
  for (const char* lang : {"en", "de", "es", "fr", "it", "pl", "pt"}) {
    rt::TextSpriteSize s;
    const std::string& text = pc::age_gate_text(pc::AgeText::explanation, lang);
    ASSERT_TRUE(rt::text_sprite_measure(text, 30, 800, rt::text_tag_label, s)) << lang;
    EXPECT_LE(s.lines, 3) << lang << " " << s.width << ": " << text;
    EXPECT_GE(s.lines, 2) << lang;
    // A language that fell back to English would pass the line counts, so the text must also
    // differ from the English one.
    EXPECT_TRUE(std::string(lang) == "en" || text != pc::age_gate_text(pc::AgeText::explanation, "en")) << lang;
  }
  // Arabic has no explanation of its own and takes the English one.
  EXPECT_EQ(pc::age_gate_text(pc::AgeText::explanation, "ar"), pc::age_gate_text(pc::AgeText::explanation, "en"));
}

TEST_F(Window, ThePrivacyLinkReportsItselfAndOpensThePageOfTheSystem) {
  struct Case {
    rt::Os os;
    std::string address;
  } cases[] = {
      {rt::Os::android, "https://example.com/police-chase/privacy"},
      {rt::Os::ios, "https://example.org/police-chase/privacy"},
      {rt::Os::desk, "https://example.com/police-chase/privacy"},
  };
  for (const Case& c : cases) {
    test::HarnessOptions o = options();
    o.os = c.os;
    // The old harness is destroyed first; assigning alone would build the new one while the old
    // one was still alive.
    h.reset();
    h = std::make_unique<test::Harness>(std::move(o));
    // The limit of 2000 frames turns a start that never reaches the menu into a failure of the
    // next check instead of an endless loop.
    for (int i = 0; i < 2000 && w().room() != pc::rm_menu; ++i) h->step();
    ASSERT_EQ(w().room(), pc::rm_menu);
    // Stands in for the network's request. Going to the menu from the menu is then enough to be
    // led to the age room.
    pc::show_age_window = 1;
    w().room_goto(pc::rm_menu);
    ASSERT_EQ(w().room(), pc::rm_age_input);
    h->step();
    // Opening the gate reports an "age_request" of its own; clearing the calls leaves only what
    // the link causes.
    h->calls().clear();
    auto* link = h->first<pc::obj_age_input_link>();
    ASSERT_NE(link, nullptr);
    h->press(0, link->x, link->y);
    // The finger rests for three frames before it lifts, and the whole press must still give one
    // report and one opened page.
    h->step(3);
    h->release(0, link->x, link->y);
    h->step();
    EXPECT_EQ(ads_counter(*h), std::vector<std::string>{R"({"age_gate":"policy_link"})"});
    auto opened = h->calls().calls("url_open");
    // Stops the test before opened[0] is read from an empty list.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args[0].str(), c.address);
    EXPECT_EQ(w().room(), pc::rm_age_input);
  }
}

// Pictures of the window, with the picker open, to look at.
TEST_F(Window, Screenshots) {
  // English and German have texts of their own; Russian labels and the Arabic explanation come out
  // in English.
  for (const char* lang : {"en", "de", "ru", "ar"}) {
    open_gate(lang, true);
    h->step(8);
    EXPECT_TRUE(h->screenshot(std::string("agegate_window_") + lang + ".png"));
    open_picker();
    // Moves the drum from the placeholder at row 14 to row 15. OK does nothing on the placeholder
    // or while the drum moves, so without the tap and the settling the last picture would not show
    // an accepted year.
    tap_drum(1);
    settle();
    EXPECT_TRUE(h->screenshot(std::string("agegate_picker_") + lang + ".png"));
    press_button(pc::obj_age_input_btn::type_accept);
    h->step(20);
    EXPECT_TRUE(h->screenshot(std::string("agegate_year_") + lang + ".png"));
  }
}

}  // namespace
}  // namespace agegate_test
