/*
 * Reads typed fields out of the networks' reply maps, reports the ads configuration, draws the
 * banner's frame and tracks audio paused for a show. The readers fall back to an empty text or 0,
 * so callers can compare fields without checking their types first. ShowAudio is a small state
 * machine driven from outside: show_asked, then either answered or cover_ended, with step polled
 * once a frame. Only the path through cover_ended lets step resume the audio; after answered that
 * is left to the caller.
 */
#include "services/ad_common.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "services/mediation.h"
#include "services/obj_persistent_mediation.h"
#include "services/send_event.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_mtPool.h"

namespace pc {

std::string reply_text(int map, const char* key) {
  rt::Value v = rt::ds_map_find_plain(map, key);
  return v.is_undefined() ? std::string() : v.to_text();
}

double reply_number(int map, const char* key) {
  rt::Value v = rt::ds_map_find_plain(map, key);
  if (v.is_number()) return std::isfinite(v.num()) ? v.num() : 0;
  if (!v.is_string() || v.str().empty()) return 0;
  const char* s = v.str().c_str();
  char* end = nullptr;
  // strtod sets errno but does not clear it, so a stale ERANGE from an earlier call would turn a
  // good number into 0.
  errno = 0;
  double n = std::strtod(s, &end);
  // The end pointer must reach the terminator: "12" gives 12, while "12px" gives 0. A caller
  // cannot tell a real 0 from an unreadable field.
  if (end == s || *end != '\0' || errno == ERANGE || !std::isfinite(n)) return 0;
  return n;
}

bool reply_id_is(int map, double id) {
  rt::Value v = rt::ds_map_find_plain(map, "id");
  return v.is_number() && v.num() == id;
}

bool reply_id_is(int map, const char* id) {
  rt::Value v = rt::ds_map_find_plain(map, "id");
  return v.is_string() && v.str() == id;
}

// Makes two new lists that the caller owns and must destroy. Going from rm_race to rm_menu passes
// both lists; going from rm_menu to rm_race is stopped by both.
void make_nointer_lists(int& nointer, int& on_leave) {
  nointer = rt::ds_list_create();
  for (int r : {rm_race, rm_init, rm_langSel, rm_whats_new, rm_pc_new, rm_pause}) rt::ds_list_add(nointer, r);
  on_leave = rt::ds_list_create();
  for (int r : {rm_init, rm_langSel, rm_menu, rm_whats_new, rm_pc_new}) rt::ds_list_add(on_leave, r);
}

bool in_list(int list, int room) { return rt::ds_list_find_index(list, room) >= 0; }

// The fraction of a frame is dropped, and the count is fixed at the room speed of the moment: 2
// seconds at 60 frames a second is 120, and stays 120 if a later room runs at another speed.
int ad_seconds(double seconds) { return static_cast<int>(seconds * rt::world().room_speed()); }

bool handle_ads_config(int map) {
  if (!rt::ds_map_exists_map(map) || reply_text(map, "type") != "ads_config") return false;
  const std::string init = reply_text(map, "init");
  const double banner = reply_number(map, "banner"), inter = reply_number(map, "inter");
  const std::string both = "ban=" + rt::number_text(banner) + " int=" + rt::number_text(inter);
  send_event("ads_config", init, reply_text(map, "board"), both);
  send_event("ads_config", init, both);
  // The pair banner 2 and inter 0 is stored as "4" whatever init says; the two events above still
  // carry init itself.
  rt::FireBase_SetUserProperty("ads_config", banner == 2 && inter == 0 ? std::string("4") : init);
  return true;
}

void draw_banner_frame(double x_pad, double y_pad, double w, double h) {
  // The box in GUI units; the rims are taken from the banner's width in display
  // pixels and not divided by gui_sc.
  const double left = x_pad / gui_sc, right = (x_pad + w) / gui_sc;
  const double top = y_pad / gui_sc, bottom = (y_pad + h) / gui_sc;
  // All three widths count from the banner's edge. For w = 320, hard is 1, soft 5 and half 2.5, so
  // 4 pixels of glow show beyond the rim.
  const double hard = w / 320, soft = 5 * w / 320, half = soft / 2;
  const int colour = rt::make_colour_rgb(0xE9, 0xFF, 0xA6);
  const double l = left - hard, r = right + hard, t = top - hard, b = bottom + hard;

  const int saved_colour = rt::draw_get_colour();
  const double saved_alpha = rt::draw_get_alpha();
  rt::draw_set_colour(colour);
  rt::draw_set_alpha(1);
  rt::draw_rectangle(l, t, r, b, false);
  // The glow: from each corner of the widened box to the two octagon corners
  // beside it, clockwise from the top right.
  const double inner[8][2] = {{r, t}, {r, t}, {r, b}, {r, b}, {l, b}, {l, b}, {l, t}, {l, t}};
  const double outer[8][2] = {{right + half, top - soft},    {right + soft, top - half},
                              {right + soft, bottom + half}, {right + half, bottom + soft},
                              {left - half, bottom + soft},  {left - soft, bottom + half},
                              {left - soft, top - half},     {left - half, top - soft}};
  // Walks the ring between box and octagon; j wraps to 0 so that the last piece closes it. Alpha
  // is 1 at the inner points and 0.2 at the outer ones.
  for (int i = 0; i < 8; ++i) {
    const int j = (i + 1) % 8;
    rt::draw_triangle_colour(inner[i][0], inner[i][1], outer[i][0], outer[i][1], outer[j][0], outer[j][1],
                             colour, colour, colour, 1, 0.2, 0.2);
    // Even i stay on one box corner, where a single triangle fills the gap. Odd i run along a
    // side, and that four-cornered piece needs this second triangle.
    if (inner[i][0] != inner[j][0] || inner[i][1] != inner[j][1])
      rt::draw_triangle_colour(inner[i][0], inner[i][1], outer[j][0], outer[j][1], inner[j][0], inner[j][1],
                               colour, colour, colour, 1, 0.2, 1);
  }
  rt::draw_set_colour(saved_colour);
  rt::draw_set_alpha(saved_alpha);
}

void ShowAudio::show_asked() { state_ = asked; }
void ShowAudio::answered() { state_ = idle; }
// Counts only while a show is outstanding. After answered() it changes nothing, so a late end of
// the cover cannot arm another resume.
void ShowAudio::cover_ended() {
  if (state_ == asked) state_ = resume_on_touch;
}

void ShowAudio::step() {
  // The state is kept while the age room is open, so the first press seen after leaving it still
  // resumes the audio.
  if (state_ != resume_on_touch || rt::world().room() == rm_age_input) return;
  // The touch dispatcher's record of the frame: what reached the game (the network's
  // own ad screen, lying over the game, takes the touches on it).
  const obj_mtPool* pool = rt::world().first<obj_mtPool>();
  if (!pool) return;
  // One press by any pointer is enough, and going idle at once makes the resume happen a single
  // time per show.
  for (bool pressed : pool->mt_left_pressed) {
    if (pressed) {
      rt::audio_resume_all();
      state_ = idle;
      return;
    }
  }
}

void ads_cover_ended_without_answer() {
  if (auto* m = rt::world().find<obj_persistent_mediation>(mediation_obj)) m->show_audio.cover_ended();
  for (mediation* m : rt::world().all<mediation>()) m->show_audio.cover_ended();
}

}  // namespace pc
