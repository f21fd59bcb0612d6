// The promotion strip in the menu: the tab's appearance, drop and slide, the strip's
// layout with three and five apps, its run and loop, dragging, a tapped icon's
// installation check and the rebuild after it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "promo_fixture.h"
#include "services/ads_globals.h"
#include "services/obj_SPromo.h"
#include "services/obj_spromo_btn.h"
#include "services/obj_spromo_open.h"
#include "shell/globals.h"
#include "shell/obj_nointernet.h"

namespace promo_test {
namespace {

constexpr double sz = 256 * 0.35 + 10;  // one slot, room pixels
constexpr double strip_y = 75;          // the strip's centre on the small window (deltaH 0)

std::vector<rt::PromoApp> apps(int n, const char* scheme = "market://details?id=") {
  std::vector<rt::PromoApp> out;
  for (int i = 0; i < n; ++i) {
    std::string bundle = "com.example.app" + std::to_string(i);
    out.push_back({scheme + bundle, bundle, i % 2 ? "game_misc/promo/promo_icon_2.png" : "game_misc/promo/promo_icon_1.png"});
  }
  return out;
}

class Strip : public PromoTest {
 protected:
  // The desk with `n` apps on offer; the strip service says it is ready at once.
  void start_with(int n, const char* scheme = "market://details?id=") {
    start(rt::Os::desk, [n, scheme](rt::ServiceDoubles& d) {
      d.spromo->apps = apps(n, scheme);
      d.spromo->reply(1, R"({"id":"SPromo"})");
    });
  }
  pc::obj_SPromo* strip() { return w().first<pc::obj_SPromo>(); }
  pc::obj_spromo_open* tab() { return w().first<pc::obj_spromo_open>(); }
  std::vector<pc::obj_spromo_btn*> icons() { return w().all<pc::obj_spromo_btn>(); }
  std::vector<double> xs() {
    std::vector<double> out;
    for (auto* b : icons()) out.push_back(b->x);
    return out;
  }
  // Waits for the tab to come to rest, taps it and waits until the strip is built.
  void open() {
    ASSERT_TRUE(until([&] { return tab() && tab()->y == tab()->start_y; }));
    h->tap(0, tab()->x, tab()->y);
    ASSERT_TRUE(until([&] { return tab()->perc == 1; }, 20));
  }
};

TEST_F(Strip, TheTabComesOnlyOnlineWhenReadyWithAdsAppsAndNoSinglePromotion) {
  struct Case {
    const char* what;
    bool online, ready;
    int ad;
    bool single;
    int apps;
    bool tab;
  };
  for (Case c : {Case{"all well", true, true, 1, false, 2, true}, Case{"offline", false, true, 1, false, 2, false},
                 Case{"not ready", true, false, 1, false, 2, false}, Case{"no ads", true, true, 0, false, 2, false},
                 Case{"a single promotion", true, true, 1, true, 2, false},
                 Case{"no apps", true, true, 1, false, 0, false}}) {
    start(rt::Os::desk, [c](rt::ServiceDoubles& d) {
      d.spromo->apps = apps(c.apps);
      if (c.ready) d.spromo->reply(1, R"({"id":"SPromo"})");
      d.ipromo->valid = c.single;
    });
    pc::internet_state = c.online ? 1 : 0;
    d().device->online = c.online;
    pc::ad = c.ad;
    h->step(59);
    EXPECT_EQ(tab() != nullptr, c.tab) << c.what;
    pc::ad = 1;
  }
}

TEST_F(Strip, TheTabDropsInOpensInTenFramesAndThreeAppsFillTheBoxWithoutScrolling) {
  start_with(3);
  ASSERT_TRUE(until([&] { return tab() != nullptr; }, 60));
  EXPECT_EQ(tab()->x, 512);
  EXPECT_EQ(tab()->ystart, -100);
  EXPECT_EQ(tab()->y, -100 + 5);  // made among the alarms, it drops in that frame's step already
  EXPECT_EQ(tab()->depth, -39);
  EXPECT_EQ(tab()->start_y, strip_y);
  int drop = 1;
  while (tab()->y < strip_y && drop < 100) {
    const double y = tab()->y;
    h->step();
    EXPECT_EQ(tab()->y, y + 5);
    ++drop;
  }
  EXPECT_EQ(drop, 35);
  h->tap(0, 512, strip_y);
  // The click came with the tap's last frame: the opening's first tenth.
  std::vector<double> tab_x{tab()->x};
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(icons().empty());
    h->step();
    tab_x.push_back(tab()->x);
  }
  EXPECT_EQ(tab()->perc, 1);
  EXPECT_NEAR(tab_x.back(), 512 + 3 * sz / 2, 1e-9);
  EXPECT_NEAR(tab_x[4], 512 + 3 * sz / 2 * 0.5, 1e-9);
  ASSERT_EQ(icons().size(), 3u);
  pc::obj_SPromo* s = strip();
  const double left = 512 - 0.75 * sz - 1.5 * sz, right = 512 - 0.75 * sz + 1.5 * sz;
  EXPECT_NEAR(s->bord[0], left, 1e-9);
  EXPECT_NEAR(s->bord[2], right, 1e-9);
  EXPECT_NEAR(s->bord[1], strip_y - sz / 2, 1e-9);
  EXPECT_NEAR(s->bord[3], strip_y + sz / 2, 1e-9);
  EXPECT_EQ(s->max_delta, 0);
  for (int i = 0; i < 3; ++i) {
    pc::obj_spromo_btn* b = icons()[i];
    EXPECT_NEAR(b->x, right + 0.5 * sz - (3 - i) * sz, 1e-9) << i;
    EXPECT_EQ(b->y, strip_y);
    EXPECT_EQ(b->depth, -40);
    EXPECT_EQ(b->normal_scl, 0.35);
    EXPECT_EQ(b->url, "market://details?id=com.example.app" + std::to_string(i));
    EXPECT_EQ(b->bundle, "com.example.app" + std::to_string(i));
    EXPECT_NE(b->sprite_index, rt::noone);
  }
  EXPECT_EQ(h->calls().count("spromo_get"), 3);
  const std::vector<double> laid = xs();
  h->step(120);
  EXPECT_EQ(xs(), laid);  // three apps stand still
  EXPECT_TRUE(h->logged("SPROMO: btn create"));

