// obj_race_car.h: the self-driving police car of the race: one chassis body on two
// sprung, motor-driven wheels with two counter-wheels; its speed rules, camera,
// engine and siren loops and particles. Made by start_race, destroyed by clear_race.
//
// Units: room pixels, pixels per frame, frames, degrees counter-clockwise (y down).
// Durations set in seconds are kept in frames (seconds x room speed).
// Files: obj_race_car.cpp (life cycle, wheels, room end and start, drawing),
// obj_race_car_drive.cpp (the step: camera, ground, speed rules, pushes, brake),
// obj_race_car_fx.cpp (engine and siren loops, boost trail and wheel sparks),
// obj_race_car_catch.cpp (catches, the boost's start, the unloading at the station,
// the level's end and the tutorial's second level).
// Depends on: obj_race_control.h, obj_race_wheel.h, obj_race_antiwheel.h,
// obj_race_btn_repair.h, obj_race_robber.h, platform (physics, skeleton, fx, gfx,
// input, services/os), shell (sprites, sound, globals).
#pragma once

#include <array>

#include "platform/core/instance.h"

namespace pc {

class obj_race_control;

class obj_race_car : public rt::Instance {
  RT_OBJECT(obj_race_car, rt::Instance)

 public:
  // User events.
  enum Event { ev_build_wheels = 0, ev_check_catch = 1, ev_start_boost = 2 };

  obj_race_car() = default;
  ~obj_race_car() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_draw_gui() override;
  void on_room_start() override;
  void on_room_end() override;
  void on_user(int n) override;

  // Makes the two wheels and two counter-wheels at the wheel offsets (scaled and
  // turned with the car) and joins them to the chassis.
  void build_wheels();
  // The chassis polygon bound to the body, mass 1.4 at the body origin.
  void build_chassis();

  // Takes the first robber (in creation order) within reach that can be taken and
  // throws the handcuffs at it; at most one every catch_timer frames. A catch ends
  // a boost.
  void check_catch();
  // A boost of boost_timer frames, while not broken and a chase is on.
  void start_boost();

  // The shown damage fraction of the repair button, 0 to 1 (0 without a button).
  double damage() const;
  // The nearest ramp is raised and within reach (pushes the car up it).
  bool ramp_push_condition() const;

  // ---- driving ----
  double normal_speed = 13;  // pixels per frame
  double max_speed = 13;     // current speed cap, pixels per frame
  int robber_finded = 0;     // a chase is on
  int to_house = 0;          // heading for the police station
  int stop = 0;              // standing at the station
  int brocken = 0;           // broken (damage at its maximum)
  int slowed = 0;            // slowed by a hit until slow_counter runs out
  double slow_time = 0;      // frames (0.8 s)
  double slow_counter = 0;   // frames
  int boosted = 0;
  double boost_timer = 0;    // frames (2.5 s)
  double boost_counter = 0;  // frames
  double catch_timer = 0;    // frames (0.5 s) between catches
  double catch_counter = 0;  // frames, starts at catch_timer
  double robber_fly_timer = 0;    // frames (0.5 s), base interval of the unloading
  double robber_fly_counter = 0;  // frames
  int catched_lst = -4;      // ds_list of the levels (1 to 4) of the robbers aboard
  double house_x = 0, house_y = 0;  // where unloaded robbers fly to
  int in_tonel = 0;          // inside a tunnel
  int grounded = 0;          // a wheel touches the road
  int front_col = 0, back_col = 0;  // road contact of frontWheel, backWheel

  // ---- camera ----
  int cam_lock = 0;          // 1: the camera follows the car
  double xd = 0, yd = 0;     // the camera's remaining offset to its target, pixels

  // ---- freeze and pause room ----
  double pause_speed_x = 0, pause_speed_y = 0, pause_speed_img = 0, pause_rot = 0;
  double prev_speed_x = -4, prev_speed_y = -4;  // pixels per frame; -4 none

  // ---- wheels ----
  double torque = 28;   // wheel joint maximum motor torque, N*m
  double wspeed = 0;    // motor speed, degrees per frame (set at creation, see .cpp)
  double mFreq = 11;    // spring frequency, Hz
  double dampRat = 0.32;
  double whRad = 20;    // wheel radius, pixels
  struct Offset {
    double x, y;
  };
  std::array<Offset, 2> wheel_pos{{{-60, -5}, {60, -5}}};  // before the car's scale
  double wscale = 0.26;  // scale of the drawn wheel image
  int frontWheel = -4, backWheel = -4, afrontWheel = -4, abackWheel = -4;  // instances
  int frontWheel_j = -4, backWheel_j = -4, afrontWheel_j = -4, abackWheel_j = -4;  // joints

  // ---- looks ----
  double window_x = 0, window_y = 0;  // the car window, room pixels
  int spr_wheel = -4;
  int fix_grnd_id = -4;  // the bound chassis fixture
  int boneW = -4, boneM1 = -4, boneM2 = -4;  // ds_maps: "police_window", "bone2", "bone3"
  int btn_repair = -4;   // the repair button this car made

  // ---- sounds (obj_sound handles; -4 none) ----
  int snd_slow = -4, snd_fast = -4, snd_boosted = -4, snd_brocken = -4, snd_alarm = -4;

  // ---- particles ----
  int part_sys = -4;
  int pt_1 = -4, pt_2 = -4, pt_3 = -4;  // boost trail: smoke, flare, cloud
  int pe_1 = -4, pe_2 = -4, pe_3 = -4;
  int wheel_part = -4;                  // sparks
  int wheel_emiter_1 = -4, wheel_emiter_2 = -4;

 private:
  // obj_race_car_drive.cpp
  void camera_step();
  void drive_step(obj_race_control* rc);
  // obj_race_car_fx.cpp
  void make_particles();
  void free_particles();
  void engine_sound(bool ramp_push);
  void siren_sound();
  void stop_sounds();
  void emit_particles();
  // obj_race_car_catch.cpp
  // At the station, grounded: unloads one prisoner at a time, then ends the level.
  void station_step();
  void unload_robber();
  // The car drives on, the level rises, the station closes and the race's requests
  // and counters start afresh; every third level asks for an interstitial.
  void end_level();
  void lay_tutorial_road(obj_race_control& rc);
  // obj_race_car.cpp
  void read_bones();
  void destroy_wheels();
  // Frees the skeleton, wheel image, particles, bone maps and catched_lst; safe twice.
  void free_resources();

  // Where a freeze holds the chassis: the place of its first frozen frame.
  bool held_ = false;
  double hold_x_ = 0, hold_y_ = 0;
};

}  // namespace pc
