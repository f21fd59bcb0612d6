// obj_persistent_mediation, the interstitial side: the room rule, the level
// request, the show behind the cover, the window and the load cooldown, a show the
// network never answers, and the desk build that never starts the network.
#include <climits>

#include "ads_fixture.h"
#include "platform/input/input.h"
#include "shell/sound.h"

namespace ads_test {
namespace {

constexpr int fps = 60;

// Ends the current room through the pause room (pause, then its home button's
// way: the frozen room again, then `room`).
void pause_then(test::Harness& h, int room) {
  pc::pause_game();
  h.step(2);
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  pc::unpause_game(room);
  for (int i = 0; i < 5 && h.world().room() != room; ++i) h.step();
  ASSERT_EQ(h.world().room(), room);
}

// Entering a room asks for an interstitial only when the room is not on the
// no-interstitial list and the room left is not on the no-interstitial-on-leave
// list. With nothing loaded a request asks for one load (the cooldown starts).
TEST_F(AdsTest, EachRoomChangeAsksForAnInterstitialOrNotByTheTwoLists) {
  struct Case {
    int from, to;
    bool through_pause;  // from -> pause room -> frozen `from` -> to
    bool asks;
  } cases[] = {
      {pc::rm_race, pc::rm_menu, false, true},      {pc::rm_race, pc::rm_menu, true, true},
      {pc::rm_age_input, pc::rm_menu, false, true}, {pc::rm_langSel, pc::rm_menu, false, false},
      {pc::rm_pc_new, pc::rm_menu, false, false},   {pc::rm_whats_new, pc::rm_menu, false, false},
      {pc::rm_menu, pc::rm_race, false, false},     {pc::rm_menu, pc::rm_age_input, false, false},
      {pc::rm_age_input, pc::rm_whats_new, false, false}, {pc::rm_race, pc::rm_pc_new, false, false},
      {pc::rm_race, pc::rm_age_input, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + (c.through_pause ? " by pause" : ""));
    enter(c.from);
    med()->int_loaded = 0;
    med()->inter_load_cd = -1;
    med()->alarm[1] = -1;
    const int loads = calls("IronSource_LoadInterstitial");
    if (c.through_pause)
      pause_then(h, c.to);
    else
      enter(c.to);
    EXPECT_EQ(calls("IronSource_LoadInterstitial") - loads, c.asks ? 1 : 0);
    EXPECT_EQ(med()->inter_load_cd >= 0, c.asks);
  }
}

// A request finds: a loaded ad and the window open (the cover starts), a loaded ad
// in the window (nothing), nothing loaded (one load, then none for 3 s).
TEST_F(AdsTest, ARequestCoversLoadsOrWaits) {
  enter(pc::rm_race);
  med()->int_loaded = 1;
  enter(pc::rm_menu);
  EXPECT_EQ(cover(), "start");
  EXPECT_TRUE(rt::instance_exists(ctl()->cover.anm_block));
  EXPECT_EQ(ctl()->cover.goto_room, rt::noone);
  step_until_idle();
  // The end of "start" showed it.
  EXPECT_EQ(calls("IronSource_ShowInterstitial"), 1);
  EXPECT_EQ(events("ads_counter"), std::vector<std::string>{R"({"before_inter":""})"});
  EXPECT_TRUE(music_paused());
  EXPECT_EQ(med()->int_loaded, 0);
  EXPECT_EQ(med()->time_inter, 0);
  EXPECT_EQ(med()->alarm[2], 30 * fps);
  reply(iron("inter", "close", "1"));
  EXPECT_EQ(cover(), "end");

  // Ten seconds later a loaded ad waits for the window.
  h.step(10 * fps);
  med()->int_loaded = 1;
  const int loads = calls("IronSource_LoadInterstitial");
  enter(pc::rm_race);
  enter(pc::rm_menu);
  EXPECT_EQ(cover(), "");
  EXPECT_EQ(med()->int_loaded, 1);
  EXPECT_EQ(calls("IronSource_LoadInterstitial"), loads);

  // Nothing loaded: one load per 3 s, however often the race asks.
  med()->int_loaded = 0;
  med()->alarm[1] = -1;
  rt::event_user(med()->id, pc::obj_persistent_mediation::ev_request_interstitial);
  EXPECT_EQ(calls("IronSource_LoadInterstitial"), loads + 1);
  EXPECT_EQ(med()->inter_load_cd, 3 * fps);
  h.step(3 * fps);
  rt::event_user(med()->id, pc::obj_persistent_mediation::ev_request_interstitial);
  EXPECT_EQ(calls("IronSource_LoadInterstitial"), loads + 1);
  h.step();
  EXPECT_EQ(med()->inter_load_cd, -1);
  rt::event_user(med()->id, pc::obj_persistent_mediation::ev_request_interstitial);
  EXPECT_EQ(calls("IronSource_LoadInterstitial"), loads + 2);
}

// The window after a show lasts inter_timeout seconds in frames: at least one
// frame (0, a negative or a fraction of a frame would never run out) and at most
// the largest timer.
TEST_F(AdsTest, TheWindowAfterAShowIsAtLeastOneFrameAndSaturates) {
  struct Case {
    double inter_timeout;
    int frames;
  } cases[] = {{30, 30 * fps}, {0.5, 30}, {0, 1}, {-5, 1}, {0.004, 1}, {1e12, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inter_timeout);
    pc::inter_timer = c.inter_timeout;
    rt::event_user(med()->id, pc::obj_persistent_mediation::ev_show_interstitial);
    EXPECT_EQ(med()->time_inter, 0);
    EXPECT_EQ(med()->alarm[2], c.frames);
    if (c.frames > fps) continue;
    h.clear_debug();
    h.step(c.frames);
    EXPECT_EQ(med()->time_inter, 1);
    EXPECT_TRUE(logged("time_inter=true"));
  }
  EXPECT_EQ(pc::window_frames(std::numeric_limits<double>::quiet_NaN(), fps), 1);
}

// The network never answers the show: the guard (or a room start) opens the
// cover, the audio stays paused until the first touch that reaches the game,
// which resumes it and does nothing else; in the age gate a touch does not.
TEST_F(AdsTest, AShowNeverAnsweredResumesTheAudioAtTheFirstTouchAfterTheCover) {
  enum End { guard, room_start };
  struct Case {
    const char* title;
    End end;
    int touch_room;
    bool resumes;
  } cases[] = {{"guard, touch in the menu", guard, pc::rm_menu, true},
               {"room start, touch in the race", room_start, pc::rm_race, true},
               {"guard, touch in the age gate", guard, pc::rm_age_input, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    show_behind_cover();
    if (c.end == guard)
      h.step(6 * fps);
    else
      enter(pc::rm_race);
    EXPECT_EQ(cover(), "end");
    h.step(60);
    EXPECT_EQ(cover(), "");
    if (h.world().room() != c.touch_room) enter(c.touch_room);
    // A sound of this room, paused as the show paused everything.
    auto* jingle = h.world().find<pc::obj_sound>(pc::sound_play(0, "snd_start_logo"));
    ASSERT_NE(jingle, nullptr);
    rt::audio_pause_all();
    const auto ads_counter = events("ads_counter").size();
    const int loads = calls("IronSource_LoadInterstitial");
    h.step(30);  // no touch, no resume
    EXPECT_TRUE(rt::audio_is_paused(jingle->sound));
    h.tap(0, 900, 500);
    EXPECT_EQ(rt::audio_is_paused(jingle->sound), !c.resumes);
    EXPECT_EQ(events("ads_counter").size(), ads_counter);  // no "after_inter"
    EXPECT_EQ(calls("IronSource_LoadInterstitial"), loads);  // no reload
    h.tap(0, 900, 500);  // once only
    rt::audio_pause_all();
    h.tap(0, 900, 500);
    EXPECT_TRUE(rt::audio_is_paused(jingle->sound));
    med()->show_audio.answered();
    rt::audio_resume_all();
  }
}

// A touch while the show is answered in time, and the guard after an answer,
// leave the audio to the answer.
TEST_F(AdsTest, AnAnsweredShowLeavesNoTouchToResume) {
  show_behind_cover();
  reply(r9817("interstitial_closed"));
  EXPECT_FALSE(music_paused());
  EXPECT_FALSE(med()->show_audio.waiting());
  rt::audio_pause_all();  // paused by something else
  h.step(6 * fps);
  h.tap(0, 900, 500);
  EXPECT_TRUE(music_paused());
  rt::audio_resume_all();
}

// The desk build starts no network: no banner is made, room changes ask for
// nothing, and the race's every-third-level request only asks for loads.
class DeskAds : public AdsTest {
 protected:
  DeskAds() : AdsTest(phone(rt::Os::desk)) {}
};

TEST_F(DeskAds, NoInitNoBannerAndOnlyTheLevelRequestLoads) {
  EXPECT_EQ(calls("IronSource_Init"), 0);
  EXPECT_EQ(med()->initialized, 0);
  EXPECT_EQ(calls("IronSource_LoadInterstitial"), 1);  // the load at creation
  h.step(10);
  EXPECT_TRUE(logged("not initialized"));
  enter(pc::rm_race);
  h.step(60);
  med()->int_loaded = 1;  // even a loaded ad is not asked for on a room change
  enter(pc::rm_menu);
  EXPECT_EQ(cover(), "");
  med()->int_loaded = 0;
  enter(pc::rm_race);
  EXPECT_EQ(calls("IronSource_AddBanner"), 0);
  EXPECT_EQ(calls("IronSource_SetBannerPos"), 0);
  EXPECT_GE(calls("IronSource_RemoveBanner"), 3);  // at every room start
  rt::event_user(med()->id, pc::obj_persistent_mediation::ev_request_interstitial);
  EXPECT_EQ(calls("IronSource_LoadInterstitial"), 2);
  EXPECT_EQ(cover(), "");
  EXPECT_EQ(calls("IronSource_ShowInterstitial"), 0);
}

// With ads disabled the manager asks for nothing and removes the banner.
TEST_F(AdsTest, AdsDisabledAskForNothingAndRemoveTheBanner) {
  pc::ad = 0;
  enter(pc::rm_race);
  med()->int_loaded = 1;
  const int removes = calls("IronSource_RemoveBanner");
  enter(pc::rm_menu);
  rt::event_user(med()->id, pc::obj_persistent_mediation::ev_request_interstitial);
  EXPECT_EQ(cover(), "");
  EXPECT_EQ(calls("IronSource_RemoveBanner"), removes + 1);
  med()->alarm[0] = 1;
  h.clear_debug();
  h.step();
  EXPECT_TRUE(logged("no global ad"));
  EXPECT_EQ(calls("IronSource_RemoveBanner"), removes + 2);
  pc::ad = 1;
}

}  // namespace
}  // namespace ads_test
