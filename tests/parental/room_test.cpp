// The parental settings room: what its creation code makes and where, the sound
// and music switches with "settings.ini" across a restart, the legal links by
// gate state, link and system, their press, the other-games button, and how the
// room looks in languages of every script.
#include <algorithm>
#include <cstdlib>

#include "parental_fixture.h"
#include "platform/core/settings.h"
#include "platform/io/ini.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_btnMusic.h"
#include "shell/obj_btnSound.h"
#include "shell/obj_mnt_button.h"
#include "shell/obj_mnt_pc_bg.h"
#include "services/obj_btnOtherGames.h"
#include "shell/sound.h"
#include "text/obj_btnLang.h"

namespace parental {
namespace {

class Room : public ParentalTest {
 protected:
  // Replaces the base fixture's SetUp with nothing, so each test picks its own Start options by
  // calling enter() or start() itself.
  void SetUp() override {}
  // Starts the app and goes into the room through the gate, which leaves after_capcha at 1. Tests
  // that need a link's own gate call start() and then room_goto instead. It may be called again
  // within one test, as the loops over cases do, for a fresh start each time.
  void enter(const Start& s = {}) {
    start(s);
    enter_parental_room();
    h->step(6);  // the links are opaque
  }
  // The first link of that type in the present room, or nullptr. The instance ends with its room,
  // so look it up again after every room change.
  pc::obj_mnt_button* link(const std::string& type) {
    for (pc::obj_mnt_button* l : w().all<pc::obj_mnt_button>())
      if (l->type == type) return l;
    return nullptr;
  }
};

TEST_F(Room, ItsCreationCodeMakesTheCornerButtonTheFrameTheColumnAndTheLinksInOrder) {
  enter({.window_w = 360, .window_h = 144});  // wider than the room: the corner moves out
  auto* home = h->first<pc::obj_btnHome>();
  auto* frame = h->first<pc::obj_mnt_pc_bg>();
  auto* snd = h->first<pc::obj_btnSound>();
  auto* mus = h->first<pc::obj_btnMusic>();
  auto* lang = h->first<pc::obj_btnLang>();
  auto* other = h->first<pc::obj_btnOtherGames>();
  auto* privacy = link("mnt_privacy");
  auto* terms = link("mnt_terms");
  ASSERT_TRUE(home && frame && snd && mus && lang && other && privacy && terms);
  // The ids serve as the record of creation order: an instance made later has a higher id, so a
  // sorted list means the creation code ran in this order.
  const std::vector<int> made = {home->id,  frame->id, snd->id,     mus->id,
                                lang->id,  other->id, privacy->id, terms->id};
  EXPECT_TRUE(std::is_sorted(made.begin(), made.end()));
  // The corner button is placed from the visible area's right and top edges, not the room's, hence
  // the deltas.
  EXPECT_EQ(home->x, pc::deltaW + pc::game_w - 42);
  EXPECT_EQ(home->y, pc::deltaH + 42);
  EXPECT_EQ(home->sprite_index, rt::sprite_builtin("spr_btnHome"));
  EXPECT_EQ(frame->x, 512);
  EXPECT_EQ(frame->y, 288);
  EXPECT_EQ(frame->depth, 0);
  EXPECT_TRUE(rt::sprite_exists(frame->spr_bg));
  EXPECT_TRUE(rt::sprite_exists(frame->spr_text));
  // The heading may be 80 room units high. Its sprite is drawn at double size, like the labels
  // below, so the limit on the sprite is 160.
  EXPECT_LE(rt::sprite_get_height(frame->spr_text), 2 * 80);
  int k = 0;
  for (pc::obj_btn* b : std::vector<pc::obj_btn*>{snd, mus, lang, other}) {
    EXPECT_DOUBLE_EQ(b->x, 256) << k;
    // The four buttons share one column, evenly spaced by 0.17 of the room's height: k = 0 gives
    // 155.52, k = 1 gives 253.44, k = 2 gives 351.36 and k = 3 gives 449.28.
    EXPECT_DOUBLE_EQ(b->y, (0.27 + 0.17 * k) * 576) << k;
    EXPECT_EQ(b->depth, -1);
    EXPECT_EQ(b->sprite_index, rt::sprite_builtin("spr_btn_long"));
    ++k;
  }
  EXPECT_TRUE(rt::sprite_exists(snd->spr_icon) && rt::sprite_exists(snd->spr_text));
  EXPECT_TRUE(rt::sprite_exists(mus->spr_icon) && rt::sprite_exists(mus->spr_text));
  EXPECT_TRUE(rt::sprite_exists(other->spr_icon) && rt::sprite_exists(other->spr_text));
  // Labels at most 0.6 of the button's 72 high (the other games' 30), doubled.
  EXPECT_LE(rt::sprite_get_height(snd->spr_text), 2 * 0.6 * 72);
  EXPECT_LE(rt::sprite_get_height(other->spr_text), 2 * 30);
  struct LinkAt {
    pc::obj_mnt_button* l;
    double y;
  };
  for (LinkAt c : {LinkAt{privacy, 0.8 * 576}, LinkAt{terms, 0.87 * 576}}) {
    EXPECT_DOUBLE_EQ(c.l->x, 0.7 * 1024);
    EXPECT_DOUBLE_EQ(c.l->y, c.y);
    EXPECT_EQ(c.l->depth, -1);
    EXPECT_EQ(c.l->color_1, rt::make_colour_rgb(0xE9, 0x00, 0x7E));
    EXPECT_TRUE(rt::sprite_exists(c.l->spr_text));
    // A link has no separate picture: the sprite made from its text is also the instance's own
    // sprite.
    EXPECT_EQ(c.l->sprite_index, c.l->spr_text);
    EXPECT_EQ(c.l->spr_temp, c.l->spr_text);
    EXPECT_LE(rt::sprite_get_height(c.l->spr_text), 2 * 60);
    EXPECT_EQ(c.l->image_alpha, 1);
  }
  // Everything ends with the room, sprites and all.
  const int sprites = static_cast<int>(test::holdings(w()).sprites);
  w().room_goto(pc::rm_menu);
  h->step();
  // No count can be negative, so a sum of zero shows that each kind is gone.
  EXPECT_EQ(w().count<pc::obj_mnt_pc_bg>() + w().count<pc::obj_mnt_button>() + w().count<pc::obj_btnSound>() +
                w().count<pc::obj_btnMusic>() + w().count<pc::obj_btnOtherGames>(),
            0);
  // The menu has sprites of its own, so the total only has to fall; an exact number would tie this
  // test to the menu's contents.
  EXPECT_LT(test::holdings(w()).sprites, sprites);
}

// How coloured the button's blue rim is at its right end: near 0 when drawn grey.
int rim_colour(Room& t, const pc::obj_btn* b) {
  int most = 0;
  const ParentalTest::Frame f = t.frame();
  // Nine rows are scanned and the strongest one counts, so the probe needn't know on which exact
  // row the rim is drawn.
  for (int dy = 12; dy <= 20; ++dy) {
    auto p = f.at(b->x + 140, b->y + dy);
    // The spread between the largest and smallest channel measures colour whatever the brightness:
    // a grey of (120, 120, 120) gives 0, a blue of (40, 120, 220) gives 180.
    most = std::max(most, std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}));
  }
  return most;
}

