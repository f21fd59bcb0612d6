// sound.cpp: the starters, path rules, wrappers, music and click of sound.h.
// Depends on: sound.h, obj_sound.h, audio (mixer), core (world), io (file area),
// shell (globals, game, debug_log), text (lang_state, text_widths).
#include "shell/sound.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/io/file_area.h"
#include "shell/debug_log.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_sound.h"
#include "text/lang_state.h"
#include "text/text_widths.h"

namespace pc {

namespace {
constexpr double play_priority = 10;
constexpr double music_gain = 0.5;   // the room music
constexpr double ducked_gain = 0.25; // the race music while a voice plays

// A stream opened from a full path; -4 when there is no path or no usable file.
// A file that is there but damaged (a bad download) is worth a debug line; a
// missing one is an everyday case (a voice a pack does not have).
int open_stream(const std::string& path) {
  if (path.empty()) return rt::noone;
  try {
    return rt::audio_create_stream(path);
  } catch (const rt::AudioError& e) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) sound_detail::log_error(e.what());
    return rt::noone;
  }
}

// The file of voice `name` in a voice pack: its path's last part + ".ogg".
std::string pack_voice_file(const std::string& name) {
  size_t slash = name.rfind('/');
  return (slash == std::string::npos ? name : name.substr(slash + 1)) + ".ogg";
}

// What a wrapper visits: the instance of a handle, or every instance of a kind.
std::vector<rt::Instance*> visit(int inst) {
  rt::World* w = rt::World::current();
  if (inst < 0 || !w) return {};
  if (rt::Instance* i = w->find(inst)) return {i};
  if (const rt::Kind* k = rt::kind_by_id(inst)) return w->all(*k);
  return {};
}

obj_sound* as_sound(rt::Instance* i) {
  return i->kind().is_a(obj_sound::static_kind()) ? static_cast<obj_sound*>(i) : nullptr;
}

// Runs f on each visited sound instance; an error is logged and the next one taken.
template <class F>
void each_sound(int inst, F&& f) {
  for (rt::Instance* i : visit(inst)) {
    obj_sound* s = as_sound(i);
    if (!s) continue;
    try {
      f(*s);
    } catch (const rt::AudioError& e) {
      sound_detail::log_error(e.what());
    }
  }
}

// audio_playing and audio_paused: 1 at the first visited sound for which `ask` is
// true, 0 at once at one that has no sound.
template <class F>
int ask_sounds(int inst, F&& ask) {
  for (rt::Instance* i : visit(inst)) {
    obj_sound* s = as_sound(i);
    if (!s || s->sound < 0) return 0;
    try {
      if (ask(s->sound)) return 1;
    } catch (const rt::AudioError& e) {
      sound_detail::log_error(e.what());
    }
  }
  return 0;
}

struct Pending {
  int sound;
  int stream;  // -4: none to free
};
std::vector<Pending>& pending() {
  static std::vector<Pending> p;
  return p;
}

void release_faded() {
  auto& list = pending();
  for (size_t n = 0; n < list.size();) {
    Pending p = list[n];
    bool done = true;
    try {
      done = !rt::audio_is_playing(p.sound) || rt::audio_sound_get_gain(p.sound) <= 0.0;
      if (done) rt::audio_stop_sound(p.sound);
    } catch (const rt::AudioError& e) {
      sound_detail::log_error(e.what());
    }
    if (!done) {
      ++n;
      continue;
    }
    stream_destroy(p.stream);
    list.erase(list.begin() + long(n));
  }
}

int start(bool voice, int is_loaded, const std::string* name, int stream, int loop, SoundCallback cb,
          int exclusive) {
  rt::World& w = rt::world();
  if (exclusive == 1) w.user_event(obj_sound::static_kind(), 0);

  obj_sound* s = w.create<obj_sound>(0, 0, 0);
  s->loop = loop == 1 ? 1 : 0;
  s->cbObj = cb.set() ? cb.obj : -1;
  s->cbNum = cb.set() ? cb.num : -1;
  s->pause = 0;
  s->stream_delete = is_loaded == 0 ? 1 : 0;
  s->is_voice = voice ? 1 : 0;
  if (is_loaded == 0 && name) {
    s->name = voice ? voice_file(*name) : sound_file(*name);
    s->stream = open_stream(s->name);
  } else if (is_loaded != 0 && !name) {
    s->name = std::to_string(stream);
    s->stream = stream;
  }  // else a name given as loaded or a stream as not loaded: nothing to play

  if (pc::sound == 1) {
    if (s->stream >= 0) {
      try {
        s->sound = rt::audio_play_sound(s->stream, play_priority, s->loop == 1);
      } catch (const rt::AudioError&) {
        s->sound = rt::noone;  // a preloaded stream that is gone
      }
    }
    if (voice && w.room() == rm_race) audio_gain(music_obj, ducked_gain, 0);
  }
  if (s->sound < 0) {
    if (s->stream_delete == 1 && s->stream >= 0) {
      stream_destroy(s->stream);
      s->stream = rt::noone;
    }
    return rt::noone;
  }
  return s->id;
}
}  // namespace

