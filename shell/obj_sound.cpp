// obj_sound.cpp: end detection, callbacks and fades of one playing sound.
// Depends on: obj_sound.h, shell/sound.h, shell/globals.h, shell/game.h, core (world).
#include "shell/obj_sound.h"

#include "platform/core/world.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace pc {

namespace {
constexpr int still_frames = 10;    // a track position unchanged this many frames is the end
constexpr double fade_ms = 40;      // fade_out
constexpr double music_gain = 0.5;  // the room music while no voice plays
}  // namespace

obj_sound::~obj_sound() {
  if (ended_) return;
  // Removed with its room (or the whole world) without a destroy event. A faded
  // sound keeps its stream until the fade is silent; anything else frees it now.
  if (faded_ && sound >= 0) {
    sound_detail::release_after_fade(sound, stream_delete == 1 ? stream : rt::noone);
    stream = rt::noone;
  } else {
    free_own_stream();
  }
}

void obj_sound::on_create() { visible = false; }

void obj_sound::on_step() {
  if (pc::sound == 0) {
    // Sound switched off: end now. A preloaded stream is not ours to stop.
    free_own_stream();
    if (cbObj >= 0 && cbNum >= 0 && callback_exists()) run_callback();
    rt::world().destroy(this);
    return;
  }
  if (loop == 1 && stop == 0) return;
  if (stop == 0 && audio_paused(id) == 1) return;

  double pos = sound_detail::track_position(sound);
  if (pos == trackpos) {
    ++poscount;
  } else {
    poscount = 0;
    trackpos = pos;
  }
  if (poscount == still_frames) {
    end_handling();
    return;
  }
  if (audio_playing(id) == 0) end_handling();
}

void obj_sound::end_handling() {
  // pause > 0: a callback retry waits one frame.
  if (pause > 0) {
    --pause;
    return;
  }
  --pause;
  free_own_stream();
  if (cbObj >= 0 && cbNum >= 0) {
    if (callback_exists())
      run_callback();
    else
      pause = 1;  // its instance may come: try again two frames later
  }
  if (pause <= 0) rt::world().destroy(this);
}

void obj_sound::on_user(int n) {
  if (n == 0) fade_out();
}

void obj_sound::fade_out() {
  audio_gain(id, 0, fade_ms);
  loop = 0;
  cbObj = -1;
  cbNum = -1;
  faded_ = true;
}

void obj_sound::on_room_end() {
  rt::World& w = rt::world();
  // A room frozen for the pause room keeps its sounds as they are.
  if (w.room_persistent(w.room()) || w.room() == rm_pause) return;
  fade_out();
}

void obj_sound::on_destroy() {
  ended_ = true;
  // Destroyed before its end handling (stop-all, the pause room): the stream it
  // opened goes with it.
  free_own_stream();
  if (rt::world().room() == rm_race && is_voice == 1 && voice_is_playing(id) == 0)
    audio_gain(music_obj, music_gain, 0);
}

void obj_sound::free_own_stream() {
  if (stream_delete == 1 && stream >= 0) {
    stream_destroy(stream);
    stream = rt::noone;
  }
}

bool obj_sound::callback_exists() const {
  rt::World& w = rt::world();
  if (w.exists(cbObj)) return true;
  const rt::Kind* k = rt::kind_by_id(cbObj);
  return k && w.count(*k) > 0;
}

void obj_sound::run_callback() {
  rt::World& w = rt::world();
  if (w.exists(cbObj)) {
    w.user_event(cbObj, cbNum);
  } else if (const rt::Kind* k = rt::kind_by_id(cbObj)) {
    w.user_event(*k, cbNum);
  }
}

}  // namespace pc
