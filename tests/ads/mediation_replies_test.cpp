// obj_persistent_mediation's replies: both forms of every interstitial answer, the
// "ads_config" report, the network's mediation steps in the log, and malformed
// replies that change nothing.
#include <algorithm>

#include "ads_fixture.h"

namespace ads_test {
namespace {

// Each test feeds JSON replies to the manager and compares its fields, timers, log lines and sent
// events with a table row. Most answers come in two forms, one with the numeric id 9817 and one
// with the id "iron_source", and the two can arm different delays for the same outcome. The
// manager lives on from row to row, so the loops reset the timers, fields, logs or call records
// that would carry over.
constexpr int fps = 60;

class Replies : public AdsTest {
 protected:
  // A show asked for behind the cover, no reload armed.
  void show() {
    show_behind_cover();
    // With the timer cleared, a reload delay seen later was armed by the reply and not by the
    // show.
    med()->alarm[1] = -1;
  }
};

TEST_F(Replies, EveryInterstitialAnswerSetsTheReloadAudioCoverAndEvent) {
  // The 9817 form reloads after 2 * 60 = 120 frames, the other form after 10 frames. A failed show
  // ends the cover in both forms but sends "inter_fail" only in the 9817 form. A "sta" of 0 counts
  // the same as a number or as text, and a successful show only leaves everything waiting for the
  // close.
  struct Case {
    std::string reply;
    int reload;           // timer 1 afterwards; -1 none
    double int_loaded;    // afterwards
    bool ends;            // audio resumed and the cover ends
    const char* event;    // "ads_counter" value sent, or nullptr
  } cases[] = {
      {r9817("interstitial_closed"), 2 * fps, 0, true, "after_inter"},
      {r9817("show_fail"), 2 * fps, 0, true, "inter_fail"},
      {iron("inter", "close", "1"), 10, 0, true, "after_inter"},
      {iron("inter", "show", "0"), 10, 0, true, nullptr},
      {iron("inter", "show", "\"0\""), 10, 0, true, nullptr},
      {iron("inter", "show", "1"), -1, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    show();
    // Events pile up over the rows, so each row is measured against the count before its reply.
    const auto sent = events("ads_counter").size();
    reply(c.reply);
    EXPECT_EQ(med()->alarm[1], c.reload);
    EXPECT_EQ(med()->int_loaded, c.int_loaded);
    EXPECT_EQ(music_paused(), !c.ends);
    EXPECT_EQ(cover(), c.ends ? "end" : "idle");
    auto e = events("ads_counter");
    ASSERT_EQ(e.size(), sent + (c.event ? 1 : 0));
    if (c.event) {
      EXPECT_EQ(e.back(), std::string("{\"") + c.event + "\":\"\"}");
    }
    // The successful show is still open here. Closing it resumes the audio and ends the cover, so
    // the next row starts from the same state as the others.
    if (!c.ends) reply(r9817("interstitial_closed"));
    // Gives the cover's "end" time to finish before the next row starts a new show.
    h.step(60);
  }
}

TEST_F(Replies, LoadAnswersOfBothFormsSetIntLoadedAndRetry) {
  // Only 1, as a number or as text, counts as loaded; 0, a missing field and "yes" all count as
  // failures. The retry then waits 10 * 60 = 600 frames in the 9817 form and 15 * 60 = 900 in the
  // other.
  struct Case {
    std::string reply;
    double int_loaded;
    int retry;  // timer 1 afterwards, -1 none
  } cases[] = {
      {r9817("interstitial_load", R"(,"loaded":1)"), 1, -1},
      {r9817("interstitial_load", R"(,"loaded":"1")"), 1, -1},
      {r9817("interstitial_load", R"(,"loaded":0)"), 0, 10 * fps},
      {r9817("interstitial_load"), 0, 10 * fps},
      {iron("inter", "load", "1"), 1, -1},
      {iron("inter", "load", "\"1\""), 1, -1},
      {iron("inter", "load", "0"), 0, 15 * fps},
      {iron("inter", "load", "\"yes\""), 0, 15 * fps},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Neither outcome writes 0.5, so a 0 or a 1 afterwards proves that the reply set the field.
    med()->int_loaded = 0.5;
    med()->alarm[1] = -1;
    reply(c.reply);
    EXPECT_EQ(med()->int_loaded, c.int_loaded);
    EXPECT_EQ(med()->alarm[1], c.retry);
  }
  // "initialized" starts the banner and a load at the next frame.
  reply(r9817("initialized"));
  EXPECT_EQ(med()->initialized, 1);
  EXPECT_EQ(med()->alarm[0], 1);
  // The last row left this timer at 900, so "initialized" also cuts a running retry wait short.
  EXPECT_EQ(med()->alarm[1], 1);
}

TEST_F(Replies, AdsConfigReportsTwiceAndSetsTheFirebaseProperty) {
  // The first event nests the settings under "init" and then "board", the second drops the board.
  // Numbers and texts give the same result, a missing "init" or "board" becomes an empty key, and
  // a missing "banner" or "inter" is reported as 0. The property is the text of "init", except in
  // the rows with banner 2 and inter 0, where it is "4" whatever "init" holds. Quotes and
  // backslashes are escaped in the events, while the property keeps the raw text.
  struct Case {
    std::string reply;
    std::string first, second, property;
  } cases[] = {
      {R"({"type":"ads_config","init":2,"banner":1,"inter":1,"board":"b7"})",
       R"({"2":{"b7":"ban=1 int=1"}})", R"({"2":"ban=1 int=1"})", "2"},
      {R"({"id":9817,"type":"ads_config","init":"3","banner":2,"inter":0,"board":5})",
       R"({"3":{"5":"ban=2 int=0"}})", R"({"3":"ban=2 int=0"})", "4"},
      {R"({"id":"iron_source","type":"ads_config","banner":"2","inter":"0"})",
       R"({"":{"":"ban=2 int=0"}})", R"({"":"ban=2 int=0"})", "4"},
      {R"({"type":"ads_config"})", R"({"":{"":"ban=0 int=0"}})", R"({"":"ban=0 int=0"})", ""},
      {R"({"type":"ads_config","init":"a\"b","board":"c\\d","banner":1,"inter":1})",
       R"({"a\"b":{"c\\d":"ban=1 int=1"}})", R"({"a\"b":"ban=1 int=1"})", "a\"b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // The exact counts below hold only if calls from earlier rows are gone.
    h.calls().clear();
    reply(c.reply);
    EXPECT_EQ(events("ads_config"), (std::vector<std::string>{c.first, c.second}));
    auto props = h.calls().calls("FireBase_SetUserProperty");
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0].args[0].str(), "ads_config");
    EXPECT_EQ(props[0].args[1].str(), c.property);
  }
}