SoundCallback SoundCallback::object(const rt::Kind& kind, int num) { return {kind.id, num}; }

// ---- starters ----

int sound_play() { return -1; }
int sound_play(int is_loaded, const std::string& name, int loop, SoundCallback cb, int exclusive) {
  return start(false, is_loaded, &name, rt::noone, loop, cb, exclusive);
}
int sound_play(int is_loaded, int stream, int loop, SoundCallback cb, int exclusive) {
  return start(false, is_loaded, nullptr, stream, loop, cb, exclusive);
}

int voice_play() { return -1; }
int voice_play(int is_loaded, const std::string& name, int loop, SoundCallback cb, int exclusive) {
  return start(true, is_loaded, &name, rt::noone, loop, cb, exclusive);
}
int voice_play(int is_loaded, int stream, int loop, SoundCallback cb, int exclusive) {
  return start(true, is_loaded, nullptr, stream, loop, cb, exclusive);
}

// ---- streams and paths ----

std::string sound_file(const std::string& name) { return rt::data_path("audio/snd/" + name + ".ogg"); }

std::string voice_file(const std::string& name) {
  if (is_local_lng(current_mod)) return rt::data_path("audio/voice/" + name + ".ogg");
  // Only a known code names a pack folder: anything else read from the settings
  // or the device never becomes part of a path.
  if (!is_language_code(current_mod)) return "";
  auto p = rt::area_path(current_mod + "/" + pack_voice_file(name));
  return p ? *p : "";
}

std::vector<std::string> voice_pack_files() {
  // Every voice of the game is built in for English, under its voice path.
  const std::string root = rt::data_path("audio/voice");
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    if (!it->is_regular_file(ec) || p.extension() != ".ogg") continue;
    std::string voice = std::filesystem::relative(p, root, ec).replace_extension().generic_string();
    out.push_back(pack_voice_file(voice));
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

int sound_load(const std::string& name) { return open_stream(sound_file(name)); }
int voice_load(const std::string& name) { return open_stream(voice_file(name)); }

int voice_load_test(const std::string& name) {
  const std::string file = is_local_lng(current_mod) ? name + ".ogg" : pack_voice_file(name);
  auto p = rt::area_path("test/" + file);
  return open_stream(p ? *p : "");
}

void stream_destroy(int stream) {
  if (stream >= 0) rt::audio_destroy_stream(stream);
}

// ---- wrappers ----

void audio_stop(int inst) {
  each_sound(inst, [](obj_sound& s) {
    s.stop = 1;
    rt::audio_stop_sound(s.sound);
  });
}

void audio_stop_forget(int& inst) {
  if (inst != rt::noone) audio_stop(inst);
  inst = rt::noone;
}

void audio_gain(int inst, double gain, double ms) {
  each_sound(inst, [=](obj_sound& s) { rt::audio_sound_gain(s.sound, gain, ms); });
}

void audio_pause(int inst) {
  each_sound(inst, [](obj_sound& s) { rt::audio_pause_sound(s.sound); });
}

void audio_resume(int inst) {
  each_sound(inst, [](obj_sound& s) { rt::audio_resume_sound(s.sound); });
}

int audio_playing(int inst) { return ask_sounds(inst, [](int snd) { return rt::audio_is_playing(snd); }); }

int audio_paused(int inst) { return ask_sounds(inst, [](int snd) { return rt::audio_is_paused(snd); }); }

int voice_is_playing(int except) {
  for (obj_sound* s : rt::world().all<obj_sound>())
    if (s->id != except && s->is_voice == 1 && audio_playing(s->id) == 1) return 1;
  return 0;
}

// ---- music and click ----

int music_play() {
  if (music == 0) return rt::noone;
  int room = rt::world().room();
  int stream;
  if (room == rm_menu)
    stream = snd_music_6;
  else if (room == rm_race)
    stream = snd_music_7;
  else
    return rt::noone;
  int inst = sound_play(1, stream, 1);
  audio_gain(inst, music_gain, 0);
  return inst;
}

void playClick() { sound_play(1, snd_click); }

void sound_attach(rt::World& w) { w.add_phase_hook(rt::Phase::frame_end, release_faded); }

// ---- details shared with obj_sound ----

namespace sound_detail {

// The one place where the sound code writes to the debug log.
void log_error(const std::string& what) { sd("error: " + what); }

double track_position(int snd) {
  try {
    return rt::audio_sound_get_track_position(snd);
  } catch (const rt::AudioError& e) {
    log_error(e.what());
    return 0;
  }
}

void release_after_fade(int snd, int stream) { pending().push_back({snd, stream}); }

}  // namespace sound_detail

}  // namespace pc