// Reads one key of the "main" section. The "absent" default tells a key that was never written
// from one written as 0 or 1.
std::string ini_value(const std::string& key) {
  rt::ini_open("settings.ini");
  std::string v = rt::ini_read_string("main", key, "absent");
  rt::ini_close();
  return v;
}

// Which switches are tapped, then the settings and the look expected. The look is separate from
// the setting because the music button is also grey while sound is off, even with music still at
// 1.
struct SwitchCase {
  bool tap_sound, tap_music;
  int sound, music;
  bool sound_grey, music_grey;
};

TEST_F(Room, TheSwitchesTurnGreyAndKeepTheirSettingsAcrossARestart) {
  for (SwitchCase c : {SwitchCase{false, false, 1, 1, false, false}, SwitchCase{true, false, 0, 1, true, true},
                       SwitchCase{false, true, 1, 0, false, true}, SwitchCase{true, true, 0, 0, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "sound " << c.sound << ", music " << c.music);
    // Every case begins from a fresh start with both settings at 1 and no keys in the file, so
    // nothing carries over from the case before.
    enter({.window_w = 1024, .window_h = 576});
    // Proves that the probe hits the coloured rim. Without this, a probe that missed the button
    // would make every "grey" result below pass.
    ASSERT_GT(rim_colour(*this, h->first<pc::obj_btnSound>()), 60) << "the rim is blue when on";
    if (c.tap_sound) tap(h->first<pc::obj_btnSound>());
    if (c.tap_music) tap(h->first<pc::obj_btnMusic>());
    // The same checks run twice: right after the taps, then after a restart without any taps, when
    // a switched-off setting can only come from the file. A key that was not tapped must still be
    // absent the second time, so starting up writes no defaults.
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run == 0 ? "switched" : "after a restart");
      h->step();
      EXPECT_EQ(pc::sound, c.sound);
      EXPECT_EQ(pc::music, c.music);
      // Written at once by a tap, and only then.
      EXPECT_EQ(ini_value("sound"), c.tap_sound ? std::to_string(c.sound) : "absent");
      EXPECT_EQ(ini_value("music"), c.tap_music ? std::to_string(c.music) : "absent");
      EXPECT_EQ(rim_colour(*this, h->first<pc::obj_btnSound>()) < 20, c.sound_grey);
      EXPECT_EQ(rim_colour(*this, h->first<pc::obj_btnMusic>()) < 20, c.music_grey);
      if (run == 1) break;
      // The desk's restart key, then the menu's music and the room again.
      h->key(rt::vk_space);
      ASSERT_TRUE(reach(*h, pc::rm_menu));
      h->step(2);
      // Music plays only with both settings at 1: sound 1 and music 0 multiply to 0, and so do
      // sound 0 and music 1.
      EXPECT_EQ(pc::audio_playing(pc::music_obj), c.sound * c.music);
      enter_parental_room();
      h->step(6);
    }
  }
}

