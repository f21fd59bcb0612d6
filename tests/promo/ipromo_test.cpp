// The single promotion in the menu: when the scheduler checks and shows the widget,
// the widget's life, leave and pause, its icon, and what a tap does.
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/settings.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"
#include "promo_fixture.h"
#include "services/ads_globals.h"
#include "services/obj_ipromo.h"
#include "services/obj_ipromo_control.h"
#include "shell/globals.h"
#include "shell/obj_nointernet.h"

namespace promo_test {
namespace {

// The widget stands at (512, 380) and its card lies 330 to the right and 45 up, so a tap has to
// land at (842, 335) to hit it.
constexpr double card_x = 512 + 330, card_y = 380 - 45;  // the widget's card, room pixels

// Null when no widget is alive, which is how the tests tell that nothing is shown. Ask again after
// stepping, since the widget may have ended.
pc::obj_ipromo* widget(rt::World& w) { return w.first<pc::obj_ipromo>(); }

rt::Promotion promotion(double life, double pause, const std::string& img = "",
                        const std::string& link = "https://example.org/app", bool play_ads = false) {
  return {.life = life, .pause = pause, .link = link, .img = img, .play_ads = play_ads};
}

class SinglePromo : public PromoTest {};

// Records what happens in each frame and compares the whole list at once, so an extra check or
// take fails the test just as a missing one does.
TEST_F(SinglePromo, ChecksOneSecondIntoTheMenuThenEveryFiveAndFollowsLifeLeaveAndPause) {
  start(rt::Os::android, [](rt::ServiceDoubles& d) {
    d.ipromo->valid = false;
  }, true);
  // What happens, frame by frame: the scheduler's checks and the widget's taking of
  // a promotion (from the service's call log), its leave and its end.
  std::vector<std::pair<long, std::string>> seen;
  // Read from the skeleton when the leave begins, so the expected times follow the animation's
  // real length.
  int leave_frames = 0;
  bool was_shown = false;
  std::string anim;
  size_t checks = 0, takes = 0;
  // The last expected events fall at entry + 1558 + leave_frames. The next check would be 600
  // frames later, beyond this limit.
  while (h->frame() < entry + 2000) {
    h->step();
    const long f = h->frame();
    // Each new call in the log becomes one entry, so two calls in a single frame would show up as
    // two.
    for (size_t n = h->calls().count("ipromo_validate"); checks < n; ++checks) seen.push_back({f, "check"});
    for (size_t n = h->calls().count("ipromo_get"); takes < n; ++takes) seen.push_back({f, "take"});
    pc::obj_ipromo* p = widget(w());
    const std::string now = p ? rt::skeleton_animation_get(*p) : "";
    // Compares with the end of the previous frame. A widget that comes and goes within one step is
    // not seen here, so the "empty_promo" takes have no "gone" after them.
    if (!p && was_shown) seen.push_back({f, "gone"});
    // Noted only in the frame in which the animation changes, not in each frame it plays.
    if (p && now == "0_action_1" && anim != now) {
      seen.push_back({f, "leave"});
      leave_frames = rt::skeleton_animation_get_frames(*p, "0_action_1");
    }
    was_shown = p != nullptr;
    anim = now;
    // The third check finds a promotion of 2 s life and 3 s pause; the later ones
    // are told there is one, but it is "empty_promo".
    if (checks == 2 && d().ipromo->valid == false) {
      // Resetting valid below also closes this branch, since it no longer equals false. That way
      // one promotion is queued, however many frames pass before the third check.
      d().ipromo->queue.push_back(promotion(2, 3));
      d().ipromo->valid.reset();
    }
    if (checks == 3) d().ipromo->valid = true;
  }
  ASSERT_GT(leave_frames, 0);
  // The menu's room start arms the first check inside the entry frame's alarm pass,
  // so that frame is the first of the 60; an animation's end fires on its last frame.
  const long first = entry + 59, shown = first + 2 * 300, leave = shown + 2 * 60;
  const long gone = leave + leave_frames - 1, after_pause = gone + 3 * 60;
  const std::vector<std::pair<long, std::string>> expected = {
      {first, "check"},  {first + 300, "check"},  // nothing to show
      {shown, "check"},  {shown, "take"},         // shown: 2 s of life
      {leave, "leave"},  {gone, "gone"},          // then its 3 s pause
      {after_pause, "check"},  {after_pause, "take"},              // "empty_promo": gone at once,
      {after_pause + 600, "check"}, {after_pause + 600, "take"}};  // the default pause
  EXPECT_EQ(seen, expected);
}

TEST_F(SinglePromo, NothingIsOfferedBeforeTheServiceIsReadyOfflineWithoutAdsOrOutsideTheMenu) {
  struct Case {
    const char* what;
    bool reply, online;
    int ad;
    bool shown;
  };
  // Each refused case breaks just one condition and keeps the others good, so a failure names the
  // condition that was ignored.
  for (Case c : {Case{"all well", true, true, 1, true}, Case{"not ready", false, true, 1, false},
                 Case{"offline", true, false, 1, false}, Case{"no ads", true, true, 0, false}}) {
    start(rt::Os::android, [](rt::ServiceDoubles& d) { d.ipromo->queue.push_back({}); }, c.reply);
    // Set after start, on the doubles the new run uses, and before the first check has its turn.
    d().device->online = c.online;
    pc::ad = c.ad;
    // The first check comes within the first 60 frames, so 61 are enough to see its outcome.
    h->step(61);
    EXPECT_EQ(widget(w()) != nullptr, c.shown) << c.what;
    // pc::ad is a global, so the no-ads case must not leave it at 0 for whatever runs next.
    pc::ad = 1;
  }
  // Outside the menu: the checks go on but find the wrong room.
  start(rt::Os::android, [](rt::ServiceDoubles& d) {
    d.ipromo->queue.push_back({});
  }, true);
  w().room_goto(pc::rm_pc_new);
  // Long enough for the check one second in and for two more at five-second intervals.
  h->step(700);
  EXPECT_EQ(widget(w()), nullptr);
  // The room is looked at before the service is asked, so not even a validate call is made.
  EXPECT_EQ(h->calls().count("ipromo_validate"), 0);
}

TEST_F(SinglePromo, LeavingTheMenuEndsTheWidgetAtOnceAndStartsThePause) {
  start(rt::Os::android, [](rt::ServiceDoubles& d) {
    // A life of 30 s cannot run out during the test, so the end of the widget must come from
    // leaving the room. The icon gives it a sprite to free.
    d.ipromo->queue.push_back(promotion(30, 4, "game_misc/promo/promo_icon_1.png"));
  }, true);
  ASSERT_TRUE(until([&] { return widget(w()) != nullptr; }));
  h->step(10);
  h->clear_debug();
  w().room_goto(pc::rm_pc_new);
  // No frame has run since the room change: the widget is gone at once, without its leave
  // animation.
  EXPECT_EQ(widget(w()), nullptr);
  // Exactly the full pause of 4 s, 240 frames, because the alarm has not counted down yet.
  EXPECT_EQ(w().first<pc::obj_ipromo_control>()->alarm[1], 4 * 60);
  EXPECT_TRUE(h->logged("IPromo: sprite delete"));
}

TEST_F(SinglePromo, AReadyReplyWhileTheWidgetShowsMakesNoSecondOne) {
  start(rt::Os::android, [](rt::ServiceDoubles& d) {
    d.ipromo->queue.push_back(promotion(20, 10));
    // A second promotion is waiting, so if only one is taken it is not for lack of another.
    d.ipromo->queue.push_back(promotion(20, 10));
  }, true);
  ASSERT_TRUE(until([&] { return widget(w()) != nullptr; }));
  // The ready reply comes once more while the first widget is up. Its life of 20 s outlasts the
  // 125 frames stepped below.
  h->reply_in(1, R"({"id":"IPromo"})");
  h->step(2 * 60 + 5);
  EXPECT_EQ(w().count<pc::obj_ipromo>(), 1);
  EXPECT_EQ(h->calls().count("ipromo_get"), 1);
}

// ---- the widget ----

TEST_F(SinglePromo, TheWidgetEntersIdlesWithTheIconInItsThreeSlotsAt128PixelsAndFreesItOnce) {
  start(rt::Os::android, [](rt::ServiceDoubles& d) {
    d.ipromo->queue.push_back(promotion(3, 10, "game_misc/promo/promo_icon_2.png"));
  }, true);
  // Counted before the widget loads its icon, as the level the sprites must return to at the end.
  const test::Holdings before = test::holdings(w());
  ASSERT_TRUE(until([&] { return widget(w()) != nullptr; }));
  pc::obj_ipromo* p = widget(w());
  EXPECT_EQ(p->x, 512);
  EXPECT_EQ(p->y, 380);
  EXPECT_EQ(p->depth, -1);
  EXPECT_EQ(rt::skeleton_animation_get(*p), "0_action_0");
  ASSERT_NE(p->spr_asset, rt::noone);
  // One frame beyond the entry animation's length, by when its end has switched the widget to the
  // idle one.
  h->step(rt::skeleton_animation_get_frames(*p, "0_action_0") + 1);
  EXPECT_EQ(rt::skeleton_animation_get(*p), "0_action_2");
  int icons = 0;
  for (const rt::SkeletonQuad& q : rt::skeleton_quads(*p)) {
    // Only quads drawn with the loaded icon count; the rest are the widget's own artwork.
    if (q.sprite != p->spr_asset) continue;
    ++icons;
    EXPECT_EQ(q.attachment, "c_icon");
    // The distance between the quad's first two corners. Taken as a length, it stays 128 even if
    // the slot is turned.
    EXPECT_NEAR(std::hypot(q.xy[2] - q.xy[0], q.xy[3] - q.xy[1]), 128, 0.5) << q.slot;
  }
  EXPECT_EQ(icons, 3);
  for (const char* slot : {"icon_0", "icon_1", "icon_2"}) EXPECT_EQ(rt::skeleton_attachment_get(*p, slot), "c_icon");
  // Kept apart from the widget, which will be gone when the sprite is checked.
  const int icon = p->spr_asset;
  h->clear_debug();
  ASSERT_TRUE(until([&] { return widget(w()) == nullptr; }));
  EXPECT_FALSE(rt::sprite_exists(icon));
  int deletes = 0;
  // Counted rather than just looked for, so that freeing the icon twice would fail too.
  for (const std::string& l : h->debug_lines()) deletes += l == "IPromo: sprite delete";
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(test::holdings(w()).sprites, before.sprites);
}

TEST_F(SinglePromo, AnIconThatDoesNotLoadLeavesTheWidgetWithoutItAndNothingToFree) {
  start(rt::Os::android, [](rt::ServiceDoubles& d) {
    d.ipromo->queue.push_back(promotion(2, 10, "game_misc/promo/no_such_icon.png"));
  }, true);
  const test::Holdings before = test::holdings(w());
  ASSERT_TRUE(until([&] { return widget(w()) != nullptr; }));
  pc::obj_ipromo* p = widget(w());
  // A failed load leaves noone here, and the widget's end must then skip the delete, as the
  // missing log line below shows.
  EXPECT_EQ(p->spr_asset, rt::noone);
  EXPECT_TRUE(h->logged("Sprite not loaded! Path: game_misc/promo/no_such_icon.png"));
  h->step(60);
  EXPECT_EQ(rt::skeleton_animation_get(*p), "0_action_2");  // it shows and plays on
  // The failed handle must not have reached the slots: no quad may be drawn with noone as its
  // sprite.
  for (const rt::SkeletonQuad& q : rt::skeleton_quads(*p)) EXPECT_NE(q.sprite, rt::noone) << q.slot;
  h->clear_debug();
  ASSERT_TRUE(until([&] { return widget(w()) == nullptr; }));
  EXPECT_FALSE(h->logged("IPromo: sprite delete"));
  EXPECT_EQ(test::holdings(w()).sprites, before.sprites);
}

TEST_F(SinglePromo, ALifeOrPauseThatIsNoTimeOfAFrameOrMoreTakesTheDefaultAndAHugeOneStopsAtTheLargest) {
  start(rt::Os::android);
  struct Case {
    // Given to the promotion both as its life and as its pause, which fall back to different
    // defaults: 300 and 600 frames.
    double seconds;
    int frames;  // as life; as pause the default is 600
    int pause_frames;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const int most = std::numeric_limits<int>::max();
  // 1/60 s is exactly one frame, the shortest that counts; 0.01 s is 0.6 of a frame and takes the
  // default. 1e12 s would be 6e13 frames, more than an int holds, so it stops at the largest int.
  // Infinity is not treated as huge but takes the default, like NaN.
  for (Case c : {Case{4, 240, 240}, Case{1.0 / 60, 1, 1}, Case{0.01, 300, 600}, Case{0, 300, 600},
                 Case{-3, 300, 600}, Case{nan, 300, 600}, Case{inf, 300, 600}, Case{-inf, 300, 600},
                 Case{1e12, most, most}}) {
    d().ipromo->queue.push_back(promotion(c.seconds, c.seconds));
    // Created directly, without the scheduler. The widget takes the queued promotion while it is
    // being created, so its times can be read at once.
    auto* p = w().create<pc::obj_ipromo>(512, 380, -1);
    EXPECT_EQ(p->time_life, c.frames) << c.seconds;
    EXPECT_EQ(p->alarm[1], c.frames) << c.seconds;
    EXPECT_EQ(p->time_pause, c.pause_frames) << c.seconds;
    w().destroy(p);
    // Destroying the widget hands its pause to the scheduler's alarm, which is where the time
    // until the next offer is kept.
    EXPECT_EQ(w().first<pc::obj_ipromo_control>()->alarm[1], c.pause_frames) << c.seconds;
  }
}

TEST_F(SinglePromo, OnTheDeskTheWidgetShowsWithTheDefaultsAndTheLinkOfTheSetting) {
  // Must be set before the widget appears, because on the desk its link comes from here.
  rt::setting_set("ipromo_link", "https://example.org/desk-link");
  start(rt::Os::desk);
  h->step(60);
  pc::obj_ipromo* p = widget(w());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->time_life, 300);
  EXPECT_EQ(p->time_pause, 600);
  EXPECT_EQ(p->url, "https://example.org/desk-link");
  EXPECT_EQ(p->spr_asset, rt::noone);
  // The sum covers both calls: on the desk the widget shows without asking the service at all.
  EXPECT_EQ(h->calls().count("ipromo_validate") + h->calls().count("ipromo_get"), 0);
  h->step(40);
  h->tap(0, card_x, card_y);
  ASSERT_EQ(h->calls().count("url_open"), 1);
  EXPECT_EQ(h->calls().calls("url_open")[0].args[0].to_text(), "https://example.org/desk-link");
  rt::setting_set("ipromo_link", "");
}

TEST_F(SinglePromo, ATapOpensTheLinkButOfflineShowsTheNoticeAndInAdTestModeTheMessageBox) {
  struct Case {
    const char* what;
    bool online, play_ads;
    const char* link;
    int notices, boxes, opened;
  };
  // Online and outside ad-test mode, the market and https links open, while plain http, javascript
  // and file links are refused. Each row expects at most one of notice, message box and opened
  // link.
  for (Case c : {Case{"online", true, false, "market://details?id=com.a", 0, 0, 1},
                 Case{"https page", true, false, "https://example.org/a", 0, 0, 1},
                 Case{"offline", false, false, "market://details?id=com.a", 1, 0, 0},
                 Case{"ad-test mode", true, true, "market://details?id=com.a", 0, 1, 0},
                 Case{"plain http", true, false, "http://example.org/a", 0, 0, 0},
                 Case{"a script", true, false, "javascript:alert(1)", 0, 0, 0},
                 Case{"a file", true, false, "file:///etc/passwd", 0, 0, 0}}) {
    start(rt::Os::android, [c](rt::ServiceDoubles& d) {
        d.ipromo->queue.push_back(promotion(20, 10, "", c.link, c.play_ads));
    }, true);
    ASSERT_TRUE(until([&] { return widget(w()) != nullptr; })) << c.what;
    h->step(40);
    if (!c.online) {
      // Taken offline only now: without a connection the scheduler would not have offered the
      // widget in the first place.
      d().device->online = false;
      pc::internet_state = 0;
    }
    // Clears what was logged while the widget appeared, so a refusal found below comes from the
    // tap.
    h->clear_debug();
    h->tap(0, card_x, card_y);
    EXPECT_EQ(w().count<pc::obj_nointernet>(), c.notices) << c.what;
    EXPECT_EQ(h->calls().count("show_message_async"), c.boxes) << c.what;
    if (c.boxes) {
      EXPECT_EQ(h->calls().calls("show_message_async")[0].args[0].to_text(), "IT IS PLAY ADS");
    }
    EXPECT_EQ(h->calls().count("url_open"), c.opened) << c.what;
    // Offline and ad-test taps open nothing either, but they end in the notice or the message box
    // and must not log a refusal.
    const bool refused = c.online && !c.play_ads && c.opened == 0;
    // Compared both ways, so a link that opens must not be logged as refused.
    EXPECT_EQ(h->logged(std::string("promo link refused: ") + c.link), refused) << c.what;
  }
}

}  // namespace
}  // namespace promo_test
