// The ad network services: the scripted double, and the desk stand-in's test ads,
// modes, silence before init, its card and the ad_replies file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/core/settings.h"
#include "platform/core/value.h"
#include "platform/gfx/display.h"
#include "platform/input/input.h"
#include "platform/io/file_bytes.h"
#include "platform/services/services.h"

namespace {

// One async event as the listener saw it. has_map is false for an event that came without a map;
// the other fields are text, so a numeric id 9817 is kept as "9817".
struct AdReply {
  long frame;
  bool has_map;
  std::string id, type, action, sta, act, name;
};

// Records the async events the services send, with the frame each arrived in, so that tests can
// check both content and timing. It is persistent, so a change of room does not remove it.
class obj_ad_listener : public rt::Instance {
  RT_OBJECT(obj_ad_listener, rt::Instance)
 public:
  std::vector<AdReply> replies;
  void on_create() override { persistent = true; }
  void on_async(int map) override {
    long f = rt::world().frame_number();
    if (map == rt::noone) {
      replies.push_back({f, false, {}, {}, {}, {}, {}, {}});
      return;
    }
    // A missing field reads as "".
    auto t = [map](const char* k) {
      rt::Value v = rt::ds_map_find_value(map, k);
      return v.is_undefined() ? std::string() : v.to_text();
    };
    // These two kinds of reply are not about ads. Dropping them lets a test demand an empty list
    // or an exact number of replies.
    if (t("id") == "remote_assets" || t("id") == "remote_config") return;
    replies.push_back({f, true, t("id"), t("type"), t("action"), t("sta"), t("act"), t("name")});
  }
  // The replies that are no mediation steps, as "id type action sta".
  std::vector<std::string> answers() const {
    // Missing fields leave their separators in place: an "initialized" reply without action and
    // sta reads "9817 initialized" followed by two spaces, and the expected strings below must
    // carry those spaces too.
    std::vector<std::string> out;
    for (const auto& r : replies)
      if (r.type != "mediation") out.push_back(r.id + " " + r.type + " " + r.action + " " + r.sta);
    return out;
  }
};

// Base of all the suites here: a bare app and one listener. Some tests talk to the scripted double
// through the rt:: calls, others build a DeskAdNetwork of their own and call it directly, while
// h.step() moves the frames on and brings the replies to the probe.
class AdNet : public ::testing::Test {
 protected:
  test::Harness h{{.bare = true}};
  obj_ad_listener* probe = nullptr;
  void SetUp() override { probe = h.world().create<obj_ad_listener>(0, 0, 0); }
  // Runs even when an assertion ended the test early, so that a mode or a reply file chosen by one
  // test does not carry over into the next.
  void TearDown() override {
    rt::setting_set("ad_desk", "");
    rt::setting_set("ad_replies", "");
  }
  // Frames in one second. Waits are written as multiples of it, so they keep their length in
  // seconds if the room's speed changes.
  int speed() { return h.world().room_speed(); }
};

// ---- the double ----

TEST_F(AdNet, TheDoubleLogsEveryCallAndKeepsBannerAndConsent) {
  rt::AdNetworkDouble* net = h.doubles().ad_network;
  ASSERT_NE(net, nullptr);
  net->consent = "1";
  // Calls made while the app started are dropped, so the counts further down cover this test's
  // calls alone.
  h.calls().clear();
  rt::IronSource_Init("abc123def", 0);
  rt::IronSource_LoadInterstitial();
  rt::IronSource_ShowInterstitial("");
  EXPECT_EQ(rt::IronSource_getBanner(), 0);
  EXPECT_EQ(rt::IronSource_GetBannerWidth(), 0);
  rt::IronSource_AddBanner();
  EXPECT_EQ(rt::IronSource_getBanner(), 1);
  EXPECT_EQ(rt::IronSource_GetBannerWidth(), 320);
  EXPECT_EQ(rt::IronSource_GetBannerHeight(), 50);
  rt::IronSource_SetBannerPos(2, 4);
  rt::IronSource_SetBannerVisibility(0);
  EXPECT_FALSE(rt::IronSource_BannerOnDisplay());
  rt::IronSource_SetBannerVisibility(1);
  EXPECT_TRUE(rt::IronSource_BannerOnDisplay());
  EXPECT_EQ(net->banner.pos_h, 2);
  EXPECT_EQ(net->banner.pos_v, 4);
  EXPECT_EQ(rt::IronSource_readConsent(), "1");
  rt::IronSource_setAge(9);
  EXPECT_EQ(net->age, 9);
  rt::IronSource_RemoveBanner();
  EXPECT_EQ(rt::IronSource_getBanner(), 0);

  ASSERT_EQ(h.calls().count("IronSource_Init"), 1);
  EXPECT_EQ(h.calls().calls("IronSource_Init")[0].args[0].to_text(), "abc123def");
  EXPECT_EQ(h.calls().count("IronSource_SetBannerVisibility"), 2);
  // Calls are kept in order, so index 0 is the hiding call with 0, not the later one with 1.
  EXPECT_EQ(h.calls().calls("IronSource_SetBannerVisibility")[0].args[0].to_text(), "0");
  EXPECT_EQ(h.calls().count("IronSource_setAge"), 1);
  EXPECT_EQ(h.calls().count("IronSource_RemoveBanner"), 1);
  // The double answers nothing by itself.
  h.step(60);
  EXPECT_TRUE(probe->replies.empty());
}

// Replies go out by their frame and not by the order they were queued in: queued for f+3, f+1 and
// f+3, they arrive at f+1, f+3, f+3. Two for the same frame keep their queue order, and nullopt
// gives an event without a map.
TEST_F(AdNet, TheDoubleSendsAnyReplyAtAnyFrame) {
  rt::AdNetworkDouble* net = h.doubles().ad_network;
  long f = h.world().frame_number();
  net->reply(f + 3, R"({"id":9817,"type":"initialized"})");
  net->reply(f + 1, R"({"id":"iron_source","type":"inter","action":"load","sta":1})");
  net->reply(f + 3, std::nullopt);
  h.step(5);
  ASSERT_EQ(probe->replies.size(), 3u);
  EXPECT_EQ(probe->replies[0].frame, f + 1);
  EXPECT_EQ(probe->replies[0].action, "load");
  EXPECT_EQ(probe->replies[1].frame, f + 3);
  EXPECT_EQ(probe->replies[1].id, "9817");
  EXPECT_FALSE(probe->replies[2].has_map);
}

TEST_F(AdNet, TheAdMobDoubleLogsItsCalls) {
  rt::AdMobDouble* ext = h.doubles().admob;
  ASSERT_NE(ext, nullptr);
  h.calls().clear();
  rt::admob_init("");
  rt::admob_load_inter_unit("unit-a");
  rt::admob_load_banner_unit("unit-b");
  rt::admob_align_banner(2, 4);
  // The loaded flag is set by hand, so the two checks that follow differ only in the banner's
  // visibility.
  ext->banner.loaded = true;
  rt::admob_banner_visible(0);
  EXPECT_FALSE(rt::admob_banner_shown());
  rt::admob_banner_visible(1);
  EXPECT_TRUE(rt::admob_banner_shown());
  rt::admob_show_inter();
  EXPECT_EQ(h.calls().calls("admob_load_inter_unit")[0].args[0].to_text(), "unit-a");
  EXPECT_EQ(h.calls().calls("admob_load_banner_unit")[0].args[0].to_text(), "unit-b");
  EXPECT_EQ(h.calls().count("admob_show_inter"), 1);
  EXPECT_EQ(ext->banner.pos_h, 2);
  long f = h.world().frame_number();
  ext->reply(f + 2, R"({"id":"admob","type":"initialize","action":"initialize"})");
  h.step(3);
  ASSERT_EQ(probe->replies.size(), 1u);
  EXPECT_EQ(probe->replies[0].id, "admob");
}

// ---- the desk stand-in ----

TEST_F(AdNet, TheDeskAnswersNothingBeforeInitButConsentAndAge) {
  rt::setting_set("ad_consent", "1");
  rt::DeskAdNetwork net;
  net.load_interstitial();
  net.add_banner();
  net.show_interstitial("");
  EXPECT_EQ(net.get_banner(), 0);
  EXPECT_FALSE(net.banner_on_display());
  EXPECT_EQ(net.read_consent(), "1");
  net.set_age(12);
  EXPECT_EQ(net.age(), 12);
  EXPECT_FALSE(net.card().open());
  // Ten seconds are far more than the half second a load takes, so a late answer to the calls
  // above would be seen.
  h.step(10 * speed());
  EXPECT_TRUE(probe->replies.empty());
  // The shared TearDown does not reset this setting, so the test does it itself.
  rt::setting_set("ad_consent", "");
}

// One value of the ad_desk setting and what the desk must do under it. The mode's name also
// becomes the test's name.
struct ModeCase {
  const char* mode;
  std::vector<std::string> after_load;  // answers once the load is due
  int banner;                            // get_banner after add_banner
};

class DeskModes : public AdNet, public ::testing::WithParamInterface<ModeCase> {};

// Pins the load's answer to one exact frame. At 60 frames a second, for example, nothing of type
// inter may have come after 29 steps, and two steps later it must be there, stamped asked + 30.
TEST_P(DeskModes, InitLoadAndBannerAnswerAsTheModeSays) {
  const ModeCase& c = GetParam();
  rt::setting_set("ad_desk", c.mode);
  rt::DeskAdNetwork net;
  net.init("key", 0);
  h.step(2);
  net.load_interstitial();
  long asked = h.world().frame_number();
  h.step(speed() / 2 - 1);
  // Nothing of the load before half a second.
  for (const auto& r : probe->replies) EXPECT_FALSE(r.type == "inter");
  h.step(2);
  // Added only after the interstitial's answer is in, which fixes the order of the answers:
  // initialized, inter, banner.
  net.add_banner();
  h.step(2);
  std::vector<std::string> answers = probe->answers();
  EXPECT_EQ(answers, c.after_load);
  for (const auto& r : probe->replies) {
    if (r.type == "inter") {
      EXPECT_EQ(r.frame, asked + speed() / 2);
    }
    if (r.type == "mediation") {
      EXPECT_EQ(r.name, "desk_test");
    }
  }
  EXPECT_EQ(net.get_banner(), c.banner);
  EXPECT_EQ(net.banner_width(), c.banner ? 320 : 0);
  EXPECT_EQ(net.banner_height(), c.banner ? 50 : 0);
}

// In nofill mode both loads are answered, but with sta 0, and no banner exists afterwards. In
// silent mode not even init is answered, so its list is empty.
INSTANTIATE_TEST_SUITE_P(
    Ads, DeskModes,
    ::testing::Values(ModeCase{"test",
                               {"9817 initialized  ", "iron_source inter load 1", "iron_source banner load 1"},
                               1},
                      ModeCase{"nofill",
                               {"9817 initialized  ", "iron_source inter load 0", "iron_source banner load 0"},
                               0},
                      ModeCase{"silent", {}, 0}),
    [](const auto& info) { return std::string(info.param.mode); });

// The interstitial is asked for first but finishes last: its load takes half a second, while the
// banner is loaded within a few frames. The order of the acts shows that the two loads run side by
// side.
TEST_F(AdNet, TheDeskNamesEveryMediationStepDeskTest) {
  rt::DeskAdNetwork net;
  net.init("key", 0);
  net.load_interstitial();
  net.add_banner();
  h.step(speed());
  std::vector<std::string> acts;
  for (const auto& r : probe->replies)
    if (r.type == "mediation") {
      acts.push_back(r.act);
      EXPECT_EQ(r.name, "desk_test");
    }
  EXPECT_EQ(acts, (std::vector<std::string>{"inter_start_load", "banner_start_load", "banner_loaded", "inter_loaded"}));
}

TEST_F(AdNet, AShowWithNothingLoadedAnswersShowStaZero) {
  rt::DeskAdNetwork net;
  net.init("key", 0);
  h.step(2);
  // Removes the answer to init, so that the show's answer is the only one left to compare.
  probe->replies.clear();
  net.show_interstitial("");
  h.step(2);
  EXPECT_EQ(probe->answers(), (std::vector<std::string>{"iron_source inter show 0"}));
  EXPECT_FALSE(net.card().open());
}

// The card: opened by a show of a loaded ad, closed by its button, the back key
// or the 5-second countdown; it takes every touch and key while open.
enum class CloseBy { button, back_key, countdown };

class DeskCard : public AdNet, public ::testing::WithParamInterface<CloseBy> {};

// The three ways to close share one test because they must end alike: one close reply in the next
// frame, a card that takes no more input, and an ad that cannot be shown twice.
TEST_P(DeskCard, TakesEveryInputAndClosesWithInterClose) {
  rt::DeskAdNetwork net;
  // The card is laid out for this size, so the touches are in its coordinates: (500, 300) is the
  // middle of the display.
  net.set_display_size(1000, 600);
  net.init("key", 0);
  net.load_interstitial();
  h.step(speed());
  probe->replies.clear();
  net.show_interstitial("");
  rt::DeskAdCard& card = net.card();
  ASSERT_TRUE(card.open());
  EXPECT_EQ(card.seconds_left(), 5);
  // Every touch and key is taken, and only its own close ends the card.
  EXPECT_TRUE(card.touch(10, 10));
  EXPECT_TRUE(card.touch(500, 300));
  EXPECT_TRUE(card.key('A', false));
  EXPECT_TRUE(card.open());
  int bx, by, bw, bh;
  // The button's place is asked from the card and not written down here, so the test holds if the
  // layout changes.
  card.close_box(bx, by, bw, bh);
  long closed_at = 0;
  switch (GetParam()) {
    case CloseBy::button:
      EXPECT_TRUE(card.touch(bx + bw / 2, by + bh / 2));
      closed_at = h.world().frame_number();
      break;
    case CloseBy::back_key:
      EXPECT_TRUE(card.key(0, true));
      closed_at = h.world().frame_number();
      break;
    case CloseBy::countdown:
      // One step short of five seconds. With 60 frames a second, 299 steps leave one frame, which
      // still reads as 1 second since seconds_left rounds up; the 300th step, after the loop,
      // closes the card. The card is stepped by hand, once for each frame of the app.
      for (int i = 0; i < 5 * speed() - 1; ++i) {
        card.step();
        h.step();
      }
      EXPECT_TRUE(card.open());
      EXPECT_EQ(card.seconds_left(), 1);
      card.step();
      // The app is not stepped after the closing step, so this is the frame the card closed in;
      // the close reply is due one frame later.
      closed_at = h.world().frame_number();
      break;
  }
  EXPECT_FALSE(card.open());
  h.step(2);
  std::vector<std::string> answers = probe->answers();
  EXPECT_EQ(answers, (std::vector<std::string>{"iron_source inter show 1", "iron_source inter close 1"}));
  for (const auto& r : probe->replies)
    if (r.action == "close") {
      EXPECT_EQ(r.frame, closed_at + 1);
    }
  // Once closed it takes nothing; the ad was used up.
  EXPECT_FALSE(card.touch(500, 300));
  EXPECT_FALSE(card.key(0, true));
  probe->replies.clear();
  // A second show without a new load is answered with sta 0, as if nothing had ever been loaded.
  net.show_interstitial("");
  h.step(2);
  EXPECT_EQ(probe->answers(), (std::vector<std::string>{"iron_source inter show 0"}));
}

INSTANTIATE_TEST_SUITE_P(Ads, DeskCard, ::testing::Values(CloseBy::button, CloseBy::back_key, CloseBy::countdown),
                         [](const auto& info) {
                           // GoogleTest builds the test's name from this, so each value needs a
                           // distinct one made of letters, digits and underscores. The default
                           // branch stands for countdown and gives every path a return.
                           switch (info.param) {
                             case CloseBy::button: return std::string("button");
                             case CloseBy::back_key: return std::string("back_key");
                             default: return std::string("countdown");
                           }
                         });

// ---- ad_replies ----

TEST_F(AdNet, AdRepliesAreSentInOrderAfterInitialized) {
  // The first entry has no id and is sent all the same. Entries go out in file order, behind the
  // service's own initialized reply, and all three arrive within two frames.
  h.write_file("replies.json",
               R"([{"type":"ads_config","init":2,"banner":1,"inter":1,"board":"x"},)"
               R"({"id":"iron_source","type":"banner","action":"click"}])");
  rt::setting_set("ad_replies", h.path("replies.json"));
  rt::DeskAdNetwork net;
  net.init("key", 0);
  h.step(2);
  ASSERT_EQ(probe->replies.size(), 3u);
  EXPECT_EQ(probe->replies[0].type, "initialized");
  EXPECT_EQ(probe->replies[1].type, "ads_config");
  EXPECT_EQ(probe->replies[2].action, "click");
}

// A faulty ad_replies file and a piece of the message it must give; the full message may say more.
struct BadFile {
  const char* name;
  const char* text;  // nullptr: no file at all
  const char* error;
};

class AdRepliesBad : public AdNet, public ::testing::WithParamInterface<BadFile> {};

// Checks the reader by itself first, then the whole service with the same file: init must still be
// answered and the reader's message must appear in the log.
TEST_P(AdRepliesBad, GiveAClearErrorAndSendNoneOfTheFile) {
  const BadFile& c = GetParam();
  // Without a text nothing is written, so the path leads to no file.
  if (c.text) h.write_file("replies.json", c.text);
  rt::AdRepliesFile f = rt::read_ad_replies(h.path("replies.json"));
  // All or nothing: in the a_number_entry case the good entry 0 is dropped along with the bad
  // entry 1. Entries are counted from 0 in the message.
  EXPECT_TRUE(f.replies.empty());
  EXPECT_NE(f.error.find(c.error), std::string::npos) << f.error;

  rt::setting_set("ad_replies", h.path("replies.json"));
  // Empties the log, so the message found below comes from this service and not from something
  // logged earlier.
  h.clear_debug();
  rt::DeskAdNetwork net;
  net.init("key", 0);
  h.step(2);
  EXPECT_EQ(probe->answers(), (std::vector<std::string>{"9817 initialized  "}));
  EXPECT_TRUE(h.logged(f.error));
}

INSTANTIATE_TEST_SUITE_P(Ads, AdRepliesBad,
                         ::testing::Values(BadFile{"missing", nullptr, "no readable file"},
                                           BadFile{"not_json", "[{\"id\":1}", "not a JSON array"},
                                           BadFile{"an_object", "{\"id\":1}", "not a JSON array"},
                                           BadFile{"a_number_entry", "[{\"id\":1}, 5]", "entry 1 is no object"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNet, AnOversizedAdRepliesFileIsRefused) {
  // Blanks between brackets are a valid empty JSON array, so only the size can be the reason for
  // refusal. With its two brackets the file is 2 bytes over the limit, and the error is the same
  // as for a missing file.
  std::string big = "[" + std::string(rt::max_small_file_bytes, ' ') + "]";
  h.write_file("replies.json", big);
  rt::AdRepliesFile f = rt::read_ad_replies(h.path("replies.json"));
  EXPECT_TRUE(f.replies.empty());
  EXPECT_NE(f.error.find("no readable file"), std::string::npos);
}

}  // namespace

// ---- the card in the running app ----

namespace {

// Counts what of the input reaches the game.
class obj_input_counter : public rt::Instance {
  RT_OBJECT(obj_input_counter, rt::Instance)
 public:
  int presses = 0, keys = 0;
  void on_create() override { persistent = true; }
  // Looks at the input as a game object would, once a frame. Several keys pressed in one frame
  // count separately; touches count for device 0 only.
  void on_step() override {
    if (rt::device_mouse_check_button_pressed(0)) ++presses;
    for (int k = 0; k < rt::vk_count; ++k)
      if (rt::keyboard_check_pressed(k)) ++keys;
  }
};

// Here the desk takes the double's place in the app's services, so taps and keys go through the
// real input path and the app itself runs the card's countdown.
class DeskCardInApp : public AdNet {
 protected:
  rt::DeskAdNetwork* net = nullptr;
  obj_input_counter* game = nullptr;
  void SetUp() override {
    AdNet::SetUp();
    auto desk = std::make_unique<rt::DeskAdNetwork>();
    // The services take ownership in the next line; this plain pointer is kept to reach the card
    // and is valid only while the desk stays installed.
    net = desk.get();
    rt::services().ad_network = std::move(desk);
    game = h.world().create<obj_input_counter>(0, 0, 0);
    // Must come after the exchange above, or the call would go to the double and the desk would
    // never be initialized.
    rt::IronSource_Init("key", 0);
    rt::IronSource_LoadInterstitial();
    // A full second, twice what the load needs, so every test begins with an ad ready to show.
    h.step(speed());
  }
  void show() {
    // Clears what init and the load answered, so that heard_close() can only find the close of the
    // card opened here.
    probe->replies.clear();
    rt::IronSource_ShowInterstitial("");
    ASSERT_TRUE(net->card().open());
  }
  bool heard_close() const {
    for (const auto& r : probe->replies)
      if (r.type == "inter" && r.action == "close") return true;
    return false;
  }
};

TEST_F(DeskCardInApp, TheCardTakesEveryTouchAndKeyAndClosesOnItsButton) {
  // Before the card, input reaches the game.
  h.tap(0, 100, 100);
  h.key('a');
  EXPECT_EQ(game->presses, 1);
  EXPECT_EQ(game->keys, 1);
  show();
  h.tap(0, 100, 100);
  h.tap(0, 512, 288);
  h.key('a');
  h.key(rt::vk_enter);
  EXPECT_TRUE(net->card().open());
  EXPECT_EQ(game->presses, 1);
  EXPECT_EQ(game->keys, 1);
  int bx, by, bw, bh;
  net->card().close_box(bx, by, bw, bh);
  // The harness taps in window coordinates, and the card's box is given in the same ones.
  h.tap(0, bx + bw / 2.0, by + bh / 2.0);
  EXPECT_FALSE(net->card().open());
  EXPECT_EQ(game->presses, 1);  // the closing tap is the card's too
  h.step(2);
  EXPECT_TRUE(heard_close());
}

TEST_F(DeskCardInApp, TheBackKeyClosesTheCardAndNeverReachesTheGame) {
  show();
  h.key(rt::vk_back);
  EXPECT_FALSE(net->card().open());
  // The counter has seen no key at all in this test, so the press that closed the card was not
  // passed on either.
  EXPECT_EQ(game->keys, 0);
  h.step(2);
  EXPECT_TRUE(heard_close());
}

TEST_F(DeskCardInApp, TheCardClosesByItselfAfterFiveSeconds) {
  show();
  // The bounds lie on both sides of five seconds: at 60 frames a second the card is open after 298
  // steps and closed after 301. The slack keeps the test from depending on whether the frame of
  // the show itself counts.
  h.step(5 * speed() - 2);
  EXPECT_TRUE(net->card().open());
  h.step(3);
  EXPECT_FALSE(net->card().open());
  h.step(2);
  EXPECT_TRUE(heard_close());
}

int pixel(int x, int y) { return test::presented_pixel(x, y); }

TEST_F(DeskCardInApp, TheBannerStripAndTheCardDrawOverEverything) {
  rt::IronSource_AddBanner();
  rt::IronSource_SetBannerPos(2, 4);
  h.step(2);
  ASSERT_TRUE(rt::IronSource_BannerOnDisplay());
  // The height is called hh because h is the fixture's harness.
  int x, y, w, hh;
  net->banner_box(1024, 576, x, y, w, hh);
  // Position (2, 4) puts the 320 wide box in the middle of the top edge: x = 352, y = 0.
  EXPECT_EQ(x, (1024 - 320) / 2);
  EXPECT_EQ(y, 0);
  ASSERT_TRUE(h.screenshot(h.path("banner.png")));
  EXPECT_EQ(pixel(x + 3, y + 3), 0x282828);
  rt::IronSource_SetBannerVisibility(0);
  // No frame is stepped between hiding the banner and this picture: the screenshot draws the
  // screen anew, so the change shows at once.
  ASSERT_TRUE(h.screenshot(h.path("hidden.png")));
  EXPECT_NE(pixel(x + 3, y + 3), 0x282828);

  show();
  ASSERT_TRUE(h.screenshot(h.path("card.png")));
  int cx, cy, cw, ch;
  net->card().card_box(cx, cy, cw, ch);
  // Sampled 3 pixels in from the card's lower left corner, away from its edge. The next point is
  // near the window's own lower left corner, outside the card.
  EXPECT_EQ(pixel(cx + 3, cy + ch - 3), 0xFFFFFF);  // the card
  EXPECT_EQ(pixel(5, 570), 0x000000);               // the game hidden under it
}

}  // namespace
