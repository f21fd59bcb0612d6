// obj_race_btn_repair.cpp: the repair gauge: riding above the car, showing and
// hiding, taps and holds, the full repair, the rise and drain, its hint, drawing.
// Depends on: obj_race_btn_repair.h and the headers it lists.
#include "race/obj_race_btn_repair.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"
#include "race/help.h"
#include "race/hint_owner.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

namespace {

constexpr double rise_min = 0.01, rise_max = 0.05;  // shown fraction per frame
constexpr double drain = 0.05;                      // shown fraction per frame
constexpr double hold_radius = 0.37;                // of the button image's width
constexpr double eps = 1e-9;

double seconds(double s) { return s * rt::world().room_speed(); }
int frames(double s) { return static_cast<int>(std::lround(seconds(s))); }

// Unit direction of a ray `deg` degrees clockwise from straight up (y down).
void ray(double deg, double& dx, double& dy) {
  const double r = deg * M_PI / 180.0;
  dx = std::sin(r);
  dy = -std::cos(r);
}

}  // namespace

// ---- outlines ------------------------------------------------------------------------

std::array<obj_race_btn_repair::Point, obj_race_btn_repair::ring_points> obj_race_btn_repair::ring_outline(
    double w, double h) {
  std::array<Point, ring_points> out{};
  const double hw = w / 2, hh = h / 2;
  int k = 0;
  for (int a = 0; a <= 360; a += 5) {
    if (a % 90 == 45) continue;  // the diagonals
    double dx, dy;
    ray(a, dx, dy);
    // Where the ray leaves the rectangle: the nearer of its side and its top/bottom.
    double t = std::numeric_limits<double>::max();
    if (std::fabs(dx) > eps) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > eps) t = std::min(t, hh / std::fabs(dy));
    Point& p = out[k++];
    p.dx = t * dx;
    p.dy = t * dy;
    p.u = w > 0 ? 0.5 + p.dx / w : 0.5;
    p.v = h > 0 ? 0.5 + p.dy / h : 0.5;
  }
  return out;
}

int obj_race_btn_repair::ring_colour(double p) {
  auto c = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  if (p < 0.5) return rt::make_colour_rgb(c(510 * p), 255, c(102 * (1 - 2 * p)));
  return rt::make_colour_rgb(255, c(255 * (2 - 2 * p)), 0);
}

int obj_race_btn_repair::ring_triangles() const {
  const double n = ring_points * std::clamp(perc_cur, 0.0, 1.0);
  // Whole i from 1 while i < n.
  return std::max(0, static_cast<int>(std::ceil(n - eps)) - 1);
}

// ---- creation and destruction ---------------------------------------------------

void obj_race_btn_repair::on_create() {
  visible = false;
  if (const obj_race_car* c = rt::world().first<obj_race_car>()) tran = c->id;
  const obj_race_control* rc = race_control();
  sprite_index = rc ? rc->spr_repair : rt::noone;
  spr_circle = rc ? rc->spr_circle : rt::noone;
  const bool ring = spr_circle != rt::noone && rt::sprite_exists(spr_circle);
  vert = ring_outline(ring ? rt::sprite_get_width(spr_circle) : 0, ring ? rt::sprite_get_height(spr_circle) : 0);
  leng = ring_points;
  const double r =
      hold_radius * (sprite_index != rt::noone && rt::sprite_exists(sprite_index) ? rt::sprite_get_width(sprite_index) : 0);
  for (int i = 0; i < hold_points; ++i) {
    double dx, dy;
    ray(i * 360.0 / hold_points, dx, dy);
    ar2[i].dx = r * dx;
    ar2[i].dy = r * dy;
  }
}

void obj_race_btn_repair::on_destroy() {
  if (snd_repair != rt::noone) audio_stop(snd_repair);
  snd_repair = rt::noone;
  remove_hint();
}

void obj_race_btn_repair::remove_hint() { hint_remove(help); }

void obj_race_btn_repair::on_user(int n) {
  if (n == ev_repair_car) repair_car();
  if (n == ev_clear_help_voice) help_voice = rt::noone;
}

