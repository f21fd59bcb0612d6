// ogg_stream.h: Ogg Vorbis files held in memory and decoded on demand.
//
// A stream keeps the compressed bytes of its file (checked page by page when it is
// opened), so playing it opens no file and decodes nothing up front. Every playing
// sound has its own Decoder over those bytes, with its own position.
//
// A Decoder yields an endless run of stereo frames, indexed from 0 in source
// frames: the stream once and then silence, or the stream over and over when it
// loops. Each play-through is exactly `frames` long (padded or cut at the end), so
// index % frames is the position in the track.
// Depends on: libvorbisfile, audio_error.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

namespace rt::audio_detail {

// A read position in a stream's bytes, for libvorbisfile's callbacks.
struct MemCursor {
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  size_t pos = 0;
};

struct StreamData {
  std::string path;
  std::vector<unsigned char> bytes;  // the whole compressed file
  int channels = 0;                  // 1 or 2
  int rate = 0;                      // source frames per second
  int64_t frames = 0;                // source frames in one play-through
};

// Reads and checks a file: missing, empty, not Ogg, truncated, corrupt (page
// checksums), not Vorbis, chained or with more than two channels all throw
// AudioError naming the file and the fault; so does a rate outside 8 to 192 kHz.
std::shared_ptr<const StreamData> load_stream(const std::string& path);
// The same checks on bytes already read; `path` names them in the errors.
std::shared_ptr<const StreamData> stream_from_bytes(const std::string& path,
                                                    std::vector<unsigned char> bytes);

class Decoder {
 public:
  Decoder(std::shared_ptr<const StreamData> data, bool loop);  // throws AudioError
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Makes frames [from, to) available and forgets those before `from`. Returns
  // false when decoding failed; error() then says why and nothing more is decoded.
  bool fill(int64_t from, int64_t to);
  // Frame i as {left, right}; i must lie in the range of the last successful fill.
  const float* frame(int64_t i) const { return &buf_[static_cast<size_t>(i - buf_start_) * 2]; }
  const std::string& error() const { return error_; }
  const StreamData& data() const { return *data_; }

 private:
  bool produce(int64_t want);  // appends up to `want` frames

  std::shared_ptr<const StreamData> data_;
  bool loop_;
  MemCursor cursor_;
  OggVorbis_File vf_;
  std::vector<float> buf_;  // interleaved stereo frames from buf_start_
  int64_t buf_start_ = 0;
  int64_t in_pass_ = 0;     // frames yielded in the current play-through
  bool finished_ = false;   // not looping and the play-through is over
  std::string error_;
};

// Ogg's page checksum over n bytes of a page (its checksum field counted as zeros).
uint32_t page_crc(const unsigned char* p, size_t n);

}  // namespace rt::audio_detail
