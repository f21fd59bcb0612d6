// The language room's entry in the start flow: what the device's language decides.
#include "langroom_fixture.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_sound.h"
#include "shell/resource_packs.h"
#include "shell/sound.h"
#include "text/get_text.h"

namespace langroom {
namespace {

TEST(Entry, DeviceEnglishIsTakenInTheFirstFrameWithoutATile) {
  test::Harness h(options({.device = "en"}));
  h.step();
  EXPECT_TRUE(h.logged("first session, remove Home btn"));  // the room was entered...
  EXPECT_EQ(h.world().room(), pc::rm_race);                 // ...and left for the first race
  EXPECT_EQ(stored_lang(), "en");
  EXPECT_EQ(pc::current_mod, "en");
  EXPECT_EQ(pc::play_hello, 1);
  EXPECT_EQ(pc::chose_lang, 0);
  EXPECT_EQ(pc::after_update, 0);
  EXPECT_EQ(h.calls().count("remote_assets_find_start"), 0);  // no grid was ever laid
  EXPECT_TRUE(downloads_asked(h).empty());
}

TEST(Entry, AnUnknownDeviceLanguageShowsTheDefaultGridWithNothingBlinking) {
  test::Harness h(options({.os = rt::Os::android, .device = "ja"}));
  ASSERT_TRUE(reach(h, pc::rm_langSel));
  h.step(2);
  EXPECT_EQ(pc::current_mod, "XX");
  EXPECT_EQ(tile_codes(h), pc::language_codes);
  for (pc::obj_english* t : tiles(h)) EXPECT_EQ(t->blink, 0) << t->code;
  EXPECT_EQ(tile(h, "en")->ready, 1);
  EXPECT_EQ(tile(h, "fr")->ready, 0);
  EXPECT_EQ(h.count<pc::obj_btnHome>(), 0);
  EXPECT_TRUE(downloads_asked(h).empty());
}

TEST(Entry, AKnownDeviceLanguageOnlineIsDownloadedWithTheBarAndTaken) {
  test::Harness h(options({.device = "fr", .downloads = {{"fr", started(1000)}}}));
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_langSel);
  pc::obj_loader* l = loader(h);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(downloads_asked(h), std::vector<std::string>{"fr"});
  EXPECT_EQ(pc::to_load, "fr");
  EXPECT_EQ(l->loading, 1);
  EXPECT_EQ(l->pr_max, 1000);
  h.step(3);
  EXPECT_EQ(h.count<pc::obj_english>(), 0);  // the bar alone
  EXPECT_EQ(h.count<pc::obj_lang_selector>(), 0);

  h.reply_in(1, progress("1 000", "400"));
  h.step(2);
  EXPECT_EQ(l->pr_max, 1000);
  EXPECT_EQ(l->pr_cur, 400);
  EXPECT_DOUBLE_EQ(l->dl_prog, 0.4);
  EXPECT_GE(l->fake_prog, 0.4);

  h.reply_in(1, status("complete"));
  h.step();
  EXPECT_TRUE(h.logged("loading complete"));
  EXPECT_EQ(stored_lang(), "fr");
  EXPECT_EQ(pc::current_mod, "fr");
  EXPECT_EQ(pc::play_hello, 1);
  EXPECT_EQ(pc::chose_lang, 0);
  EXPECT_EQ(pc::after_update, 0);
  EXPECT_EQ(h.world().room(), pc::rm_race);  // after_lang_goto: the first race
}

TEST(Entry, AKnownDeviceLanguageOfflineOpensTheSelectorWithANotice) {
  test::Harness h(options({.device = "fr", .online = false}));
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_langSel);
  h.step(2);
  EXPECT_EQ(pc::to_load, "fr");
  EXPECT_EQ(pc::current_mod, "XX");
  EXPECT_EQ(h.count<pc::obj_lang_selector>(), 1);
  EXPECT_EQ(h.count<pc::obj_selector_btn>(), 3);
  EXPECT_EQ(h.count<pc::obj_nointernet>(), 1);
  EXPECT_EQ(h.count<pc::obj_english>(), 0);
  EXPECT_TRUE(downloads_asked(h).empty());
  EXPECT_EQ(stored_lang(), "");
  // No language is current: the dialog speaks the one to fetch.
  ASSERT_NE(selector_button(h, "try_again"), nullptr);
  EXPECT_EQ(selector_button(h, "try_again")->text, pc::get_text("try_again", "fr"));
  // With no language current ("XX") the "download" voice is the English one.
  EXPECT_EQ(download_voices(h), std::vector<std::string>{english_download_voice()});
}

