// Screen fitting on displays of several shapes and in rooms of two sizes, a display
// without a size, and room_goto_ext's deferred change.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/debug.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "roomflow_fixture.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/room_flow.h"

namespace roomflow {
namespace {

struct FitCase {
  const char* title;
  int room;
  double dw, dh;
  // Expected: visible area, its corner, the camera view's corner, GUI scale, debug lines.
  double game_w, game_h, delta_w, delta_h, view_x, view_y, gui_sc;
  std::vector<std::string> lines;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.title; }

const FitCase fit_cases[] = {
    {"2:1 widens the view, full height", rm_test_a, 2000, 1000,
     1152, 576, -64, 0, -64, 0, 2000.0 / 1152,
     {"kk = 2", "kk > max_k", "nw=1152 room_width=1024 xv=-64"}},
    {"4:3 keeps the full width, the height follows", rm_test_a, 1600, 1200,
     1024, 768, 0, -96, 0, -96, 1600.0 / 1024,
     {"kk = 1.33", "kk <= max_k", "nh=768 room_height=576 yv=-96"}},
    {"exactly 1.78 takes the full-width branch", rm_test_a, 1780, 1000,
     1024, 1024 * 1000 / 1780.0, 0, (576 - 1024 * 1000 / 1780.0) / 2, 0, 0, 1780.0 / 1024,
     {"kk = 1.78", "kk <= max_k", "nh=575.28 room_height=576 yv=0"}},
    {"16:9 shows the room as it is", rm_test_a, 1920, 1080,
     1024, 576, 0, 0, 0, 0, 1.875,
     {"kk = 1.78", "kk <= max_k", "nh=576 room_height=576 yv=0"}},
    {"a fractional delta: the view's x is floored, deltaW keeps the fraction", rm_test_a,
     1025, 500, 1180.8, 576, -78.4, 0, -79, 0, 1025 / 1180.8,
     {"kk = 2.05", "kk > max_k", "nw=1180.80 room_width=1024 xv=-79"}},
    {"the room's own size counts: 800 x 600 on 2:1", rm_test_small, 1600, 800,
     1200, 600, -200, 0, -200, 0, 1600.0 / 1200,
     {"kk = 2", "kk > max_k", "nw=1200 room_width=800 xv=-200"}},
    {"the room's own size counts: 800 x 600 on 16:9", rm_test_small, 1600, 900,
     800, 450, 0, 75, 0, 75, 2,
     {"kk = 1.78", "kk <= max_k", "nh=450 room_height=600 yv=75"}},
};

class ScreenFitTest : public RoomFlowTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ScreenFitTest, SetsTheVisibleAreaViewPortAndGuiLayer) {
  const FitCase& c = GetParam();
  enter(c.room);
  pc::display_w = c.dw;
  pc::display_h = c.dh;
  h.clear_debug();
  pc::fitToScreen();

  EXPECT_DOUBLE_EQ(pc::game_w, c.game_w);
  EXPECT_DOUBLE_EQ(pc::game_h, c.game_h);
  EXPECT_NEAR(pc::deltaW, c.delta_w, 1e-9);
  EXPECT_NEAR(pc::deltaH, c.delta_h, 1e-9);
  EXPECT_DOUBLE_EQ(pc::gui_sc, c.gui_sc);
  EXPECT_TRUE(pc::deltaW == 0 || pc::deltaH == 0);

  const rt::ViewState& v = rt::view_state();
  EXPECT_DOUBLE_EQ(v.view_x, c.view_x);
  EXPECT_DOUBLE_EQ(v.view_y, c.view_y);
  EXPECT_DOUBLE_EQ(v.view_w, c.game_w);
  EXPECT_DOUBLE_EQ(v.view_h, c.game_h);
  EXPECT_EQ(v.port_w, static_cast<int>(c.dw));
  EXPECT_EQ(v.port_h, static_cast<int>(c.dh));
  // GUI units are room units of the visible area.
  EXPECT_DOUBLE_EQ(v.gui_w, c.game_w);
  EXPECT_DOUBLE_EQ(v.gui_h, c.game_h);
  EXPECT_EQ(rt::surface_get_width(rt::application_surface()), static_cast<int>(c.dw));
  EXPECT_EQ(rt::surface_get_height(rt::application_surface()), static_cast<int>(c.dh));

