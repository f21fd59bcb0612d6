// The real app, headless, driven through the harness: rooms, replies of the
// service doubles, the call log, pointers, keys, restart and screenshots.
#include <gtest/gtest.h>

#include <functional>

#include "harness.h"
#include "platform/core/app_control.h"
#include "platform/core/value.h"
#include "platform/input/input.h"
#include "platform/io/text_file.h"
#include "platform/services/services.h"
#include "shell/game.h"

namespace {

// One async event as the probe saw it, stamped with the frame in which it ran.
struct Reply {
  long frame;
  std::string id;  // "none" for a reply without a map
};

// An instance that writes down what reaches it, so that a test can compare whole lists after
// stepping. Within one step the checks run in a fixed order (press, release, space, shift, back),
// and that order decides how entries of the same frame follow each other in seen.
class obj_probe : public rt::Instance {
  RT_OBJECT(obj_probe, rt::Instance)
 public:
  std::vector<Reply> replies;
  std::vector<std::string> seen;
  // With -1 no frame matches, so the probe makes no service call unless a test sets this.
  int call_config_at = -1;
  void on_create() override { persistent = true; }
  void on_step() override {
    long f = rt::world().frame_number();
    if (f == call_config_at) rt::RemoteConfig_init("banner_timeout;30;inter_timeout;30;level_save;1", 0);
    if (rt::device_mouse_check_button_pressed(0))
      seen.push_back("press " + rt::number_text(rt::device_mouse_x(0)) + "," + rt::number_text(rt::device_mouse_y(0)));
    if (rt::device_mouse_check_button_released(0)) seen.push_back("release");
    if (rt::keyboard_check_pressed(rt::vk_space)) seen.push_back("space");
    // This asks for the held state, not the press, so it adds an entry for every frame the key
    // stays down.
    if (rt::keyboard_check(rt::vk_shift)) seen.push_back("shift held");
    if (rt::keyboard_check_pressed(rt::vk_back)) seen.push_back("back");
  }
  // A reply that carried no usable map arrives as noone, which must be tested before the lookup. A
  // map without an id yields the text "undefined", so the two cases stay apart.
  void on_async(int map) override {
    long f = rt::world().frame_number();
    replies.push_back({f, map == rt::noone ? "none" : rt::ds_map_find_value(map, "id").to_text()});
  }
};

TEST(Harness, TheAppStartsHeadlessInTheStartRoom) {
  test::Harness h({.bare = true});
  EXPECT_EQ(h.world().room(), pc::rm_init);
  EXPECT_EQ(h.world().room_name(h.world().room()), "rm_init");
  h.step(5);
  EXPECT_EQ(h.frame(), 5);
  for (int n : {1, 5, 6, 7, 9, 10, 11, 12}) EXPECT_NE(h.world().room_def(n), nullptr) << n;
  EXPECT_EQ(h.world().room_def(5)->name, "rm_race");
  EXPECT_EQ(h.world().room_speed(), 60);
}

// The first harness lives in an inner scope, so it is gone before the second one starts; only its
// path is kept, for the comparison.
TEST(Harness, EachRunHasItsOwnFreshFileArea) {
  std::string first;
  {
    test::Harness h({.bare = true});
    first = h.file_area();
    EXPECT_FALSE(h.file_exists("first_start.txt"));
    // Written through the runtime and read back through the harness, which shows that both use the
    // same folder.
    ASSERT_TRUE(rt::file_text_write_all("first_start.txt", "kek"));
    EXPECT_EQ(h.read_file("first_start.txt"), "kek");
  }
  test::Harness h({.bare = true});
  EXPECT_NE(h.file_area(), first);
  EXPECT_FALSE(h.file_exists("first_start.txt"));
}

TEST(Harness, AndroidGetsTheAssetsNoticeOnceAndOtherSystemsNever) {
  for (rt::Os os : {rt::Os::android, rt::Os::ios, rt::Os::desk}) {
    test::Harness h({.os = os, .bare = true});
    auto* p = h.world().create<obj_probe>(0, 0, 0);
    h.step(5);
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise, so replies with other ids do not disturb
    // the count.
    for (auto& r : p->replies) n += r.id == "assets_copy";
    EXPECT_EQ(n, os == rt::Os::android ? 1 : 0) << rt::os_name(os);
  }
}

// After step(2) the next frame to run is number 2, so reply_in(1) lands in frame 2, reply_in(3) in
// frame 4 and reply_in(4) in frame 5. Two replies queued for the same frame are both delivered.
TEST(Harness, QueuedRepliesArriveAtTheirFrameAsGivenMalformedOrWithoutMap) {
  test::Harness h({.bare = true});
  auto* p = h.world().create<obj_probe>(0, 0, 0);
  h.step(2);
  h.reply_in(1, R"({"id":"remote_config","fetch":1})");
  h.reply_in(3, "{not json");  // a platform cannot decode it: no map
  h.reply_in(3, std::nullopt);
  h.reply_in(4, R"({"fetch":"yes"})");  // well-formed but no id
  h.step(5);
  ASSERT_EQ(p->replies.size(), 4u);
  EXPECT_EQ(p->replies[0].frame, 2);
  EXPECT_EQ(p->replies[0].id, "remote_config");
  EXPECT_EQ(p->replies[1].frame, 4);
  EXPECT_EQ(p->replies[1].id, "none");
  EXPECT_EQ(p->replies[2].id, "none");
  EXPECT_EQ(p->replies[3].frame, 5);
  EXPECT_EQ(p->replies[3].id, "undefined");
}

TEST(Harness, TheDoublesRecordEveryCallWithItsFrameAndAnswerAsTold) {
  test::Harness h({.before_start = [](rt::ServiceDoubles& d) {
    d.remote_config->values["inter_timeout"] = 45;
    // An empty optional hides even the default registered by RemoteConfig_init: level_save is
    // registered with 1 and still reads as no value, just like a name that was never registered.
    d.remote_config->values["level_save"] = std::nullopt;
    d.remote_config->reply_on_init = R"({"id":"remote_config","fetch":1})";
    d.device->online = false;
    d.device->language = "ru";
  },
                   .bare = true});
  auto* p = h.world().create<obj_probe>(0, 0, 0);
  p->call_config_at = 3;
  // Runs frames 0 to 5, which covers the call in frame 3 and its reply in frame 4.
  h.step(6);
  auto inits = h.calls().calls("RemoteConfig_init");
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].frame, 3);
  EXPECT_EQ(inits[0].args[0].str(), "banner_timeout;30;inter_timeout;30;level_save;1");
  EXPECT_EQ(rt::RemoteConfig_getDouble("inter_timeout"), 45);
  EXPECT_EQ(rt::RemoteConfig_getDouble("banner_timeout"), 30);  // the registered default
  EXPECT_EQ(rt::RemoteConfig_getDouble("level_save"), std::nullopt);
  EXPECT_EQ(rt::RemoteConfig_getDouble("nothing"), std::nullopt);
  // Counts the four reads just above, so another read added there changes this number.
  EXPECT_EQ(h.calls().count("RemoteConfig_getDouble"), 4);
  EXPECT_FALSE(rt::os_is_network_connected());
  EXPECT_EQ(rt::os_get_language(), "ru");
  rt::Rate_new();
  rt::url_open("https://example.org/privacy");
  EXPECT_EQ(h.calls().count("Rate_new"), 1);
  EXPECT_EQ(h.calls().calls("url_open")[0].args[0].str(), "https://example.org/privacy");
  // Calling back() on an empty vector is undefined, so the test must stop here if nothing came.
  ASSERT_FALSE(p->replies.empty());
  EXPECT_EQ(p->replies.back().id, "remote_config");
  EXPECT_EQ(p->replies.back().frame, 4);  // the frame after the call
}

