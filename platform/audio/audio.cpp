// audio.cpp: the audio layer's state, the SDL device and the public calls.
//
// One mutex guards the sounds, the streams and the errors. A block is mixed in
// three steps so that decoding, the costly part, runs outside the lock:
//   1. locked: note which sounds are to be mixed;
//   2. unlocked: each of them decodes the source frames the block will read
//      (decoders belong to the mixing thread alone);
//   3. locked: resample, apply gains, add up; drop the sounds that ended.
// A sound started or resumed between steps 1 and 3 waits for the next block; only
// a device's thread can come between them, so frame-driven runs stay exact.
// Depends on: audio.h, voice.h, ogg_stream.h, SDL2, core (handles, world, debug).
#include "platform/audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/audio/voice.h"
#include "platform/core/debug.h"
#include "platform/core/handles.h"
#include "platform/core/world.h"

namespace rt {
namespace {

using audio_detail::StreamData;
using audio_detail::Voice;

constexpr int block_frames = 1024;   // output frames mixed at a time
constexpr size_t max_errors = 64;    // failed sounds whose error nobody asked about

struct State {
  std::mutex lock;
  std::vector<std::shared_ptr<Voice>> voices;  // playing or paused, in start order
  std::unordered_map<int, std::shared_ptr<const StreamData>> streams;
  std::deque<std::pair<int, std::string>> errors;  // sound handle, text: thrown once
  int rate = audio_wanted_rate;  // output frames per second

  // Game thread only.
  SDL_AudioDeviceID device = 0;
  bool sdl_audio = false;  // the SDL audio subsystem is ours to quit
  long long frame_remainder = 0;  // output frames * fps not yet mixed
  bool capture = false;
  std::vector<float> captured;
  std::vector<float> out;  // a frame-driven block

  // The mixing thread only.
  std::vector<std::shared_ptr<Voice>> mixing;
  std::vector<float> acc;
};

// Never destroyed: SDL's thread may still call back while the program exits.
State& st() {
  static State* s = new State;
  return *s;
}

Voice* find_voice(State& s, int snd) {
  for (auto& v : s.voices)
    if (v->handle == snd) return v.get();
  return nullptr;
}

// Throws, once, the error of a sound that failed while it played.
void raise_error(State& s, int snd) {
  for (auto it = s.errors.begin(); it != s.errors.end(); ++it)
    if (it->first == snd) {
      std::string text = std::move(it->second);
      s.errors.erase(it);
      throw AudioError(text);
    }
}

// Stops a sound and takes it out of the mix. The caller holds the result until it
// has let go of the lock, so that a decoder is never freed under it.
std::shared_ptr<Voice> remove_voice(State& s, Voice* v) {
  std::shared_ptr<Voice> out;
  for (auto it = s.voices.begin(); it != s.voices.end(); ++it)
    if (it->get() == v) {
      out = std::move(*it);
      s.voices.erase(it);
      out->stopped = true;
      break;
    }
  return out;
}

// Mixes `n` (at most block_frames) output frames into `out`, stereo interleaved.
void mix_block(State& s, float* out, int n) {
  int rate;
  {
    std::lock_guard<std::mutex> g(s.lock);
    rate = s.rate;
    s.mixing.clear();
    for (auto& v : s.voices) {
      v->prepared = false;
      if (!v->paused) s.mixing.push_back(v);
    }
  }
  for (auto& v : s.mixing) {
    int64_t from, to;
    source_span(*v, n, rate, from, to);
    v->prepared = v->decoder.fill(from, to);
  }
  s.acc.assign(size_t(n) * 2, 0.0f);
  {
    std::lock_guard<std::mutex> g(s.lock);
    for (auto& v : s.mixing) {
      if (v->stopped || v->ended) continue;
      if (!v->prepared) {
        if (!v->decoder.error().empty()) {
          v->ended = true;
          v->error = v->decoder.error();
        }
        continue;
      }
      if (v->paused) continue;
      mix_voice(*v, s.acc.data(), n, rate);
    }
    for (auto& v : s.voices)
      if (v->ended && !v->error.empty()) {
        if (s.errors.size() >= max_errors) s.errors.pop_front();
        s.errors.emplace_back(v->handle, v->error);
      }
    s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(),
                                  [](const std::shared_ptr<Voice>& v) { return v->ended; }),
                   s.voices.end());
  }
  s.mixing.clear();  // the last owner of a finished voice frees its decoder here
  for (size_t i = 0; i < s.acc.size(); ++i) out[i] = std::clamp(s.acc[i], -1.0f, 1.0f);
}

