// The resource-pack download dialog over a pack that starts missing (the built
// game's one pack is present, so only a test reaches the download): its bar
// through start, progress and complete, a pack that is not found, the ways it
// closes while the download goes on, and the controller's walk over the rows.
#include <gtest/gtest.h>

#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/services/asset_packs.h"
#include "shell/game.h"
#include "shell/obj_block.h"
#include "shell/obj_exit.h"
#include "shell/obj_persistent_controller.h"
#include "shell/obj_progressbar.h"
#include "shell/resource_packs.h"
#include "startup_fixture.h"

namespace {

const std::map<std::string, std::string> english = {{"settings.ini", "[main]\nlang=en\n"}};
constexpr const char* start_2000 = R"({"r":"start","size":"2000"})";

class DialogTest : public ::testing::Test {
 protected:
  // The menu, with the pack "extra" missing; `answer` is the service's answer to its download.
  void open_menu(const std::string& answer) {
    h = std::make_unique<test::Harness>(test::HarnessOptions{
        .before_start = [answer](rt::ServiceDoubles& d) { d.asset_packs->download_answers["game_misc/extra"] = answer; },
        .files = english});
    ASSERT_LT(test::frames_until_room(*h, pc::rm_menu, 900), 900);
    h->step();
    ctl = h->first<pc::obj_persistent_controller>();
    ASSERT_NE(ctl, nullptr);
    pc::g_or_t.push_back({1, "extra", -1, 0});
    pc::resources_ready = 0;
  }
  // Fetches the next missing pack, as the controller does between screens.
  void download_next() { h->world().user_event(ctl->id, 1); }
  pc::obj_progressbar* dialog(const std::string& pack, int depth = -1000) {
    auto* d = h->world().create<pc::obj_progressbar>(512, 288, depth);
    d->cur_nm = pack;
    return d;
  }
  bool alive(int id) { return h->world().exists(id); }

  std::unique_ptr<test::Harness> h;
  pc::obj_persistent_controller* ctl = nullptr;
};

TEST_F(DialogTest, ItsBarFollowsTheBytesOfItsPackAndItClosesWhenThePackIsComplete) {
  open_menu(start_2000);
  download_next();
  ASSERT_EQ(pc::resources_loading, 1);
  pc::obj_progressbar* d = dialog("extra");
  pc::obj_progressbar* other = dialog("another", -1100);
  EXPECT_EQ(d->sprite_index, rt::sprite_builtin("spr_nointernetBG"));
  EXPECT_EQ(d->image_xscale, 1.2);
  EXPECT_EQ(d->mt_global, 1);
  EXPECT_EQ(d->text, "Downloading...");
  EXPECT_NE(d->spr, rt::noone);
  EXPECT_EQ(d->obj, ctl->id);
  auto* block = h->world().find<pc::obj_block>(d->block);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->depth, -999);
  EXPECT_EQ(block->x, 512);
  EXPECT_EQ(block->y, 288);

  // The drawn fill, in room pixels, is what the dialog leaves in dl_prog.
  struct Step {
    const char* what;
    std::optional<std::string> reply;
    double fill;
  } steps[] = {
      {"nothing received yet: a tenth", std::nullopt, 50},
      {"a quarter", rt::AssetPacksDouble::progress(2000, 500), 125},
      {"everything", rt::AssetPacksDouble::progress(2000, 2000), 500},
      {"more than the total", rt::AssetPacksDouble::progress(2000, 3000), 500},
      {"no total and nothing received", rt::AssetPacksDouble::progress(0, 0), 1},
  };
  for (const Step& s : steps) {
    if (s.reply) h->reply_in(1, *s.reply);
    h->step(2);
    // The other pack's dialog draws after this one's and shows no fill.
    other->cur_nm = "extra";
    h->step();
    EXPECT_EQ(ctl->dl_prog, s.fill) << s.what;
    other->cur_nm = "another";
    h->step();
    EXPECT_EQ(ctl->dl_prog, 0) << s.what;
  }

  const int id = d->id, block_id = d->block, other_id = other->id;
  h->reply_in(1, rt::AssetPacksDouble::status("complete"));
  h->step(2);
  EXPECT_FALSE(alive(id));
  EXPECT_FALSE(alive(block_id));
  EXPECT_EQ(pc::g_or_t.back().ready, 1);
  EXPECT_EQ(pc::resources_ready, 1);
  // Its dimmer, going, closes every download dialog.
  EXPECT_FALSE(alive(other_id));
}

