// obj_race_control.cpp: the race controller's life cycle: creation, reset, restart,
// clearing, the room's start and end, the end step that keeps the screen furniture
// in place, and the desk keys.
#include "race/obj_race_control.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/random.h"
#include "platform/core/value.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/fx/particles.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/services/os.h"
#include "race/help.h"
#include "race/obj_help_circle.h"
#include "race/obj_race_antiwheel.h"
#include "race/obj_race_bankomat.h"
#include "race/obj_race_bg.h"
#include "race/obj_race_bridge.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_byaka_part.h"
#include "race/obj_race_car.h"
#include "race/obj_race_cloud.h"
#include "race/obj_race_copter.h"
#include "race/obj_race_flash.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_ground_c.h"
#include "race/obj_race_handcuffs.h"
#include "race/obj_race_luke.h"
#include "race/obj_race_p_station.h"
#include "race/obj_race_platform.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_samokat.h"
#include "race/obj_race_star.h"
#include "race/obj_race_tonnel_luke.h"
#include "race/obj_race_tonnel_sign.h"
#include "race/obj_race_tramplin.h"
#include "race/obj_race_wheel.h"
#include "race/road_noise.h"
#include "race/road_vertex_format.h"
#include "shell/globals.h"
#include "shell/obj_bg.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_persistent_controller.h"
#include "shell/sound.h"