void sdl_callback(void*, Uint8* stream, int len) {
  State& s = st();
  float* out = reinterpret_cast<float*>(stream);
  int frames = len / int(sizeof(float) * 2);
  while (frames > 0) {
    int n = std::min(frames, block_frames);
    mix_block(s, out, n);
    out += n * 2;
    frames -= n;
  }
}

void open_device(State& s) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    debug_message(std::string("audio: no audio device (") + SDL_GetError() + "), sounds stay silent");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = audio_wanted_rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = block_frames;
  want.callback = sdl_callback;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (dev == 0) {
    debug_message(std::string("audio: no audio device (") + SDL_GetError() + "), sounds stay silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.rate = have.freq;
  }
  s.sdl_audio = true;
  s.device = dev;
  SDL_PauseAudioDevice(dev, 0);
}

}  // namespace

void audio_init(bool headless) {
  audio_shutdown();
  if (!headless) open_device(st());
}

void audio_shutdown() {
  State& s = st();
  if (s.device) SDL_CloseAudioDevice(s.device);  // waits for a running callback
  s.device = 0;
  if (s.sdl_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.sdl_audio = false;
  std::vector<std::shared_ptr<Voice>> voices;
  {
    std::lock_guard<std::mutex> g(s.lock);
    for (auto& v : s.voices) v->stopped = true;
    voices.swap(s.voices);
    s.streams.clear();
    s.errors.clear();
    s.rate = audio_wanted_rate;
  }
  s.frame_remainder = 0;
  s.capture = false;
  s.captured.clear();
}

bool audio_has_device() { return st().device != 0; }

int audio_output_rate() {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  return s.rate;
}

void audio_attach(World& w) {
  w.add_phase_hook(Phase::frame_end, [&w] { audio_advance_frames(1, w.room_speed()); });
}

void audio_advance_frames(int frames, int fps) {
  State& s = st();
  if (frames <= 0 || fps <= 0 || s.device) return;
  long long total = s.frame_remainder + (long long)frames * audio_output_rate();
  long long left = total / fps;
  s.frame_remainder = total % fps;
  s.out.resize(size_t(block_frames) * 2);
  while (left > 0) {
    int n = int(std::min<long long>(left, block_frames));
    mix_block(s, s.out.data(), n);
    if (s.capture) s.captured.insert(s.captured.end(), s.out.begin(), s.out.begin() + n * 2);
    left -= n;
  }
}

void audio_capture(bool on) { st().capture = on; }
std::vector<float> audio_captured() { return st().captured; }
void audio_capture_clear() { st().captured.clear(); }

// ---- streams ----

int audio_create_stream(const std::string& path) {
  auto data = audio_detail::load_stream(path);  // throws AudioError
  State& s = st();
  int h = next_resource_handle();
  std::lock_guard<std::mutex> g(s.lock);
  s.streams[h] = std::move(data);
  return h;
}

void audio_destroy_stream(int stream) {
  State& s = st();
  std::vector<std::shared_ptr<Voice>> gone;  // freed after the lock is let go
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.streams.erase(stream)) return;
  for (auto& v : s.voices)
    if (v->stream == stream) {
      v->stopped = true;
      gone.push_back(v);
    }
  s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(),
                                [](const std::shared_ptr<Voice>& v) { return v->stopped; }),
                 s.voices.end());
}

// ---- sounds ----

