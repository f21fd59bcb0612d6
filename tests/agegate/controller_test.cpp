// The ad network's consent-flow replies: the age request and the consent report.
#include "agegate_fixture.h"
#include "platform/services/ad_network.h"
#include "platform/core/settings.h"
#include "platform/io/ini.h"
#include "services/obj_age_input_controller.h"

namespace agegate_test {
namespace {

// Each test feeds a reply in with reply_in, steps one frame so that it is handled, then looks at
// show_age_window or at the calls recorded by the harness. What has to outlast a run goes through
// the file "consent_info", so the consent tests begin a run with start for every state of that
// file.
class Controller : public AgeGate {};

// The request only sets the flag from 0 to 1. The room stays the menu, and a reply with another
// type or id changes nothing.
TEST_F(Controller, TheAgeRequestMovesTheGateFromNotWantedToWantedOnly) {
  struct Case {
    int before;
    std::string reply;
    int after;
  } cases[] = {
      {0, cmp("age_gate"), 1},
      {1, cmp("age_gate"), 1},
      {2, cmp("age_gate"), 2},  // shown in this run already: never again
      {0, R"({"id":"iron_source","type":"inter","action":"age_gate"})", 0},
      {0, R"({"id":"other","type":"cmp","action":"age_gate"})", 0},
  };
  start(options());
  EXPECT_EQ(h->count<pc::obj_age_input_controller>(), 1);
  EXPECT_EQ(pc::show_age_window, 0);
  for (const Case& c : cases) {
    // The flag is set by hand, so one run serves all the cases and no case depends on the one
    // before.
    pc::show_age_window = c.before;
    h->reply_in(1, c.reply);
    h->step();
    EXPECT_EQ(pc::show_age_window, c.after) << c.before << " " << c.reply;
    EXPECT_EQ(w().room(), pc::rm_menu);
  }
}

TEST_F(Controller, TheFirstConsentOnAnInstallationIsReportedOnceAndRemembered) {
  struct Case {
    const char* file;  // "consent_info" before, nullptr: none
    std::string consent;
    bool reported;
  } cases[] = {
      {nullptr, "1YNN", true},
      {"[consent]\ninit=0\n", "1YNN", true},
      {nullptr, "", true},  // an empty value is reported and remembered too
      {"[consent]\ninit=1\n", "1YNN", false},
  };
  for (const Case& c : cases) {
    test::HarnessOptions o = options();
    if (c.file) o.files["consent_info"] = c.file;
    std::string consent = c.consent;
    // The lambda takes its own copy of the string and sets the value before the run starts, so it
    // is in place when the reply asks for it.
    o.before_start = [consent](rt::ServiceDoubles& d) { d.ad_network->consent = consent; };
    start(std::move(o));
    // The same reply comes twice in one run; the second must add neither a report nor another
    // read.
    for (int i = 0; i < 2; ++i) {
      h->reply_in(1, cmp("consent_get"));
      h->step();
    }
    std::vector<std::string> expect;
    if (c.reported) expect.push_back(R"({"consent":")" + c.consent + R"("})");
    EXPECT_EQ(ads_counter(*h), expect) << (c.file ? c.file : "no file");
    // With init=1 in the file the network is not even asked for the consent.
    EXPECT_EQ(h->calls().count("IronSource_readConsent"), c.reported ? 1 : 0);
    rt::ini_open("consent_info");
    // The default of 0 makes a missing file or key fail here.
    EXPECT_EQ(rt::ini_read_real("consent", "init", 0), 1);
    rt::ini_close();
  }
}

TEST_F(Controller, AConsentReportedInOneRunIsNotReportedInTheNext) {
  start(options());
  h->reply_in(1, cmp("consent_get"));
  h->step();
  ASSERT_EQ(ads_counter(*h).size(), 1u);
  // Taken before the second start, which gets this text as its own "consent_info".
  const std::string file = h->read_file("consent_info");

  test::HarnessOptions o = options();
  o.files["consent_info"] = file;
  start(std::move(o));
  h->reply_in(1, cmp("consent_get"));
  h->step();
  EXPECT_TRUE(ads_counter(*h).empty());
  EXPECT_EQ(h->calls().count("IronSource_readConsent"), 0);
}

// The desk network is never initialised, yet "ad_cmp" sends its replies in the
// start room's first frame, and "ad_consent" is the value read.
TEST_F(Controller, TheDeskNetworkSendsTheConsentFlowRepliesOfItsSettingAtStart) {
  test::HarnessOptions o = options();
  o.before_start = [](rt::ServiceDoubles&) {
    rt::setting_set("ad_cmp", "age_gate,consent_get");
    rt::setting_set("ad_consent", "CPXyz");
    rt::services().ad_network = std::make_unique<rt::DeskAdNetwork>();
  };
  start(std::move(o));
  // No reply is fed in by the test: both come from "ad_cmp", the first moving the flag from 0 to
  // 1, the second causing the report below.
  EXPECT_EQ(pc::show_age_window, 1);
  EXPECT_EQ(ads_counter(*h), std::vector<std::string>{R"({"consent":"CPXyz"})"});
  h->step(3);
  EXPECT_EQ(ads_counter(*h).size(), 1u);  // once
  rt::IronSource_setAge(14);
  EXPECT_TRUE(h->logged("ad network: age 14"));
}

}  // namespace
}  // namespace agegate_test