namespace pc {

namespace {

// The controller of the current visit; looked up by handle, so a stale one is null.
int g_controller = rt::noone;

// What clear_race removes, in its order.
template <class T>
const rt::Kind* race_kind() {
  return &T::static_kind();
}

std::vector<const rt::Kind*> race_kinds() {
  return {race_kind<obj_race_robber>(),      race_kind<obj_race_tramplin>(),
          race_kind<obj_race_copter>(),      race_kind<obj_race_luke>(),
          race_kind<obj_race_byaka>(),       race_kind<obj_race_byaka_part>(),
          race_kind<obj_race_bankomat>(),    race_kind<obj_race_handcuffs>(),
          race_kind<obj_race_samokat>(),     race_kind<obj_race_flash>(),
          race_kind<obj_race_car>(),         race_kind<obj_race_wheel>(),
          race_kind<obj_race_antiwheel>(),   race_kind<obj_race_btn_repair>(),
          race_kind<obj_race_ground>(),      race_kind<obj_race_ground_c>(),
          race_kind<obj_race_cloud>(),       race_kind<obj_race_bg>(),
          race_kind<obj_race_bridge>(),      race_kind<obj_race_tonnel_luke>(),
          race_kind<obj_race_tonnel_sign>(), race_kind<obj_race_platform>(),
          race_kind<obj_race_p_station>(),   race_kind<obj_race_progress>(),
          race_kind<obj_race_star>(),        race_kind<obj_help_circle>()};
}

void move_camera(double x, double y) {
  const rt::ViewState& v = rt::view_state();
  rt::view_set(x, y, v.view_w, v.view_h);
}

}  // namespace

obj_race_control* race_control() { return rt::world().find<obj_race_control>(g_controller); }

obj_race_control::~obj_race_control() { release_resources(); }

// ---- creation and destruction ---------------------------------------------------

void obj_race_control::on_create() {
  g_controller = id;
  // A new race road each time (a fixed seed makes it a stream of its own).
  rt::randomize();
  reset_race_state();
  // Draw layers; the stream fields start at -4.
  depth_bg = 0;
  depth_road = -7;
  depth_tonel = -9;
  depth_tramp = -10;
  depth_luke = -12;
  depth_bridge = -12;
  depth_tonel_luke = -13;
  depth_tonel_sign = -13;
  depth_car = -14;
  depth_platform = -15;
  depth_flash = -16;
  depth_samokat = -16;
  depth_robber = -16;
  depth_bankomat = -16;
  depth_byaka = -17;
  depth_progress = -20;
  load_race_sprites();
  load_race_sounds();
  // Obstacle dust, drawn just in front of the obstacles.
  race_byaka_ps = rt::part_system_create();
  rt::part_system_depth(race_byaka_ps, depth_byaka - 1);
  // The race starts once every object of the room exists.
  alarm[0] = 1;
}

void obj_race_control::release_resources() {
  free_race_sprites();
  free_race_sounds();
  road_vertex_format_delete(v_format);
  v_format = rt::noone;
  if (rt::ds_list_exists(create_queue)) rt::ds_list_destroy(create_queue);
  create_queue = rt::noone;
  if (race_byaka_ps != rt::noone) rt::part_system_destroy(race_byaka_ps);
  race_byaka_ps = rt::noone;
}

void obj_race_control::on_destroy() {
  release_resources();
  if (g_controller == id) g_controller = rt::noone;
}

void obj_race_control::on_alarm(int n) {
  if (n == 0) start_race();
}

void obj_race_control::on_user(int n) {
  switch (n) {
    case ev_start_race: start_race(); break;
    case ev_lay_ground_piece: lay_ground_piece(); break;
    case ev_lay_bridge: lay_bridge(); break;
    case ev_lay_tunnel_step: lay_tunnel_step(); break;
    case ev_lay_platform: lay_platform(); break;
    case ev_lay_station_ground: lay_station_ground(); break;
    case ev_request_robber: request_robber(); break;
    case ev_restart_race: restart_race(); break;
    case ev_clear_race: clear_race(); break;
    case ev_reset_race_state: reset_race_state(); break;
    case ev_load_race_sprites: load_race_sprites(); break;
    case ev_free_race_sprites: free_race_sprites(); break;
    case ev_load_race_sounds: load_race_sounds(); break;
    case ev_free_race_sounds: free_race_sounds(); break;
    default: break;
  }
}

// ---- reset, restart, clear --------------------------------------------------------

void obj_race_control::reset_race_state() {
  pause = 0;
  to_house = 0;
  tramp_help_cnt = flash_help_cnt = platform_flash_help_cnt = 0;
  byaka_help_cnt = repair_help_cnt = tonel_help_cnt = 0;
  snd_insp = rt::noone;
  help_voice = rt::noone;
  const rt::ViewState& v = rt::view_state();
  cam = 0;
  cam_x = v.view_x;
  cam_y = v.view_y;
  cam_w = v.view_w;
  cam_h = v.view_h;
  // 0 to 99,999,999,999; the tutorial's road is always the same.
  seed = race_tutorial ? 1ull : static_cast<unsigned long long>(std::floor(rt::random(100000000000.0)));
  // A vertex format still held is let go first.
  road_vertex_format_delete(v_format);
  v_format = road_vertex_format_create();
  wc = 2;
  gx = 0;
  h1 = 15;
  h2 = 10;
  h3 = 4;
  rv = road_h(0);
  start_x = 0;
  road_check_counter = 10;
  count_ground = 0;
  free_ground = 0;
  if (rt::ds_list_exists(create_queue)) rt::ds_list_destroy(create_queue);
  create_queue = rt::ds_list_create();
  first_rob = 0;
  create_robber = 0;
  need_escape = 0;
  bankomat = 1;
  robber_scale = 1;
  bridge_len = 3;
  bridge_timer = {20, 40};
  bridge_counter = 20;
  in_tonel = 0;
  tonel_left = 0;
  tonel_size = 20;
  tonel_timer = {20, 60};
  tonel_counter = 30;
  on_platform = 0;
  platform_timer = {20, 60};
  platform_counter = 50;
  robber_create_range = {30, 60};
  robber_create_counter = robber_create_range.draw();
  create_flash = 0;
  flash_create_timer = 15;
  flash_create_counter = 10;
  create_samokat = 0;
  samokat_create_range = {20, 40};
  samokat_create_counter = samokat_create_range.draw();
  create_tramp = 0;
  tramp_create_range = {15, 25};
  tramp_create_counter = tramp_create_range.draw();
  create_byaka = 0;
  byaka_create_range = {2, 6};
  byaka_create_counter = 1;
  create_fence = 0;
  fence_create_range = {8, 13};
  fence_create_counter = 9;
}

void obj_race_control::restart_race() {
  if (rt::ds_list_exists(create_queue)) {
    rt::ds_list_clear(create_queue);
    rt::ds_list_destroy(create_queue);
  }
  create_queue = rt::noone;
  // The old road's strips are no longer drawn once their format is gone.
  road_vertex_format_delete(v_format);
  v_format = rt::noone;
  move_camera(0, 0);
  clear_race();
  reset_race_state();
  // The race starts here: a first start still waiting on the timer (a restart from
  // a pause taken before it fired) would lay a second car and road.
  alarm[0] = -1;
  start_race();
}

void obj_race_control::clear_race() {
  auto& w = rt::world();
  help_remove();
  for (obj_race_robber* r : w.all<obj_race_robber>()) r->clear_quietly();
  // The spotlight is among the kinds below.
  for (const rt::Kind* kind : race_kinds()) w.destroy_all(*kind);
}

int obj_race_control::robber_count() const { return rt::world().count<obj_race_robber>(); }

double obj_race_control::road_h(long long g) const {
  return road_height(static_cast<uint64_t>(g < 0 ? 0 : g), seed, h1, h2, h3);
}

// ---- rooms ------------------------------------------------------------------------

void obj_race_control::on_room_start() {
  auto& w = rt::world();
  if (w.room() != after_pause_room) return;
  if (restart == 1) {
    restart = 0;
    restart_race();
  }
  // The app controller has resumed every sound at this room start (it runs first,
  // being older); a race held by a hint stays silent until the hint's action, all
  // but the hint's own voice, which is what the child is waiting for.
  if (pause == 1) {
    rt::audio_pause_all();
    audio_resume(help_voice);
  }
}

void obj_race_control::on_room_end() {
  auto& w = rt::world();
  // Kept frozen behind the pause room: nothing ends.
  if (w.room_persistent(w.room())) return;
  clear_race();
  race_tutorial = 0;
  w.destroy(this);
}

// ---- step and end step --------------------------------------------------------------

void obj_race_control::desk_keys() {
  auto& w = rt::world();
  // The level ends at once.
  if (rt::keyboard_check_pressed(rt::vk_shift)) {
    w.destroy_all<obj_race_robber>();
    for (obj_race_car* car : w.all<obj_race_car>()) car->to_house = 1;
    scr_create_p_station();
  }
  if (rt::keyboard_check_pressed(rt::vk_numpad7))
    for (obj_race_car* car : w.all<obj_race_car>()) car->boosted = 1;
  // One more hit, never past the most the gauge counts; the last one breaks the car.
  if (rt::keyboard_check_pressed(rt::vk_numpad8))
    for (obj_race_btn_repair* b : w.all<obj_race_btn_repair>()) {
      b->brocken_counter = std::min(b->brocken_counter + 1, b->brocken_max);
      if (b->brocken_counter >= b->brocken_max)
        for (obj_race_car* car : w.all<obj_race_car>()) car->brocken = 1;
    }
  if (rt::keyboard_check_pressed(rt::vk_numpad9))
    for (obj_race_progress* p : w.all<obj_race_progress>()) p->lvl_cur += 1;
}

void obj_race_control::on_step() {
  if (rt::os_type() == rt::Os::desk) desk_keys();
  schedule_step();
}

void obj_race_control::on_end_step() {
  auto& w = rt::world();
  // The car moved the camera in its step.
  const rt::ViewState& v = rt::view_state();
  cam_x = v.view_x;
  cam_y = v.view_y;
  // The screen furniture keeps the place where it was made.
  const double dx = cam_x - deltaW, dy_ = cam_y - deltaH;
  auto keep = [&](rt::Instance* i) {
    i->x = i->xstart + dx;
    i->y = i->ystart + dy_;
  };
  for (auto* i : w.all<obj_btnHome>()) keep(i);
  for (auto* i : w.all<obj_bg>()) keep(i);
  for (auto* i : w.all<obj_race_progress>()) keep(i);
  for (auto* i : w.all<obj_persistent_controller>()) keep(i);
}

}  // namespace pc