// The address a link should open. Only iOS has its own site; the desk shares Android's.
std::string os_page(rt::Os os, const std::string& page) {
  const std::string site = os == rt::Os::ios ? "https://example.org/" : "https://example.com/";
  return site + "police-chase/" + page;
}

// A link's type, the last part of its page's address, the key it reports, and the type of gate it
// raises when the gate has not been passed.
struct LinkCase {
  const char* type;
  const char* page;
  const char* event;
  const char* gate;
};
constexpr LinkCase link_cases[] = {{"mnt_privacy", "privacy", "privacy_policy", "Privacy"},
                                   {"mnt_terms", "terms", "terms_of_use", "Terms"}};

// The second argument of each recorded report named "new_mnt", in order of calling. Other reports
// are left out, so they cannot disturb an exact comparison.
std::vector<std::string> reported(test::Harness& h) {
  std::vector<std::string> out;
  for (const rt::ServiceCall& c : h.calls().calls("Yandex_reportEvent_ext"))
    if (c.args[0].str() == "new_mnt") out.push_back(c.args[1].str());
  return out;
}

TEST_F(Room, ALinkReportsItsPressThenOpensItsPageOrTheGateFirstByGateStateAndSystem) {
  for (rt::Os os : {rt::Os::android, rt::Os::ios, rt::Os::desk}) {
    for (int passed : {1, 0}) {
      SCOPED_TRACE(::testing::Message() << rt::os_name(os) << ", after_capcha " << passed);
      start({.os = os, .pixels = false});
      if (passed == 1) {
        enter_parental_room();
      } else {
        w().room_goto(pc::rm_pc_new);  // not through the gate since the menu
      }
      h->step(6);
      // Guards the setup: the two ways into the room must really differ in this flag, or both
      // passes would test the same branch.
      ASSERT_EQ(pc::after_capcha, passed);
      for (const LinkCase& c : link_cases) {
        SCOPED_TRACE(c.type);
        // reported() gathers everything since the last clear, so without this the second link
        // would also see the first one's press.
        h->calls().clear();
        tap(link(c.type));
        // For the privacy link this is {"press":{"privacy_policy":"rm_pc_new"}}. It is checked
        // before any gate is answered, so the press counts even if the page is never opened.
        EXPECT_EQ(reported(*h), std::vector<std::string>{std::string(R"({"press":{")") + c.event +
                                                         R"(":"rm_pc_new"}})"});
        if (passed == 1) {
          EXPECT_EQ(gate(), nullptr);
          EXPECT_EQ(urls(), std::vector<std::string>{os_page(os, c.page)});
          continue;
        }
        // The second link meets a gate as well, because the right answer given for the first one
        // leaves after_capcha at 0.
        ASSERT_NE(gate(), nullptr);
        EXPECT_EQ(gate()->type, c.gate);
        EXPECT_TRUE(urls().empty());
        answer_right();
        h->step();
        EXPECT_EQ(urls(), std::vector<std::string>{os_page(os, c.page)});
        // The gate has taken down all its pieces, and the player is still in the settings room.
        EXPECT_EQ(pieces(), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(w().room(), pc::rm_pc_new);
        EXPECT_EQ(pc::after_capcha, 0);  // a page's gate passes nothing else
      }
    }
  }
}

