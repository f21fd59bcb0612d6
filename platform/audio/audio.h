// audio.h: streamed Ogg Vorbis sounds, our own mixer, the SDL2 audio device.
//
// Streams are Ogg Vorbis files held compressed in memory and decoded while they
// play; one stream can play many times at once, each sound with its own position.
// The mixer runs at audio_output_rate() frames per second, stereo, resampling
// (linearly) and upmixing every source, and mixes at most audio_voice_limit
// sounds at once.
//
// Who drives the mixer:
// - with a device: SDL's audio callback, on SDL's audio thread, in real time;
// - headless, or when no device could be opened: the frame clock. Each call of
//   audio_advance_frames (or the hook of audio_attach, once per frame) mixes
//   exactly the output frames of that many game frames, so track positions and
//   ends fall on the same frame in every run. No device: nothing is heard, but
//   sounds still run their course.
//
// Handles come from rt::next_resource_handle(); -4 is none. A stale sound or
// stream handle is harmless: calls do nothing and answer false or 0. Errors that a
// caller must hear of are thrown as AudioError: a file that cannot be used, a
// stale stream given to play, and a sound whose decoding failed while it played
// (it ends, and the next call about that sound throws once).
//
// Every function is for the game thread only.
// Depends on: SDL2, libvorbisfile, core (handles, world, debug).
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_error.h"

namespace rt {

class World;

constexpr int audio_voice_limit = 32;  // sounds mixed at once
constexpr int audio_wanted_rate = 44100;  // output frames per second asked of the device

// Starts the layer afresh (audio_shutdown first). headless: no device at all, the
// frame clock drives the mixer. Otherwise opens the default device; when that
// fails a debug line says why and the layer goes on silently, frame-driven.
void audio_init(bool headless);
// Closes the device, stops every sound, frees every stream; capture goes off.
void audio_shutdown();
// True while a device plays (the callback drives the mixer).
bool audio_has_device();
// Output frames per second of the mix: the device's rate, else 44100.
int audio_output_rate();

// Adds a frame_end hook to `w` that advances the mixer by one frame at the room
// speed. Attach once per world; it does nothing while a device plays.
void audio_attach(World& w);
// Mixes the output frames of `frames` game frames at `fps` frames per second
// (remainders carried over, so 60 calls at 60 fps mix exactly one second).
// Does nothing while a device plays.
void audio_advance_frames(int frames, int fps);

// Keeping what the frame-driven mixer produces, for tests: off by default (and
// after audio_init), as a long headless run would otherwise hoard it.
void audio_capture(bool on);
// Everything mixed since capture went on or was cleared: stereo interleaved
// samples (left, right, ...) in -1..1, audio_output_rate() frames per second.
std::vector<float> audio_captured();
void audio_capture_clear();

// ---- streams ----
// Reads and checks an Ogg Vorbis file; throws AudioError with a text when it is
// missing, empty, not Ogg Vorbis, truncated, corrupt, chained or not mono/stereo.
int audio_create_stream(const std::string& path);
// Stops the stream's sounds and frees it.
void audio_destroy_stream(int stream);

// ---- sounds ----
// Starts the stream from its beginning at gain 1. When audio_voice_limit sounds
// already play, the lowest-priority one (the oldest among equals) makes room if
// `priority` is at least its priority; otherwise nothing plays and the result is
// -4. Throws AudioError for a stream that does not exist.
int audio_play_sound(int stream, double priority, bool loop);
void audio_stop_sound(int snd);
void audio_stop_all();
// Moves the gain to `gain` (0 or more) over `ms` milliseconds of mixer time
// (0: at once); a paused sound's fade waits with it.
void audio_sound_gain(int snd, double gain, double ms);
double audio_sound_get_gain(int snd);
// True from the start until the sound ends or is stopped, paused or not.
bool audio_is_playing(int snd);
// True while the sound is paused, by itself or by audio_pause_all.
bool audio_is_paused(int snd);
void audio_pause_sound(int snd);
void audio_resume_sound(int snd);
// Pauses every sound that exists now (audio_is_paused reports each of them);
// sounds started afterwards play, so a pause screen can still be heard.
void audio_pause_all();
// Resumes every paused sound, whether paused alone or by audio_pause_all.
void audio_resume_all();
// Seconds into the track; 0 for a stale handle.
double audio_sound_get_track_position(int snd);
// Length in seconds of a sound's stream or of a stream; 0 for a stale handle.
double audio_sound_length(int snd_or_stream);

// ---- counters, for tests and benchmarks ----
int audio_sound_count();   // sounds that exist: playing or paused, not yet ended
int audio_stream_count();  // streams open

}  // namespace rt
