// obj_race_byaka.cpp: the obstacle's life: placement, pop-up, body, glow, tap, hit.
// Depends on: obj_race_byaka.h and the headers it lists.
#include "race/obj_race_byaka.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/fx/particles.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/help.h"
#include "race/hint_owner.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_byaka_part.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "shell/globals.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

namespace {

const std::string props = "game_misc/race/props/";

// The table is built on the first call and then shared. A key is the same word as `type`, so a new
// kind needs its row here as well as an image of that name.
const std::map<std::string, std::vector<ByakaPiece>>& debris_table() {
  static const std::map<std::string, std::vector<ByakaPiece>> t = {
      {"rock",
       {{"rock_5", -4, -6, 28, 23}, {"rock_4", -11, 12, 19, 20}, {"rock_3", 6, -1, 25, 17},
        {"rock_2", 11, 12, 16, 12}, {"rock_1", -6, 19, 10, 8}}},
      {"bottle",
       {{"bottle_4", 4, 20, 13, 7}, {"bottle_5", -1, 12, 24, 12}, {"bottle_3", -1, 0, 22, 16},
        {"bottle_2", -1, -15, 0, 0}, {"bottle_1", -1, -20, 0, 0}}},
      {"conus", {{"conus_3", 0, 9, 36, 13}, {"conus_2", -2, 0, 19, 16}, {"conus_1", -1, -11, 10, 15}}},
      {"wheels",
       {{"wheels_4", 4, 8, 42, 22}, {"wheels_3", -14, 8, 15, 21}, {"wheels_2", 11, -8, 26, 23},
        {"wheels_1", -14, -8, 24, 21}}},
      {"box",
       {{"box_1", -20, -12, 11, 15}, {"box_2", -20, -10, 11, 15}, {"box_3", -11, -18, 16, 11},
        {"box_4", 9, -18, 20, 11}, {"box_5", -4, 5, 15, 21}, {"box_6", 8, 5, 19, 31}, {"box_7", 4, -11, 0, 0},
        {"box_8", -4, 19, 16, 10}, {"box_9", 13, 19, 16, 10}}},
      {"trash",
       {{"trash_5", 7, 4, 12, 42}, {"trash_4", -8, 4, 12, 39}, {"trash_3", -6.5, -13, 25, 15},
        {"trash_2", 9, -12, 21, 13}, {"trash_1", 0, -22, 16, 6}}},
      {"poshta",
       {{"poshta_4", 1, 24, 11, 24}, {"poshta_5", 1, 0, 9, 22}, {"poshta_3", 0, -18, 32, 23},
        {"poshta_2", 17, -13, 9, 13}, {"poshta_1", 2, -29, 6, 18}}},
      {"lighter", {{"lighter_1", 0, 0, 15, 133}}},
      {"fence",
       {{"fence_1", 1, -12, 16, 37}, {"fence_2", -12, 10, 13, 33}, {"fence_3", 14, 16, 7, 23},
        {"fence_4", 0, 18, 10, 16}}},
  };
  return t;
}

// Seconds to frames: at a room speed of 60, seconds(0.5) is 30. Alarm values round the result,
// while a piece's `destroy` takes it as it is.
double seconds(double s) { return s * rt::world().room_speed(); }

// The touch area once live: 200 by 200 image pixels around the image's centre.
constexpr double touch_half = 100;

}  // namespace

const std::vector<std::string>& obj_race_byaka::random_kinds() {
  static const std::vector<std::string> k = {"conus", "box", "rock", "trash", "bottle", "lighter", "wheels", "poshta"};
  return k;
}

// An unknown kind gives a reference to a shared empty list, so callers may copy or loop over the
// result without a check; such an obstacle bursts into dust alone.
const std::vector<ByakaPiece>& obj_race_byaka::pieces_of(const std::string& kind) {
  static const std::vector<ByakaPiece> none;
  auto it = debris_table().find(kind);
  return it == debris_table().end() ? none : it->second;
}

// ---- creation and destruction ---------------------------------------------------