struct StoreCase {
  rt::Os os;
  const char* address;
};

TEST_F(Room, OtherGamesReportsItsPressAndOpensTheMakersStorePage) {
  for (StoreCase c : {StoreCase{rt::Os::android, "https://example.com/store/developer"},
                      StoreCase{rt::Os::ios, "https://example.org/app-store/developer"},
                      StoreCase{rt::Os::desk, "https://example.com/store/developer"}}) {
    SCOPED_TRACE(rt::os_name(c.os));
    enter({.os = c.os, .pixels = false});
    h->calls().clear();
    tap(h->first<pc::obj_btnOtherGames>());
    EXPECT_EQ(reported(*h), std::vector<std::string>{R"({"press":{"other_games":"rm_pc_new"}})"});
    EXPECT_EQ(urls(), std::vector<std::string>{c.address});
    EXPECT_EQ(w().room(), pc::rm_pc_new);
  }
}

TEST_F(Room, ALinkClicksOnALiftUnderFiftyPixelsAndOnlyOnceItIsOpaque) {
  enter({.pixels = false});
  pc::obj_mnt_button* l = link("mnt_privacy");
  ASSERT_NE(l, nullptr);
  // One value on each side of the limit: a lift 49 away still clicks, one exactly 50 away does
  // not.
  for (double away : {49.0, 50.0}) {
    SCOPED_TRACE(away);
    h->calls().clear();
    h->press(0, l->x, l->y);
    h->step(2);
    EXPECT_EQ(l->md, 1);
    EXPECT_DOUBLE_EQ(l->image_xscale, 0.9);
    // The finger moves along x only, so the distance from the press is exactly `away`.
    h->move(0, l->x + away, l->y);
    h->step();
    h->release(0, l->x + away, l->y);
    h->step(2);
    // The press state and the size are reset by either lift, whether it clicked or not.
    EXPECT_EQ(l->md, 0);
    EXPECT_EQ(l->press_x, 0);
    EXPECT_DOUBLE_EQ(l->image_xscale, 1);
    EXPECT_EQ(urls().size(), away < 50 ? 1u : 0u);
    EXPECT_EQ(reported(*h).size(), away < 50 ? 1u : 0u);
  }
  // Entering anew, the links fade in: a press in the first frames is not taken.
  w().room_goto(pc::rm_langSel);
  h->step();
  w().room_goto(pc::rm_pc_new);
  // The earlier pointer belonged to an instance that ended with its room. The new one is there
  // without a step, since a room change made outside a handler happens at once.
  l = link("mnt_privacy");
  ASSERT_LT(l->image_alpha, 1);
  h->press(0, l->x, l->y);
  h->step();
  EXPECT_EQ(l->md, 0);
  // Still fading after the frame that handled the press, so it was the fade that kept md at 0.
  EXPECT_LT(l->image_alpha, 1);
  h->release(0, l->x, l->y);
  // With the step above this makes six frames since the room was entered, the number enter()
  // waits.
  h->step(5);
  EXPECT_EQ(l->image_alpha, 1);
}

TEST_F(Room, AfterTheLanguageRoomTheLinksStillOpenTheirPagesAtOnce) {
  enter({.pixels = false});
  tap(h->first<pc::obj_btnLang>());
  h->step();
  ASSERT_EQ(w().room(), pc::rm_langSel);
  auto* back = h->first<pc::obj_btnHome>();
  ASSERT_NE(back, nullptr);
  tap(back);
  h->step(6);
  ASSERT_EQ(w().room(), pc::rm_pc_new);
  h->calls().clear();
  tap(link("mnt_terms"));
  // The passed gate outlives the trip to the language room and back: no new gate appears and the
  // page opens directly.
  EXPECT_EQ(gate(), nullptr);
  EXPECT_EQ(urls(), std::vector<std::string>{os_page(rt::Os::desk, "terms")});
}