  EXPECT_EQ(h.debug_lines(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenFitTest, ::testing::ValuesIn(fit_cases));

// A minimised desk window reports 0 on a side: the last fitting stays, nothing is
// divided by zero and nothing is logged.
TEST_F(RoomFlowTest, DisplayWithoutSizeKeepsTheLastFitting) {
  enter(rm_test_a);
  pc::display_w = 2000;
  pc::display_h = 1000;
  pc::fitToScreen();
  const rt::ViewState before = rt::view_state();
  const int surf_w = rt::surface_get_width(rt::application_surface());

  for (auto [dw, dh] : {std::pair{0.0, 576.0}, {1024.0, 0.0}, {0.0, 0.0}, {-5.0, 576.0}}) {
    SCOPED_TRACE(std::to_string(dw) + " x " + std::to_string(dh));
    pc::display_w = dw;
    pc::display_h = dh;
    h.clear_debug();
    pc::fitToScreen();
    EXPECT_DOUBLE_EQ(pc::game_w, 1152);
    EXPECT_DOUBLE_EQ(pc::game_h, 576);
    EXPECT_DOUBLE_EQ(pc::deltaW, -64);
    EXPECT_DOUBLE_EQ(pc::deltaH, 0);
    EXPECT_DOUBLE_EQ(pc::gui_sc, 2000.0 / 1152);
    EXPECT_DOUBLE_EQ(rt::view_state().view_x, before.view_x);
    EXPECT_DOUBLE_EQ(rt::view_state().view_w, before.view_w);
    EXPECT_EQ(rt::view_state().port_w, before.port_w);
    EXPECT_DOUBLE_EQ(rt::view_state().gui_w, before.gui_w);
    EXPECT_EQ(rt::surface_get_width(rt::application_surface()), surf_w);
    EXPECT_TRUE(h.debug_lines().empty());
  }
  // Once the window has a size again, fitting works as before.
  pc::display_w = 1600;
  pc::display_h = 1200;
  pc::fitToScreen();
  EXPECT_DOUBLE_EQ(pc::game_h, 768);
}

// The what's-new, parental and age-gate rooms fit the screen in their creation code:
// entered after a race whose camera has moved on, each shows its own view. The
// what's-new room by its desk key, as a tester reaches it.
TEST(GameRoomFit, TheSmallRoomsShowTheirOwnViewAfterTheRace) {
  test::Harness h({.window_w = 576, .window_h = 288, .files = {{"settings.ini", "[main]\nlang=en\n"}}});
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  for (int room : {pc::rm_whats_new, pc::rm_pc_new, pc::rm_age_input}) {
    SCOPED_TRACE(h.world().room_name(room));
    pc::race_tutorial = 0;
    h.world().room_goto(pc::rm_race);
    h.step(30);
    ASSERT_EQ(h.world().room(), pc::rm_race);
    // The camera far along the road and a little up, as in a race under way.
    rt::view_set(1500, -40, rt::view_state().view_w, rt::view_state().view_h);
    h.step();
    ASSERT_GT(rt::view_state().view_x, 1000);
    if (room == pc::rm_whats_new)
      h.key(rt::vk_numpad5);
    else
      h.world().room_goto(room);
    h.step();
    ASSERT_EQ(h.world().room(), room);
    // 2:1 on 1024 x 576: 1152 wide, centred across.
    const rt::ViewState& v = rt::view_state();
    EXPECT_DOUBLE_EQ(v.view_x, -64);
    EXPECT_DOUBLE_EQ(v.view_y, 0);
    EXPECT_DOUBLE_EQ(v.view_w, 1152);
    EXPECT_DOUBLE_EQ(v.view_h, 576);
    EXPECT_DOUBLE_EQ(pc::deltaW, -64);
    EXPECT_DOUBLE_EQ(pc::game_w, 1152);
    h.world().room_goto(pc::rm_menu);
    h.step();
  }
}

// A probe whose handler asks for a room change and then looks at the world.
class obj_goto_probe : public rt::Instance {
  RT_OBJECT(obj_goto_probe, rt::Instance)
 public:
  int room_after_call = -1;
  int next_after_call = -1;
  bool rest_ran = false;
  void on_user(int n) override {
    if (n != 0) return;
    pc::room_goto_ext(rm_test_b);
    room_after_call = rt::world().room();
    next_after_call = pc::room_next_;
    rest_ran = true;
  }
  void on_draw() override {}
};

TEST_F(RoomFlowTest, RoomGotoExtRecordsTheTargetAndChangesOnceTheHandlerHasFinished) {
  enter(rm_test_a);
  auto* p = h.world().create<obj_goto_probe>(0, 0, 0);
  p->persistent = true;
  rt::event_user(p->id, 0);
  EXPECT_TRUE(p->rest_ran);
  EXPECT_EQ(p->room_after_call, rm_test_a);
  EXPECT_EQ(p->next_after_call, rm_test_b);
  EXPECT_EQ(h.world().room(), rm_test_b);
  EXPECT_EQ(pc::room_next_, rm_test_b);
}

}  // namespace
}  // namespace roomflow
