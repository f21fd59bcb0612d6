// The selector dialog of the start flow: its buttons, their labels, and how it
// hides behind a notice.
#include "langroom_fixture.h"
#include "platform/gfx/gfx.h"
#include "text/get_text.h"

namespace langroom {
namespace {

// A first launch on an offline device whose language is `device`: the dialog
// with its notice; the notice is closed so the buttons take taps.
struct OfflineStart {
  // Leaves the notice open, so a test that taps must call close_notice first. The device language
  // has a download answer ready from the start, which a retry uses once the device is online.
  explicit OfflineStart(const std::string& device = "fr", rt::Os os = rt::Os::desk)
      : h(options({.os = os, .device = device, .online = false, .downloads = {{device, started(100)}}})) {
    // A fatal ASSERT cannot be used in a constructor, so a failure here is recorded and the test
    // body still runs.
    EXPECT_TRUE(reach(h, pc::rm_langSel));
    h.step();
  }
  // The ASSERTs leave only this function: after a missing or hidden button the calling test goes
  // on without the tap.
  void tap(const std::string& type) {
    pc::obj_selector_btn* b = selector_button(h, type);
    ASSERT_NE(b, nullptr) << type;
    ASSERT_TRUE(b->visible) << type;
    h.tap(0, b->x, b->y);
  }
  // Sets the device double and the game's own internet_state together, so both agree at once with
  // no step in between.
  void go_online() {
    h.doubles().device->online = true;
    pc::internet_state = 1;
  }
  test::Harness h;
};

TEST(Selector, ThreeButtonsOverTheDialogHiddenWhileANoticeShows) {
  OfflineStart s;
  auto* dialog = s.h.first<pc::obj_lang_selector>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->x, 512);
  EXPECT_EQ(dialog->y, 288);
  EXPECT_EQ(dialog->depth, -100);
  struct Row {
    const char* type;
    // The rows are 80 apart around the dialog's own y: 288 - 80 = 208 and 288 + 80 = 368.
    double y;
  } rows[] = {{"try_again", 208}, {"play_en", 288}, {"change_lang", 368}};
  for (Row r : rows) {
    pc::obj_selector_btn* b = selector_button(s.h, r.type);
    ASSERT_NE(b, nullptr) << r.type;
    EXPECT_EQ(b->y, r.y) << r.type;
    EXPECT_EQ(b->depth, -101) << r.type;
    EXPECT_FALSE(b->visible) << r.type;  // the notice is open
    EXPECT_EQ(b->text, pc::get_text(r.type, "fr")) << r.type;
    ASSERT_TRUE(rt::sprite_exists(b->spr_text)) << r.type;
    // At most half the 80 between rows, so labels at scale 1 on neighbouring buttons cannot touch.
    EXPECT_LE(rt::sprite_get_height(b->spr_text), 40) << r.type;
  }
  EXPECT_FALSE(dialog->visible);
  close_notice(s.h);
  EXPECT_TRUE(dialog->visible);
  for (Row r : rows) EXPECT_TRUE(selector_button(s.h, r.type)->visible) << r.type;
  EXPECT_EQ(selector_button(s.h, "play_en")->image_xscale, 1);
}

TEST(Selector, RetryOfflineOpensANoticeAndNothingMoreWhileOneIsOpen) {
  OfflineStart s;
  close_notice(s.h);
  s.h.clear_debug();
  s.tap("try_again");
  EXPECT_TRUE(s.h.logged("try again no internet!"));
  EXPECT_EQ(s.h.count<pc::obj_nointernet>(), 1);
  EXPECT_EQ(s.h.count<pc::obj_lang_selector>(), 1);
  // Again while that notice is open (the dialog's click run directly).
  const int notice = s.h.first<pc::obj_nointernet>()->id;
  // Drops the line logged by the first tap, which would otherwise fail the EXPECT_FALSE below.
  s.h.clear_debug();
  // The buttons are hidden while a notice is open, so tap() would stop at its visibility check.
  s.h.world().user_event(selector_button(s.h, "try_again")->id, pc::ev_handle_click);
  EXPECT_FALSE(s.h.logged("try again no internet!"));
  EXPECT_EQ(s.h.count<pc::obj_nointernet>(), 1);
  // The same id shows that the first notice stayed; a count of 1 alone would also fit one closed
  // and replaced.
  EXPECT_EQ(s.h.first<pc::obj_nointernet>()->id, notice);
  EXPECT_TRUE(downloads_asked(s.h).empty());
}

TEST(Selector, RetryOnlineClosesTheDialogAndFetchesTheDeviceLanguageWhileNoneIsCurrent) {
  OfflineStart s;
  close_notice(s.h);
  s.go_online();
  s.tap("try_again");
  EXPECT_EQ(s.h.count<pc::obj_lang_selector>(), 0);
  EXPECT_EQ(s.h.count<pc::obj_selector_btn>(), 0);
  EXPECT_EQ(pc::to_load, "fr");
  // Exactly one entry: the offline start asked for nothing, and the retry asked once.
  EXPECT_EQ(downloads_asked(s.h), std::vector<std::string>{"fr"});
  EXPECT_EQ(loader(s.h)->loading, 1);
}

TEST(Selector, RetryAfterAFailedDownloadFetchesTheFailedLanguage) {
  // A Japanese phone: "de" picked from the grid fails; the dialog speaks German
  // and its Retry asks for "de" again.
  test::Harness h(options({.os = rt::Os::android, .device = "ja", .downloads = {{"de", started(10)}}}));
  ASSERT_TRUE(reach(h, pc::rm_langSel));
  h.step(2);
  pc::obj_english* de = tile(h, "de");
  ASSERT_NE(de, nullptr);
  h.tap(0, de->x, de->y);
  h.reply_in(1, status("error"));
  h.step();
  EXPECT_EQ(pc::current_mod, "de");
  close_notice(h);
  pc::obj_selector_btn* retry = selector_button(h, "try_again");
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->text, pc::get_text("try_again", "de"));
  h.tap(0, retry->x, retry->y);
  // The first "de" comes from the tap on the tile, the second from Retry.
  EXPECT_EQ(downloads_asked(h), (std::vector<std::string>{"de", "de"}));
  EXPECT_EQ(pc::to_load, "de");
  EXPECT_EQ(loader(h)->loading, 1);
  EXPECT_EQ(h.count<pc::obj_lang_selector>(), 0);
}

