// obj_race_car.cpp: the police car's life cycle: creation, the chassis and wheels,
// the return from the pause room, drawing and destruction.
// Depends on: obj_race_car.h and the headers named there.
#include "race/obj_race_car.h"

#include <cmath>
#include <string>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_antiwheel.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_control.h"
#include "race/obj_race_wheel.h"
#include "shell/sprites.h"

namespace pc {

namespace {

constexpr double car_scale = 1.2;  // the skeleton and every body offset
constexpr double chassis_mass = 1.4;  // kg, centre of mass at the body origin

// The chassis outline in body coordinates before the car's scale (pixels, y down).
constexpr rt::PhysicsPoint chassis_points[] = {{-100, -50}, {-30, -80}, {10, -80},
                                               {100, -50},  {100, -15}, {-100, -15}};

void destroy_instance(int& handle) {
  if (handle != rt::noone) rt::world().destroy(handle);
  handle = rt::noone;
}

void free_map(int& map) {
  if (rt::ds_map_exists_map(map)) rt::ds_map_destroy(map);
  map = rt::noone;
}

}  // namespace

// Removed with its room without a destroy event: the resources still go.
obj_race_car::~obj_race_car() { free_resources(); }

void obj_race_car::free_resources() {
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
  delete_sprite(spr_wheel);
  spr_wheel = rt::noone;
  free_particles();
  free_map(boneW);
  free_map(boneM1);
  free_map(boneM2);
  if (rt::ds_list_exists(catched_lst)) rt::ds_list_destroy(catched_lst);
  catched_lst = rt::noone;
}

// ---- creation --------------------------------------------------------------------

void obj_race_car::on_create() {
  rt::World& w = rt::world();
  const double fps = w.room_speed();
  // Skeleton, first animation, scale.
  sprite_index = add_sprite("game_misc/race/police.json");
  rt::skeleton_animation_set(*this, "idle3");
  image_xscale = image_yscale = car_scale;
  // Fields whose start values are given in seconds.
  slow_time = 0.8 * fps;
  boost_timer = 2.5 * fps;
  catch_timer = 0.5 * fps;
  catch_counter = catch_timer;
  robber_fly_timer = 0.5 * fps;
  // The drive turns the wheel so that its rim runs at the normal top speed. The
  // cap brake holds every lower cap; the pushes alone carry the car faster, and
  // with nothing pushing, the motor itself holds a station run with full damage at
  // 13 (2 - 1) and a boost with four hits at about 10 + 20 (1 - 0.8). (24 degrees
  // per frame would roll a 20 px wheel at only 8.4 pixels per frame.)
  wspeed = normal_speed / whRad * 180.0 / M_PI;
  catched_lst = rt::ds_list_create();
  // The repair button rides with the car, hidden until there is damage.
  auto* btn = w.create<obj_race_btn_repair>(x, y, depth - 1);
  btn->visible = false;
  btn_repair = btn->id;
  build_chassis();
  build_wheels();
  boneW = rt::ds_map_create();
  boneM1 = rt::ds_map_create();
  boneM2 = rt::ds_map_create();
  read_bones();
  // The car draws its wheels itself, turning with the road wheels.
  rt::skeleton_attachment_set(*this, "wheel_1", "");
  rt::skeleton_attachment_set(*this, "wheel_2", "");
  spr_wheel = add_sprite("game_misc/race/police_wheel.png");
  make_particles();
  snd_slow = snd_fast = snd_boosted = snd_brocken = snd_alarm = rt::noone;
}

void obj_race_car::build_chassis() {
  if (fix_grnd_id != rt::noone) rt::physics_remove_fixture(this, fix_grnd_id);
  rt::FixtureDef d;
  std::vector<rt::PhysicsPoint> pts;
  for (const rt::PhysicsPoint& p : chassis_points) pts.push_back({p.x * car_scale, p.y * car_scale});
  d.polygon(pts);
  d.density = 0.5;
  d.restitution = 0.2;
  d.group = 1;
  d.linear_damping = 0.9;
  d.angular_damping = 1.5;
  d.friction = 0.1;
  fix_grnd_id = rt::physics_fixture_bind(d, this);
  rt::phy_mass_set(this, chassis_mass);
}

void obj_race_car::build_wheels() {
  rt::World& w = rt::world();
  // The wheel points, scaled and turned with the car (drawn angle, y down).
  const double a = image_angle * M_PI / 180.0;
  double px[2], py[2];
  for (int i = 0; i < 2; ++i) {
    const double dx = wheel_pos[i].x * car_scale, dy = wheel_pos[i].y * car_scale;
    px[i] = x + dx * std::cos(a) + dy * std::sin(a);
    py[i] = y - dx * std::sin(a) + dy * std::cos(a);
  }
  const double speed = wspeed;
  auto join = [&](int wheel, double motor_speed) {
    const rt::Instance* wh = w.find(wheel);
    rt::WheelJointDef j;
    j.anchor_x = wh ? wh->x : x;
    j.anchor_y = wh ? wh->y : y;
    j.axis_x = 0;
    j.axis_y = 1;
    j.motor = false;
    j.motor_speed = motor_speed;
    j.max_torque = torque;
    j.frequency = mFreq;
    j.damping_ratio = dampRat;
    j.collide_connected = false;
    return rt::physics_joint_wheel_create(this, wheel, j);
  };
  // The road wheels; a positive motor speed rolls toward increasing x.
  frontWheel = w.create<obj_race_wheel>(px[0], py[0], depth - 1)->id;
  backWheel = w.create<obj_race_wheel>(px[1], py[1], depth - 1)->id;
  frontWheel_j = join(frontWheel, -speed);
  backWheel_j = join(backWheel, speed);
  // The counter-wheels at the same points, turning the other way.
  afrontWheel = w.create<obj_race_antiwheel>(px[0], py[0], depth - 1)->id;
  abackWheel = w.create<obj_race_antiwheel>(px[1], py[1], depth - 1)->id;
  abackWheel_j = join(abackWheel, -speed);
  afrontWheel_j = join(afrontWheel, speed);
  // Only the pair at the front drives; its counter-wheel takes the reaction.
  rt::physics_joint_motor_enable(backWheel_j, true);
  rt::physics_joint_motor_enable(abackWheel_j, true);
  if (auto* b = w.find<obj_race_wheel>(backWheel)) b->back = 1;
}

void obj_race_car::destroy_wheels() {
  // Their joints go with their bodies.
  destroy_instance(frontWheel);
  destroy_instance(backWheel);
  destroy_instance(afrontWheel);
  destroy_instance(abackWheel);
  frontWheel_j = backWheel_j = afrontWheel_j = abackWheel_j = rt::noone;
}

void obj_race_car::on_user(int n) {
  switch (n) {
    case ev_build_wheels: build_wheels(); break;
    case ev_check_catch: check_catch(); break;
    case ev_start_boost: start_boost(); break;
    default: break;
  }
}

// ---- the pause room --------------------------------------------------------------

void obj_race_car::on_room_end() {
  prev_speed_x = rt::phy_speed_x(this);
  prev_speed_y = rt::phy_speed_y(this);
}

void obj_race_car::on_room_start() {
  build_chassis();
  rt::phy_rotation_set(this, -image_angle);
  if (prev_speed_x != -4 || prev_speed_y != -4) rt::phy_speed_set(this, prev_speed_x, prev_speed_y);
  destroy_wheels();
  build_wheels();
  // The new wheels roll along with the body, so that it goes on at its speed rather
  // than dragging wheels that stand still.
  const double vx = rt::phy_speed_x(this), vy = rt::phy_speed_y(this);
  for (int wheel : {frontWheel, backWheel, afrontWheel, abackWheel}) rt::phy_speed_set(wheel, vx, vy);
  for (int wheel : {frontWheel, backWheel}) rt::phy_angular_velocity_set(wheel, vx / whRad * 180.0 / M_PI);
}

// ---- drawing ---------------------------------------------------------------------

void obj_race_car::read_bones() {
  const struct {
    int map;
    const char* bone;
  } bones[] = {{boneW, "police_window"}, {boneM1, "bone2"}, {boneM2, "bone3"}};
  for (const auto& b : bones) {
    if (!rt::ds_map_exists_map(b.map)) continue;
    double bx = 0, by = 0, ba = 0;
    if (rt::skeleton_bone_world(*this, b.bone, bx, by, ba)) {
      rt::ds_map_set(b.map, "x", bx);
      rt::ds_map_set(b.map, "y", by);
      rt::ds_map_set(b.map, "angle", ba);
    } else {
      rt::ds_map_clear(b.map);
    }
  }
  if (rt::ds_map_exists(boneW, "x")) {
    window_x = rt::ds_map_find_value(boneW, "x").num();
    window_y = rt::ds_map_find_value(boneW, "y").num();
  }
}

void obj_race_car::on_draw() {
  self_draw(*this);
  read_bones();
  const obj_race_control* rc = race_control();
  const bool frozen = rc && rc->pause == 1;
  const rt::Instance* fw = rt::world().find(frontWheel);
  const double angle = frozen || !fw ? 0 : fw->image_angle;
  for (int map : {boneM1, boneM2}) {
    if (!rt::ds_map_exists(map, "x")) continue;
    rt::draw_sprite_ext(spr_wheel, 0, rt::ds_map_find_value(map, "x").num(), rt::ds_map_find_value(map, "y").num(),
                        wscale, wscale, angle, 0xFFFFFF, 1);
  }
}

// ---- destruction -----------------------------------------------------------------

void obj_race_car::on_destroy() {
  stop_sounds();
  // The parts this car made go with it (clear_race also removes them by kind).
  destroy_wheels();
  destroy_instance(btn_repair);
  rt::physics_body_destroy(this);
  free_resources();
}

}  // namespace pc
