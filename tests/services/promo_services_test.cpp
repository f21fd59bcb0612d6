// The promotion services, the package query and the message box: the scripted
// doubles, the desk strip's apps file and the package identifier of a store link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/core/settings.h"
#include "platform/core/value.h"
#include "platform/services/services.h"

namespace {

// Keeps the ids of the two promotion replies in the order they arrive; other async events are
// ignored.
class obj_promo_listener : public rt::Instance {
  RT_OBJECT(obj_promo_listener, rt::Instance)
 public:
  std::vector<std::string> ids;
  void on_create() override { persistent = true; }
  void on_async(int map) override {
    if (map == rt::noone) return;
    std::string id = rt::ds_map_find_value(map, "id").to_text();
    if (id == "IPromo" || id == "SPromo") ids.push_back(id);
  }
};

class PromoServices : public ::testing::Test {
 protected:
  test::Harness h{{.bare = true}};
  // Clears the setting so that a strip file named by one test is not picked up by the next.
  void TearDown() override { rt::setting_set("spromo_file", ""); }
};

// Taking a promotion removes it from the queue, and the getters then describe the one taken. With
// a single entry queued, the second validate is false and the second get returns empty_promo.
TEST_F(PromoServices, TheSingleDoubleHandsOutItsQueueAndLogsEveryCall) {
  rt::SinglePromoDouble* d = h.doubles().ipromo;
  ASSERT_NE(d, nullptr);
  d->queue.push_back({.life = 7, .pause = 3, .link = "market://details?id=a.b", .img = "x.png", .play_ads = true});
  // From here the log holds only this test's calls, which the exact list at the end relies on.
  h.calls().clear();
  rt::ipromo_init(0);
  EXPECT_TRUE(rt::ipromo_validate());
  EXPECT_EQ(rt::ipromo_get(), "promo");
  EXPECT_EQ(rt::ipromo_getLife(), 7);
  EXPECT_EQ(rt::ipromo_getPause(), 3);
  EXPECT_EQ(rt::ipromo_getLink(), "market://details?id=a.b");
  EXPECT_EQ(rt::ipromo_getImg(), "x.png");
  EXPECT_TRUE(rt::ipromo_isPlayAds());
  EXPECT_FALSE(rt::ipromo_validate());
  EXPECT_EQ(rt::ipromo_get(), rt::empty_promo);
  // Overrides the queue, which is empty by now.
  d->valid = true;  // a service that says yes and then has nothing
  EXPECT_TRUE(rt::ipromo_validate());
  std::vector<std::string> names;
  for (const auto& c : h.calls().calls()) names.push_back(c.name);
  // Compares order as well as names: the getters are logged too, and validate appears three times,
  // whatever it answered.
  EXPECT_EQ(names, (std::vector<std::string>{"ipromo_init", "ipromo_validate", "ipromo_get", "ipromo_getLife",
                                             "ipromo_getPause", "ipromo_getLink", "ipromo_getImg",
                                             "ipromo_isPlayAds", "ipromo_validate", "ipromo_get",
                                             "ipromo_validate"}));
}

// Asking for the count rewinds the list. The second round gets the same answers as the first only
// because it starts with spromo_validate_cnt.
TEST_F(PromoServices, TheStripDoubleTakesItsAppsFromTheFirstAfterEachCount) {
  rt::StripPromoDouble* d = h.doubles().spromo;
  ASSERT_NE(d, nullptr);
  d->apps = {{"https://s/1", "one", "1.png"}, {"https://s/2", "two", "2.png"}};
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(rt::spromo_validate_cnt(), 2);
    EXPECT_EQ(rt::spromo_get(), "https://s/1");
    EXPECT_EQ(rt::spromo_getImg(), "1.png");
    EXPECT_EQ(rt::spromo_get(), "https://s/2");
    // The link and image belong to the app that the latest spromo_get returned.
    EXPECT_EQ(rt::spromo_getLink(), "https://s/2");
    // "two" comes from the app's entry in the list, as the link itself does not contain it.
    EXPECT_EQ(rt::spromo_cut_bundle("https://s/2"), "two");
    // Going past the end also clears the current link.
    EXPECT_EQ(rt::spromo_get(), rt::empty_promo);
    EXPECT_EQ(rt::spromo_getLink(), "");
  }
  d->count = 5;  // a count the list does not hold
  EXPECT_EQ(rt::spromo_validate_cnt(), 5);
  // Three gets in each of two rounds, counting the ones that found no app.
  EXPECT_EQ(h.calls().count("spromo_get"), 6);
}

// A package counts as installed when it is in the double's list. Queries that fail are logged as
// well, so the second RQ_pack entry carries "com.y".
TEST_F(PromoServices, ThePackageDoubleAndTheMessageBoxDoubleLogTheirCalls) {
  h.doubles().packages->packages = {"com.x"};
  h.calls().clear();
  EXPECT_TRUE(rt::RQ_pack("com.x"));
  EXPECT_FALSE(rt::RQ_pack("com.y"));
  EXPECT_EQ(rt::RQ_get_name(), "com.example.double");
  rt::show_message_async("hello");
  ASSERT_EQ(h.calls().count("RQ_pack"), 2);
  EXPECT_EQ(h.calls().calls("RQ_pack")[1].args[0].to_text(), "com.y");
  ASSERT_EQ(h.calls().count("show_message_async"), 1);
  EXPECT_EQ(h.calls().calls("show_message_async")[0].args[0].to_text(), "hello");
}

