// A new user on a phone, with the desk network's test ads: the tutorial race shows
// the TEST BANNER top centre in its light-green rim, the pause room hides it and
// the resume brings it back; pause then home closes the cover, the TEST AD card
// shows and closes, the cover opens and the music returns. Screenshots go beside
// the test program (race_banner.png, ad_card.png).
#include <memory>

#include "ads_fixture.h"
#include "platform/gfx/display.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_pause_exit.h"

namespace ads_test {
namespace {

constexpr int fps = 60;

int pixel(int x, int y) { return test::presented_pixel(x, y); }

bool near(int colour, int want, int tolerance = 6) {
  for (int shift : {0, 8, 16})
    if (std::abs((colour >> shift & 255) - (want >> shift & 255)) > tolerance) return false;
  return true;
}

std::string shot(const char* name) { return std::string(PC_ADS_SHOTS) + "/" + name; }

TEST(DeskPhone, ANewUserSeesTheTestBannerInTheRaceAndTheTestAdOnTheWayHome) {
  test::HarnessOptions o;
  o.os = rt::Os::android;
  o.before_start = [](rt::ServiceDoubles&) { rt::services().ad_network = std::make_unique<rt::DeskAdNetwork>(); };
  test::Harness h(o);
  rt::DeskAdNetwork* net = rt::desk_ad_network();
  ASSERT_NE(net, nullptr);
  for (int i = 0; i < 60 * fps && h.world().room() != pc::rm_race; ++i) h.step();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  ASSERT_EQ(pc::race_tutorial, 1);
  for (int i = 0; i < 20 * fps && !net->banner_on_display(); ++i) h.step();
  ASSERT_TRUE(net->banner_on_display());
  h.step(fps);

  ASSERT_TRUE(h.screenshot(shot("race_banner.png")));
  int x, y, w, bh;
  net->banner_box(rt::window_get_width(), rt::window_get_height(), x, y, w, bh);
  EXPECT_EQ(x, (1024 - 320) / 2);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(pixel(x + 3, y + 3), 0x282828);                   // the strip
  EXPECT_TRUE(near(pixel(x - 1, bh / 2), 0xE9FFA6));          // the hard rim, left
  EXPECT_TRUE(near(pixel(x + w, bh / 2), 0xE9FFA6));          // and right
  EXPECT_TRUE(near(pixel(x + w / 2, bh), 0xE9FFA6));          // and below
  EXPECT_FALSE(near(pixel(x - 30, bh / 2), 0xE9FFA6));        // nothing far out

  // Pause hides it, resume brings it back.
  auto* home = h.first<pc::obj_btnHome>();
  ASSERT_NE(home, nullptr);
  h.tap(0, home->x, home->y);
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  EXPECT_FALSE(net->banner_on_display());
  h.step(2 * fps);
  pc::unpause_game();
  h.step(41);
  ASSERT_EQ(h.world().room(), pc::rm_race);
  EXPECT_TRUE(net->banner_on_display());

  // Pause, then home: the cover closes, the music stops, the card shows and closes,
  // the cover opens and the music returns.
  home = h.first<pc::obj_btnHome>();
  h.tap(0, home->x, home->y);
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  h.step(fps);
  auto* exit = h.first<pc::obj_pause_exit>();
  ASSERT_NE(exit, nullptr);
  h.tap(0, exit->x, exit->y);
  for (int i = 0; i < 10 && h.world().room() != pc::rm_menu; ++i) h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  auto* ctl = h.first<pc::obj_persistent_controller>();
  EXPECT_TRUE(pc::cover_shows(*ctl));
  for (int i = 0; i < 3 * fps && !net->card().open(); ++i) h.step();
  ASSERT_TRUE(net->card().open());
  auto* music = h.world().find<pc::obj_sound>(pc::music_obj);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(rt::audio_is_paused(music->sound));
  EXPECT_FALSE(net->banner_on_display());
  ASSERT_TRUE(h.screenshot(shot("ad_card.png")));
  int bx, by, bw, bb;
  net->card().close_box(bx, by, bw, bb);
  h.tap(0, bx + bw / 2.0, by + bb / 2.0);
  EXPECT_FALSE(net->card().open());
  for (int i = 0; i < 2 * fps && pc::cover_shows(*ctl); ++i) h.step();
  EXPECT_FALSE(pc::cover_shows(*ctl));
  EXPECT_FALSE(rt::audio_is_paused(music->sound));
  EXPECT_TRUE(rt::audio_is_playing(music->sound));
}

// Without --os (the desk) no ad shows: no banner in the race, no card on the way home.
TEST(DeskPhone, TheDeskBuildShowsNoAd) {
  test::HarnessOptions o;
  o.pixels = false;
  o.before_start = [](rt::ServiceDoubles&) { rt::services().ad_network = std::make_unique<rt::DeskAdNetwork>(); };
  test::Harness h(o);
  rt::DeskAdNetwork* net = rt::desk_ad_network();
  for (int i = 0; i < 60 * fps && h.world().room() != pc::rm_race; ++i) h.step();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  h.step(20 * fps);
  EXPECT_FALSE(net->initialized());
  EXPECT_FALSE(net->banner_on_display());
  pc::pause_game();
  h.step(2);
  pc::unpause_game(pc::rm_menu);
  for (int i = 0; i < 10 * fps; ++i) {
    h.step();
    EXPECT_FALSE(net->card().open());
    if (net->card().open()) break;
  }
  EXPECT_FALSE(net->banner_on_display());
}

}  // namespace
}  // namespace ads_test