TEST_F(Room, TheBackKeyLeavesForTheMenuEvenWithALinksGateOpen) {
  start({.pixels = false});
  // Entered directly, so that the link raises its gate.
  w().room_goto(pc::rm_pc_new);
  h->step(6);
  tap(link("mnt_privacy"));
  ASSERT_NE(gate(), nullptr);
  h->key(rt::vk_back);
  h->step();
  EXPECT_EQ(w().room(), pc::rm_menu);
  // Leaving takes the gate down with the room, clears the mark that a gate is open and counts as
  // no answer, so no page opens.
  EXPECT_EQ(pieces(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(pc::captcha_opened, 0);
  EXPECT_TRUE(urls().empty());
}

TEST_F(Room, APrivacyAddressThatIsNoWebPageOpensNothing) {
  // Set before the app starts, so that the link finds this address in place of the usual one.
  rt::setting_set("url_privacy", "javascript:x");
  enter({.pixels = false});
  h->clear_debug();
  tap(link("mnt_privacy"));
  // The press is reported before the address is judged, so a refused page still leaves one report.
  EXPECT_EQ(reported(*h).size(), 1u);
  EXPECT_EQ(gate(), nullptr);
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(h->logged("url refused: javascript:x"));
  // The setting was made outside the app and does not end with it; left in place, it would reach
  // the tests that run later in this process.
  rt::settings_clear();
}

// Pixels of the last drawn frame in a box of room pixels that pass a test.
template <class F>
int pixels_in(Room& t, double x1, double y1, double x2, double y2, F&& test) {
  // Both ends of the box are included and the samples are one room pixel apart: the heading's box
  // below, 106 to 406 by 40 to 80, gives 301 x 41 = 12341 samples.
  int n = 0;
  const ParentalTest::Frame f = t.frame();
  for (double py = y1; py <= y2; ++py)
    for (double px = x1; px <= x2; ++px) n += test(f.at(px, py)) ? 1 : 0;
  return n;
}
// Near the links' colour: red from 194, green below 60, blue from 87 to 165. Glyph edges blended
// with the background mostly fall outside, so the solid strokes are what is counted.
bool link_coloured(const ParentalTest::Rgb& p) {
  return std::abs(p.r - 0xE9) < 40 && p.g < 60 && std::abs(p.b - 0x7E) < 40;
}
// Dark in all three channels, which leaves out saturated colours such as the blue rim.
bool inked(const ParentalTest::Rgb& p) { return p.r < 90 && p.g < 90 && p.b < 90; }

// With LOOK_SHOTS set to a folder, the room in each language is written there
// as parental_<code>.png for a person to look at.
TEST_F(Room, LooksFinishedInLanguagesOfEveryScript) {
  for (const char* lang : {"en", "de", "ar", "hi", "th", "zh"}) {
    SCOPED_TRACE(lang);
    enter({.lang = lang, .window_w = 1024, .window_h = 576});
    ASSERT_TRUE(test::write_shot(*h, std::string("parental_") + lang + ".png"));
    // The heading in the frame's tab, each label on its button, each link in its colour.
    EXPECT_GT(pixels_in(*this, 106, 40, 406, 80, inked), 60);
    // The minimum counts are low on purpose, so that thin and dense scripts both pass. They show
    // that something is drawn in the right place, not that the words are right.
    for (pc::obj_btn* b : std::vector<pc::obj_btn*>{h->first<pc::obj_btnSound>(), h->first<pc::obj_btnMusic>(),
                                                    h->first<pc::obj_btnLang>(), h->first<pc::obj_btnOtherGames>()})
      EXPECT_GT(pixels_in(*this, b->x - 50, b->y - 12, b->x + 90, b->y + 12, inked), 15);
    for (const LinkCase& c : link_cases) {
      const pc::obj_mnt_button* l = link(c.type);
      EXPECT_GT(pixels_in(*this, l->x - 150, l->y - 18, l->x + 150, l->y + 14, link_coloured), 60) << c.type;
    }
  }
}

}  // namespace
}  // namespace parental
