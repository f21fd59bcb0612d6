// The AdMob manager `mediation`, which only tests make: its creation lines, the
// waterfall of both ad kinds, the interstitial request both ways and the show
// that the screen cover asks of it.
#include "ads_fixture.h"
#include "platform/core/settings.h"
#include "services/mediation.h"

namespace ads_test {
namespace {

constexpr int fps = 60;

class Legacy : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    for (const char* lvl : {"high", "medium", "low"}) {
      rt::setting_set(std::string("admob_inter_") + lvl, std::string("unit/inter-") + lvl + "-00001");
      rt::setting_set(std::string("admob_banner_") + lvl, std::string("unit/banner-") + lvl + "-00002");
    }
    h.clear_debug();
    legacy_id = h.world().create<pc::mediation>(0, 0, 0)->id;
  }
  void TearDown() override {
    for (const char* lvl : {"high", "medium", "low"}) {
      rt::setting_set(std::string("admob_inter_") + lvl, "");
      rt::setting_set(std::string("admob_banner_") + lvl, "");
    }
  }
  pc::mediation* legacy() { return h.world().find<pc::mediation>(legacy_id); }
  std::string last_unit(const std::string& call) {
    auto c = h.calls().calls(call);
    return c.empty() ? std::string() : c.back().args[0].str();
  }
  int legacy_id = rt::noone;
};

TEST_F(Legacy, CreationInitialisesTheExtensionAndLogsEachLevelsUnits) {
  EXPECT_EQ(calls("admob_init"), 1);
  EXPECT_EQ(h.calls().calls("admob_init")[0].args[0].str(), "");
  EXPECT_EQ(pc::room_next_, rt::noone);
  EXPECT_EQ(pc::ads_list, std::vector<int>{pc::rm_race});
  EXPECT_EQ(pc::banner_time, 25 * fps);
  const std::vector<std::string> want = {
      "ADMOB  : init inter high. Code: 00001",   "ADMOB  : init banner high. Code: 00002",
      "ADMOB  : init inter medium. Code: 00001", "ADMOB  : init banner medium. Code: 00002",
      "ADMOB  : init inter low. Code: 00001",    "ADMOB  : init banner low. Code: 00002"};
  std::vector<std::string> got;
  for (const auto& l : h.debug_lines())
    if (l.rfind("ADMOB  : ", 0) == 0) got.push_back(l);
  EXPECT_EQ(got, want);
}

// high, medium, low fail in turn; after all three a longer pause and high again;
// any success returns to high.
TEST_F(Legacy, TheWaterfallOfBothKindsStepsDownThenStartsAgainAtHigh) {
  struct Kind {
    const char* type;
    const char* load_call;
    int timer, step_s;  // the load timer, its pause after a failure (s)
  } kinds[] = {{"inter", "admob_load_inter_unit", 5, 5}, {"banner", "admob_load_banner_unit", 1, 3}};
  struct Row {
    int sta;
    const char* line;  // after "ADMOB  : <type> load "
    int pause_s;       // the timer afterwards, -1 untouched
    const char* next;  // level of the next load, nullptr: none asked
  } rows[] = {{0, "fail: high", 0, "medium"},
              {0, "fail: medium", 0, "low"},
              {0, "fail: low", 15, "high"},
              {0, "fail: high", 0, "medium"},
              {1, "successful: medium", -1, nullptr}};
  reply(R"({"id":"admob","type":"initialize","action":"initialize"})");
  EXPECT_EQ(legacy()->init, 1);
  EXPECT_EQ(legacy()->alarm[1], 5);
  EXPECT_EQ(legacy()->alarm[5], 10 * fps);
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.type);
    legacy()->alarm[1] = legacy()->alarm[5] = legacy()->alarm[2] = -1;
    legacy()->alarm[k.timer] = 1;
    h.step();
    EXPECT_EQ(last_unit(k.load_call), std::string("unit/") + k.type + "-high-0000" + (k.timer == 5 ? "1" : "2"));
    for (const Row& r : rows) {
      SCOPED_TRACE(r.line);
      h.clear_debug();
      reply(std::string(R"({"id":"admob","type":")") + k.type + R"(","action":"load","sta":)" + std::to_string(r.sta) + "}");
      EXPECT_TRUE(logged(std::string("ADMOB  : ") + k.type + " load " + r.line));
      if (r.pause_s >= 0) {
        EXPECT_EQ(legacy()->alarm[k.timer], (r.pause_s ? r.pause_s : k.step_s) * fps);
      }
      if (!r.next) continue;
      h.step(legacy()->alarm[k.timer]);
      EXPECT_TRUE(logged(std::string("ADMOB  : load ") + r.next + " " + k.type));
      EXPECT_EQ(last_unit(k.load_call).find(std::string("-") + r.next + "-"), std::string("unit/").size() + std::string(k.type).size());
    }
    EXPECT_EQ(k.timer == 5 ? legacy()->cur_inter : legacy()->cur_banner, 0);
  }
  // A loaded banner is placed 10 frames later, in the race top centre.
  EXPECT_EQ(legacy()->alarm[2], 10);
}