namespace {
// The voice that a new sound of `priority` replaces when every voice is taken:
// null when there is room; `refused` when the newcomer ranks below all of them.
Voice* voice_to_replace(State& s, double priority, bool& refused) {
  refused = false;
  if (int(s.voices.size()) < audio_voice_limit) return nullptr;
  Voice* low = nullptr;
  for (auto& v : s.voices)
    if (!low || v->priority < low->priority) low = v.get();  // in start order: the oldest among equals
  if (priority < low->priority) refused = true;
  return refused ? nullptr : low;
}
}  // namespace

int audio_play_sound(int stream, double priority, bool loop) {
  State& s = st();
  std::shared_ptr<const StreamData> data;
  {
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.streams.find(stream);
    if (it == s.streams.end()) throw AudioError("audio: no stream " + std::to_string(stream) + " to play");
    bool refused;
    voice_to_replace(s, priority, refused);
    if (refused) return noone;
    data = it->second;
  }
  // Opening a decoder parses the stream's headers: done outside the lock.
  auto voice = std::make_shared<Voice>(std::move(data), loop);
  voice->stream = stream;
  voice->priority = priority;
  std::shared_ptr<Voice> replaced;
  std::lock_guard<std::mutex> g(s.lock);
  bool refused;
  if (Voice* low = voice_to_replace(s, priority, refused)) replaced = remove_voice(s, low);
  if (refused) return noone;
  voice->handle = next_resource_handle();
  s.voices.push_back(voice);
  return voice->handle;
}

void audio_stop_sound(int snd) {
  State& s = st();
  std::shared_ptr<Voice> gone;
  std::lock_guard<std::mutex> g(s.lock);
  raise_error(s, snd);
  if (Voice* v = find_voice(s, snd)) gone = remove_voice(s, v);
}

void audio_stop_all() {
  State& s = st();
  std::vector<std::shared_ptr<Voice>> gone;
  std::lock_guard<std::mutex> g(s.lock);
  for (auto& v : s.voices) v->stopped = true;
  gone.swap(s.voices);
}

void audio_sound_gain(int snd, double gain, double ms) {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  raise_error(s, snd);
  if (Voice* v = find_voice(s, snd)) {
    if (!(gain >= 0.0)) gain = 0.0;  // negative or not a number
    ms = std::min(ms, 1e9);  // about eleven days: longer fades are not fades
    int64_t frames = ms > 0.0 ? std::llround(ms * s.rate / 1000.0) : 0;
    v->gain.set(gain, frames);
  }
}

double audio_sound_get_gain(int snd) {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  raise_error(s, snd);
  Voice* v = find_voice(s, snd);
  return v ? v->gain.value() : 0.0;
}

bool audio_is_playing(int snd) {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  raise_error(s, snd);
  return find_voice(s, snd) != nullptr;
}

bool audio_is_paused(int snd) {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  raise_error(s, snd);
  Voice* v = find_voice(s, snd);
  return v && v->paused;
}

void audio_pause_sound(int snd) {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  raise_error(s, snd);
  if (Voice* v = find_voice(s, snd)) v->paused = true;
}

void audio_resume_sound(int snd) {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  raise_error(s, snd);
  if (Voice* v = find_voice(s, snd)) v->paused = false;
}

void audio_pause_all() {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  for (auto& v : s.voices) v->paused = true;
}

void audio_resume_all() {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  for (auto& v : s.voices) v->paused = false;
}

double audio_sound_get_track_position(int snd) {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  raise_error(s, snd);
  Voice* v = find_voice(s, snd);
  return v ? v->track_position(s.rate) : 0.0;
}

double audio_sound_length(int snd_or_stream) {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  raise_error(s, snd_or_stream);
  const StreamData* d = nullptr;
  if (Voice* v = find_voice(s, snd_or_stream)) d = &v->decoder.data();
  auto it = s.streams.find(snd_or_stream);
  if (!d && it != s.streams.end()) d = it->second.get();
  return d ? double(d->frames) / d->rate : 0.0;
}

int audio_sound_count() {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  return static_cast<int>(s.voices.size());
}

int audio_stream_count() {
  State& s = st();
  std::lock_guard<std::mutex> g(s.lock);
  return static_cast<int>(s.streams.size());
}

}  // namespace rt