TEST(Selector, PlayEnglishStoresEnglishAndGoesOn) {
  OfflineStart s;
  close_notice(s.h);
  s.tap("play_en");
  EXPECT_EQ(stored_lang(), "en");
  EXPECT_EQ(pc::current_mod, "en");
  EXPECT_EQ(pc::play_hello, 1);
  EXPECT_EQ(pc::chose_lang, 0);
  EXPECT_EQ(pc::after_update, 0);
  EXPECT_EQ(s.h.world().room(), pc::rm_race);  // a first launch
}

TEST(Selector, AnotherLanguageLaysTheGridWithTheDeviceLanguageFirstAndBlinking) {
  OfflineStart s("pt", rt::Os::android);
  close_notice(s.h);
  s.tap("change_lang");
  EXPECT_EQ(pc::current_mod, "XX");
  EXPECT_EQ(s.h.count<pc::obj_lang_selector>(), 0);
  EXPECT_EQ(s.h.count<pc::obj_selector_btn>(), 0);
  std::vector<std::string> codes = tile_codes(s.h);
  // Fatal, because the lines below index into the list.
  ASSERT_EQ(codes.size(), 17u);
  EXPECT_EQ(codes[0], "pt");
  EXPECT_EQ(codes[1], "en");
  std::vector<pc::obj_english*> t = tiles(s.h);
  EXPECT_EQ(t[0]->blink, 1);
  for (size_t i = 1; i < t.size(); ++i) EXPECT_EQ(t[i]->blink, 0) << t[i]->code;

  // The invitation pulses between 1.02 and 1.1 of the tile's scale.
  double lo = 10, hi = 0;
  bool grew = false, shrank = false;
  for (int i = 0; i < 200; ++i) {
    // Taken before the step, so each comparison sees one frame's change.
    const double before = t[0]->backScale;
    s.h.step();
    grew = grew || t[0]->backScale > before;
    shrank = shrank || t[0]->backScale < before;
    // The first 61 steps are left out of the range, giving the pulse time to settle; steps 61 to
    // 199 set lo and hi.
    if (i > 60) {
      lo = std::min(lo, t[0]->backScale);
      hi = std::max(hi, t[0]->backScale);
    }
  }
  // Without this a scale stuck at 1.05 would pass both bounds below.
  EXPECT_TRUE(grew && shrank);
  // The pulse may pass its turning points by 0.0015, so values from 1.0185 to 1.1015 pass; 1e-9
  // absorbs rounding.
  EXPECT_LE(hi, 1.1 + 0.0015 + 1e-9);
  EXPECT_GE(lo, 1.02 - 0.0015 - 1e-9);
}

}  // namespace
}  // namespace langroom
