// f_real: sizes that a service sends as texts, and both readers of pack sizes
// (the language room and the app controller) reading them through it.
#include <gtest/gtest.h>

#include "langroom_fixture.h"
#include "shell/f_real.h"
#include "shell/obj_persistent_controller.h"
#include "shell/resource_packs.h"

namespace {

TEST(FReal, BlanksAreDroppedAndAnythingElseThatIsNoNumberIsZero) {
  struct Case {
    rt::Value v;
    double want;
  } cases[] = {
      {"1 024", 1024}, {" 42 ", 42}, {"1.5", 1.5}, {"-3", -3}, {"2e3", 2000},
      {"", 0},         {"n/a", 0},   {rt::Value{}, 0},          {"12kB", 0},
      {"1.2.3", 0},    {"0x10", 0},  {"1e999", 0},              {"inf1", 0},
      {7.5, 7.5},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::f_real(c.v), c.want) << c.v.to_text();
}

// A resource pack that starts missing, fetched by the controller's
// download_next_pack: its sizes come with blanks inside, as a service may write them.
TEST(FReal, TheControllersPackSizesDropTheirBlanksToo) {
  test::Harness h(langroom::options(
      {.stored = "en", .downloads = {{"game_misc/extra", R"({"r":"start","size":"2 000"})"}}}));
  ASSERT_TRUE(langroom::reach(h, pc::rm_menu));
  pc::g_or_t.push_back({1, "extra", -1, 0});
  auto* c = h.first<pc::obj_persistent_controller>();
  h.world().user_event(c->id, 1);
  ASSERT_EQ(pc::resources_name, "extra");
  EXPECT_EQ(c->pr_max, 2000);
  h.reply_in(1, langroom::progress("4 000", "1 000"));
  h.step(2);
  EXPECT_EQ(c->pr_max, 4000);
  EXPECT_EQ(c->pr_cur, 1000);
  EXPECT_DOUBLE_EQ(c->dl_prog, 0.25);
}

}  // namespace
