// The shell's screens and states in every language and on every display shape:
// the logo, the language room, the menu and what a child or parent opens from it,
// the pause room, the download dialog and the desk network's test ads. Each test
// reaches its states for every language and shape and checks they are there; with
// LOOK_SHOTS set it also writes their pictures (see look_fixture.h).
#include <memory>

#include "look_fixture.h"
#include "platform/gfx/display.h"
#include "platform/input/input.h"
#include "platform/services/ad_network.h"
#include "platform/services/services.h"
#include "services/ads_globals.h"
#include "services/obj_SPromo.h"
#include "services/obj_age_input_list.h"
#include "services/obj_age_input_window.h"
#include "services/obj_ipromo.h"
#include "services/obj_spromo_btn.h"
#include "services/obj_spromo_open.h"
#include "shell/globals.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_btnParental.h"
#include "shell/obj_btnRace.h"
#include "shell/obj_captcha.h"
#include "shell/obj_captcha_btn.h"
#include "shell/obj_exit.h"
#include "shell/obj_menu_progress_star.h"
#include "shell/obj_nointernet.h"
#include "shell/obj_pause_control.h"
#include "shell/obj_pause_exit.h"
#include "shell/obj_pause_galery_chose.h"
#include "shell/obj_pause_gallery.h"
#include "shell/obj_persistent_controller.h"
#include "shell/obj_progressbar.h"
#include "shell/obj_start.h"
#include "shell/obj_whats_new.h"
#include "shell/resource_packs.h"
#include "text/obj_english.h"
#include "text/obj_lang_selector.h"
#include "text/obj_loader.h"

