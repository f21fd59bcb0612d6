// obj_race_bg.cpp: loading, rolling, parallax and drawing of the race's hills and
// strips (see obj_race_bg.h).
#include "race/obj_race_bg.h"

#include <initializer_list>
#include <string>

#include "platform/core/random.h"
#include "platform/core/view.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "race/obj_race_control.h"
#include "shell/globals.h"
#include "shell/sprites.h"

namespace pc {

namespace {

int load(const char* path) { return add_sprite(path, 0, 0); }

const char* const house_paths[12] = {
    "game_misc/race/bg/house_0.png", "game_misc/race/bg/house_1.png",  "game_misc/race/bg/house_2.png",
    "game_misc/race/bg/house_3.png", "game_misc/race/bg/house_4.png",  "game_misc/race/bg/house_5.png",
    "game_misc/race/bg/house_6.png", "game_misc/race/bg/house_7.png",  "game_misc/race/bg/house_8.png",
    "game_misc/race/bg/house_9.png", "game_misc/race/bg/house_10.png", "game_misc/race/bg/house_11.png",
};

// Decorations by kind; a house is its number 0 to 11.
enum Deco : int {
  tree_1 = 12,
  tree_2,
  lavka,
  flower,
  bush_1,
  bush_2,
  bush_3,
};

struct SlotRule {
  std::initializer_list<int> candidates;
  double x_off, y_off;
  int show_in, show_of;  // shown with the chance show_in / show_of
};

// The 13 slots in drawing order: the bushes behind the houses on the crest, the
// small things in front at the foot.
const SlotRule slot_rules[hill_slot_count] = {
    {{bush_1, bush_2, bush_3}, 400, -52, 2, 3},
    {{bush_1, bush_2, bush_3}, 695, -42, 2, 3},
    {{0, 1, 3, 4, 5, tree_1}, 544, -192, 1, 1},
    {{0, 1, 2, 3, 4, 5, 6, 7, 10, tree_2}, 352, -96, 1, 2},
    {{0, 1, 3, 4, 5, 10, tree_1}, 800, -128, 1, 2},
    {{bush_1, bush_2, bush_3}, 860, 70, 2, 3},
    {{0, 1, 2, 3, 4, 5, 6, 7, 10, tree_1, tree_2}, 160, 0, 1, 1},
    {{0, 1, 3, 4, 5, 10, tree_1}, 992, -32, 1, 2},
    {{bush_1, bush_2, bush_3}, 370, 110, 2, 3},
    {{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, tree_1, tree_2}, 480, 96, 1, 2},
    {{tree_2, lavka, flower, 6, 7, 9, 11}, 256, 224, 1, 1},
    {{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, tree_1, tree_2, lavka, flower}, 800, 160, 1, 2},
    {{2, 7, 8, 9, 10, 11, tree_2, lavka, flower}, 1152, 224, 1, 2},
};

struct RowRule {
  int jitter_lo, jitter_hi;  // added to the base x
  int y_lo, y_hi;            // base y
  double scale_lo, scale_hi;
  double factor;
};

const RowRule row_rules[obj_race_bg::rows] = {
    {-100, 150, 100, 100, 0.3, 0.4, 0.8},  // far
    {-100, 150, 110, 160, 0.5, 0.7, 0.6},
    {-200, 300, 230, 280, 0.9, 1.0, 0.4},  // near
};

// How far the view has moved from its place at the race's start (pixels).
void view_travel(double& d, double& e) {
  double cx, cy;
  if (const obj_race_control* c = race_control()) {
    cx = c->cam_x;
    cy = c->cam_y;
  } else {
    const rt::ViewState& v = rt::view_state();
    cx = v.view_x;
    cy = v.view_y;
  }
  d = cx - deltaW;
  e = cy - deltaH;
}

}  // namespace

void obj_race_bg::on_create() {
  spr_hill_1 = load("game_misc/race/bg/hill_1.png");
  spr_hill_2 = load("game_misc/race/bg/hill_2.png");
  spr_hill_loop = load("game_misc/race/bg/hill_loop.png");
  spr_hill_flower_1 = load("game_misc/race/bg/hill_flower_1.png");
  spr_hill_flower_2 = load("game_misc/race/bg/hill_flower_2.png");
  for (int i = 0; i < static_cast<int>(spr_house.size()); ++i) spr_house[i] = load(house_paths[i]);
  spr_flower = load("game_misc/race/bg/flower.png");
  spr_tree_1 = load("game_misc/race/bg/tree_1.png");
  spr_tree_2 = load("game_misc/race/bg/tree_2.png");
  spr_lavka = load("game_misc/race/bg/lavka.png");
  spr_bush_1 = load("game_misc/race/bg/bush_1.png");
  spr_bush_2 = load("game_misc/race/bg/bush_2.png");
  spr_bush_3 = load("game_misc/race/bg/bush_3.png");
  hill_loop_w = rt::sprite_exists(spr_hill_loop) ? rt::sprite_get_width(spr_hill_loop) : 0;
  // The far row never draws a hill larger than its top scale: its images are kept
  // at that size (drawn from a smaller image, each pixel reads fewer texels). The
  // middle row's copies would gain little and take the race's images onto another
  // texture page, so it draws from the full images like the near row.
  for (int row = 0; row < rows; ++row) {
    const double top = row_rules[row].scale_hi;
    const int full[2] = {spr_hill_1, spr_hill_2};
    const char* const paths[2] = {"game_misc/race/bg/hill_1.png", "game_misc/race/bg/hill_2.png"};
    for (int k = 0; k < 2; ++k) {
      int& s = spr_hill_row[row][k];
      s = row == 0 && top < 1 && rt::sprite_exists(full[k]) ? rt::sprite_add_at_scale(rt::data_path(paths[k]), top, 0, 0)
                                                : rt::noone;
      if (s == rt::noone) s = full[k];
    }
  }

  rt::randomize();
  for (int row = 0; row < rows; ++row) {
    const RowRule& r = row_rules[row];
    for (int i = 0; i < hills_per_row; ++i) {
      RaceHill& h = hill_arr[hills_per_row * row + i];
      h.base_x = -500 + 700 * i + rt::irandom_range(r.jitter_lo, r.jitter_hi);
      h.base_y = rt::irandom_range(r.y_lo, r.y_hi);
      h.scale = rt::random_range(r.scale_lo, r.scale_hi);
      h.factor = r.factor;
      h.x = h.base_x;
      h.y = h.base_y;
      roll_hill(h);
    }
  }
}

// Removed with its room without a destroy event: the images still go.
obj_race_bg::~obj_race_bg() { free_images(); }

void obj_race_bg::on_destroy() { free_images(); }

void obj_race_bg::free_images() {
  for (auto& row : spr_hill_row)
    for (int& s : row) {
      if (s != spr_hill_1 && s != spr_hill_2) delete_sprite(s);
      s = rt::noone;
    }
  for (int* s : {&spr_hill_1, &spr_hill_2, &spr_hill_loop, &spr_hill_flower_1, &spr_hill_flower_2, &spr_flower,
                 &spr_tree_1, &spr_tree_2, &spr_lavka, &spr_bush_1, &spr_bush_2, &spr_bush_3}) {
    delete_sprite(*s);
    *s = rt::noone;
  }
  for (int& s : spr_house) {
    delete_sprite(s);
    s = rt::noone;
  }
}

HillMask obj_race_bg::set_mask() const {
  auto image = [this](int deco) {
    switch (deco) {
      case tree_1: return spr_tree_1;
      case tree_2: return spr_tree_2;
      case lavka: return spr_lavka;
      case flower: return spr_flower;
      case bush_1: return spr_bush_1;
      case bush_2: return spr_bush_2;
      case bush_3: return spr_bush_3;
      default: return spr_house[deco];
    }
  };
  HillMask m{};
  for (int n = 0; n < hill_slot_count; ++n) {
    const SlotRule& r = slot_rules[n];
    HillSlot& s = m[n];
    s.spr = image(*(r.candidates.begin() + rt::irandom(static_cast<int>(r.candidates.size()) - 1)));
    s.x_off = r.x_off;
    s.y_off = r.y_off;
    s.flip = rt::choose({1, -1});
    s.shown = rt::irandom(r.show_of - 1) < r.show_in ? 1 : 0;
  }
  return m;
}

void obj_race_bg::roll_hill(RaceHill& h) const {
  h.spr = rt::choose({spr_hill_1, spr_hill_2});
  h.slots = set_mask();
}

void obj_race_bg::on_end_step() {
  double d, e;
  view_travel(d, e);
  for (RaceHill& h : hill_arr) {
    h.x = h.base_x + d * h.factor;
    h.y = h.base_y + 0.7 * e;
    // The new place shows from the next frame; the old one is far off screen.
    if (h.x < d - hill_behind) {
      h.base_x += hill_wrap_step;
      roll_hill(h);
    }
  }
  for (int j = 0; j < strips; ++j) {
    auto place = [&] {
      hill_loop_x[j] = hill_loop_start_x[j] + d * strip_factor(j);
      hill_loop_y[j] = hill_loop_start_y[j] + 0.7 * e;
    };
    place();
    // Moved on by one copy, the second copy takes the first one's place: the
    // flowers swap so that they stay where they were on screen.
    if (hill_loop_w > 0 && hill_loop_x[j] < d - 1.5 * hill_loop_w) {
      hill_loop_start_x[j] += hill_loop_w;
      first_flower[j] = first_flower[j] == 1 ? 2 : 1;
      place();
    }
  }
}

void obj_race_bg::on_draw() {
  const double a = image_alpha;
  // Only what reaches into the view is drawn (pixels of the room).
  const rt::ViewState& v = rt::view_state();
  auto shows = [&v](double l, double t, double w, double h) {
    return l < v.view_x + v.view_w && l + w > v.view_x && t < v.view_y + v.view_h && t + h > v.view_y;
  };
  for (int row = 0; row < rows; ++row) {
    for (int i = 0; i < hills_per_row; ++i) {
      const RaceHill& h = hill_arr[hills_per_row * row + i];
      const int img = h.spr == spr_hill_1 ? spr_hill_row[row][0] : h.spr == spr_hill_2 ? spr_hill_row[row][1] : h.spr;
      if (shows(h.x, h.y, rt::sprite_get_width(h.spr) * h.scale, rt::sprite_get_height(h.spr) * h.scale))
        rt::draw_sprite_ext(img, 0, h.x, h.y, h.scale, h.scale, 0, rt::c_white, a);
      for (const HillSlot& s : h.slots) {
        if (!s.shown) continue;
        const double w = rt::sprite_get_width(s.spr);
        double ox = s.x_off;
        if (s.flip < 0) ox += w;  // mirrored in place
        // Mirrored or not, the image covers x_off .. x_off + w of the hill.
        if (!shows(h.x + s.x_off * h.scale, h.y + s.y_off * h.scale, w * h.scale,
                   rt::sprite_get_height(s.spr) * h.scale))
          continue;
        rt::draw_sprite_ext(s.spr, 0, h.x + ox * h.scale, h.y + s.y_off * h.scale, h.scale * s.flip, h.scale, 0,
                            rt::c_white, a);
      }
    }
    // The row's strip: three copies, the first flower on the outer two.
    const int j = row;
    const double sy = hill_loop_y[j] + 200 * j;
    for (int k = 0; k < 3; ++k) {
      const double sx = hill_loop_x[j] + k * hill_loop_w;
      if (!shows(sx, sy, hill_loop_w, rt::sprite_get_height(spr_hill_loop))) continue;
      rt::draw_sprite_ext(spr_hill_loop, 0, sx, sy, 1, 1, 0, rt::c_white, a);
      const bool first = k != 1;
      const bool flower_1 = (first_flower[j] == 1) == first;
      if (flower_1)
        rt::draw_sprite_ext(spr_hill_flower_1, 0, sx + 64, sy + 64, 1, 1, 0, rt::c_white, a);
      else
        rt::draw_sprite_ext(spr_hill_flower_2, 0, sx + 160, sy + 64, 1, 1, 0, rt::c_white, a);
    }
  }
}

}  // namespace pc
