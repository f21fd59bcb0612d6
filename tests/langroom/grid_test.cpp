// The grid of language tiles: order, places, ready marks and labels; what a tap on
// a tile does; and the parental room's language button.
#include "langroom_fixture.h"
#include "platform/gfx/gfx.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_sound.h"
#include "shell/resource_packs.h"
#include "text/obj_btnLang.h"
#include "text/obj_persistent_lang.h"
#include "text/text_widths.h"

namespace langroom {
namespace {

// "de" leads as the current language and "ru" follows as the locale's; the other fifteen come
// after them. The fixture lists "it" without a ready check, so its tile must stay unready like
// those of packs not listed at all.
TEST(Grid, FromTheParentalRoomTheCurrentLanguageThenTheLocaleLeadColumnByColumn) {
  FromParental p;
  const std::vector<std::string> order = {"de", "ru", "en", "ar", "zh", "es", "pt", "fr", "hi",
                                          "id", "it", "pl", "th", "tr", "vi", "fa", "uk"};
  ASSERT_EQ(tile_codes(p.h), order);
  const double cols[] = {512 - 350, 512 - 120, 512 + 110, 512 + 340};
  std::vector<pc::obj_english*> t = tiles(p.h);
  // Tiles fill a column of five from the top before the next one begins. For ii = 7 ("fr") the
  // column is 7 / 5 = 1 and the row 7 % 5 = 2, giving x = 392 and y = 310; the fourth column holds
  // only "fa" and "uk".
  for (int ii = 0; ii < 17; ++ii) {
    EXPECT_EQ(t[ii]->x, cols[ii / 5]) << order[ii];
    EXPECT_EQ(t[ii]->y, 170 + 70 * (ii % 5)) << order[ii];
    EXPECT_EQ(t[ii]->depth, -100);
    EXPECT_EQ(t[ii]->blink, 0) << order[ii];  // a language is current
  }
  // Ready: English and the listed language packs whose check says ready.
  for (pc::obj_english* e : t)
    EXPECT_EQ(e->ready, e->code == "en" || e->code == "de" ? 1 : 0) << e->code;
  // The way back to the parental room, at the visible area's top-right corner.
  pc::obj_btnHome* home = p.h.first<pc::obj_btnHome>();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->x, pc::deltaW + pc::game_w - 42);
  EXPECT_EQ(home->y, pc::deltaH + 42);
}

// The flag is raised before the room is entered, so the first draw finds it set and lays no tiles.
// Clearing it is enough: the next frame builds the grid without entering the room again.
TEST(Grid, WhileAResourcePackDownloadRunsTheSpinnerTurnsAndTheGridWaits) {
  test::Harness h(options({.stored = "de", .checks = {{"de", rt::pack_ready}}}));
  ASSERT_TRUE(reach(h, pc::rm_menu));
  pc::resources_loading = 1;
  open_from_parental(h);
  pc::obj_loader* l = loader(h);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(h.count<pc::obj_english>(), 0);
  EXPECT_EQ(l->img_numb, 12);
  const int frame = l->cur_img;
  // Twelve steps make one full turn, so the image is the same whichever one the opening frames
  // left. A spinner standing still would pass that check too, hence the single step after it; from
  // image 11 that step must give 0.
  h.step(12);
  EXPECT_EQ(l->cur_img, frame);  // one frame per drawn frame, wrapping after the last
  h.step();
  EXPECT_EQ(l->cur_img, (frame + 1) % 12);
  pc::resources_loading = 0;
  h.step();
  EXPECT_EQ(h.count<pc::obj_english>(), 17);
}

// Moving "ru" and then "fr" to the front of the first order gives the expected list, which is why
// "de" now stands third, still ahead of "en". The event is raised by hand because the room is not
// left in between.
TEST(Grid, TheOrderCarriesOverToTheNextBuildingWhileTheRoomLasts) {
  FromParental p;
  pc::current_mod = "fr";
  p.h.world().user_event(loader(p.h)->id, pc::obj_loader::ev_build_language_grid);
  const std::vector<std::string> order = {"fr", "ru", "de", "en", "ar", "zh", "es", "pt", "hi",
                                          "id", "it", "pl", "th", "tr", "vi", "fa", "uk"};
  EXPECT_EQ(tile_codes(p.h), order);
  EXPECT_EQ(p.h.count<pc::obj_english>(), 17);  // the old tiles went
}

// Tiles in a script the game font can draw must hold no sprite at all. For the rest the limits are
// doubled: a label fitted into 60 pixels of height may be 120 high.
TEST(Grid, ScriptsTheGameFontLacksGetAFittedLabelSpriteTheOthersNone) {
  FromParental p;
  for (pc::obj_english* t : tiles(p.h)) {
    if (pc::is_font_lang(t->code) == 1) {
      EXPECT_EQ(t->spr_text, rt::noone) << t->code;
      continue;
    }
    ASSERT_TRUE(rt::sprite_exists(t->spr_text)) << t->code;
    // Made at twice the fitted size: at most twice the tile's width and 60 pixels.
    EXPECT_LE(rt::sprite_get_height(t->spr_text), 120) << t->code;
    EXPECT_LE(rt::sprite_get_width(t->spr_text), 2 * rt::sprite_get_width(t->sprite_index)) << t->code;
  }
  int sprites = 0;
  // The six codes are named here so that the count does not lean on is_font_lang, which decides
  // above which branch each tile takes.
  for (const char* c : {"ar", "zh", "hi", "th", "fa", "vi"}) sprites += tile(p.h, c)->spr_text != rt::noone;
  EXPECT_EQ(sprites, 6);
}

// play_hello staying 0 is what sets this tap apart from one on another ready language.
TEST(Grid, TappingTheCurrentLanguageStoresItAgainWithoutAGreetingAndLeaves) {
  FromParental p;
  p.tap_tile("de");
  EXPECT_EQ(p.h.world().room(), pc::rm_pc_new);
  EXPECT_EQ(stored_lang(), "de");
  EXPECT_EQ(pc::play_hello, 0);
}

// "en" is ready without any check answer in the fixture, so no download comes between the tap and
// leaving the room.
TEST(Grid, TappingAnotherReadyLanguageTakesItAndGreets) {
  FromParental p;
  p.tap_tile("en");
  EXPECT_EQ(p.h.world().room(), pc::rm_pc_new);
  EXPECT_EQ(stored_lang(), "en");
  EXPECT_EQ(pc::current_mod, "en");
  EXPECT_EQ(pc::play_hello, 1);
}

// With "de" still current there is something to fall back on, so the tapped code does not become
// current and no selector opens.
TEST(Grid, AMissingPackTappedOfflineOutsideTheStartFlowSpeaksAndKeepsTheGrid) {
  FromParental p(false);
  p.h.clear_debug();
  p.tap_tile("fr");
  EXPECT_TRUE(p.h.logged("obj_en no internet!"));
  EXPECT_EQ(p.h.count<pc::obj_nointernet>(), 1);
  // Asked for in the tapped language, whose pack is missing: the English one speaks.
  EXPECT_EQ(download_voices(p.h), std::vector<std::string>{english_download_voice()});
  // Both offline taps play the same English file, so names cannot tell the voices apart; the kept
  // lang_voice can.
  const int first = p.h.first<pc::obj_persistent_lang>()->lang_voice;
  EXPECT_EQ(pc::current_mod, "de");
  EXPECT_EQ(p.h.count<pc::obj_english>(), 17);
  EXPECT_EQ(p.h.count<pc::obj_lang_selector>(), 0);
  EXPECT_EQ(stored_lang(), "de");
  EXPECT_TRUE(downloads_asked(p.h).empty());
  // A second tap stops the first voice before its own.
  close_notice(p.h);
  p.tap_tile("es");
  // A single entry means the first voice was stopped, since download_voices leaves out stopped
  // sounds; otherwise the file would be listed twice.
  EXPECT_EQ(download_voices(p.h), std::vector<std::string>{english_download_voice()});
  EXPECT_NE(p.h.first<pc::obj_persistent_lang>()->lang_voice, first);
  // Back online, a tap that starts a download stops it too.
  close_notice(p.h);
  // The device double and the game's own internet_state are switched together, so the tap finds
  // the same answer in both.
  p.h.doubles().device->online = true;
  pc::internet_state = 1;
  p.tap_tile("fr");
  EXPECT_EQ(downloads_asked(p.h), std::vector<std::string>{"fr"});
  EXPECT_TRUE(download_voices(p.h).empty());
}

// The fixture answers "fr" with a start of size 100, so loading is 1 straight after the tap. The
// tiles are counted one frame later.
TEST(Grid, AMissingPackTappedOnlineStartsItsDownload) {
  FromParental p;
  p.h.clear_debug();
  p.tap_tile("fr");
  EXPECT_TRUE(p.h.logged("to load: fr"));
  EXPECT_EQ(pc::to_load, "fr");
  EXPECT_EQ(downloads_asked(p.h), std::vector<std::string>{"fr"});
  EXPECT_EQ(loader(p.h)->loading, 1);
  p.h.step();
  EXPECT_EQ(p.h.count<pc::obj_english>(), 0);
}

// The start flow on a Japanese phone: the grid with no language current.
struct ChoosingOnAPhone {
  // "ja" has no tile, so nothing is downloaded on entry and the grid is shown. "pt" is both listed
  // and checked ready, which gives the tests a ready tile besides the English one.
  explicit ChoosingOnAPhone(bool online)
      : h(options({.os = rt::Os::android,
                   .device = "ja",
                   .online = online,
                   .checks = {{"pt", rt::pack_ready}},
                   .on_device = {"pt"}})) {
    // A fatal ASSERT returns from its function and cannot be used in a constructor, so a failed
    // reach is recorded here and the test body still runs.
    EXPECT_TRUE(reach(h, pc::rm_langSel));
    h.step(2);
  }
  test::Harness h;
};

// Unlike the same tap from the parental room, this one makes "fr" current, though nothing is
// stored, and the selector replaces the tiles.
TEST(Grid, AMissingPackTappedOfflineWhileChoosingGivesWayToTheSelector) {
  ChoosingOnAPhone c(false);
  ASSERT_EQ(c.h.count<pc::obj_english>(), 17);
  pc::obj_english* fr = tile(c.h, "fr");
  c.h.tap(0, fr->x, fr->y);
  EXPECT_EQ(pc::current_mod, "fr");
  EXPECT_EQ(c.h.count<pc::obj_english>(), 0);
  EXPECT_EQ(c.h.count<pc::obj_lang_selector>(), 1);
  EXPECT_EQ(c.h.count<pc::obj_nointernet>(), 1);
  EXPECT_EQ(stored_lang(), "");
  EXPECT_EQ(c.h.world().room(), pc::rm_langSel);
}

// Taking the pack clears chose_lang and after_update. With no language stored at the start this
// counts as a first launch, so the way leads to the race and not to the menu.
TEST(Grid, AReadyPackTappedWhileChoosingIsTakenAndTheStartFlowGoesOn) {
  ChoosingOnAPhone c(true);
  ASSERT_EQ(tile(c.h, "pt")->ready, 1);
  pc::obj_english* pt = tile(c.h, "pt");
  c.h.tap(0, pt->x, pt->y);
  EXPECT_EQ(stored_lang(), "pt");
  EXPECT_EQ(pc::chose_lang, 0);
  EXPECT_EQ(pc::after_update, 0);
  EXPECT_EQ(pc::play_hello, 1);
  EXPECT_EQ(c.h.world().room(), pc::rm_race);  // a first launch
}

// The same tap is made twice and only captcha_opened differs, so the flag alone accounts for the
// first one being ignored. The button is created by hand at the point that is tapped.
TEST(LanguageButton, OpensTheLanguageRoomExceptWhileTheCaptchaIsOpen) {
  test::Harness h(options({.stored = "en"}));
  ASSERT_TRUE(reach(h, pc::rm_menu));
  h.world().room_goto(pc::rm_pc_new);
  auto* b = h.world().create<pc::obj_btnLang>(200, 300, -10);
  h.step();
  EXPECT_NE(b->spr_icon, rt::noone);
  EXPECT_EQ(b->spr_text, rt::noone);  // English: the game font draws the name
  pc::captcha_opened = 1;
  h.tap(0, 200, 300);
  EXPECT_EQ(h.world().room(), pc::rm_pc_new);
  pc::captcha_opened = 0;
  h.tap(0, 200, 300);
  EXPECT_EQ(h.world().room(), pc::rm_langSel);
  h.step();
  EXPECT_EQ(h.count<pc::obj_english>(), 17);
  EXPECT_NE(h.first<pc::obj_btnHome>(), nullptr);
}

// No frame runs between create and the checks, so the label must exist as soon as the button does.
TEST(LanguageButton, AScriptTheGameFontLacksGetsItsLabelSprite) {
  test::Harness h(options({.stored = "ar", .checks = {{"ar", rt::pack_ready}}}));
  ASSERT_TRUE(reach(h, pc::rm_menu));
  h.world().room_goto(pc::rm_pc_new);
  auto* b = h.world().create<pc::obj_btnLang>(200, 300, -10);
  ASSERT_TRUE(rt::sprite_exists(b->spr_text));
  EXPECT_LE(rt::sprite_get_height(b->spr_text), 120);
  // The label is fitted to 0.6 of the button's width and made at twice that, with one pixel
  // allowed for rounding: a button 200 wide permits 241.
  EXPECT_LE(rt::sprite_get_width(b->spr_text), 2 * 0.6 * rt::sprite_get_width(b->sprite_index) + 1);
}

}  // namespace
}  // namespace langroom
