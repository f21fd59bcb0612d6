// voice.cpp: resampling and mixing of one voice.
//
// Output frame k of a block reads the source at p + k * src / out, kept exactly as
// an integer frame `pos` and a remainder `frac` (in 1/out source frames):
//     sample = s[pos] + (s[pos + 1] - s[pos]) * frac / out       (linear)
//     frac += src;  pos += frac / out;  frac %= out              (next frame)
// Mono sources arrive from the decoder already on both sides.
// Depends on: voice.h.
#include "platform/audio/voice.h"

namespace rt::audio_detail {

double Voice::track_position(int out_rate) const {
  const StreamData& d = decoder.data();
  return (double(pos % d.frames) + double(frac) / out_rate) / d.rate;
}

void source_span(const Voice& v, int n, int out_rate, int64_t& from, int64_t& to) {
  const int64_t src = v.decoder.data().rate;
  int64_t last = v.pos + (v.frac + int64_t(n > 0 ? n - 1 : 0) * src) / out_rate;
  from = v.pos;
  to = last + 2;  // the interpolation reads one frame past the last position
}

void mix_voice(Voice& v, float* acc, int n, int out_rate) {
  if (v.ended) return;
  const StreamData& d = v.decoder.data();
  const int64_t src = d.rate;
  for (int k = 0; k < n; ++k) {
    const float* a = v.decoder.frame(v.pos);
    const float* b = v.decoder.frame(v.pos + 1);
    float t = float(v.frac) / float(out_rate);
    float g = float(v.gain.step());
    acc[2 * k] += (a[0] + (b[0] - a[0]) * t) * g;
    acc[2 * k + 1] += (a[1] + (b[1] - a[1]) * t) * g;
    v.frac += src;
    v.pos += v.frac / out_rate;
    v.frac %= out_rate;
    if (!v.loop && v.pos >= d.frames) {
      v.ended = true;
      return;
    }
  }
}

}  // namespace rt::audio_detail
