// obj_persistent_mediation, the banner: made and placed top centre in the race,
// hidden elsewhere and removed 15 s later, through pause, resume and home.
#include "ads_fixture.h"

namespace ads_test {
namespace {

// The tests drive one banner through its life, from creation on entering the race to hiding,
// removal and retry, by stepping frames and feeding in the network's replies. They follow it
// through three of the manager's countdowns: timer 0 makes a banner, timer 3 shows it and timer 5
// removes it. The set-up ends just after a successful load, so a test that needs a visible banner
// first steps 40 frames.
constexpr int fps = 60;

class Banner : public AdsTest {
 protected:
  // The menu's hidden start-up banner removed, the race entered and its banner loaded.
  void SetUp() override {
    AdsTest::SetUp();
    // One second more than the 15 s removal countdown, so the banner found loaded after the race
    // is entered must be a new one.
    h.step(16 * fps);
    ASSERT_FALSE(net().banner.loaded);
    enter(pc::rm_race);
    h.step(2);
    ASSERT_TRUE(net().banner.loaded);  // timer 0 made one
    reply(iron("banner", "load", "1"));
  }
  int adds() { return calls("IronSource_AddBanner"); }
  void pause() {
    // The room changes while frames run, not inside the call. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    pc::pause_game();
    h.step(2);
    ASSERT_EQ(h.world().room(), pc::rm_pause);
  }
  void resume() {
    pc::unpause_game();
    h.step();
    ASSERT_EQ(h.world().room(), pc::rm_race);
  }
};

TEST_F(Banner, ShowsTopCentreFortyFramesAfterItIsPlaced) {
  EXPECT_EQ(net().banner.pos_h, 2);
  EXPECT_EQ(net().banner.pos_v, 4);
  EXPECT_EQ(med()->b_width, 320);
  EXPECT_EQ(med()->b_height, 50);
  EXPECT_EQ(med()->xx_pad, 1024 / 2 - 320 / 2);
  EXPECT_EQ(med()->yy_pad, 0);
  EXPECT_TRUE(logged("IS: Banner load"));
  EXPECT_TRUE(logged("BANNER LOADED:"));
  EXPECT_EQ(med()->alarm[3], 40);
  h.step(40);
  EXPECT_TRUE(net().banner.visible);
  EXPECT_TRUE(logged("IS: SET BANNER VIS 1"));
  EXPECT_EQ(med()->alarm[5], -1);
}

TEST_F(Banner, PauseHidesItAndAResumeWithinFifteenSecondsShowsTheSameOne) {
  h.step(40);
  pause();
  EXPECT_FALSE(net().banner.visible);
  // The countdown starts at 15 * 60 = 900 frames and pause() has already run two, hence a lower
  // bound instead of an exact value.
  EXPECT_GT(med()->alarm[5], 14 * fps);
  h.step(10 * fps);
  const int made = adds();
  resume();
  EXPECT_GT(med()->alarm[5], 0) << "still counting until shown";
  h.step(40);
  EXPECT_TRUE(net().banner.visible);
  EXPECT_EQ(med()->alarm[5], -1);
  EXPECT_EQ(adds(), made);
  EXPECT_EQ(calls("IronSource_RemoveBanner"), 1);  // the start-up one only
}

TEST_F(Banner, AResumeAfterFifteenSecondsMakesANewBanner) {
  h.step(40);
  pause();
  h.clear_debug();
  h.step(15 * fps);
  EXPECT_TRUE(logged("IS: remove banner"));
  EXPECT_FALSE(net().banner.loaded);
  const int made = adds();
  resume();
  h.step(2);
  EXPECT_EQ(adds(), made + 1);
  reply(iron("banner", "load", "1"));
  h.step(40);
  EXPECT_TRUE(net().banner.visible);
}

TEST_F(Banner, PauseThenHomePassesTheRaceWithoutPlacingIt) {
  h.step(40);
  pause();
  const int placed = calls("IronSource_SetBannerPos");
  pc::unpause_game(pc::rm_menu);
  for (int i = 0; i < 5 && h.world().room() != pc::rm_menu; ++i) h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  // Longer than the 40 frame delay, so a show timer wrongly armed while passing the race would
  // have fired by now.
  h.step(60);
  EXPECT_EQ(calls("IronSource_SetBannerPos"), placed);
  EXPECT_FALSE(net().banner.visible);
  EXPECT_EQ(calls("IronSource_AddBanner"), adds());
}

// A banner that loads outside the race is hidden; a failed load is retried after 15 s.
TEST_F(Banner, ALoadElsewhereHidesAndAFailedLoadRetriesAfterFifteenSeconds) {
  enter(pc::rm_menu);
  const int placed = calls("IronSource_SetBannerPos");
  // Set by hand so that the hidden state read below can only come from the handling of the reply.
  net().banner.visible = true;
  reply(iron("banner", "load", "1"));
  EXPECT_FALSE(net().banner.visible);
  EXPECT_EQ(calls("IronSource_SetBannerPos"), placed);
  // A zero in either form is a failure, and so is a missing "loaded".
  struct Case {
    const char* reply;
  } failed[] = {{R"({"id":"iron_source","type":"banner","action":"load","sta":0})"},
                {R"({"id":9817,"type":"banner_load","loaded":0})"},
                {R"({"id":9817,"type":"banner_load"})"}};
  for (const Case& c : failed) {
    SCOPED_TRACE(c.reply);
    med()->alarm[0] = -1;
    reply(c.reply);
    EXPECT_EQ(med()->alarm[0], 15 * fps);
  }
  h.clear_debug();
  h.step(15 * fps);
  EXPECT_TRUE(logged("create new banner"));
}

}  // namespace
}  // namespace ads_test