void obj_race_byaka::on_create() {
  const obj_race_control* rc = race_control();
  image_xscale = image_yscale = scale;
  if (const obj_race_car* c = rt::world().first<obj_race_car>()) car = c->id;
  // Outside the tutorial, one earlier tap on an obstacle is enough to mark the hint as given. In
  // the tutorial it starts at 0 for each new obstacle.
  helped = (race_tutorial == 0 && rc && rc->byaka_help_cnt != 0) ? 1 : 0;
  // Taken before place_on_road changes y, so a pop-up started by setting `move` directly ends at
  // the creation point. pop_up() replaces both values.
  need_x = x;
  need_y = y;
  place_on_road();

  // The dust type belongs to this one obstacle and is released in on_destroy. The emitter lives in
  // the controller's particle system, hence it is made only when there is a controller.
  part_type = rt::part_type_create();
  rt::part_type_shape(part_type, rt::PtShape::cloud);
  rt::part_type_size(part_type, 0.75, 0.75, 0, 0);
  rt::part_type_colour2(part_type, rt::make_colour_rgb(0x80, 0x80, 0x80), rt::make_colour_rgb(0xC0, 0xC0, 0xC0));
  rt::part_type_alpha2(part_type, 1, 0);
  rt::part_type_blend(part_type, false);
  rt::part_type_life(part_type, 60, 100);
  rt::part_type_speed(part_type, 0.5, 2, 0, 0);
  rt::part_type_direction(part_type, 0, 360, 0, 0);
  rt::part_type_gravity(part_type, 0, 0);
  if (rc) emitter = rt::part_emitter_create(rc->race_byaka_ps);
}

void obj_race_byaka::place_on_road() {
  const auto* g = rt::world().nearest<obj_race_ground>(x, y);
  if (!g) {
    x1 = x2 = x;
    y1 = y2 = y;
    return;
  }
  // The foot points lie 25 pixels to either side, with x measured from the ground piece and y in
  // the room. With the piece at (100, 300), shifty 0.2 and x = 200: x1 = 75, y1 = 315, x2 = 125,
  // y2 = 325, so y becomes 360, 40 below the road line, and the angle about -11.3 degrees.
  x1 = x - 25 - g->x;
  y1 = g->y + x1 * g->shifty;
  x2 = x + 25 - g->x;
  y2 = g->y + x2 * g->shifty;
  y = (y1 + y2) / 2 + 40;
  image_angle = std::atan2(-(y2 - y1), 50.0) * 180.0 / M_PI;
}

void obj_race_byaka::on_destroy() {
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
  hint_voice_stop(help_voice);
  if (fix_grnd_id != -1) rt::physics_remove_fixture(this, fix_grnd_id);
  fix_grnd_id = -1;
  hint_remove(help);
  const obj_race_control* rc = race_control();
  if (rc && emitter != rt::noone) rt::part_emitter_destroy(rc->race_byaka_ps, emitter);
  emitter = rt::noone;
  // The dust already out finishes its life with the type's settings.
  rt::part_type_destroy(part_type);
  part_type = rt::noone;
}

void obj_race_byaka::on_user(int n) {
  if (n == ev_set_obstacle_kind) set_obstacle_kind();
  if (n == ev_build_body) build_body();
}

// `type` must be set before this runs. A repeated call frees the earlier image, but for a lighter
// it also raises y by another 60, so it belongs once in an obstacle's life.
void obj_race_byaka::set_obstacle_kind() {
  arr = pieces_of(type);
  delete_sprite(sprite_index);
  sprite_index = add_sprite(props + type + ".png");
  if (type == "lighter") y -= 60;
}

// perc stays at -1 here; `move` alone starts the motion in on_step and makes can_be_thrown()
// false. From 40 below the road line, the 60 pixels up end 20 above it.
void obj_race_byaka::pop_up() {
  const obj_race_control* rc = race_control();
  move = 1;
  need_x = x;
  need_y = y - 60;
  if (rc) depth = rc->depth_robber + 1;
}

// ---- body -------------------------------------------------------------------------

