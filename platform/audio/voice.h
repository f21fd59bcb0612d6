// voice.h: one playing sound and the mixing of one block of it.
//
// A voice reads its stream's frames through its own Decoder at a source position
// kept as an exact fraction, pos + frac / out_rate source frames, so that the same
// calls give the same samples and the same end frame in every run.
// Depends on: ogg_stream.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/ogg_stream.h"

namespace rt::audio_detail {

// A gain that moves in a straight line to a target over a number of output frames.
class GainRamp {
 public:
  double value() const {
    return done_ >= len_ ? to_ : from_ + (to_ - from_) * double(done_) / double(len_);
  }
  // frames <= 0: the target at once.
  void set(double target, int64_t frames) {
    from_ = value();
    to_ = target;
    len_ = frames > 0 ? frames : 0;
    done_ = 0;
  }
  // The gain of the current output frame; then one frame on.
  double step() {
    double g = value();
    if (done_ < len_) ++done_;
    return g;
  }

 private:
  double from_ = 1.0, to_ = 1.0;
  int64_t len_ = 0, done_ = 0;  // output frames
};

struct Voice {
  Voice(std::shared_ptr<const StreamData> data, bool looping)
      : decoder(std::move(data), looping), loop(looping) {}

  Decoder decoder;  // used by the mixing thread only, outside the lock
  int handle = -4;
  int stream = -4;
  double priority = 0;
  bool loop;

  // Shared with the game thread: read and written under the state's lock.
  bool paused = false;
  bool stopped = false;  // stopped by a call, or replaced by a newer sound
  bool ended = false;    // reached its end, or failed (then `error` says why)
  GainRamp gain;
  int64_t pos = 0;   // source frame of the next output frame, counted over loops
  int64_t frac = 0;  // its fraction, in steps of 1 / out_rate source frames
  std::string error;

  // Mixing thread only: whether this block's frames were decoded.
  bool prepared = false;

  // Seconds into the track (within the current play-through when looping).
  double track_position(int out_rate) const;
};

// The source frames [from, to) that mixing `n` output frames will read.
void source_span(const Voice& v, int n, int out_rate, int64_t& from, int64_t& to);

// Adds `n` output frames of `v` into `acc` (stereo, interleaved) at `out_rate`,
// moving its position and gain on; a stream that is not looping ends after its
// last frame (ended = true, nothing more is mixed). The span must be decoded.
void mix_voice(Voice& v, float* acc, int n, int out_rate);

}  // namespace rt::audio_detail
