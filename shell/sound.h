// sound.h: starting effects, voices and music, and steering them.
//
// Every sound plays through an obj_sound instance (obj_sound.h); the starters
// return that instance's handle, the wrappers below take it. Files are Ogg Vorbis:
// - effect or music p:             data "audio/snd/" + p + ".ogg"
// - voice p, built-in language:    data "audio/voice/" + p + ".ogg"
// - voice p, downloaded language:  file area current_mod + "/" + last part of p + ".ogg"
//   (the voice pack as installed by the asset-pack service). A current_mod that is
//   not one of the language codes gives no path: such a voice plays nothing.
// A file that cannot be opened or played gives -4, never an error; one that is
// there but damaged also writes "error: " and the fault to the debug log.
// Depends on: audio (mixer), core (world), io (file area), shell (globals, debug_log),
// text (lang_state, is_local_lng).
#pragma once

#include <string>
#include <vector>

namespace rt {
struct Kind;
class World;
}  // namespace rt

namespace pc {

// Who hears of a sound's end: user event `num` of `obj`, where `obj` is an instance
// handle or an object kind's id (then every instance of that kind). Set only when
// both are 0 or above; {-1, -1} is none.
struct SoundCallback {
  int obj = -1;
  int num = -1;
  static SoundCallback instance(int id, int num) { return {id, num}; }
  static SoundCallback object(const rt::Kind& kind, int num);
  bool set() const { return obj >= 0 && num >= 0; }
};

// Starters: the obj_sound instance, -4 when nothing plays (it still runs the
// callback and ends on its next frame), -1 without arguments. is_loaded 0 takes an
// effect name to open (the instance frees that stream), is_loaded 1 a preloaded
// stream (its loader frees it); a name given as loaded, or a stream given as not
// loaded, plays nothing. loop 1 loops. exclusive 1 first fades out every sound.
int sound_play();
int sound_play(int is_loaded, const std::string& name, int loop = 0, SoundCallback cb = {}, int exclusive = 0);
int sound_play(int is_loaded, int stream, int loop = 0, SoundCallback cb = {}, int exclusive = 0);
// The same with voice paths; marks the instance as a voice; in rm_race it lowers
// the room music to 0.25 until no voice plays any more.
int voice_play();
int voice_play(int is_loaded, const std::string& name, int loop = 0, SoundCallback cb = {}, int exclusive = 0);
int voice_play(int is_loaded, int stream, int loop = 0, SoundCallback cb = {}, int exclusive = 0);

// Preloading: a stream (-4 when the file cannot be opened), freed by stream_destroy.
int sound_load(const std::string& name);
int voice_load(const std::string& name);
// A developer's voice in place of the real one: the stream of "test/" + name +
// ".ogg" in the app's file area in the built-in language, else of "test/" + the
// last part of `name` + ".ogg"; -4 when it cannot be opened.
int voice_load_test(const std::string& name);
void stream_destroy(int stream);  // handles of 0 or above only

// The full path that sound_load / voice_load open; "" when there is none.
std::string sound_file(const std::string& name);
std::string voice_file(const std::string& name);
// The files a voice pack must hold: one for each built-in voice, named as
// voice_file opens it in a downloaded language ("race_enter.ogg"), sorted.
std::vector<std::string> voice_pack_files();

// Wrappers on an obj_sound instance, or on an object kind's id (every instance of
// it); -4 or a stale handle does nothing (result 0). Errors of the mixer are
// written as "error: " + text to the debug log and the next instance is visited.
void audio_stop(int inst);  // also marks each visited sound instance stopped
// Stops the sound held in `inst` (when there is one) and forgets it: `inst` becomes -4.
void audio_stop_forget(int& inst);
void audio_gain(int inst, double gain, double ms);
void audio_pause(int inst);
void audio_resume(int inst);
int audio_playing(int inst);  // 1 or 0
int audio_paused(int inst);   // 1 or 0

// 1 when a sound instance other than `except` is a voice and plays.
int voice_is_playing(int except = -4);

// The room's music (menu and race), looping at gain 0.5; -4 elsewhere or when
// `music` or `sound` is 0.
int music_play();
// The click of every button (the preloaded snd_click).
void playClick();

// Once per world: lets sounds faded out at their room's end finish their fade
// before their stream is freed (the world's frame end checks them).
void sound_attach(rt::World& w);

namespace sound_detail {
// The debug line for an error of the mixer.
void log_error(const std::string& what);
// Track position in seconds; 0 (and logged) when the mixer reports an error.
double track_position(int snd);
// A sound of an instance removed with its faded room: stopped, and `stream` (-4:
// none) freed, once its fade has reached silence or it has ended.
void release_after_fade(int snd, int stream);
}  // namespace sound_detail

}  // namespace pc
