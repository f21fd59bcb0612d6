// obj_text_wdth.cpp: the measuring tool's run, frame by frame.
//
// A run: the key press writes the first line; then each draw event does one step on
// the first entry of `lst`: open the key (with its first drawing), draw a language,
// measure it, ..., and after "uk" close the key and drop the entry; with `lst`
// empty the last line is written and the file goes out whole. Drawing and measuring
// happen in a room-sized surface (room pixels), so the window's size and the view
// play no part. Offsets below are pixels from the room's centre (cx, cy); offset d
// falls in column floor(cx + d), so the halves of odd widths land on whole pixels.
#include "text/obj_text_wdth.h"

#include <cmath>
#include <cstdio>

#include "platform/core/settings.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/io/text_file.h"
#include "platform/services/os.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "shell/debug_log.h"
#include "shell/text_draw.h"
#include "text/get_text.h"
#include "text/lang_state.h"
#include "text/text_widths.h"

namespace pc {

namespace {

const char* const out_name = "text_wdth.txt";
constexpr double font_box_h = 100;     // pixels: the box of a game-font text
constexpr double white_margin = 10;    // pixels the white ground reaches beyond the box
constexpr int band_half = 8;           // rows above and below a line's row: 17 in all
constexpr double renderer_extra = 5;   // renderer sprites are made this much larger
constexpr int renderer_tag = rt::text_tag_plain;

// Whole numbers as the runtime prints them, halves exactly ("-84.5").
std::string wdth_number(double v) {
  if (v != std::floor(v) && v * 2 == std::floor(v * 2)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
  }
  return rt::number_text(v);
}

// Font size times this is the height one more line adds.
double line_factor(const std::string& lang) {
  if (lang == "vi") return 1.44;
  if (lang == "th" || lang == "hi") return 1.6;
  return 1.55;
}

// The read-back picture: true where a pixel is not pure white. Outside the
// surface counts as white.
struct Picture {
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  double cx = 0, cy = 0;
  bool ink_at(int px, int py) const {
    if (px < 0 || py < 0 || px >= w || py >= h) return false;
    const unsigned char* p = &rgba[(static_cast<size_t>(py) * w + px) * 4];
    return p[0] != 255 || p[1] != 255 || p[2] != 255;
  }
  int col(double dx) const { return static_cast<int>(std::floor(cx + dx)); }
  int row(double dy) const { return static_cast<int>(std::floor(cy + dy)); }
  bool row_has_ink(double dy, double dx0, double dx1) const {
    for (double dx = dx0; dx <= dx1; dx += 1)
      if (ink_at(col(dx), row(dy))) return true;
    return false;
  }
  bool band_has_ink(int centre_row, double dx) const {
    for (int r = centre_row - band_half; r <= centre_row + band_half; ++r)
      if (ink_at(col(dx), r)) return true;
    return false;
  }
};

}  // namespace

void obj_text_wdth::on_create() {
  if (rt::os_type() != rt::Os::desk) {
    rt::instance_destroy(id);
    return;
  }
  lst.clear();
  lang_lst = language_codes;
  start = 0;
  cur_nm = "";
  cur_lang = "";
  skip_nm = skip_lang = skip_draw = 0;
  line_cnt = 1;
  w = h = 0;
  spr = rt::noone;
  file.reset();
}

void obj_text_wdth::on_destroy() {
  if (rt::sprite_exists(spr)) rt::sprite_delete(spr);
  spr = rt::noone;
  if (rt::surface_exists(surf_)) rt::surface_free(surf_);
  surf_ = rt::noone;
}

void obj_text_wdth::on_step() {
  if (rt::keyboard_check_pressed(rt::vk_down)) open_file();
}

void obj_text_wdth::on_draw() {
  if (start != 1) return;
  next_frame_of_entry();
  // Show what is being measured where the room would show it.
  if (start == 1 && rt::surface_exists(surf_)) rt::draw_surface(surf_, 0, 0);
}

void obj_text_wdth::open_file() {
  // A press during a run starts the file anew from the entry in work.
  file = "\tswitch (text_name){\n";
  start = 1;
  cur_nm = "";
  cur_lang = "";
  skip_nm = skip_draw = 0;
  if (rt::sprite_exists(spr)) rt::sprite_delete(spr);
  spr = rt::noone;
}

void obj_text_wdth::close_file() {
  *file += "\t}\n";
  if (!rt::file_text_write_all(out_name, *file)) sd(std::string("text_wdth: cannot write ") + out_name);
  file.reset();
  start = 0;
}

void obj_text_wdth::next_frame_of_entry() {
  if (lst.empty()) {
    close_file();
    return;
  }
  if (skip_nm == 0) {
    cur_nm = lst.front().key;
    *file += "\t\tcase \"" + cur_nm + "\":\n\t\t\tswitch (lang){\n";
    skip_nm = 1;
  }
  if (skip_draw == 1) {
    measure_language();
    skip_draw = 0;
  } else if (draw_language()) {
    skip_draw = 1;
  }
}

bool obj_text_wdth::ensure_surface() {
  const int rw = rt::world().room_width(), rh = rt::world().room_height();
  if (rt::surface_exists(surf_) && rt::surface_get_width(surf_) == rw &&
      rt::surface_get_height(surf_) == rh)
    return true;
  if (rt::surface_exists(surf_)) rt::surface_free(surf_);
  surf_ = rt::surface_create(rw, rh);
  return surf_ != rt::noone;
}

bool obj_text_wdth::draw_language() {
  size_t next = 0;
  if (!cur_lang.empty()) {
    while (next < lang_lst.size() && lang_lst[next] != cur_lang) ++next;
    ++next;
  }
  if (next >= lang_lst.size()) {  // past the last code: the key is done
    cur_lang = "";
    *file += "\t\t\t}\n\t\tbreak;\n";
    lst.erase(lst.begin());
    cur_nm = "";
    skip_nm = 0;
    return false;
  }
  cur_lang = lang_lst[next];

  const Entry& e = lst.front();
  const std::string& text = get_text(cur_nm, cur_lang);
  skip_lang = is_font_lang(cur_lang) ? 0 : 1;
  if (skip_lang == 1) {
    spr = rt::text_sprite(text, e.size + renderer_extra, e.width, renderer_tag);
    w = rt::sprite_exists(spr) ? rt::sprite_get_width(spr) : 0;
    h = rt::sprite_exists(spr) ? rt::sprite_get_height(spr) : 0;
  } else {
    w = e.width;
    h = font_box_h;
  }
  if (!ensure_surface()) return true;  // nothing drawn: the measurement finds no ink

  const double cx = rt::world().room_width() / 2.0, cy = rt::world().room_height() / 2.0;
  const int colour_before = rt::draw_get_colour();
  const double alpha_before = rt::draw_get_alpha();
  const int halign_before = rt::draw_get_halign();
  rt::surface_set_target(surf_);
  rt::draw_clear(rt::c_white);
  rt::draw_set_alpha(1);
  rt::draw_set_colour(rt::c_white);
  rt::draw_rectangle(cx - w / 2 - white_margin, cy - h / 2 - white_margin,
                     cx + w / 2 + white_margin, cy + h / 2 + white_margin, false);
  if (skip_lang == 1) {
    if (rt::sprite_exists(spr)) rt::draw_sprite_ext(spr, 0, cx, cy, 1, 1, 0, rt::c_black, 1);
  } else {
    const double ax = e.align == 0 ? cx - w / 2 : e.align == 2 ? cx + w / 2 : cx;
    rt::draw_set_halign(e.align == 0 ? rt::fa_left : e.align == 2 ? rt::fa_right : rt::fa_center);
    draw_text_spec(ax, cy, text, e.size, e.width, 0, rt::c_black);
  }
  rt::surface_reset_target();
  rt::draw_set_halign(halign_before);
  rt::draw_set_colour(colour_before);
  rt::draw_set_alpha(alpha_before);
  return true;
}

void obj_text_wdth::measure_language() {
  const Entry& e = lst.front();
  Picture pic;
  pic.cx = rt::world().room_width() / 2.0;
  pic.cy = rt::world().room_height() / 2.0;
  if (rt::surface_exists(surf_) && rt::surface_get_pixels(surf_, pic.rgba)) {
    pic.w = rt::surface_get_width(surf_);
    pic.h = rt::surface_get_height(surf_);
  }

  // Height: the first inked row from the top and from the bottom of the box, looked
  // for in the part of the box where every line of that alignment has ink.
  const double c0 = e.align == 0 ? -w / 2 : e.align == 2 ? 0 : -w / 4;
  const double c1 = e.align == 0 ? 0 : e.align == 2 ? w / 2 : w / 4;
  std::optional<double> top, bottom;
  for (double dy = -h / 2; dy <= h / 2 && !top; dy += 1)
    if (pic.row_has_ink(dy, c0, c1)) top = dy;
  for (double dy = h / 2; dy >= -h / 2 && !bottom; dy -= 1)
    if (pic.row_has_ink(dy, c0, c1)) bottom = dy;
  line_cnt = 1;
  if (top && bottom && *bottom > *top)
    line_cnt = static_cast<int>(std::floor((*bottom - *top) / (e.size * line_factor(cur_lang)))) + 1;

  // Each line is looked for in a band of rows around where it should lie; past three
  // lines they can no longer be told apart, so each is taken at the centre row.
  std::vector<double> rows;
  if (line_cnt == 2) rows = {-15, 15};
  else if (line_cnt == 3) rows = {-30, 0, 30};
  else rows.assign(line_cnt, 0);

  const double shift = skip_lang == 1 ? 0 : e.align == 0 ? w / 2 : e.align == 2 ? -w / 2 : 0;
  std::string line = "\t\t\t\tcase \"" + cur_lang + "\": arr=[" + std::to_string(line_cnt);
  for (double r : rows) {
    const int centre_row = pic.row(r);
    for (double dx = -w / 2; dx <= w / 2; dx += 1)
      if (pic.band_has_ink(centre_row, dx)) {
        line += "," + wdth_number(dx + shift);
        break;
      }
    for (double dx = w / 2; dx >= -w / 2; dx -= 1)
      if (pic.band_has_ink(centre_row, dx)) {
        line += "," + wdth_number(dx + shift);
        break;
      }
  }
  *file += line + "]; break;\n";

  if (rt::sprite_exists(spr)) rt::sprite_delete(spr);
  spr = rt::noone;
}

void measure_texts_if_asked() {
  if (rt::setting("measure_texts", "0") != "1" || rt::os_type() != rt::Os::desk) return;
  auto* t = rt::world().create<obj_text_wdth>(0, 0, 0);
  t->persistent = true;
  // The sizes and wrap widths at which the screens draw each text (button labels:
  // size 13 in 0.7 of the 320-pixel button; the texts that are always renderer
  // sprites: their start sizes), all centred.
  t->lst = {
      {"exit", 30, 600, 1},          {"play", 30, 1000, 1},          {"upd_washing", 20, 1000, 1},
      {"settings", 30, 380, 1},      {"sound", 13, 224, 1},          {"music", 13, 224, 1},
      {"privacy", 15, 350, 1},       {"terms", 15, 350, 1},          {"language", 13, 224, 1},
      {"another_games", 13, 224, 1}, {"no_internet", 25, 500, 1},    {"resource_loading", 25, 400, 1},
      {"try_again", 20, 256, 1},     {"play_en", 20, 256, 1},        {"change_lang", 20, 256, 1},
  };
}

}  // namespace pc