// The replies are scheduled in the reverse of their due order, SPromo for frame f + 2 and IPromo
// for f + 1, so the expected list shows that the frame decides and not the order of the calls.
// Three steps cover both.
TEST_F(PromoServices, TheDoublesSendTheReadyRepliesWhenTold) {
  auto* probe = h.world().create<obj_promo_listener>(0, 0, 0);
  long f = h.world().frame_number();
  h.doubles().spromo->reply(f + 2, R"({"id":"SPromo"})");
  h.doubles().ipromo->reply(f + 1, R"({"id":"IPromo"})");
  h.step(3);
  EXPECT_EQ(probe->ids, (std::vector<std::string>{"IPromo", "SPromo"}));
}

// A Play link gives the value of its id parameter, wherever that stands in the query and without
// what follows the '&'. An App Store link gives the path segment with its "id" prefix kept and the
// query dropped. Anything else gives an empty string, including "idx=3", whose name merely starts
// with id.
TEST(PromoLinkBundle, FindsThePackageInPlayAndAppStoreLinks) {
  struct Case {
    const char* link;
    const char* bundle;
  };
  for (Case c : {Case{"market://details?id=com.a.b", "com.a.b"},
                 Case{"https://play.google.com/store/apps/details?id=com.a.b&hl=en", "com.a.b"},
                 Case{"https://play.google.com/store/apps/details?hl=en&id=com.c", "com.c"},
                 Case{"itms-apps://itunes.apple.com/app/id123456", "id123456"},
                 Case{"https://apps.apple.com/us/app/some-game/id42?mt=8", "id42"},
                 Case{"https://example.org/app", ""}, Case{"", ""}, Case{"https://x/?idx=3", ""}})
    EXPECT_EQ(rt::promo_link_bundle(c.link), c.bundle) << c.link;
}

// ---- the desk strip ----

TEST_F(PromoServices, TheDeskStripReadsItsAppsFileAndRefusesBrokenOnes) {
  struct Case {
    const char* text;
    int apps;        // -1: the file is refused
  };
  const std::string file = h.path("strip.json");
  // Only the link is required of an app: the second one in the first case has neither bundle nor
  // icon and still counts. An empty array is a valid file with no apps, while an object at the
  // top, an element that is no object or an app without a link refuses the file.
  for (Case c : {Case{R"([{"link":"https://a/1","bundle":"one","icon":"i.png"},{"link":"market://details?id=two"}])", 2},
                 Case{"[]", 0}, Case{R"({"link":"https://a"})", -1}, Case{"[1]", -1},
                 Case{R"([{"bundle":"no link"}])", -1}, Case{"not json", -1}}) {
    h.write_file("strip.json", c.text);
    rt::StripFile f = rt::read_strip_file(file);
    if (c.apps < 0) {
      // A refusal shows in both fields: an error text and no apps.
      EXPECT_FALSE(f.error.empty()) << c.text;
      EXPECT_TRUE(f.apps.empty()) << c.text;
    } else {
      EXPECT_TRUE(f.error.empty()) << c.text << f.error;
      EXPECT_EQ(static_cast<int>(f.apps.size()), c.apps) << c.text;
    }
  }
  // A missing file is an error as well, unlike a file that holds an empty list.
  EXPECT_FALSE(rt::read_strip_file(h.path("missing.json")).error.empty());
}

// Runs the strip once with no file set and once with a file of two apps. The ready reply and the
// count must agree: no reply and 0, then one reply and 2.
TEST_F(PromoServices, TheDeskStripOffersTheFilesAppsAndSaysReadyOnlyWithSome) {
  h.write_file("strip.json", R"([{"link":"https://a/1","bundle":"one","icon":"game_misc/promo/promo_icon_1.png"},
                                 {"link":"market://details?id=two"}])");
  for (const char* setting : {"", "strip.json"}) {
    // Set before the strip is built, so that its construction and init both see this round's
    // value.
    rt::setting_set("spromo_file", setting[0] ? h.path(setting) : "");
    rt::DeskStripPromo desk;
    // A new listener for each round starts with no ids, so the size checked below counts this
    // round's replies alone.
    auto* probe = h.world().create<obj_promo_listener>(0, 0, 0);
    desk.init(0);
    h.step(2);
    const bool has = setting[0] != '\0';
    EXPECT_EQ(probe->ids.size(), has ? 1u : 0u) << setting;
    EXPECT_EQ(desk.validate_cnt(), has ? 2 : 0);
    if (has) {
      EXPECT_EQ(desk.get(), "https://a/1");
      EXPECT_EQ(desk.img(), "game_misc/promo/promo_icon_1.png");
      EXPECT_EQ(desk.cut_bundle(desk.link()), "one");
      EXPECT_EQ(desk.get(), "market://details?id=two");
      EXPECT_EQ(desk.cut_bundle(desk.link()), "two");  // from the link when the file names none
    }
    // Holds in both rounds: it is the first get when there are no apps, and the third, past the
    // end, when there are two.
    EXPECT_EQ(desk.get(), rt::empty_promo);
    // The listener is persistent, so it is removed by hand before the next round creates its own.
    h.world().destroy(probe);
  }
}

}  // namespace
