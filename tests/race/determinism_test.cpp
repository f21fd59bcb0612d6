// A race is a function of its seed and inputs: the same seed gives the same road,
// scenery and drive, frame for frame; another seed gives another road.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "race/obj_race_bg.h"
#include "race/obj_race_car.h"
#include "race/obj_race_cloud.h"
#include "race_fixture.h"

namespace {

using race_test::Race;

// Sprite handles differ from run to run: a background image by its place among
// the background's own images, a cloud by its look, counted from the first cloud image.
int bg_image(const pc::obj_race_bg& bg, int spr) {
  std::vector<int> all = {bg.spr_hill_1, bg.spr_hill_2, bg.spr_flower, bg.spr_tree_1, bg.spr_tree_2,
                          bg.spr_lavka,  bg.spr_bush_1, bg.spr_bush_2, bg.spr_bush_3};
  all.insert(all.end(), bg.spr_house.begin(), bg.spr_house.end());
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == spr) return static_cast<int>(i);
  return -1;
}

// Everything that the seed decides, written out after `frames` frames of a chase.
std::string record(uint64_t seed, int frames) {
  Race r({.seed = seed});
  auto& rc = r.rc();
  std::ostringstream o;
  o.precision(17);
  o << "road seed " << rc.seed << " counters " << rc.robber_create_counter << ' ' << rc.samokat_create_counter << ' '
    << rc.tramp_create_counter << '\n';
  for (const auto* c : r.h.world().all<pc::obj_race_cloud>())
    o << "cloud " << c->xstart << ' ' << c->ystart << ' ' << c->sprite_index - rt::sprite_builtin("spr_cloud_1")
      << '\n';
  if (const auto* bg = r.h.first<pc::obj_race_bg>())
    for (const auto& hill : bg->hill_arr) {
      o << "hill " << hill.base_x << ' ' << hill.base_y << ' ' << hill.scale << ' ' << bg_image(*bg, hill.spr);
      for (const auto& s : hill.slots) o << ' ' << bg_image(*bg, s.spr) << ':' << s.flip << ':' << s.shown;
      o << '\n';
    }
  auto* car = r.h.first<pc::obj_race_car>();
  car->robber_finded = 1;
  for (int f = 0; f < frames; ++f) {
    r.h.step();
    if (f % 30 == 0)
      o << "frame " << f << " car " << car->x << ' ' << car->y << ' ' << car->image_angle << ' '
        << rt::phy_speed_x(*car) << " cam " << rc.cam_x << ' ' << rc.cam_y << " laid " << rc.count_ground << ' '
        << rc.free_ground << '\n';
  }
  for (const auto* g : r.pieces()) o << "piece " << g->numb << ' ' << g->x << ' ' << g->dy[0] << ' ' << g->nx << '\n';
  return o.str();
}

TEST(Determinism, TheSameSeedGivesTheSameRaceAndAnotherSeedAnotherRoad) {
  EXPECT_EQ(record(7, 600), record(7, 600));
  // The road alone, at the start: the five generated pieces differ.
  auto road = [](const std::string& run) { return run.substr(run.find("piece ")); };
  EXPECT_NE(road(record(7, 0)), road(record(8, 0)));
}

}  // namespace
