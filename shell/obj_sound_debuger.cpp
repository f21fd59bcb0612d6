// obj_sound_debuger.cpp: the overlay of sounds and snd_debug.
#include "shell/obj_sound_debuger.h"

#include "platform/audio/audio.h"
#include "platform/core/value.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "platform/services/os.h"
#include "platform/text/font.h"
#include "shell/fonts.h"
#include "shell/globals.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"
#include "shell/text_draw.h"

namespace pc {

namespace {

constexpr int overlay_depth = -3000;
// Room pixels from the view's corner, the line pitch and the box around a line.
constexpr double left = 20, top = 150, pitch = 30;
constexpr double box_left = 3, box_top = 5, box_right = 300, box_bottom = 24;

// A negative handle or a failed query counts as not playing, so a broken sound starts its
// countdown and leaves the list instead of throwing out of the step.
bool sound_plays(int snd) {
  if (snd < 0) return false;
  try {
    return rt::audio_is_playing(snd);
  } catch (const rt::AudioError& e) {
    sound_detail::log_error(e.what());
    return false;
  }
}

double sound_length(int snd) {
  try {
    return rt::audio_sound_length(snd);
  } catch (const rt::AudioError& e) {
    sound_detail::log_error(e.what());
    return -1;
  }
}

}  // namespace

void obj_sound_debuger::on_create() { active = 1; }

void obj_sound_debuger::on_step() {
  // The loop header has no increment: erasing entry i moves the next one into its place, so only
  // the path that keeps an entry steps i on.
  for (size_t i = 0; i < snd_list.size();) {
    Entry& e = snd_list[i];
    if (e.countdown < 0) {
      // The step that notices the end only sets the countdown to 60; later steps lower it to 59,
      // 58 and so on, and the sixtieth of them erases the entry.
      if (!sound_plays(e.snd)) e.countdown = sound_debuger_linger;
    } else if (--e.countdown <= 0) {
      snd_list.erase(snd_list.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
}

void obj_sound_debuger::on_draw() {
  if (rt::os_type() != rt::Os::desk || active != 1) return;
  if (snd_list.empty()) {
    rt::world().destroy(this);
    return;
  }
  const rt::ViewState& v = rt::view_state();
  // The text settings are shared drawing state, kept here and put back after the loop; alpha is
  // put back inside it, right after each box.
  const int font = rt::draw_get_font(), halign = rt::draw_get_halign(), valign = rt::draw_get_valign();
  const int colour = rt::draw_get_colour();
  const double alpha = rt::draw_get_alpha();
  rt::draw_set_font(font0());
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  for (size_t i = 0; i < snd_list.size(); ++i) {
    const double lx = v.view_x + left, ly = v.view_y + top + pitch * static_cast<double>(i);
    rt::draw_set_colour(rt::c_black);
    rt::draw_set_alpha(0.5);
    rt::draw_rectangle(lx - box_left, ly - box_top, lx + box_right, ly + box_bottom, false);
    rt::draw_set_alpha(alpha);
    draw_text_outline(lx, ly, line(i), rt::c_white, rt::c_black);
  }
  rt::draw_set_font(font);
  rt::draw_set_halign(halign);
  rt::draw_set_valign(valign);
  rt::draw_set_colour(colour);
}

std::string obj_sound_debuger::line(size_t i) const {
  const Entry& e = snd_list.at(i);
  const std::string pos = e.countdown >= 0 ? "-" : rt::number_text(sound_detail::track_position(e.snd));
  return e.name + ": " + pos + "/" + rt::number_text(e.length);
}

void obj_sound_debuger::on_room_end() { rt::world().destroy(this); }

void snd_debug(int inst) {
  // Here sound is the global switch, unlike s->sound below, the handle held by one instance.
  if (sound != 1) return;
  rt::World& w = rt::world();
  obj_sound_debuger* d = w.first<obj_sound_debuger>();
  if (!d) d = w.create<obj_sound_debuger>(0, 0, overlay_depth);
  obj_sound_debuger::Entry e;
  e.name = "-1";
  if (auto* s = w.find<obj_sound>(inst)) {
    e.snd = s->sound;
    e.length = sound_length(s->sound);
    // Files of the data folder by their path inside it: the lines stay short.
    const std::string data = rt::data_dir() + "/";
    // rfind from position 0 tests for a prefix only; the slash ending data keeps out a folder
    // whose name merely begins alike.
    e.name = s->name.rfind(data, 0) == 0 ? s->name.substr(data.size()) : s->name;
  }
  d->snd_list.push_back(e);
}

}  // namespace pc
