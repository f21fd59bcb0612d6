// The countryside in the real race room: made by the race's start, it follows the
// race's camera as the car drives. A screenshot of the race is written to race.png
// in this suite's build folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "harness.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "race/obj_race_bg.h"
#include "race/obj_race_cloud.h"
#include "race/obj_race_control.h"
#include "scenery_fixture.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace scenery {
namespace {

const std::map<std::string, std::string> english = {{"settings.ini", "[main]\nlang=en\n"}};

// The app at the menu, then the race room entered and the race started.
std::unique_ptr<test::Harness> start_race(int window_w, int window_h) {
  auto h = std::make_unique<test::Harness>(
      test::HarnessOptions{.seed = 3, .window_w = window_w, .window_h = window_h, .files = english});
  h->step();  // the desk reaches the menu
  pc::race_tutorial = 0;
  h->world().room_goto(pc::rm_race);
  h->step(2);  // start_race, then one frame of the race
  return h;
}

TEST(SceneryRaceTest, CountrysideFollowsTheRaceCamera) {
  auto h = start_race(256, 144);
  pc::obj_race_control* rc = pc::race_control();
  ASSERT_NE(rc, nullptr);
  pc::obj_race_bg* bg = h->world().first<pc::obj_race_bg>();
  ASSERT_NE(bg, nullptr);
  ASSERT_EQ(h->world().count<pc::obj_race_bg>(), 1);
  std::map<int, double> cloud_y;
  for (pc::obj_race_cloud* c : h->world().all<pc::obj_race_cloud>()) cloud_y[c->id] = c->y;
  ASSERT_EQ(cloud_y.size(), 24u);
  int jumps = 0;
  for (int f = 0; f < 600; ++f) {
    std::map<int, double> before;
    for (pc::obj_race_cloud* c : h->world().all<pc::obj_race_cloud>()) before[c->id] = c->xstart;
    h->step();
    for (pc::obj_race_cloud* c : h->world().all<pc::obj_race_cloud>()) {
      ASSERT_EQ(c->y, cloud_y[c->id]);
      // The camera is read after the clouds' step, so allow one frame of the car.
      ASSERT_GE(c->x, rc->cam_x - pc::obj_race_cloud::behind - 40);
      jumps += c->xstart != before[c->id];
    }
    const double d = rc->cam_x - pc::deltaW, e = rc->cam_y - pc::deltaH;
    for (const pc::RaceHill& hill : bg->hill_arr) {
      ASSERT_DOUBLE_EQ(hill.y, hill.base_y + 0.7 * e);
      ASSERT_GE(hill.x, d - pc::obj_race_bg::hill_behind - 60);
    }
    for (int j = 0; j < 3; ++j) {
      ASSERT_LE(bg->hill_loop_x[j], rc->cam_x);
      ASSERT_GE(bg->hill_loop_x[j] + 3 * bg->hill_loop_w, rc->cam_x + rc->cam_w);
    }
  }
  EXPECT_GT(rc->cam_x, 1000) << "the car drove on";
  EXPECT_GT(jumps, 0) << "clouds came round again";
}

// Below the far strip's crest the countryside is closed: nothing shows through
// between the hills and the strips. The countryside is drawn alone, over the
// frame's clear black.
TEST(SceneryRaceTest, NothingShowsThroughBelowTheFarStrip) {
  auto h = start_race(1024, 576);
  h->step(120);
  ASSERT_TRUE(h->screenshot(std::string(PC_SCENERY_OUT) + "/race.png"));  // to be looked at
  pc::obj_race_bg* bg = h->world().first<pc::obj_race_bg>();
  ASSERT_NE(bg, nullptr);
  for (rt::Instance* i : h->world().all(rt::Instance::static_kind())) i->visible = i == bg;
  h->step();
  const Frame f = last_frame();
  ASSERT_EQ(f.w, 1024);
  auto clear = [&](int x, int y) {
    const unsigned char* p = f.at(x, y);
    return p[0] + p[1] + p[2] < 6;
  };
  // The strip image's crest lies within its top 60 pixels.
  const int top = std::max(0, static_cast<int>(bg->hill_loop_y[0] + 60 - rt::view_state().view_y));
  ASSERT_LT(top, f.h / 2);
  long through = 0, above = 0;
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) (y >= top ? through : above) += clear(x, y);
  EXPECT_EQ(through, 0);
  EXPECT_GT(above, 0) << "the sky shows between the far hills";
}

}  // namespace
}  // namespace scenery