// ---- step ------------------------------------------------------------------------------

void obj_race_btn_repair::on_step() {
  auto& w = rt::world();
  // Above the roof, tilting with the car.
  if (const obj_race_car* c = w.find<obj_race_car>(tran)) {
    double dx, dy;
    ray(-c->image_angle, dx, dy);  // the car's angle + 90 counter-clockwise from the x axis
    x = c->x + above_roof * dx;
    y = c->y + above_roof * dy;
  }
  // Shown while there is damage to show.
  if (perc_cur <= 0 && visible) {
    alarm[0] = -1;
    md = 0;
    remove_hint();
    visible = false;
  } else if (perc_cur > 0 && !visible) {
    alarm[0] = race_tutorial == 1 ? 10 : frames(2);
    visible = true;
  }
  // A hold repairs in click_need steps, once the press's drain is over.
  if (md == 1 && perc_cur > 0 && downgrade == 0) {
    hold_counter += 1;
    if (hold_counter >= frames(hold_step_s)) {
      rep_progress += 1.0 / click_need;
      if (!audio_playing(snd_repair))
        if (const obj_race_control* rc = race_control()) snd_repair = sound_play(1, rc->loaded_repair);
      if (rep_progress >= 1 - eps) repair_car();
      hold_counter = 0;
    }
  }
  perc_need = brocken_max > 0 ? double(brocken_counter) / brocken_max : 0;
  // Rise by a tenth of the way, within bounds; it may pass the aim by less than 0.01.
  if (perc_cur < perc_need) perc_cur = std::min(1.0, perc_cur + std::clamp((perc_need - perc_cur) / 10, rise_min, rise_max));
  // Drain after a repair. A hit during the drain may lift the aim above the shown
  // fraction: then the drain is over and the rise goes on.
  if (downgrade == 1) {
    const bool falling = perc_cur > perc_need;
    if (falling) perc_cur -= drain;
    if (perc_cur <= perc_need) {
      downgrade = 0;
      if (falling) perc_cur = perc_need;
      rep_progress = 0;
    }
  }
  hint_follow(help, x, y);
}

// ---- touches ---------------------------------------------------------------------------

void obj_race_btn_repair::on_mt_press() {
  if (!visible || md == 1) return;
  md = 1;
  hold_counter = 0;
  remove_hint();
  alarm[0] = -1;
  if (help_voice != rt::noone && audio_playing(help_voice)) audio_stop(help_voice);
  help_voice = rt::noone;
  brocken_counter -= 1;
  if (brocken_counter <= 0) {
    repair_car();
  } else {
    downgrade = 1;
    perc_need = brocken_max > 0 ? double(brocken_counter) / brocken_max : 0;
  }
  // A repair sound held by a freeze gives way to a new one.
  if (snd_repair != rt::noone && audio_paused(snd_repair)) {
    audio_stop(snd_repair);
    snd_repair = rt::noone;
  }
  if (!audio_playing(snd_repair))
    if (const obj_race_control* rc = race_control()) snd_repair = sound_play(1, rc->loaded_repair);
}

void obj_race_btn_repair::on_mt_global_release() {
  if (md == 0) return;
  md = 0;
  hold_counter = 0;
  if (rep_progress < 1 - eps) alarm[0] = frames(7);
}

// ---- the full repair ------------------------------------------------------------------

void obj_race_btn_repair::repair_car() {
  obj_race_control* rc = race_control();
  if (rc && rc->pause == 1) scr_unpause_after_help();
  downgrade = 1;
  perc_need = 0;
  brocken_counter = 0;
  if (obj_race_car* c = rt::world().find<obj_race_car>(tran)) {
    c->brocken = 0;
    if (c->snd_brocken != rt::noone) audio_stop(c->snd_brocken);
    c->snd_brocken = rt::noone;
    rt::skeleton_animation_set(*c, c->robber_finded == 1 ? "idle" : "idle3");
  }
  if (rc) {
    sound_play(1, rc->loaded_repeared);
    rc->repair_help_cnt += 1;
  }
}

