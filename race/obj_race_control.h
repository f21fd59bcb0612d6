// obj_race_control.h: the race controller, one per visit of the race room (rm_race).
// Holds the race-wide state every race actor reads: the freeze, station, tunnel and
// platform flags, the hint counters, the camera fields, the draw layers, the
// preloaded images and streams; owns the road generator, the road queue and spawn
// scheduler and the laying of structures; starts, restarts and clears the race.
//
// Units: room pixels, frames; depths (a lower depth is drawn in front).
// Files: obj_race_control.cpp (life cycle, reset, restart, clear, end step, desk
// keys), obj_race_control_assets.cpp (preloaded images and streams),
// obj_race_control_road.cpp (height function users, lay_ground_piece, start_race),
// obj_race_control_structures.cpp (bridges, tunnel steps, platforms, station ground),
// obj_race_control_schedule.cpp (road queue, counters, request_robber).
// Depends on: obj_race_ground.h, road_noise.h, road_vertex_format.h, spawn.h,
// obj_race_car.h, obj_race_bg.h, obj_race_cloud.h, obj_race_progress.h,
// obj_race_robber.h, shell (globals, sound, sprites, btnHome, bg, controller),
// platform (core, gfx, physics, fx, audio, input).
#pragma once

#include <array>
#include <string>

#include "platform/core/instance.h"
#include "race/obj_race_ground.h"

namespace pc {

// Inclusive range of whole numbers.
struct RaceRange {
  int lo = 0, hi = 0;
  // A random whole number from lo to hi, both included.
  int draw() const;
};

class obj_race_control : public rt::Instance {
  RT_OBJECT(obj_race_control, rt::Instance)

 public:
  // User events.
  enum Event {
    ev_start_race = 0,
    ev_lay_ground_piece = 1,
    ev_lay_bridge = 2,
    ev_lay_tunnel_step = 3,
    ev_lay_platform = 4,
    ev_lay_station_ground = 5,
    ev_request_robber = 6,
    ev_restart_race = 9,
    ev_clear_race = 10,
    ev_reset_race_state = 11,
    ev_load_race_sprites = 12,
    ev_free_race_sprites = 13,
    ev_load_race_sounds = 14,
    ev_free_race_sounds = 15,
  };

  obj_race_control() = default;
  ~obj_race_control() override;

  void on_create() override;
  void on_destroy() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_end_step() override;
  void on_room_start() override;
  void on_room_end() override;
  void on_user(int n) override;

  void start_race();
  void lay_ground_piece();
  void lay_bridge();
  void lay_tunnel_step();
  void lay_platform();
  void lay_station_ground();
  void request_robber();
  void restart_race();
  void clear_race();
  void reset_race_state();
  void load_race_sprites();
  void free_race_sprites();
  void load_race_sounds();
  void free_race_sounds();
  // The scheduler's part of the step (after the desk keys).
  void schedule_step();

  // A preloaded stream by its field name ("loaded_byaka_rock_destroy"); -4 when none.
  int loaded_by_name(const std::string& field) const;

  // The road height at column g of this race's height function (room y).
  double road_h(long long g) const;
  // Lays one piece at the road's end (slot count_ground) with heights dy0, dy1, nx,
  // takes its slot and returns it.
  obj_race_ground* lay_piece(double dy0, double dy1, double nx, int piece_depth);
  // Lays one flat piece at height h at the road's end and takes its slot.
  obj_race_ground* lay_flat_piece(double h, int piece_depth);
  // Robbers on the road now.
  int robber_count() const;
  // Places the waiting spawns on `piece` (robber, hatch, boost, scooter, ramp,
  // obstacle, fence), as lay_ground_piece does with the piece it laid. `angle` is
  // the angle the tests are made on; a tunnel step tests 30 degrees for all and
  // places no ramp.
  void place_spawns(int piece, double angle, bool tunnel_step);

  // ---- race-wide flags ----
  int pause = 0;      // 1 while a tutorial hint freezes the race
  int to_house = 0;   // 1 from a full progress bar until the unloading at the station
  int in_tonel = 0;   // the car is inside a tunnel
  int on_platform = 0;
  int first_rob = 0;
  int bankomat = 1;   // the next robber starts at a cash machine
  double robber_scale = 1;
  int tramp_help_cnt = 0, flash_help_cnt = 0, platform_flash_help_cnt = 0;
  int byaka_help_cnt = 0, repair_help_cnt = 0, tonel_help_cnt = 0;
  int snd_insp = rt::noone;    // praise voice playing
  int help_voice = rt::noone;  // hint voice playing

  // ---- camera (room pixels) ----
  int cam = 0;  // the race view (there is one view; kept for the name)
  double cam_x = 0, cam_y = 0, cam_w = 1024, cam_h = 576;

  // ---- road generator ----
  int wc = 2;           // columns per piece (96 px each)
  long long gx = 0;     // next column of the height function
  double rv = 0;        // height at the right end of the last ordinary piece
  unsigned long long seed = 0;
  int h1 = 15, h2 = 10, h3 = 4;  // octave periods in columns
  double start_x = 0;   // where generated road begins
  int count_ground = 0; // road slots laid (generated road)
  int free_ground = 0;  // piece budget
  int create_queue = rt::noone;  // ds_list of item names
  int road_check_counter = 10;   // frames to the next removal pass
  int v_format = rt::noone;      // road vertex format

  // ---- spawn requests ----
  int create_robber = 0, need_escape = 0, create_flash = 0, create_samokat = 0;
  int create_tramp = 0, create_byaka = 0, create_fence = 0;

