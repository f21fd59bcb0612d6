// The exit prompt: the back key's timings, what silences it, the goodbye and the
// end of the app, touches while it shows, its drawing, and that no receiver stays
// deaf when the menu ends under it.
#include <regex>
#include <set>

#include "menu_fixture.h"
#include "platform/core/app_control.h"
#include "platform/input/input.h"
#include "race/help.h"
#include "race/obj_help.h"
#include "shell/obj_block_make.h"
#include "shell/obj_nointernet.h"
#include "text/lang_state.h"

namespace menu_test {
namespace {

class ExitPrompt : public MenuTest {
 protected:
  // The goodbye voice's instance, or null.
  pc::obj_sound* goodbye() {
    static const std::regex name(".*/common/good_bye_[123]\\.ogg");
    for (pc::obj_sound* s : w().all<pc::obj_sound>())
      if (std::regex_match(s->name, name)) return s;
    return nullptr;
  }
  bool shown() { return prompt() && prompt()->visible; }
};

TEST_F(ExitPrompt, TheBackKeyIsDeadForTheFirstThreeSeconds) {
  h->step(170);
  h->clear_debug();
  back();
  EXPECT_FALSE(shown());
  EXPECT_TRUE(h->logged("cant use back"));
  EXPECT_EQ(enabled_receivers(), receivers());
  h->step(10);  // 3 seconds after the menu came
  EXPECT_EQ(prompt()->canUseBack, 1);
  back();
  EXPECT_TRUE(shown());
}

TEST_F(ExitPrompt, AFirstBackShowsThePromptForOneSecondWithEveryReceiverDeaf) {
  until_back_key_lives();
  back();
  ASSERT_TRUE(shown());
  EXPECT_EQ(enabled_receivers(), 0);  // the long-lived ones too
  EXPECT_GT(receivers(), 3);
  h->step(59);  // one frame short of the second
  EXPECT_TRUE(shown());
  h->step();
  EXPECT_FALSE(shown());
  EXPECT_EQ(enabled_receivers(), receivers());
  // A later back starts again with the prompt, not the goodbye.
  h->step(30);
  back();
  EXPECT_TRUE(shown());
  EXPECT_EQ(goodbye(), nullptr);
  EXPECT_FALSE(rt::game_end_requested());
}

TEST_F(ExitPrompt, ASecondBackWithinTheSecondSaysGoodbyeAndTheAppEndsWhenTheVoiceEnds) {
  until_back_key_lives();
  back();
  h->step(40);
  back();
  pc::obj_sound* voice = goodbye();
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->is_voice, 1);
  EXPECT_EQ(voice->loop, 0);
  EXPECT_EQ(voice->cbObj, prompt()->id);
  EXPECT_EQ(voice->cbNum, 0);
  EXPECT_EQ(prompt()->canUseBack, 0);
  const int snd = voice->sound;
  const double length = rt::audio_sound_length(snd);
  ASSERT_GT(length, 1);
  // The prompt stays and nothing hears touches while the voice plays; the back key
  // is dead now.
  h->clear_debug();
  back();
  EXPECT_TRUE(h->logged("cant use back"));
  long frames = 1;
  while (rt::audio_is_playing(snd) && frames < 600) {
    ASSERT_FALSE(rt::game_end_requested()) << "frame " << frames;
    ASSERT_TRUE(shown());
    ASSERT_EQ(enabled_receivers(), 0);
    h->step();
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, length, 0.1);
  for (int i = 0; i < 15 && !rt::game_end_requested(); ++i) h->step();
  EXPECT_TRUE(rt::game_end_requested());
}

TEST_F(ExitPrompt, TheGoodbyeIsOneOfThreeVoices) {
  std::set<std::string> names;
  for (uint64_t seed = 1; seed <= 12 && names.size() < 3; ++seed) {
    start({.seed = seed, .window_w = 256, .window_h = 144, .files = english()});
    until_back_key_lives();
    back();
    back();
    ASSERT_NE(goodbye(), nullptr);
    names.insert(goodbye()->name);
  }
  EXPECT_EQ(names.size(), 3u);
}

TEST(ExitPromptSoundOff, WithSoundOffTheGoodbyeEndsAtOnceAndTheAppWithIt) {
  test::Harness h(small(english("sound=0\n")));
  h.step();
  ASSERT_EQ(pc::sound, 0);
  h.step(185);
  h.key(rt::vk_back);
  h.key(rt::vk_back);
  EXPECT_FALSE(rt::game_end_requested());
  h.step();
  EXPECT_TRUE(rt::game_end_requested());
}

TEST_F(ExitPrompt, TheBackKeyDoesNothingWhileACaptchaOrANoInternetNoticeIsOpen) {
  until_back_key_lives();
  pc::captcha_opened = 1;
  h->clear_debug();
  back();
  EXPECT_FALSE(shown());
  EXPECT_FALSE(h->logged("cant use back"));
  pc::captcha_opened = 0;

  w().create<pc::obj_nointernet>(512, 288, -1000);
  back();
  EXPECT_FALSE(shown());
  h->step(2);
  ASSERT_EQ(h->count<pc::obj_nointernet>(), 0);  // the back key closed the notice
  EXPECT_EQ(enabled_receivers(), receivers());
  back();
  EXPECT_TRUE(shown());
}

TEST_F(ExitPrompt, WhileItShowsTapsOnButtonsAndVehiclesDoNothing) {
  until_back_key_lives();
  back();
  ASSERT_TRUE(shown());
  h->tap(0, 512, 288);  // the race button
  auto* parental = h->first<pc::obj_btnParental>();
  h->tap(0, parental->x, parental->y);
  EXPECT_EQ(parental->md, 0);
  pc::obj_bg* b = bg();
  h->tap(0, b->trax[0], b->tray[0] - 40);  // the police car
  EXPECT_EQ(car_sounds(), 0);
  EXPECT_EQ(w().room(), pc::rm_menu);
  // Once it hides, the race button works again.
  h->step(60);
  ASSERT_FALSE(shown());
  h->tap(0, 512, 288);
  EXPECT_EQ(w().room(), pc::rm_race);
}

TEST_F(ExitPrompt, EndingWithTheMenuItGivesEveryReceiverItsHearingBack) {
  for (int presses : {1, 2}) {  // shown, and saying goodbye
    until_back_key_lives();
    for (int i = 0; i < presses; ++i) back();
    ASSERT_TRUE(shown());
    ASSERT_EQ(enabled_receivers(), 0);
    go(pc::rm_whats_new);
    EXPECT_EQ(h->count<pc::obj_exit>(), 0);
    EXPECT_EQ(enabled_receivers(), receivers()) << presses;
    EXPECT_GT(receivers(), 0);
    go(pc::rm_menu);
  }
  EXPECT_FALSE(rt::game_end_requested());  // the goodbye went with the menu
}

TEST_F(ExitPrompt, RemovesTheRaceHints) {
  pc::HintRequest r;
  r.target_x = r.end_x = 512;
  r.target_y = r.end_y = 288;
  r.click = 1;
  r.solo = 0;
  const int hint = pc::help_set(r);
  const int other = pc::help_set(r);
  ASSERT_TRUE(w().exists(hint));
  until_back_key_lives();
  ASSERT_TRUE(w().exists(other)) << "a hint that repeats lives on until then";
  back();
  EXPECT_TRUE(shown());
  EXPECT_EQ(w().count<pc::obj_help>(), 0);
}

TEST_F(ExitPrompt, DrawsAVeilOverTheMenuAndTheYellowTextInItsFrame) {
  start({.files = english()});  // full size, so the text has pixels enough
  until_back_key_lives();
  ASSERT_NE(prompt()->sprite_text, rt::noone);
  // Sky in the top-right corner, clear of every control.
  Rgb before = pixel(1000, 20);
  back();
  h->step();
  Rgb veiled = pixel(1000, 20);
  EXPECT_NEAR(veiled.r, before.r / 2.0, 12);
  EXPECT_NEAR(veiled.g, before.g / 2.0, 12);
  EXPECT_NEAR(veiled.b, before.b / 2.0, 12);
  // Inside the frame: black, with the text in yellow.
  const double hw = rt::sprite_get_width(prompt()->sprite_text) / 2.0;
  const double hh = rt::sprite_get_height(prompt()->sprite_text) / 2.0;
  int yellow = 0, black = 0, other = 0;
  for (double x = 512 - hw + 20; x < 512 + hw - 20; x += 2)
    for (double y = 304 - hh; y < 304 + hh; y += 2) {
      Rgb p = pixel(x, y);
      if (p.r > 150 && p.g > 150 && p.b < 60) ++yellow;
      else if (p.r < 20 && p.g < 20 && p.b < 20) ++black;
      else if (std::abs(p.r - p.g) > 40 || p.b > 60) ++other;  // neither: the menu shows
    }
  EXPECT_GT(yellow, 5);
  EXPECT_GT(black, yellow);
  EXPECT_EQ(other, 0);
}

// The prompt's text in each of the 17 languages: yellow ink with black all round it,
// at least 10 pixels of its frame beyond the ink on every side.
TEST_F(ExitPrompt, InEveryLanguageItsFrameLeavesAMarginAroundTheText) {
  start({.files = english()});  // full size: a room unit is a pixel
  constexpr int margin = 10;
  for (const char* code : {"en", "ar", "zh", "ru", "es", "pt", "fr", "de", "hi", "id", "it", "pl", "th", "tr", "vi",
                           "fa", "uk"}) {
    SCOPED_TRACE(code);
    pc::current_mod = code;  // the prompt renders its text when the menu makes it
    go(pc::rm_whats_new);
    go(pc::rm_menu);
    prompt()->canUseBack = 1;
    back();
    h->step();
    ASSERT_TRUE(shown());
    std::vector<unsigned char> px;
    const int surf = rt::application_surface();
    ASSERT_TRUE(rt::surface_get_pixels(surf, px));
    const int sw = rt::surface_get_width(surf);
    ASSERT_EQ(sw, 1024);
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * sw + x) * 4]; };
    // The ink: yellow pixels around the prompt's point.
    int l = 1024, t = 576, r = -1, b = -1;
    for (int y = 224; y < 384; ++y)
      for (int x = 112; x < 912; ++x) {
        const unsigned char* p = at(x, y);
        if (p[0] > 180 && p[1] > 180 && p[2] < 100) {
          l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        }
      }
    ASSERT_GE(r, l) << "no text";
    // Black from just beyond the ink's edge (its softened rim aside) to the margin.
    int not_black = 0;
    for (int y = t - margin; y <= b + margin; ++y)
      for (int x = l - margin; x <= r + margin; ++x) {
        if (x >= l - 2 && x <= r + 2 && y >= t - 2 && y <= b + 2) continue;
        const unsigned char* p = at(x, y);
        if (std::max({p[0], p[1], p[2]}) > 16) ++not_black;
      }
    EXPECT_EQ(not_black, 0) << "ink (" << l << ", " << t << ")-(" << r << ", " << b << ")";
  }
  pc::current_mod = "en";
}

}  // namespace
}  // namespace menu_test