  // A second tap closes it: the icons go at once, the tab slides back in ten frames.
  h->tap(0, tab()->x, tab()->y);
  EXPECT_TRUE(icons().empty());
  h->step(9);
  EXPECT_EQ(tab()->perc, 0);
  EXPECT_EQ(tab()->x, 512);
}

TEST_F(Strip, FiveAppsRunLeftAPixelAFrameInALoopAndAreBackAtTheStartAfterFiveSlots) {
  start_with(5);
  open();
  pc::obj_SPromo* s = strip();
  EXPECT_NEAR(s->max_delta, -2 * sz, 1e-9);
  ASSERT_EQ(icons().size(), 5u);
  const double left = s->bord[0], right = s->bord[2];
  EXPECT_NEAR(icons()[4]->x, right - sz / 2, 1e-9);  // the last app in the rightmost slot
  EXPECT_LT(icons()[0]->x, left);                    // the first ones start outside the box
  h->step();  // built in the tab's step, the strip runs from the next frame on
  const std::vector<double> start_x = xs();
  ASSERT_EQ(s->delta, -1);
  for (int k = 2; k <= 600; ++k) {
    h->step();
    ASSERT_NEAR(s->delta, -(k % 498), 1e-6) << k;
    // The icons inside the box stand one slot apart, in the apps' loop order.
    std::vector<std::pair<double, int>> inside;
    for (int i = 0; i < 5; ++i)
      if (icons()[i]->x >= left && icons()[i]->x <= right) inside.push_back({icons()[i]->x, i});
    std::sort(inside.begin(), inside.end());
    ASSERT_GE(inside.size(), 3u) << k;
    for (size_t j = 1; j < inside.size(); ++j) {
      ASSERT_NEAR(inside[j].first - inside[j - 1].first, sz, 1e-6) << k;
      ASSERT_EQ(inside[j].second, (inside[j - 1].second + 1) % 5) << k;
    }
    if (k == 498) {
      EXPECT_EQ(s->delta, 0);  // five slots run: back at the start
    }
    if (k == 499) {
      EXPECT_EQ(xs(), start_x);
    }
  }
}

TEST_F(Strip, AFingerDragsTheStripAndHoldsItStillWhileDown) {
  start_with(5);
  open();
  pc::obj_SPromo* s = strip();
  h->step(20);
  const double before = s->delta, px = s->bord[0] + 20;
  h->press(0, px, strip_y);
  h->step();
  EXPECT_EQ(s->pressed, 1);
  for (int i = 1; i <= 4; ++i) {
    h->move(0, px + 20 * i, strip_y);
    h->step();
  }
  EXPECT_NEAR(s->delta, before + 80, 1e-6);
  h->step(10);  // held still: no run
  EXPECT_NEAR(s->delta, before + 80, 1e-6);
  h->release(0, px + 80, strip_y);
  h->step();
  EXPECT_EQ(s->pressed, 0);
  h->step(10);
  EXPECT_NEAR(s->delta, before + 80 - 11, 1e-6);
  EXPECT_EQ(h->calls().count("url_open"), 0);  // a drag is no tap
}

TEST_F(Strip, ADragPastAWholeLoopStartsItOverEitherWay) {
  for (double jump : {-600.0, 600.0}) {
    start_with(5);
    open();
    pc::obj_SPromo* s = strip();
    const double px = s->bord[0] + 20;
    h->press(0, px, strip_y);
    h->step();
    h->move(0, px + jump, strip_y);
    h->step();
    EXPECT_EQ(s->delta, 0) << jump;
    h->release(0, px + jump, strip_y);
    h->step(5);
    EXPECT_NEAR(s->delta, -5, 1e-6) << jump;
  }
}

TEST_F(Strip, ATappedIconOpensItsLinkAndAnInstalledAppRebuildsTheStripWithoutIt) {
  start_with(3);
  open();
  pc::obj_spromo_btn* b = icons()[1];
  const std::string bundle = b->bundle;
  h->tap(0, b->x, b->y);
  ASSERT_EQ(h->calls().count("url_open"), 1);
  const long clicked = h->calls().calls("url_open")[0].frame;
  EXPECT_EQ(h->calls().calls("url_open")[0].args[0].to_text(), "market://details?id=com.example.app1");
  // Not installed yet: asked again every 15 frames. Then it is.
  h->step(30);
  d().packages->packages.insert(bundle);
  d().spromo->apps.erase(d().spromo->apps.begin() + 1);
  ASSERT_TRUE(until([&] { return icons().size() != 3; }, 30));
  std::vector<long> asked;
  for (const auto& c : h->calls().calls("RQ_pack")) {
    EXPECT_EQ(c.args[0].to_text(), bundle);
    asked.push_back(c.frame - clicked);
  }
  // The click's own frame is the first of the 5.
  EXPECT_EQ(asked, (std::vector<long>{4, 19, 34}));
  EXPECT_TRUE(icons().empty());
  EXPECT_EQ(tab()->opened, 1);
  EXPECT_EQ(tab()->y, tab()->start_y);
  EXPECT_NEAR(tab()->perc, 0.1, 1e-9);  // opening again from the start, in the rebuild's frame
  EXPECT_EQ(tab()->cnt, 2);
  ASSERT_TRUE(until([&] { return tab()->perc == 1; }, 20));
  ASSERT_EQ(icons().size(), 2u);
  EXPECT_EQ(icons()[0]->bundle, "com.example.app0");
  EXPECT_EQ(icons()[1]->bundle, "com.example.app2");
  EXPECT_NEAR(tab()->x, 512 + 2 * sz / 2, 1e-9);
}

TEST_F(Strip, WhenTheLastAppIsInstalledTheTabGoes) {
  start_with(1);
  open();
  ASSERT_EQ(icons().size(), 1u);
  h->tap(0, icons()[0]->x, strip_y);
  d().packages->packages.insert(icons()[0]->bundle);
  d().spromo->apps.clear();
  h->step(10);
  EXPECT_EQ(tab(), nullptr);
  EXPECT_TRUE(icons().empty());
}

TEST_F(Strip, AnIconTapOfflineShowsTheNoticeAndABadLinkIsRefusedAndNotWatched) {
  struct Case {
    const char* what;
    bool online;
    const char* scheme;
    int notices, opened;
  };
  for (Case c : {Case{"offline", false, "market://details?id=", 1, 0},
                 Case{"plain http", true, "http://example.org/?id=", 0, 0},
                 Case{"https", true, "https://play.google.com/store/apps/details?id=", 0, 1}}) {
    start_with(2, c.scheme);
    open();
    pc::internet_state = c.online ? 1 : 0;
    d().device->online = c.online;
    h->clear_debug();
    h->tap(0, icons()[0]->x, strip_y);
    h->step(40);
    EXPECT_EQ(w().count<pc::obj_nointernet>(), c.notices) << c.what;
    EXPECT_EQ(h->calls().count("url_open"), c.opened) << c.what;
    EXPECT_EQ(h->calls().count("RQ_pack") > 0, c.opened == 1) << c.what;
    EXPECT_EQ(h->logged("promo link refused: " + icons()[0]->url), c.online && c.opened == 0) << c.what;
  }
}

TEST_F(Strip, AnIconOutsideTheBoxTakesNoPress) {
  start_with(5);
  open();
  h->step();
  pc::obj_spromo_btn* out = nullptr;  // one whose centre lies outside the box
  for (auto* b : icons())
    if (b->x < strip()->bord[0] - 10 || b->x > strip()->bord[2] + 10) out = b;
  ASSERT_NE(out, nullptr);
  const double px = out->x;
  h->press(0, px, strip_y);
  h->step();
  EXPECT_EQ(out->md, 0);
  h->release(0, px, strip_y);
  h->step();
  EXPECT_EQ(h->calls().count("url_open"), 0);
}

}  // namespace
}  // namespace promo_test
