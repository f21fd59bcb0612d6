// audio_error.h: the error that the audio layer raises, with a readable text.
// Depends on: nothing.
#pragma once

#include <stdexcept>

namespace rt {

// A missing, bad or truncated file, a stale stream given to play, a decoding failure.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rt