int obj_race_byaka::bind_box() {
  const double w = rt::sprite_get_width(sprite_index) * scale, h = rt::sprite_get_height(sprite_index) * scale;
  rt::FixtureDef d;
  if (type == "lighter")
    d.box(0.4 * w - 2, 0.49 * h - 2);
  else if (type == "bottle")
    d.box(w / 2 + 6, h / 2 - 2);
  else
    d.box(w / 2 - 2, h / 2 - 2);
  d.group = 1;
  d.density = 0.8;
  d.restitution = 0;
  d.linear_damping = 0.5;
  d.angular_damping = 0.9;
  d.friction = 2;
  return rt::physics_fixture_bind(d, this);
}

void obj_race_byaka::build_body() {
  // One body per obstacle: a second call keeps the first.
  if (fix_grnd_id != -1) return;
  fix_grnd_id = bind_box();
  rt::phy_active_set(this, true);
  // Set after the bind, so that every kind weighs the same whatever the area of its box.
  rt::phy_mass_set(this, 0.8);
  if (type == "lighter") {
    const double w = rt::sprite_get_width(sprite_index) * scale;
    // The push to the left acts above the lighter's origin, so it also turns the body and tips it
    // over instead of just sliding it.
    rt::physics_apply_impulse(this, x, y - w / 1.9, -2, 0);
  }
}

void obj_race_byaka::on_room_start() {
  // An obstacle still waiting or popping up has no body to restore; it gets its first one at the
  // end of the pop-up.
  if (!live() || fix_grnd_id == -1) return;
  // Back from the pause room: the same box again, no push.
  rt::physics_remove_fixture(this, fix_grnd_id);
  fix_grnd_id = bind_box();
  rt::phy_active_set(this, true);
  // Physics rotation runs opposite to the drawn angle, hence the minus sign.
  rt::phy_rotation_set(this, -image_angle);
  rt::phy_mass_set(this, 0.8);
}

// ---- step ---------------------------------------------------------------------------

void obj_race_byaka::on_step() {
  auto& w = rt::world();
  if (x < rt::view_state().view_x - behind) {
    w.destroy(this);
    return;
  }
  if (move == 1 && perc < 1) {
    if (type == "lighter") {
      need_x = x;
      need_y = y;
      perc = 1;
      // The standing image gives way to the debris image before build_body below, because the box
      // is measured from the sprite.
      delete_sprite(sprite_index);
      sprite_index = add_sprite(props + "lighter_1.png");
    } else if (type == "fence") {
      x = need_x;
      y = need_y;
      perc = 1;
    } else {
      // The first step only lifts perc from -1 to 0 and moves nothing. After that each step covers
      // the fraction perc of what is left: of 60 pixels, 54 remain after 0.1, 43.2 after 0.2,
      // 30.24 after 0.3, and perc = 1 lands exactly on the target.
      perc = std::clamp(perc + (race_tutorial ? 0.2 : 0.1), 0.0, 1.0);
      if (perc > 1 - 1e-9) perc = 1;  // ten (or five) steps of 0.1 (0.2) reach the end
      x += (need_x - x) * perc;
      y += (need_y - y) * perc;
    }
    if (perc >= 1) {
      // Both at 0 is what live() tests, so from here on the obstacle takes taps and hits. Leaving
      // perc at 1 would keep it dead to both.
      move = 0;
      perc = 0;
      build_body();
      if (const obj_race_control* rc = race_control()) depth = rc->depth_robber + 1;
    }
  }
  // `helped` is set together with the alarm, so nearness starts the timer once, though the car
  // stays in range for many frames.
  if (helped == 0 && mt_enable == 1 && fix_grnd_id != -1 && rt::phy_active(this)) {
    if (const auto* c = w.find<obj_race_car>(car)) {
      if (std::hypot(c->x - x, c->y - y) < 0.7 * w.room_width()) {
        helped = 1;
        alarm[0] = static_cast<int>(std::round(seconds(race_tutorial ? 0.1 : 0.2)));
      }
    }
  }
  hint_follow(help, x, y);
}