// Offline, the dialog's "download" voice is asked for in the current language,
// the stored one whose pack went missing: that pack has none, so the built-in
// English voice speaks.
TEST(Entry, OfflineWithThePackMissingTheDownloadVoiceIsTheBuiltInEnglishOne) {
  test::Harness h(options({.device = "fr", .online = false, .stored = "ru", .checks = {{"ru", rt::pack_not_ready}}}));
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_langSel);
  EXPECT_EQ(h.count<pc::obj_lang_selector>(), 1);
  EXPECT_EQ(download_voices(h), std::vector<std::string>{english_download_voice()});
  EXPECT_EQ(pc::current_mod, "ru");
  EXPECT_EQ(pc::to_load, "fr");
  // voice_play itself finds nothing in the missing pack.
  EXPECT_EQ(pc::voice_play(0, "common/language_download"), rt::noone);
}

TEST(Entry, AStoredLanguageWhosePackWentMissingIsFetchedAgainNotTheDevicesOne) {
  test::Harness h(options({.device = "de",
                           .stored = "ru",
                           .checks = {{"ru", rt::pack_not_ready}},
                           .downloads = {{"ru", started(10)}, {"de", started(10)}}}));
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_langSel);
  EXPECT_EQ(pc::auto_download, 1);
  EXPECT_EQ(downloads_asked(h), std::vector<std::string>{"ru"});
  h.reply_in(1, status("complete"));
  h.step();
  EXPECT_EQ(stored_lang(), "ru");
  EXPECT_EQ(pc::auto_download, 0);
  EXPECT_EQ(h.world().room(), pc::rm_menu);  // not a first session
}

TEST(Entry, ARunningResourcePackDownloadGivesWayToTheLanguagePack) {
  test::Harness h(options({.device = "fr", .downloads = {{"fr", started(1000)}}}));
  pc::resources_loading = 1;
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_langSel);
  EXPECT_EQ(pc::resources_loading, 0);
  EXPECT_EQ(h.calls().count("remote_assets_cancel"), 1);
  EXPECT_EQ(downloads_asked(h), std::vector<std::string>{"fr"});
  EXPECT_EQ(loader(h)->loading, 1);
}

int greetings(test::Harness& h) {
  int n = 0;
  for (pc::obj_sound* s : h.world().all<pc::obj_sound>()) n += s->name.find("race_game_enter") != std::string::npos;
  return n;
}

TEST(Entry, APackReadyAtOnceIsStoredAndTheRoomLeftWithoutTheGreeting) {
  test::Harness h(options({.device = "de",
                           .stored = "ru",
                           .checks = {{"ru", rt::pack_not_ready}},
                           .downloads = {{"ru", rt::pack_ready}}}));
  h.step();
  EXPECT_EQ(h.world().room(), pc::rm_menu);
  EXPECT_EQ(stored_lang(), "ru");
  EXPECT_EQ(pc::current_mod, "ru");
  EXPECT_EQ(pc::play_hello, 0);
  EXPECT_FALSE(h.logged("loading complete"));
  EXPECT_EQ(greetings(h), 0);
  EXPECT_EQ(h.count<pc::obj_loader>(), 0);
}

// Every way a download can fail to begin while a language must be chosen leaves
// the child the selector and one notice; nothing is stored.
TEST(Entry, ADownloadThatCannotBeginWhileChoosingOpensTheSelector) {
  struct Case {
    std::string answer;
    bool logged;
  } cases[] = {{rt::pack_not_found, true}, {rt::pack_error, true},      {"junk", false},
               {R"({"r":"queued"})", false}, {R"({"r": "ready"})", false}, {"", false}};
  for (const Case& c : cases) {
    test::Harness h(options({.device = "fr", .downloads = {{"fr", c.answer}}}));
    h.step(3);
    EXPECT_EQ(h.world().room(), pc::rm_langSel) << c.answer;
    EXPECT_EQ(h.count<pc::obj_lang_selector>(), 1) << c.answer;
    EXPECT_EQ(h.count<pc::obj_nointernet>(), 1) << c.answer;
    EXPECT_EQ(h.count<pc::obj_english>(), 0) << c.answer;
    EXPECT_EQ(pc::current_mod, "fr") << c.answer;  // current, not stored
    EXPECT_EQ(stored_lang(), "") << c.answer;
    EXPECT_EQ(loader(h)->loading, 0) << c.answer;
    EXPECT_EQ(h.logged("not_found error"), c.logged) << c.answer;
  }
}

}  // namespace
}  // namespace langroom
