// The confirm button: its 9-frame press, then the picker (no year yet) or the age
// handed on and the start flow going on (a year accepted).
#include "agegate_fixture.h"
#include "platform/audio/audio.h"
#include "shell/obj_btn.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"

namespace agegate_test {
namespace {

class Confirm : public AgeGate {};

TEST_F(Confirm, ThePressDipsTheButtonWithEveryOtherButtonDisabledAndClicksNineFramesLater) {
  open_gate();
  auto* c = confirm();
  // Another button of the base in the room, to be disabled and enabled again.
  auto* other = w().create<pc::obj_btn>(100, 500, 0);
  const double scale = c->image_xscale;
  h->press(0, c->x, c->y);
  h->step();  // the press's frame: the first step of the animation
  std::vector<double> scales{c->image_xscale};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(other->mt_enable, 0) << i;
    EXPECT_EQ(picker(), nullptr) << i;
    h->step();
    scales.push_back(c->image_xscale);
  }
  // The tenth step (nine frames after the press's) ends it: the click opens the picker.
  EXPECT_NE(picker(), nullptr);
  EXPECT_EQ(other->mt_enable, 1);
  EXPECT_EQ(c->image_xscale, scale);
  EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), scale * 0.95, 1e-9);
  EXPECT_NEAR(scales[4], scale * 0.95, 1e-9);  // phase 0.5
  EXPECT_EQ(h->calls().count("IronSource_setAge"), 0);
  h->release(0, c->x, c->y);
  h->step();
}

// Before a year: the click opens the picker as a first choice and the gate stays.
// After one: the age goes to the network and analytics, audio resumes, the window
// goes and the start flow goes on (the race in a first session, else the menu).
TEST_F(Confirm, BeforeAYearItOpensThePickerAfterOneItHandsTheAgeOnAndTheFlowGoesOn) {
  struct Case {
    bool year;
    int first_session;
    int room;
  } cases[] = {
      {false, 1, pc::rm_age_input},
      {false, 0, pc::rm_age_input},
      {true, 1, pc::rm_race},
      {true, 0, pc::rm_menu},
  };
  for (const Case& c : cases) {
    open_gate();
    int music = pc::sound_play(1, pc::snd_music_6, 1);
    pc::audio_pause(music);  // paused as the window paused everything
    const int music_sound = w().find<pc::obj_sound>(music)->sound;
    pc::first_session = c.first_session;
    if (c.year) {
      open_picker();
      drum_to(45);  // the age 44
      press_button(pc::obj_age_input_btn::type_accept);
      ASSERT_EQ(window()->start, 0);
    }
    confirm_press();
    EXPECT_EQ(w().room(), c.room) << c.year << c.first_session;
    if (!c.year) {
      ASSERT_NE(picker(), nullptr);
      EXPECT_EQ(picker()->first_choose, 1);
      EXPECT_EQ(picker()->age, 14);
      EXPECT_EQ(h->calls().count("IronSource_setAge"), 0);
      EXPECT_TRUE(ads_counter(*h).empty());
      EXPECT_EQ(pc::audio_paused(music), 1);
      continue;
    }
    auto set = h->calls().calls("IronSource_setAge");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].args[0].num(), 44);
    EXPECT_EQ(ads_counter(*h), (std::vector<std::string>{R"({"age_gate":{"age_input":"44"}})",
                                                         R"({"age_gate":{"adult":"1"}})"}));
    EXPECT_EQ(pc::show_age_window, 2);
    EXPECT_FALSE(rt::audio_is_paused(music_sound));
    EXPECT_EQ(h->count<pc::obj_age_input_window>(), 0);
    EXPECT_EQ(h->count<pc::obj_age_input_confirm>(), 0);
    EXPECT_EQ(h->count<pc::obj_age_input_link>(), 0);
    // The age is nowhere in the file area.
    for (const char* f : {"settings.ini", "game.data", "consent_info"})
      EXPECT_EQ(h->read_file(f).find("44"), std::string::npos) << f;
  }
}

}  // namespace
}  // namespace agegate_test