TEST_F(Legacy, RequestCoversWhenLoadedElseLoadsInTwoSeconds) {
  struct Case {
    const char* title;
    double int_load;
    int time_inter, ad;
    bool covers;
    int load_timer;  // timer 5 afterwards
  } cases[] = {{"loaded", 1, 1, 1, true, -1},
               {"nothing loaded", 0, 1, 1, false, 2 * fps},
               {"window closed", 1, 0, 1, false, -1},
               {"ads disabled", 1, 1, 0, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    legacy()->int_load = c.int_load;
    legacy()->time_inter = c.time_inter;
    legacy()->alarm[5] = -1;
    pc::ad = c.ad;
    const int shows = calls("admob_show_inter");
    rt::event_user(legacy_id, pc::mediation::ev_request_interstitial);
    pc::ad = 1;
    EXPECT_EQ(cover() == "start", c.covers);
    EXPECT_EQ(legacy()->alarm[5], c.load_timer);
    if (!c.covers) continue;
    // The end of the cover's "start" asks both managers to show.
    step_until_idle();
    EXPECT_EQ(calls("admob_show_inter"), shows + 1);
    EXPECT_EQ(calls("IronSource_ShowInterstitial"), 1);
    EXPECT_TRUE(music_paused());
    reply(R"({"id":"admob","type":"inter","action":"show"})");
    EXPECT_FALSE(music_paused());
    EXPECT_EQ(cover(), "end");
    EXPECT_EQ(legacy()->time_inter, 0);
    EXPECT_EQ(legacy()->alarm[10], 30 * fps);
    EXPECT_EQ(legacy()->alarm[5], 2 * fps);
    EXPECT_EQ(events("ads_counter").back(), R"({"after_inter":""})");
    h.step(60);
  }
}

// Leaving the race for the menu asks by the room lists at the room end; entering
// the race from elsewhere places the banner 40 frames later.
TEST_F(Legacy, RoomChangesAskAndPlaceByTheTargetRoom) {
  legacy()->int_load = 0;
  pc::room_goto_ext(pc::rm_race);  // at once, outside any handler
  ASSERT_EQ(h.world().room(), pc::rm_race);
  EXPECT_EQ(legacy()->alarm[2], 40);
  EXPECT_EQ(legacy()->alarm[5], -1);  // the race is on the no-interstitial list
  h.step(40);
  EXPECT_EQ(h.calls().calls("admob_align_banner").size(), 1u);
  EXPECT_TRUE(h.doubles().admob->banner.visible);
  EXPECT_EQ(legacy()->xx_pad, 512 - legacy()->b_width / 2);
  pc::room_goto_ext(pc::rm_menu);
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  EXPECT_EQ(legacy()->alarm[5], 2 * fps);
  EXPECT_FALSE(h.doubles().admob->banner.visible);
}

TEST_F(Legacy, ItReportsAdsConfigAsTheLiveManagerDoes) {
  h.calls().clear();
  legacy()->on_async(-4);
  int map = rt::json_decode(R"({"type":"ads_config","init":1,"banner":2,"inter":0,"board":"x"})");
  legacy()->on_async(map);
  rt::ds_map_destroy(map);
  EXPECT_EQ(events("ads_config"), (std::vector<std::string>{R"({"1":{"x":"ban=2 int=0"}})", R"({"1":"ban=2 int=0"})"}));
  ASSERT_EQ(h.calls().calls("FireBase_SetUserProperty").size(), 1u);
  EXPECT_EQ(h.calls().calls("FireBase_SetUserProperty")[0].args[1].str(), "4");
}

}  // namespace
}  // namespace ads_test