  // ---- structure and spawn counters (counted in laid items) ----
  int bridge_len = 3;
  RaceRange bridge_timer{20, 40};
  int bridge_counter = 20;
  int tonel_left = 0, tonel_size = 20;
  static constexpr double tonel_depth = 300;  // the tunnel floor below the road (pixels)
  RaceRange tonel_timer{20, 60};
  int tonel_counter = 30;
  RaceRange platform_timer{20, 60};
  int platform_counter = 50;
  RaceRange robber_create_range{30, 60};
  int robber_create_counter = 0;
  int flash_create_timer = 15, flash_create_counter = 10;
  RaceRange samokat_create_range{20, 40};
  int samokat_create_counter = 0;
  RaceRange tramp_create_range{15, 25};
  int tramp_create_counter = 0;
  RaceRange byaka_create_range{2, 6};
  int byaka_create_counter = 1;
  RaceRange fence_create_range{8, 13};
  int fence_create_counter = 9;

  // ---- draw layers ----
  int depth_bg = 0, depth_road = -7, depth_tonel = -9, depth_tramp = -10, depth_luke = -12;
  int depth_bridge = -12, depth_tonel_luke = -13, depth_tonel_sign = -13, depth_car = -14;
  int depth_platform = -15, depth_flash = -16, depth_samokat = -16, depth_robber = -16;
  int depth_bankomat = -16, depth_byaka = -17, depth_progress = -20;

  // ---- preloaded images (-4 when missing) ----
  int spr_road = rt::noone, spr_robber = rt::noone, spr_flash = rt::noone;
  int spr_road_earth = rt::noone;  // the earth repeated below the road image
  int spr_repair = rt::noone, spr_circle = rt::noone;
  int spr_bridge_corner = rt::noone, spr_bridge_1 = rt::noone, spr_bridge_2 = rt::noone;
  int spr_ground_corner = rt::noone;
  int spr_tonel_wall = rt::noone, spr_tonel_corner = rt::noone, spr_tonel_sign = rt::noone;
  int spr_luke_0 = rt::noone, spr_luke_1 = rt::noone, spr_luke_2 = rt::noone;
  int spr_tonel_gear = rt::noone;
  std::array<int, 4> spr_platform{rt::noone, rt::noone, rt::noone, rt::noone};

  // ---- preloaded streams (-4 when none) ----
  int loaded_enter = rt::noone, loaded_flash_insp = rt::noone, loaded_tramp_help = rt::noone;
  int loaded_flash_help = rt::noone, loaded_repair_help = rt::noone;
  int loaded_byaka_help = rt::noone, loaded_tonel_help = rt::noone;
  int loaded_engine_slow = rt::noone, loaded_engine_fast = rt::noone;
  int loaded_engine_boosted = rt::noone, loaded_alarm = rt::noone;
  int loaded_engine_brocken = rt::noone, loaded_tramp_up = rt::noone;
  int loaded_robber_run = rt::noone, loaded_robber_bankomat = rt::noone;
  int loaded_robber_fly = rt::noone, loaded_robber_throw = rt::noone;
  int loaded_robber_samokat_take = rt::noone, loaded_robber_samokat = rt::noone;
  int loaded_robber_samokat_throw = rt::noone, loaded_robber_catch = rt::noone;
  int loaded_luke_open = rt::noone, loaded_luke_close = rt::noone;
  int loaded_byaka_rock_destroy = rt::noone, loaded_byaka_bottle_destroy = rt::noone;
  int loaded_byaka_conus_destroy = rt::noone, loaded_byaka_wheels_destroy = rt::noone;
  int loaded_byaka_box_destroy = rt::noone, loaded_byaka_trash_destroy = rt::noone;
  int loaded_byaka_poshta_destroy = rt::noone, loaded_byaka_lighter_destroy = rt::noone;
  int loaded_byaka_fence_destroy = rt::noone;
  int loaded_repair = rt::noone, loaded_repeared = rt::noone;
  int loaded_flash_activate = rt::noone;
  int loaded_copter_appear = rt::noone, loaded_copter_idle = rt::noone;
  int loaded_copter_away = rt::noone;
  int loaded_progress_add = rt::noone, loaded_progress_lvlup = rt::noone;
  int loaded_house_open = rt::noone, loaded_house_close = rt::noone;
  int loaded_fanfara = rt::noone, loaded_tonnel_open = rt::noone;
  int loaded_button_tonnel = rt::noone, loaded_chain = rt::noone;

  // ---- effects ----
  int race_byaka_ps = rt::noone;  // obstacle dust, drawn at depth_byaka - 1

 private:
  void desk_keys();
  // Frees what the controller made (images, streams, format, queue, particles);
  // safe to run twice.
  void release_resources();
};

// The obstacle range rule of the obstacle and fence counters: each end of `range`
// lowered by (lvl mod 2) * 0.2 / r (lvl = lvl_cur - 1, r = robbers clamped to 1..4)
// and clamped to [1, bound]; a fractional low end is rounded up and a fractional
// high end down, so every count drawn lies inside the lowered range (when none does,
// the whole number nearest its middle).
RaceRange obstacle_range(RaceRange range, double bound, int lvl_cur, int robbers);
// A random whole number in the rule's range.
int obstacle_range_draw(RaceRange range, double bound, int lvl_cur, int robbers);

// Ends the level's road: the queue is dropped, a begun tunnel closed, the station
// ground with the police station laid, then four pieces and one more that waits
// for the next level's first robber. Sets the controller's to_house.
void scr_create_p_station();

// The race controller of the current room, or null.
obj_race_control* race_control();

}  // namespace pc
