// The soaks' premise: without pixels the game runs exactly as it does drawn. Every
// draw handler runs (the draw calls it makes are counted the same), the world and
// the runtime's holdings match frame by frame, and no pixel is drawn.
#include "platform/gfx/gfx.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_btnRace.h"
#include "shell/obj_pause_resume.h"
#include "soak_fixture.h"

namespace soak_test {
namespace {

struct Trace {
  std::vector<std::vector<int>> frames;  // per frame: room, draw calls, instances, sprites
  test::Holdings end;
  double car_x = 0, car_y = 0, cam_x = 0;
  int race_pixel = 0;  // the application surface's centre in the race, 0xAABBGGRR
};

// Menu, race with taps, pause, resume, race.
Trace trace(bool pixels) {
  test::HarnessOptions o = soak_options();
  o.pixels = pixels;
  test::Harness h(o);
  Trace r;
  auto note = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      h.step();
      r.frames.push_back({h.world().room(), rt::gfx_draw_calls_last_frame(), h.world().instance_count(), rt::gfx_sprite_count()});
    }
  };
  note(1);
  pc::race_tutorial = 0;
  tap_first<pc::obj_btnRace>(h);
  note(150);
  RandomTaps(3, 20).run<pc::obj_btnHome>(h, 60, 80);
  std::vector<unsigned char> px;
  EXPECT_TRUE(rt::surface_get_pixels(rt::application_surface(), px));
  const size_t mid = (static_cast<size_t>(rt::surface_get_height(rt::application_surface()) / 2) *
                          rt::surface_get_width(rt::application_surface()) +
                      rt::surface_get_width(rt::application_surface()) / 2) * 4;
  r.race_pixel = px[mid] | px[mid + 1] << 8 | px[mid + 2] << 16 | px[mid + 3] << 24;
  tap_first<pc::obj_btnHome>(h);
  note(20);
  EXPECT_EQ(h.world().room(), pc::rm_pause);
  tap_first<pc::obj_pause_resume>(h);
  note(60);
  EXPECT_EQ(h.world().room(), pc::rm_race);
  r.end = test::holdings(h.world());
  if (auto* car = h.first<pc::obj_race_car>()) r.car_x = car->x, r.car_y = car->y;
  r.cam_x = pc::race_control() ? pc::race_control()->cam_x : 0;
  return r;
}

TEST(WithoutPixels, TheGameRunsFrameForFrameAsItDoesDrawn) {
  // Skeletons loaded by an app stay loaded for the process (their cache outlives
  // the app), so a later app makes fewer sprites than the first: one app first,
  // so that both runs start alike.
  test::Harness(soak_options()).step();
  const Trace bare = trace(false);
  const Trace drawn = trace(true);
  ASSERT_EQ(bare.frames.size(), drawn.frames.size());
  for (size_t f = 0; f < drawn.frames.size(); ++f)
    ASSERT_EQ(bare.frames[f], drawn.frames[f]) << "frame " << f << ": room, draw calls, instances, sprites";
  EXPECT_GT(drawn.frames.back()[1], 10) << "the race draws";
  EXPECT_EQ(changes(drawn.end, bare.end), "");
  EXPECT_EQ(bare.car_x, drawn.car_x);
  EXPECT_EQ(bare.car_y, drawn.car_y);
  EXPECT_GT(bare.cam_x, 300) << "the car drove";
  EXPECT_EQ(bare.cam_x, drawn.cam_x);
  EXPECT_NE(drawn.race_pixel, 0) << "drawn, the world is in the application surface";
  EXPECT_EQ(bare.race_pixel, 0) << "without pixels it stays as it was made";
}

}  // namespace
}  // namespace soak_test