// The hint timer: the hand over the obstacle and its voice while the kind is new;
// in the tutorial the first obstacle also holds the race, and hand and voice come
// back every 8 s until it is tapped.
void obj_race_byaka::on_alarm(int n) {
  if (n != 0) return;
  obj_race_control* rc = race_control();
  if (!rc) return;
  const int cnt = rc->byaka_help_cnt;
  const bool tutorial = race_tutorial == 1;
  if (tutorial && cnt == 0 && mt_enable == 1 && hint_hold_waits(*this, x - 20, y)) return;
  // The tutorial's first obstacle skips the on-screen test so that its hand can return on each
  // repeat; any other hint gives way to one already showing. The voice plays until the first tap,
  // in the tutorial until the second.
  if ((tutorial && cnt == 0) || !hint_on_screen()) {
    help = hint_make(*this);
    if (cnt == 0 || (tutorial && cnt == 1)) hint_voice(help_voice, rc->loaded_byaka_help);
  }
  if (tutorial && cnt == 0 && mt_enable == 1) {
    scr_pause_for_help(x - 20, y);
    alarm[0] = static_cast<int>(std::round(seconds(8)));
  }
}

// ---- touch area ------------------------------------------------------------------

bool obj_race_byaka::point_in_mask(double px, double py) const {
  if (!live()) return mtObj::point_in_mask(px, py);
  // Into the image's frame: turned back by the drawn angle (y down), unscaled.
  const double a = image_angle * M_PI / 180.0;
  const double dx = px - x, dy = py - y;
  // At 90 degrees a point 50 above the centre (dx 0, dy -50) becomes lx 50, ly 0: the image's
  // right side, which now points up. The limits carry the scale instead of the point, 120 each way
  // at scale 1.2.
  const double lx = dx * std::cos(a) - dy * std::sin(a), ly = dx * std::sin(a) + dy * std::cos(a);
  const double hw = touch_half * std::abs(image_xscale), hh = touch_half * std::abs(image_yscale);
  return std::abs(lx) <= hw && std::abs(ly) <= hh;
}

bool obj_race_byaka::bbox(Box& out) const {
  if (!live()) return mtObj::bbox(out);
  // Half the diagonal of the touch square, about 170 pixels at scale 1.2, encloses it at any
  // angle, so the angle is not needed here. point_in_mask makes the exact test.
  const double r = touch_half * std::max(std::abs(image_xscale), std::abs(image_yscale)) * std::sqrt(2.0);
  out = {x - r, y - r, x + r, y + r};
  return true;
}

// ---- breaking ----------------------------------------------------------------------

void obj_race_byaka::burst(bool tap) {
  // Set before anything else, so that a second contact or tap arriving before the obstacle is gone
  // cannot burst it twice.
  broken_ = true;
  auto& w = rt::world();
  const obj_race_control* rc = race_control();
  const double sw = rt::sprite_get_width(sprite_index) * scale, sh = rt::sprite_get_height(sprite_index) * scale;
  if (rc) {
    rt::part_emitter_region(rc->race_byaka_ps, emitter, x - sw / 2, x + sw / 2, y - sh / 2, y + sh / 2,
                            rt::PsShape::rectangle, rt::PsDistr::linear);
    rt::part_emitter_burst(rc->race_byaka_ps, emitter, part_type, 20);
  }
  const double rot = rt::phy_rotation(this);
  for (const ByakaPiece& p : arr) {
    auto* d = w.create<obj_race_byaka_part>(x + scale * p.dx, y + scale * p.dy, depth);
    d->image_angle = image_angle;
    // set_piece loads the image and binds the box, so it comes before the physics calls. The mass
    // is set before the impulse, which then acts on 0.01 and not on a mass derived from density.
    d->set_piece(p);
    rt::phy_rotation_set(d, rot);
    rt::phy_active_set(d, true);
    rt::phy_mass_set(d, 0.01);
    if (tap) {
      // Applied at the obstacle's centre, so a piece lying off to one side is also set spinning;
      // the push after a car hit goes through the piece's own position.
      rt::physics_apply_impulse(d, x, y, 0, 0.2);
      d->destroy = seconds(0.5);
    } else {
      rt::physics_apply_impulse(d, d->x, d->y, 0.2, 0);
      d->destroy = seconds(3);
    }
  }
}

void obj_race_byaka::play_break_sound() {
  const obj_race_control* rc = race_control();
  if (rc) sound_play(1, rc->loaded_by_name("loaded_byaka_" + type + "_destroy"));
}