// The bar stands inside the frame's white with room to spare: beside each of its
// ends, over its middle row, 20 pixels of white before the frame's inner rim.
TEST_F(DialogTest, ItsBarKeepsClearOfTheFrame) {
  open_menu(start_2000);
  download_next();
  dialog("extra");
  h->step(3);
  const int row = static_cast<int>(pc::progressbar_bar_top + pc::progressbar_bar_h / 2);
  const int left = static_cast<int>(pc::progressbar_bar_left);
  const int right = static_cast<int>(pc::progressbar_bar_left + pc::progressbar_bar_w);
  ASSERT_NE(test::presented_pixel(left + 20, row), 0xFFFFFF);  // the bar itself is drawn
  for (int d = 4; d <= 20; ++d) {
    EXPECT_EQ(test::presented_pixel(left - d, row), 0xFFFFFF) << "left of the bar by " << d;
    EXPECT_EQ(test::presented_pixel(right - 1 + d, row), 0xFFFFFF) << "right of the bar by " << d;
  }
}

TEST_F(DialogTest, WithoutARunningDownloadItClosesAtOnce) {
  open_menu(rt::pack_not_found);
  download_next();
  EXPECT_TRUE(h->logged("not_found error"));
  ASSERT_EQ(pc::resources_loading, 0);
  pc::obj_progressbar* d = dialog("extra");
  const int id = d->id, block_id = d->block;
  h->step();
  EXPECT_FALSE(alive(id));
  EXPECT_FALSE(alive(block_id));
}

TEST_F(DialogTest, ItClosesWhileTheDownloadGoesOn) {
  struct Case {
    const char* what;
    std::function<void(test::Harness&, pc::obj_progressbar&)> act;
    bool closes;
  } cases[] = {
      {"a tap on the frame", [](test::Harness& h, pc::obj_progressbar&) { h.tap(0, 512, 288); }, false},
      {"a press on the frame let go beside it",
       [](test::Harness& h, pc::obj_progressbar&) {
         h.press(0, 512, 288);
         h.step();
         h.release(0, 900, 60);
         h.step();
       },
       true},
      {"a tap on the dimmer", [](test::Harness& h, pc::obj_progressbar&) { h.tap(0, 900, 60); }, true},
      {"the back key, which opens no exit prompt",
       [](test::Harness& h, pc::obj_progressbar&) {
         h.key(rt::vk_back);
         h.step();
         auto* prompt = h.first<pc::obj_exit>();
         ASSERT_NE(prompt, nullptr);
         EXPECT_FALSE(prompt->visible);
       },
       true},
      {"its dimmer destroyed",
       [](test::Harness& h, pc::obj_progressbar& d) {
         h.world().destroy(d.block);
         h.step();
       },
       true},
      {"its room's end",
       [](test::Harness& h, pc::obj_progressbar&) {
         h.world().room_goto(pc::rm_whats_new);
         h.step();
         h.world().room_goto(pc::rm_menu);
       },
       true},
  };
  open_menu(start_2000);
  // The exit prompt's back key comes alive after a while: wait for it.
  for (int i = 0; i < 300 && h->first<pc::obj_exit>()->canUseBack == 0; ++i) h->step();
  ASSERT_EQ(h->first<pc::obj_exit>()->canUseBack, 1);
  download_next();
  ASSERT_EQ(pc::resources_loading, 1);
  for (const Case& c : cases) {
    pc::obj_progressbar* d = dialog("extra");
    const int id = d->id, block_id = d->block, text = d->spr;
    c.act(*h, *d);
    EXPECT_EQ(alive(id), !c.closes) << c.what;
    EXPECT_EQ(alive(block_id), !c.closes) << c.what;
    EXPECT_EQ(rt::sprite_exists(text), !c.closes) << c.what;
    EXPECT_EQ(pc::resources_loading, 1) << c.what;
    if (alive(id)) h->world().destroy(id);
    h->step();
  }
  EXPECT_EQ(h->calls().count("remote_assets_cancel"), 0);
}

// Rows are marked by their place in the table: two rows of one name are fetched one
// after the other, present answers go on to the next row without end-less calls,
// and a vehicle row takes its pack's name from the vehicle catalogue.
TEST_F(DialogTest, PresentAnswersWalkTheRowsByTheirPlace) {
  open_menu(rt::pack_ready);
  h->doubles().asset_packs->download_answers["res/police"] = rt::pack_ready;
  pc::g_or_t.push_back({1, "extra", -1, 0});
  pc::g_or_t.push_back({0, 0, 2, 0});
  download_next();
  std::vector<std::string> fetched;
  for (const auto& c : h->calls().calls("remote_assets_download")) fetched.push_back(c.args[0].str());
  EXPECT_EQ(fetched, (std::vector<std::string>{"game_misc/extra", "game_misc/extra", "res/police"}));
  for (const pc::ResourcePackEntry& e : pc::g_or_t) EXPECT_EQ(e.ready, 1);
  EXPECT_EQ(pc::resources_ready, 1);
  EXPECT_EQ(pc::resources_loading, 0);
  EXPECT_EQ(pc::resources_name, "none");
}

}  // namespace
