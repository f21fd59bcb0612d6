// Pictures of the language room for a person to look at: with LOOK_SHOTS set
// to a folder, the selector, the grid and the download bar of the start flow are
// written there for each of several device languages, the grid reached from the
// parental room with each of them current, and the grid and the selector on
// displays of other shapes. Skipped otherwise.

#include "langroom_fixture.h"

namespace langroom {
namespace {

TEST(Screenshots, StartFlowSelectorGridAndBar) {
  if (test::shots_dir().empty()) GTEST_SKIP() << "set LOOK_SHOTS to a folder to write the pictures";
  for (const char* lang : {"en", "ar", "hi", "th", "zh", "fa", "vi"}) {
    const std::string code = lang;
    {
      // The device's language offline: the dialog speaks it; then the grid, it first.
      test::Harness h(options({.os = rt::Os::android, .device = code == "en" ? "ja" : code, .online = false,
                               .window_w = 1024, .window_h = 576}));
      ASSERT_TRUE(reach(h, pc::rm_langSel));
      h.step();
      if (code == "en") {
        pc::to_load = "en";
        h.world().user_event(loader(h)->id, pc::obj_loader::ev_fail_language_download);
      }
      close_notice(h);
      EXPECT_TRUE(test::write_shot(h, "selector_" + code + ".png"));
      pc::obj_selector_btn* other = selector_button(h, "change_lang");
      ASSERT_NE(other, nullptr);
      h.tap(0, other->x, other->y);
      h.step(30);
      EXPECT_TRUE(test::write_shot(h, "grid_" + code + ".png"));
    }
    {
      test::Harness h(options({.device = code == "en" ? "de" : code,
                               .downloads = {{code == "en" ? "de" : code, started(1000)}},
                               .window_w = 1024, .window_h = 576}));
      h.step(200);
      h.reply_in(1, progress("1000", "400"));
      h.step(2);
      EXPECT_TRUE(test::write_shot(h, "bar_" + code + ".png"));
    }
    {
      // From the parental room, online, with this language current.
      test::Harness h(options({.stored = code, .checks = {{code, rt::pack_ready}}, .on_device = {code},
                               .window_w = 1024, .window_h = 576}));
      ASSERT_TRUE(reach(h, pc::rm_menu));
      open_from_parental(h);
      EXPECT_TRUE(test::write_shot(h, "grid_parental_" + code + ".png"));
    }
  }
  {
    // From the parental room, offline: the current language's halo, no-Wi-Fi tiles.
    test::Harness h(options({.online = false, .stored = "ar", .checks = {{"ar", rt::pack_ready}},
                             .on_device = {"ar"}, .window_w = 1024, .window_h = 576}));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    open_from_parental(h);
    EXPECT_TRUE(test::write_shot(h, "grid_parental_offline_ar.png"));
  }
}

TEST(Screenshots, GridAndSelectorOnEveryShape) {
  if (test::shots_dir().empty()) GTEST_SKIP() << "set LOOK_SHOTS to a folder to write the pictures";
  struct Shape {
    const char* name;
    int w, h;
  } shapes[] = {{"16x9", 1024, 576}, {"4x3", 1024, 768}, {"20x9", 2400, 1080}};
  for (const Shape& s : shapes) {
    for (bool online : {true, false}) {
      test::Harness h(options({.online = online, .stored = "vi", .checks = {{"vi", rt::pack_ready}},
                               .on_device = {"vi"}, .window_w = s.w, .window_h = s.h}));
      ASSERT_TRUE(reach(h, pc::rm_menu));
      open_from_parental(h);
      EXPECT_TRUE(test::write_shot(h, std::string("grid_") + s.name + (online ? "_online" : "_offline") + ".png"));
    }
    test::Harness h(options({.device = "th", .online = false, .window_w = s.w, .window_h = s.h}));
    ASSERT_TRUE(reach(h, pc::rm_langSel));
    h.step();
    close_notice(h);
    EXPECT_TRUE(test::write_shot(h, std::string("selector_") + s.name + "_th.png"));
  }
}

}  // namespace
}  // namespace langroom