void obj_race_byaka::on_mt_press() {
  if (broken_ || !live()) return;
  burst(true);
  play_break_sound();
  if (obj_race_control* rc = race_control()) {
    // Tested before the count goes up: only the tap that finds it at 0 releases the held race. A
    // car hit leaves the count alone, so hints go on until something is tapped.
    if (rc->pause == 1 && rc->byaka_help_cnt == 0) scr_unpause_after_help();
    rc->byaka_help_cnt += 1;
  }
  rt::world().destroy(this);
}

void obj_race_byaka::on_collision(rt::Instance& other) {
  // The exact class is compared, so the wheels, which are separate instances of other classes, do
  // not set off a hit.
  if (broken_ || !live() || &other.kind() != &obj_race_car::static_kind()) return;
  hit_car();
}

void obj_race_byaka::hit_car() {
  auto& w = rt::world();
  burst(false);
  auto* c = w.find<obj_race_car>(car);
  if (!c) c = w.first<obj_race_car>();
  const obj_race_control* rc = race_control();
  if (c && c->boosted == 0) {
    bool smoke = false, breaks = false;
    for (obj_race_btn_repair* b : w.all<obj_race_btn_repair>()) {
      b->rep_progress = 0;
      b->brocken_counter += 1;
      if (b->brocken_max > 0 && double(b->brocken_counter) / b->brocken_max >= 0.5) smoke = true;
      // Compared before the cap below. With brocken_max 4, the second hit reaches 0.5 and brings
      // smoke, the fourth breaks the car, and a fifth counts 5, matches nothing and is cut back to
      // 4, so the break does not start over.
      if (b->brocken_counter == b->brocken_max) {
        breaks = true;
        b->alarm[0] = static_cast<int>(std::round(seconds(2)));
      }
      b->brocken_counter = std::min(b->brocken_counter, b->brocken_max);
    }
    if (smoke && rt::skeleton_animation_get(*c) != "idle4") rt::skeleton_animation_set(*c, "idle4");
    if (breaks) {
      c->brocken = 1;
      if (c->snd_fast != rt::noone) audio_stop(c->snd_fast);
      if (c->snd_slow != rt::noone) audio_stop(c->snd_slow);
      c->snd_fast = c->snd_slow = rt::noone;
      // Taps may have taken hits away from a car still broken: it breaks again, and
      // its broken-engine loop starts afresh, not once more beside the first.
      if (c->snd_brocken != rt::noone) audio_stop(c->snd_brocken);
      c->snd_brocken = sound_play(1, rc ? rc->loaded_engine_brocken : rt::noone, 1);
    }
    c->slowed = 1;
    // A new hit restarts the slowdown at its full length; hits do not add up.
    c->slow_counter = c->slow_time;
  } else if (c) {
    // A boosted car takes no damage and is not slowed: the hit costs it the boost and any repair
    // progress.
    for (obj_race_btn_repair* b : w.all<obj_race_btn_repair>()) b->rep_progress = 0;
    c->boost_counter = 0;
    c->boosted = 0;
  }
  play_break_sound();
  w.destroy(this);
}

// ---- drawing -----------------------------------------------------------------------

void obj_race_byaka::on_draw() {
  if (live() && fix_grnd_id != -1 && sprite_index != rt::noone) {
    // The strength runs between 1 and 0 in steps of 0.1, about ten draws each way, and the step
    // changes sign at either end.
    alph += alph_step;
    if (alph < 0 || alph > 1) {
      alph = std::clamp(alph, 0.0, 1.0);
      alph_step = -alph_step;
    }
    const int red = rt::make_colour_rgb(0xFF, 0, 0);
    for (int i = 0; i <= 7; ++i) {
      // Copies fade as they move outward: 0.25 at offset 0, 0.125 at 4, and from 5 on the floor of
      // 0.1, all times the pulse. The obstacle itself is drawn last, over the glow.
      const double a = std::clamp((8 - i) / 32.0, 0.1, 0.5) * alph;
      for (int sx : {1, -1})
        for (int sy : {-1, 1})
          rt::draw_sprite_ext(sprite_index, 0, x + sx * i, y + sy * i, image_xscale, image_yscale, image_angle,
                              red, a);
    }
  }
  self_draw(*this);
}

}  // namespace pc