namespace look {
namespace {

// Runs `body` for every language on every display shape.
template <class F>
void each(F body) {
  // Shapes form the outer loop and languages the inner one. Each test builds its harness inside
  // the body, so no state passes from one combination to the next. A failed ASSERT returns from
  // the body's lambda only, and the remaining combinations still run.
  for (const Aspect& a : aspects())
    for (const std::string& lang : languages()) {
      // A failure message carries this trace, for example the language code followed by the
      // shape's name, which is the only sign of which combination broke.
      SCOPED_TRACE(lang + " " + a.name);
      body(lang, a);
    }
}

// Steps until `done` holds (at most `limit` frames); whether it did.
template <class F>
bool until(test::Harness& h, F done, int limit = 1200) {
  // The condition is tested before a frame is stepped, so a state that already holds costs no
  // frame and the caller sees it unmoved.
  for (int i = 0; i < limit && !done(); ++i) h.step();
  // Asked once more because the last allowed step may be the one that reaches the state. With a
  // limit of 20 there are up to 20 steps, so `done` must be free of side effects.
  return done();
}

// Aims at the instance's position at this moment. The pointer is not checked, so the instance must
// exist, and a moving one should have come to rest first.
void tap(test::Harness& h, const rt::Instance* i) { h.tap(0, i->x, i->y); }

TEST(ShellTour, LogoAndMenuWithBadgeAndPromotionWidget) {
  each([](const std::string& lang, const Aspect& a) {
    // The logo plays on phones only; the desk build starts at once.
    test::Harness h(options({.lang = lang, .aspect = a, .os = rt::Os::android}));
    h.step(130);  // the badge has landed, the car stands under it, the sparkles shine
    ASSERT_EQ(h.world().room(), pc::rm_init);
    ASSERT_NE(h.first<pc::obj_start>(), nullptr);
    EXPECT_NE(h.first<pc::obj_start>()->sprite_index, rt::noone);
    EXPECT_TRUE(shot(h, "logo", a, lang));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    h.step(30);
    EXPECT_EQ(h.count<pc::obj_menu_progress_star>(), 1);
    EXPECT_TRUE(shot(h, "menu", a, lang));
    // On the desk the promotion widget comes a second into the menu.
    test::Harness d(options({.lang = lang, .aspect = a}));
    ASSERT_TRUE(reach(d, pc::rm_menu));
    // The limit of 200 frames is a little over three seconds at 60 frames a second, which leaves
    // slack around the expected one.
    ASSERT_TRUE(until(d, [&] { return d.first<pc::obj_ipromo>() != nullptr; }, 200));
    d.step(40);
    EXPECT_TRUE(shot(d, "menu_promotion", a, lang));
  });
}

TEST(ShellTour, PromotionStripOpen) {
  each([](const std::string& lang, const Aspect& a) {
    // The doubles are filled in before_start, so the five apps and the reply are in place before
    // the game runs its first frame.
    test::Harness h(options({.lang = lang, .aspect = a, .before_start = [](rt::ServiceDoubles& d) {
                               for (int i = 0; i < 5; ++i) {
                                 const std::string b = "com.example.app" + std::to_string(i);
                                 // The icons alternate: apps 0, 2 and 4 take the first picture, 1
                                 // and 3 the second.
                                 d.spromo->apps.push_back({"market://details?id=" + b, b,
                                                           i % 2 ? "game_misc/promo/promo_icon_2.png"
                                                                 : "game_misc/promo/promo_icon_1.png"});
                               }
                               d.spromo->reply(1, R"({"id":"SPromo"})");
                             }}));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    // Looked up afresh on each call, because the tab may not exist yet when the wait begins.
    auto tab = [&] { return h.first<pc::obj_spromo_open>(); };
    // The null test must come first. Waiting for y to equal start_y makes sure the tap below lands
    // on a tab that has arrived.
    ASSERT_TRUE(until(h, [&] { return tab() && tab()->y == tab()->start_y; }));
    tap(h, tab());
    ASSERT_TRUE(until(h, [&] { return tab()->perc == 1; }, 20));
    // One button for each app pushed into the double above.
    EXPECT_EQ(h.count<pc::obj_spromo_btn>(), 5);
    h.step(10);
    EXPECT_TRUE(shot(h, "menu_strip", a, lang));
  });
}

TEST(ShellTour, ExitPrompt) {
  each([](const std::string& lang, const Aspect& a) {
    test::Harness h(options({.lang = lang, .aspect = a}));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    auto prompt = [&] { return h.first<pc::obj_exit>(); };
    // The prompt exists before it can be used: the back key is dead for the menu's first three
    // seconds, about 180 frames, so 240 leaves a second to spare.
    ASSERT_TRUE(until(h, [&] { return prompt() && prompt()->canUseBack == 1; }, 240));
    h.key(rt::vk_back);
    // Kept short on purpose: the prompt hides again a second after the key, so a wait of 60 frames
    // or more would miss it.
    h.step(10);
    EXPECT_TRUE(prompt()->visible);
    EXPECT_TRUE(shot(h, "exit_prompt", a, lang));
  });
}

TEST(ShellTour, ParentalGateAndRoom) {
  each([](const std::string& lang, const Aspect& a) {
    test::Harness h(options({.lang = lang, .aspect = a}));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    h.step();
    tap(h, h.first<pc::obj_btnParental>());
    h.step(30);
    ASSERT_NE(h.first<pc::obj_captcha>(), nullptr);
    EXPECT_TRUE(shot(h, "parental_gate", a, lang));
    // The right answer differs from one captcha to another, so the button is found by comparing
    // its number with the captcha's own correct one.
    for (pc::obj_captcha_btn* b : h.world().all<pc::obj_captcha_btn>())
      if (b->numb == h.first<pc::obj_captcha>()->correct_numb) {
        tap(h, b);
        // A right answer leads out of the menu and can take the captcha with it. The loop's
        // condition reads the captcha through an unchecked pointer, so the loop must not go round
        // again.
        break;
      }
    h.step();
    ASSERT_EQ(h.world().room(), pc::rm_pc_new);
    h.step(60);
    EXPECT_TRUE(shot(h, "parental_room", a, lang));
  });
}

TEST(ShellTour, LanguageRoom) {
  each([](const std::string& lang, const Aspect& a) {
    // From the parental room, online and offline, with this language current.
    for (bool online : {true, false}) {
      test::Harness h(options({.lang = lang, .aspect = a, .online = online}));
      ASSERT_TRUE(reach(h, pc::rm_menu));
      // Both changes take place with no frame between them; the parental room is entered only so
      // that the language room is reached from it.
      h.world().room_goto(pc::rm_pc_new);
      h.world().room_goto(pc::rm_langSel);
      h.step(30);
      // One entry for each language, so a language added to the list without its button fails
      // here.
      EXPECT_EQ(h.world().all<pc::obj_english>().size(), languages().size());
      EXPECT_TRUE(shot(h, online ? "langroom_online" : "langroom_offline", a, lang));
    }
    // A first start on a phone offline: the notice, then the selector, in the
    // device's language (English for a device the game does not speak).
    const std::string device = lang == "en" ? "ja" : lang;
    {
      test::Harness h(options({.lang = lang, .aspect = a, .os = rt::Os::android, .online = false,
                               .first_launch = true, .device = device}));
      ASSERT_TRUE(reach(h, pc::rm_langSel));
      h.step(30);
      // In the English round the device speaks Japanese, so the failed download of "en" is raised
      // by hand on the loader. The name goes into to_load before the event that reports the
      // failure.
      if (lang == "en") {
        pc::to_load = "en";
        h.world().user_event(h.first<pc::obj_loader>()->id, pc::obj_loader::ev_fail_language_download);
        h.step();
      }
      EXPECT_TRUE(h.first<pc::obj_nointernet>() != nullptr);
      EXPECT_TRUE(shot(h, "langroom_offline_notice", a, lang));
      // The notice is removed directly, without a tap, and the selector has to be there within ten
      // frames.
      h.world().destroy_all<pc::obj_nointernet>();
      h.step(10);
      EXPECT_NE(h.first<pc::obj_lang_selector>(), nullptr);
      EXPECT_TRUE(shot(h, "langroom_selector", a, lang));
    }
    // A first start online: the device's pack downloads under its bar.
    const std::string dl = lang == "en" ? "de" : lang;
    {
      // The start answer is filed under the pack's own language, and `dl` is captured by value so
      // the callback holds its own copy.
      test::Harness h(options({.lang = dl, .aspect = a, .first_launch = true, .before_start = [dl](rt::ServiceDoubles& d) {
                                 d.asset_packs->download_answers[dl] = R"({"r":"start","size":1000})";
                               }}));
      h.step(200);
      // 400 of 1000 leaves the pack at 40 percent, so the room is caught with the download
      // unfinished.
      h.reply_in(1, R"({"id":"remote_assets","status":"download","total_size":"1000","downloaded_size":"400"})");
      h.step(2);
      EXPECT_EQ(h.world().room(), pc::rm_langSel);
      // In the English round the run itself is in German, yet its picture is still filed under
      // "en".
      EXPECT_TRUE(shot(h, "langroom_downloading", a, lang));
    }
  });
}

TEST(ShellTour, PauseRoomAndGallery) {
  each([](const std::string& lang, const Aspect& a) {
    test::Harness h(options({.lang = lang, .aspect = a}));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    h.world().room_goto(pc::rm_race);
    h.step(120);
    ASSERT_EQ(h.world().room(), pc::rm_race);
    auto* home = h.first<pc::obj_btnHome>();
    ASSERT_NE(home, nullptr);
    tap(h, home);
    ASSERT_EQ(h.world().room(), pc::rm_pause);
    h.step(60);
    EXPECT_TRUE(shot(h, "pause", a, lang));
    // The gallery button stands where the four-button layout puts it.
    pc::obj_pause_control* c = h.first<pc::obj_pause_control>();
    ASSERT_NE(c, nullptr);
    // The buttons already standing are cleared first, or the new layout would be laid over the old
    // one. The gallery flag is then set before the layout is built.
    h.world().destroy_all<pc::obj_btn>();
    c->with_gallery = 1;
    c->show_pause_buttons();
    h.step(30);
    EXPECT_TRUE(shot(h, "pause_four_buttons", a, lang));
    tap(h, h.first<pc::obj_pause_gallery>());
    h.step(30);
    EXPECT_EQ(h.count<pc::obj_pause_galery_chose>(), 15);
    EXPECT_TRUE(shot(h, "pause_gallery", a, lang));
  });
}

TEST(ShellTour, AgeGateWindowAndPicker) {
  each([](const std::string& lang, const Aspect& a) {
    test::Harness h(options({.lang = lang, .aspect = a}));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    // This message only raises show_age_window; the room does not change until the menu is next
    // entered.
    h.reply_in(1, R"({"id":"iron_source","type":"cmp","action":"age_gate"})");
    h.step();
    ASSERT_EQ(pc::show_age_window, 1);
    // Asking for the menu again is what leads to the age room, which is why the next line expects
    // a different room from the one requested.
    h.world().room_goto(pc::rm_menu);
    ASSERT_EQ(h.world().room(), pc::rm_age_input);
    h.step(30);
    auto* win = h.first<pc::obj_age_input_window>();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(shot(h, "agegate_window", a, lang));
    tap(h, win);
    h.step(30);
    EXPECT_NE(h.first<pc::obj_age_input_list>(), nullptr);
    EXPECT_TRUE(shot(h, "agegate_picker", a, lang));
  });
}

TEST(ShellTour, WhatsNew) {
  each([](const std::string& lang, const Aspect& a) {
    test::Harness h(options({.lang = lang, .aspect = a}));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    h.key(rt::vk_numpad5);
    h.step(30);
    ASSERT_EQ(h.world().room(), pc::rm_whats_new);
    EXPECT_NE(h.first<pc::obj_whats_new>(), nullptr);
    EXPECT_TRUE(shot(h, "whats_new", a, lang));
  });
}

TEST(ShellTour, DownloadDialog) {
  each([](const std::string& lang, const Aspect& a) {
    test::Harness h(options({.lang = lang, .aspect = a, .before_start = [](rt::ServiceDoubles& d) {
                               // The answer is keyed by the pack's full name with its "game_misc/"
                               // prefix, while the queue and the dialog below use plain "extra".
                               d.asset_packs->download_answers["game_misc/extra"] = R"({"r":"start","size":"2000"})";
                             }}));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    h.step();
    auto* ctl = h.first<pc::obj_persistent_controller>();
    // The download is set up by hand: the entry is queued and the ready flag cleared before the
    // controller's event 1 starts the loading.
    pc::g_or_t.push_back({1, "extra", -1, 0});
    pc::resources_ready = 0;
    h.world().user_event(ctl->id, 1);
    ASSERT_EQ(pc::resources_loading, 1);
    auto* d = h.world().create<pc::obj_progressbar>(h.world().room_width() / 2.0, h.world().room_height() / 2.0, -1000);
    // The dialog is made here directly, so it has to be told which pack it shows.
    d->cur_nm = "extra";
    h.reply_in(1, rt::AssetPacksDouble::progress(2000, 1100));
    h.step(10);
    // 1100 of 2000 is 0.55, and 0.55 of 500 is 275: the progress is counted on a scale of 500, not
    // in percent.
    EXPECT_EQ(ctl->dl_prog, 275);
    EXPECT_TRUE(shot(h, "download_dialog", a, lang));
  });
}

TEST(ShellTour, DeskTestAdsOnAPhone) {
  each([](const std::string& lang, const Aspect& a) {
    test::Harness h(options({.lang = lang, .aspect = a, .os = rt::Os::android, .before_start = [](rt::ServiceDoubles&) {
                               // The desk network replaces the double before the game starts. The
                               // services own it, so `net` below is a borrowed pointer that must
                               // not be deleted.
                               rt::services().ad_network = std::make_unique<rt::DeskAdNetwork>();
                             }}));
    rt::DeskAdNetwork* net = rt::desk_ad_network();
    ASSERT_NE(net, nullptr);
    ASSERT_TRUE(reach(h, pc::rm_menu, 3600));
    h.step(30);
    tap(h, h.first<pc::obj_btnRace>());
    ASSERT_TRUE(reach(h, pc::rm_race, 600));
    // The banner comes in its own time after the race room opens, so the test waits for it, up to
    // 20 seconds, instead of stepping a fixed count.
    ASSERT_TRUE(until(h, [&] { return net->banner_on_display(); }, 1200));
    h.step(60);
    EXPECT_TRUE(shot(h, "ad_banner_race", a, lang));
    tap(h, h.first<pc::obj_btnHome>());
    ASSERT_EQ(h.world().room(), pc::rm_pause);
    h.step(60);
    tap(h, h.first<pc::obj_pause_exit>());
    ASSERT_TRUE(reach(h, pc::rm_menu, 10));
    // The card opens after the return to the menu, not on the tap itself, so the room is checked
    // first and the card is then given three seconds.
    ASSERT_TRUE(until(h, [&] { return net->card().open(); }, 180));
    EXPECT_TRUE(shot(h, "ad_card", a, lang));
  });
}

}  // namespace
}  // namespace look