// ---- the hint ------------------------------------------------------------------------------

void obj_race_btn_repair::on_alarm(int n) {
  if (n == 0) hint_timer();
}

void obj_race_btn_repair::hint_timer() {
  if (!visible) return;
  remove_hint();
  obj_race_control* rc = race_control();
  const int cnt = rc ? rc->repair_help_cnt : 0;
  if (!hint_on_screen()) {
    help = hint_make(*this);
    const bool voiced = cnt == 0 || (race_tutorial == 1 && cnt == 1);
    if (rc && voiced && !audio_playing(help_voice) && !audio_playing(rc->help_voice)) {
      help_voice = voice_play(1, rc->loaded_repair_help, 0, SoundCallback::instance(id, ev_clear_help_voice));
      rc->help_voice = help_voice;
    }
  } else {
    alarm[0] = frames(1);
  }
  // The first repair hint of a tutorial race holds the race until the repair.
  if (race_tutorial == 1 && cnt == 0) {
    scr_pause_for_help(x, y);
    alarm[0] = frames(8);
  }
  const obj_race_car* c = rt::world().find<obj_race_car>(tran);
  if (c && c->brocken == 1) alarm[0] = frames(8);
}

// ---- drawing ----------------------------------------------------------------------------------

void obj_race_btn_repair::on_draw() {
  if (perc_cur > 0.5) draw_halo();
  self_draw(*this);
  draw_ring();
  draw_hold();
}

void obj_race_btn_repair::draw_halo() {
  glow += glow_step;
  if (glow <= 0.5 + eps || glow >= 1 - eps) {
    glow = std::clamp(glow, 0.5, 1.0);
    glow_step = -glow_step;
  }
  if (sprite_index == rt::noone) return;
  const double wdt = 10 * glow;
  const int red = rt::make_colour_rgb(0xFF, 0, 0);
  for (int i = 0; i < wdt; ++i) {
    const double s = 1 + i / 30.0;
    const double a = std::min(0.5, std::max(0.1, 0.5 * (wdt - i) / wdt)) * glow;
    rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale * s, image_yscale * s, image_angle, red, a);
  }
}

void obj_race_btn_repair::draw_ring() {
  const int n = ring_triangles();
  if (n <= 0 || spr_circle == rt::noone) return;
  float uv[4];
  rt::sprite_get_uvs(spr_circle, 0, uv);
  auto tu = [&](double u) { return static_cast<float>(uv[0] + u * (uv[2] - uv[0])); };
  auto tv = [&](double v) { return static_cast<float>(uv[1] + v * (uv[3] - uv[1])); };
  for (int i = 1; i <= n; ++i) {
    const Point& a = vert[i - 1];
    const Point& b = vert[i];
    // A triangle as a quad with its last corner doubled.
    const double xy[8] = {x, y, x + b.dx, y + b.dy, x + a.dx, y + a.dy, x + a.dx, y + a.dy};
    const float t[8] = {tu(0.5), tv(0.5), tu(b.u), tv(b.v), tu(a.u), tv(a.v), tu(a.u), tv(a.v)};
    rt::draw_texture_quad(spr_circle, t, xy, ring_colour(double(i) / ring_points), 1);
  }
}

void obj_race_btn_repair::draw_hold() {
  if (rep_progress <= 0) return;
  const int yellow = rt::make_colour_rgb(0xFF, 0xFF, 0);
  auto alpha = [&](int k) { return double(k) / hold_points < rep_progress ? 0.7 : 0.0; };
  for (int k = 0; k < hold_points; ++k) {
    const int k2 = (k + 1) % hold_points;
    const Point& a = ar2[k];
    const Point& b = ar2[k2];
    const double aa = alpha(k), ab = alpha(k2);
    if (aa == 0) continue;
    // The centre takes the slice's leading point's alpha, so the sector ends at a ray.
    rt::draw_triangle_colour(x, y, x + a.dx, y + a.dy, x + b.dx, y + b.dy, yellow, yellow, yellow, aa, aa, ab);
  }
}

}  // namespace pc