TEST(Harness, PointersMapThroughTheViewAndPressesLastOneFrame) {
  // The window is twice the size of the room's view in both directions. The harness takes room
  // coordinates, so a press at x 100 is read as 100 by the room and as 200 in raw window pixels.
  test::Harness h({.window_w = 2048, .window_h = 1152, .bare = true});
  auto* p = h.world().create<obj_probe>(0, 0, 0);
  h.press(0, 100, 50);
  h.step(3);
  // The button is still down after three frames, yet the list below holds a single press entry.
  EXPECT_TRUE(rt::device_mouse_check_button(0));
  h.release(0, 100, 50);
  h.step(2);
  EXPECT_EQ(p->seen, (std::vector<std::string>{"press 100,50", "release"}));
  EXPECT_FALSE(rt::device_mouse_check_button(0));
  EXPECT_EQ(rt::device_mouse_raw_x(0), 200);  // window pixels, twice the room's
}

TEST(Harness, KeysAndTheBackKey) {
  test::Harness h({.bare = true});
  auto* p = h.world().create<obj_probe>(0, 0, 0);
  h.key_down(rt::vk_shift);
  h.key(rt::vk_space);
  h.step();
  h.key_up(rt::vk_shift);
  h.key(rt::vk_back);
  h.step(2);
  // Shift is recorded in two frames but space in one. Space leads because the probe tests it
  // before shift in the same step.
  EXPECT_EQ(p->seen, (std::vector<std::string>{"space", "shift held", "shift held", "back"}));
}

// An app reset of this test's own, gone with the test that registered it.
struct TestReset {
  // Names the registration to remove in the destructor. A copy of this object would remove the
  // same id a second time.
  int id;
  explicit TestReset(std::function<void()> fn) : id(rt::on_app_reset(std::move(fn))) {}
  ~TestReset() { rt::remove_app_reset(id); }
};

TEST(Harness, RestartBringsTheWholeAppBackToItsFirstRoom) {
  int resets = 0;
  {
    // Declared before the harness so that the reset run by the app's own start is counted as well,
    // which makes after_start 1. It is also destroyed after the harness.
    TestReset counting([&resets] { ++resets; });
    test::Harness h({.bare = true});
    int after_start = resets;
    EXPECT_EQ(after_start, 1);
    h.world().create<obj_probe>(0, 0, 0);
    // The room change is still pending when the restart is asked for, and the restart must win.
    // The second step further down shows that the menu does not come up later either.
    h.world().room_goto(pc::rm_menu);
    // Made only to see that a restart also frees data structures that nobody destroyed.
    int m = rt::ds_map_create();
    rt::game_restart();
    h.step();
    EXPECT_EQ(h.world().room(), pc::rm_init);
    EXPECT_EQ(h.count<obj_probe>(), 0);  // long-lived instances go too
    EXPECT_FALSE(rt::ds_map_exists_map(m));
    EXPECT_EQ(resets, after_start + 1);
    h.step();
    EXPECT_EQ(h.world().room(), pc::rm_init);
  }
  // Removed, the reset no longer runs for a later app.
  int before = resets;
  // Starting an app runs the registered resets, so a leftover registration would raise the count
  // here.
  test::Harness later({.bare = true});
  EXPECT_EQ(resets, before);
}

TEST(Harness, ScreenshotWritesAPngOfTheFrame) {
  test::Harness h({.bare = true});
  std::string png = h.path("shot.png");
  ASSERT_TRUE(h.screenshot(png));
  std::string bytes = h.read_file("shot.png");
  ASSERT_GT(bytes.size(), 8u);
  // The PNG signature is eight bytes long and has these letters at positions 1 to 3, after a byte
  // that is not text.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

}  // namespace
