// obj_race_control_schedule.cpp: the road queue and the spawn scheduler of the
// controller's step, the obstacle range rule and request_robber.
//
// Every frame at most one item of road is laid while the piece budget allows, so
// the number of pieces in the world stays constant as pieces behind the camera go;
// counters of laid items queue structures and raise spawn requests.
#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_progress.h"
#include "shell/globals.h"

namespace pc {

int RaceRange::draw() const { return rt::irandom_range(lo, hi); }

RaceRange obstacle_range(RaceRange range, double bound, int lvl_cur, int robbers) {
  const int lvl = lvl_cur - 1;
  const int r = std::clamp(robbers, 1, 4);
  const double lower = ((lvl % 2 + 2) % 2) * 0.2 / r;
  const double lo = std::clamp(range.lo - lower, 1.0, bound);
  const double hi = std::clamp(range.hi - lower, 1.0, bound);
  RaceRange out{static_cast<int>(std::ceil(lo)), static_cast<int>(std::floor(hi))};
  if (out.lo > out.hi) out.lo = out.hi = static_cast<int>(std::lround((lo + hi) / 2));
  return out;
}

int obstacle_range_draw(RaceRange range, double bound, int lvl_cur, int robbers) {
  return obstacle_range(range, bound, lvl_cur, robbers).draw();
}

void obj_race_control::schedule_step() {
  auto& w = rt::world();
  // The removal pass, every 10th frame.
  if (road_check_counter > 0) road_check_counter -= 1;
  if (road_check_counter <= 0) {
    road_check_counter = 10;
    for (obj_race_ground* g : w.all<obj_race_ground>())
      if (g->alive()) g->cull_road_piece();
  }

  // One item of road while the budget allows.
  if (free_ground <= 0) return;
  bool laid = true;
  if (!rt::ds_list_exists(create_queue) || rt::ds_list_size(create_queue) == 0) {
    lay_ground_piece();
  } else {
    const std::string item = rt::ds_list_find_value(create_queue, 0).str();
    if (item == "bridge") {
      lay_bridge();
      rt::ds_list_insert(create_queue, 1, "ground");
    } else if (item == "tonnel") {
      lay_tunnel_step();
      if (tonel_left > 0) rt::ds_list_insert(create_queue, 0, "tonnel");
    } else if (item == "platform") {
      lay_platform();
      rt::ds_list_insert(create_queue, 1, "ground");
    } else if (item == "police_station") {
      lay_station_ground();
    } else if (item == "ground") {
      lay_ground_piece();
    } else {
      laid = false;  // an unknown item is dropped and lays nothing
    }
    rt::ds_list_delete(create_queue, 0);
  }
  // The counters count laid items only.
  if (!laid) return;

  // No counter moves on the way to the station or in the tutorial.
  if (to_house == 1 || race_tutorial) return;

  // The counters count laid items.
  if (bridge_counter > 0) bridge_counter -= 1;
  if (bridge_counter <= 0) {
    rt::ds_list_add(create_queue, "bridge");
    bridge_counter = bridge_timer.draw();
  }
  if (tonel_left <= 0) {
    if (tonel_counter > 0) tonel_counter -= 1;
    if (tonel_counter <= 0) {
      rt::ds_list_add(create_queue, "tonnel");
      tonel_left = tonel_size;
      tonel_counter = tonel_timer.draw();
    }
  }
  if (on_platform == 0) {
    if (platform_counter > 0) platform_counter -= 1;
    if (platform_counter <= 0) {
      rt::ds_list_add(create_queue, "platform");
      platform_counter = platform_timer.draw();
    }
  }
  if (robber_create_counter > 0) {
    robber_create_counter -= 1;
    // With four robbers out the counter stays at 0 until the level-up re-arms it.
    if (robber_create_counter == 0 && robber_count() < 4) {
      request_robber();
      robber_create_counter = robber_create_range.draw();
    }
  }
  if (create_flash == 0) {
    if (flash_create_counter > 0) flash_create_counter -= 1;
    if (flash_create_counter == 0) {
      create_flash = 1;
      flash_create_counter = flash_create_timer;
    }
  }
  if (samokat_create_counter > 0) {
    samokat_create_counter -= 1;
    if (samokat_create_counter == 0) {
      create_samokat = 1;
      samokat_create_counter = samokat_create_range.draw();
    }
  }
  if (to_house == 0 && tonel_left <= 0 && tramp_create_counter > 0) {
    tramp_create_counter -= 1;
    if (tramp_create_counter == 0) {
      create_tramp = 1;
      tramp_create_counter = tramp_create_range.draw();
    }
  }
  auto* progress = w.first<obj_race_progress>();
  const int lvl_cur = progress ? progress->lvl_cur : 1;
  if (byaka_create_counter > 0) byaka_create_counter -= 1;
  if (byaka_create_counter <= 0) {
    create_byaka += 1;
    byaka_create_counter = obstacle_range_draw(byaka_create_range, 10, lvl_cur, robber_count());
  }
  if (fence_create_counter > 0) fence_create_counter -= 1;
  if (fence_create_counter <= 0) {
    create_fence = 1;
    fence_create_counter = obstacle_range_draw(fence_create_range, 40, lvl_cur, robber_count());
  }
}

void obj_race_control::request_robber() {
  // On the way to the station, or with four out, a waiting robber is dropped.
  if (to_house == 1 || robber_count() >= 4) {
    create_robber = 0;
    return;
  }
  // The car looks out for the first robber.
  if (robber_count() == 0)
    for (obj_race_car* car : rt::world().all<obj_race_car>()) rt::skeleton_animation_set(*car, "idle3");
  create_robber += 1;
}

}  // namespace pc
