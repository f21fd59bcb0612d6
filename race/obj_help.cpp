// obj_help.cpp: the hand hint's cycle: wait, fade in, act, fade out, again or gone.
// Depends on: obj_help.h and the headers it lists.
#include "race/obj_help.h"

#include <algorithm>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/fx/path.h"
#include "platform/gfx/gfx.h"
#include "shell/globals.h"
#include "shell/obj_block.h"

namespace pc {

namespace {

constexpr double fade_in_step = 0.1;    // alpha a frame: 10 frames
constexpr double fade_out_step = 0.16;  // alpha a frame: 7 frames
constexpr double alpha_eps = 1e-6;      // ten steps of 0.1 fall just short of 1

struct Step {
  int frame, n;  // the hand's frame, held n + 1 frames
};
// Four quick taps for the youngest, two slower ones otherwise: 83 and 91 frames.
constexpr Step tutorial_taps[] = {{0, 10}, {1, 6}, {0, 10}, {1, 6}, {0, 10}, {1, 6}, {0, 10}, {1, 6}, {0, 10}};
constexpr Step plain_taps[] = {{0, 20}, {1, 12}, {0, 20}, {1, 12}, {0, 22}};

int seconds(double s) { return static_cast<int>(s * rt::world().room_speed()); }

}  // namespace

void obj_help::on_create() {
  // Every dimmer (a dialog, the ad cover) takes the hints away.
  block_clears_kind(static_kind());
  sprite_index = rt::sprite_builtin("spr_help_hand");
  visible = false;
  image_alpha = 0;
  image_index = 0;
  image_speed = 0;
  pth = rt::path_add();
}

void obj_help::free_act_list() {
  // The steps are lists marked inside it: they go with it.
  if (rt::ds_list_exists(act_list)) rt::ds_list_destroy(act_list);
  act_list = rt::noone;
}

// Removed with its room without a destroy event: what it holds goes all the same.
obj_help::~obj_help() {
  if (rt::path_exists(pth)) rt::path_delete(pth);
  free_act_list();
}

void obj_help::on_destroy() {
  rt::path_end(id);
  rt::path_delete(pth);
  pth = rt::noone;
  set_target_visible(true);
  free_act_list();
}

void obj_help::on_user(int n) {
  switch (n) {
    case ev_start_hint: start_hint(); break;
    case ev_run_hint_action: run_hint_action(); break;
    case ev_finish_hint_cycle: finish_hint_cycle(); break;
    default: break;
  }
}

double obj_help::start_x() const {
  return (click == 1 || on_target == 1) ? target_x : rt::world().room_width() / 2.0;
}
double obj_help::start_y() const { return (click == 1 || on_target == 1) ? target_y : deltaH + game_h + 100; }

void obj_help::set_target_visible(bool on) {
  if (rt::Instance* t = rt::world().find(target_obj)) t->visible = on;
}

void obj_help::start_hint() {
  x = start_x();
  y = start_y();
  visible = true;
  image_index = 0;
  show = 1;
}

void obj_help::move_along(double x2, double y2, double f1, double f2) {
  rt::path_end(id);
  if (!rt::path_exists(pth)) pth = rt::path_add();
  rt::path_clear_points(pth);
  rt::path_add_point(pth, x, y - 1, f1);
  rt::path_add_point(pth, x2, y2, f2);
  rt::path_start(id, pth, 2 * rt::path_get_length(pth), rt::PathAction::stop, true);
}

void obj_help::run_hint_action() {
  if (click_mode()) {
    free_act_list();
    act_list = rt::ds_list_create();
    auto add = [&](const Step& s) {
      const int step = rt::ds_list_create();
      rt::ds_list_add(step, s.frame);
      rt::ds_list_add(step, s.n);
      rt::ds_list_add(act_list, step);
      rt::ds_list_mark_as_list(act_list, rt::ds_list_size(act_list) - 1);
    };
    if (race_tutorial == 1)
      for (const Step& s : tutorial_taps) add(s);
    else
      for (const Step& s : plain_taps) add(s);
    act_idx = 0;
    act_cnt = rt::ds_list_size(act_list) - 1;
    act_counter = 0;
  } else if (on_target == 1) {
    alarm[0] = seconds(0.5);
  } else {
    x = start_x();
    y = start_y();
    move_along(target_x, target_y, 1, 3);
  }
}

void obj_help::finish_hint_cycle() {
  rt::path_end(id);
  set_target_visible(true);
  if (destroy == 1) {
    rt::world().destroy(this);
    return;
  }
  show = 1;
  hold = seconds(5);
  x = start_x();
  y = start_y();
}

void obj_help::on_step() {
  if (show == 1) {
    if (hold > 0) {
      hold = std::max(0.0, hold - 1);
    } else {
      image_alpha += fade_in_step;
      if (image_alpha >= 1 - alpha_eps) {
        image_alpha = 1;
        show = 0;
        run_hint_action();
      }
    }
  } else if (hide == 1) {
    image_alpha -= fade_out_step;
    if (image_alpha <= alpha_eps) {
      image_alpha = 0;
      hide = 0;
      finish_hint_cycle();
      if (!alive()) return;
    }
  }
  // The tap script, while fully shown.
  if (click_mode() && image_alpha == 1 && rt::ds_list_exists(act_list) && act_idx <= act_cnt) {
    const int step = static_cast<int>(rt::ds_list_find_value(act_list, act_idx).num(-1));
    image_index = rt::ds_list_find_value(step, 0).num();
    if (act_counter == rt::ds_list_find_value(step, 1).num()) {
      ++act_idx;
      act_counter = 0;
      if (act_idx > act_cnt) hide = 1;
    } else {
      ++act_counter;
    }
  }
}

void obj_help::on_alarm(int n) {
  if (n == 0) {
    // The drag: pressed, carrying the target's image to the end point.
    image_index = 1;
    move_along(end_x, end_y, 1, 2);
    move_target = 1;
    set_target_visible(false);
  } else if (n == 1) {
    image_index = 0;
    move_target = 0;
    set_target_visible(true);
    hide = 1;
  }
}

void obj_help::on_path_end() {
  if (move_target == 1) {
    image_index = 0;  // lifted at the end of the drag
    alarm[1] = seconds(1);
  } else {
    image_index = 1;  // arrived: the drag follows
    alarm[0] = seconds(0.5);
  }
}

void obj_help::on_draw() {
  if (move_target == 1)
    if (const rt::Instance* t = rt::world().find(target_obj); t && rt::sprite_exists(t->sprite_index))
      rt::draw_sprite_ext(t->sprite_index, static_cast<int>(t->image_index), x, y, t->image_xscale,
                          t->image_yscale, t->image_angle, t->image_blend, t->image_alpha);
  if (rt::sprite_exists(sprite_index))
    rt::draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, image_xscale, image_yscale, 0,
                        image_blend, image_alpha);
}

}  // namespace pc