TEST_F(Replies, TheNetworksStepsAndClicksGoToTheLog) {
  // A click step is logged as a tap only under the name "back"; with a network's name it leaves no
  // ad line.
  struct Case {
    std::string reply;
    std::vector<std::string> lines;  // expected in order; empty: none of the ad lines
  } cases[] = {
      {R"({"type":"mediation","act":"inter_start_load","name":"net1"})", {"mediation inter request net1"}},
      {R"({"type":"mediation","act":"inter_loaded","name":"net1"})", {"mediation inter matched net1"}},
      {R"({"type":"mediation","act":"inter_fail_load","name":"net1"})", {"mediation inter nofill net1"}},
      {R"({"type":"mediation","act":"inter_show","name":"net1"})", {"mediation inter show net1"}},
      {R"({"type":"mediation","act":"inter_closed","name":"net1"})", {}},
      {R"({"type":"mediation","act":"inter_click","name":"net1"})", {}},
      {R"({"type":"mediation","act":"inter_click","name":"back"})", {"mediation inter tap back"}},
      {R"({"type":"mediation","act":"banner_start_load","name":"n2"})", {"mediation banner request n2"}},
      {R"({"type":"mediation","act":"banner_loaded","name":"n2"})", {"mediation banner matched n2"}},
      {R"({"type":"mediation","act":"banner_fail_load","name":"n2"})", {"mediation banner nofill n2"}},
      {R"({"type":"mediation","act":"banner_click","name":"n2"})", {}},
      {R"({"type":"mediation","act":"banner_click","name":"back"})", {"mediation banner tap back"}},
      {R"({"id":"iron_source","type":"ad_info","ad_format":"banner"})", {"banner reloaded"}},
      {R"({"id":"iron_source","type":"ad_info","ad_format":"inter"})", {}},
      {R"({"id":"iron_source","type":"banner","action":"click"})", {"BANNER CLICK!"}},
      {iron("inter", "load", "1"), {"inter LOADED:", "1"}},
      {iron("inter", "load", "0"), {"inter LOADED:", "0"}},
      {iron("banner", "load", "0"), {"BANNER LOADED:", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    h.clear_debug();
    reply(c.reply);
    const auto& lines = h.debug_lines();
    if (c.lines.empty()) {
      // Other log lines may appear in these rows, so only the known ad lines are ruled out: those
      // that start with "mediation " and the two fixed texts.
      for (const auto& l : lines)
        EXPECT_TRUE(l.rfind("mediation ", 0) != 0 && l != "banner reloaded" && l != "BANNER CLICK!") << l;
    } else {
      // The search wants the lines next to each other, so "inter LOADED:" must be followed
      // directly by its value.
      EXPECT_NE(std::search(lines.begin(), lines.end(), c.lines.begin(), c.lines.end()), lines.end());
    }
  }
}

// Replies of the wrong shape or types change nothing on the manager and send nothing.
TEST_F(Replies, MalformedRepliesChangeNothing) {
  h.step(16 * fps);  // every start-up timer has run out
  // The rows cover an id of the wrong type or with a fraction, names that differ in case or only
  // begin like a known one, arrays and objects in place of texts, roots that are not objects, and
  // cut-off JSON.
  const char* cases[] = {
      R"({"id":"9817","type":"initialized"})",
      R"({"id":9817.5,"type":"initialized"})",
      R"({"id":9817,"type":1})",
      R"({"id":9817,"type":{"a":1}})",
      R"({"id":9817,"type":"interstitial_load_x","loaded":1})",
      R"({"id":"iron_source","type":"inter","action":["load"],"sta":1})",
      R"({"id":["iron_source"],"type":"inter","action":"close"})",
      R"({"id":"IRON_SOURCE","type":"inter","action":"close"})",
      R"({"type":"mediation","act":5,"name":"x"})",
      R"({"type":"ADS_CONFIG","init":1})",
      R"({"type":["ads_config"]})",
      R"({})",
      R"([1,2,3])",
      R"("text")",
      R"({"id":9817,)",
  };
  // The manager's state, with nothing armed, is steady from frame to frame.
  med()->alarm.fill(-1);
  // Taken once and compared after each reply, so a change made by one row would show at once.
  const State before = state();
  h.calls().clear();
  h.clear_debug();
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    reply(c);
    EXPECT_EQ(state(), before);
  }
  // The last delivery carries no text at all, not even an empty one.
  h.reply_in(1, std::nullopt);
  h.step();
  EXPECT_EQ(state(), before);
  for (const auto& call : h.calls().calls()) {
    // IronSource_BannerOnDisplay is let through, so its calls do not count against the replies.
    const bool ad_call = call.name.rfind("IronSource_", 0) == 0 && call.name != "IronSource_BannerOnDisplay";
    EXPECT_FALSE(ad_call || call.name.rfind("FireBase_", 0) == 0) << call.name;
  }
  // The loop above looks at two name prefixes only, so the reported events are checked separately.
  EXPECT_TRUE(events("ads_config").empty());
  EXPECT_TRUE(events("ads_counter").empty());
  for (const auto& l : h.debug_lines()) EXPECT_EQ(l.find("mediation"), std::string::npos) << l;
}

}  // namespace
}  // namespace ads_test
