// Fuzzes the Ogg streams of asset packs: stream_from_bytes, then decoding what it
// accepts, looping. The first input byte chooses what the file holds: the bytes as
// they are (attacks on the page walk), or the bytes with every whole page's checksum
// put right (attacks on the Vorbis headers and packets behind the checks). Either way
// a file is accepted with sane properties or refused with an AudioError, and decoding
// fills or fails with an error, never crashes.
// Depends on: audio/ogg_stream.h, audio/audio_error.h.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/audio_error.h"
#include "platform/audio/ogg_stream.h"

namespace {


// Rewrites the checksum of every whole page, walking as the loader does.
void repair_checksums(std::vector<unsigned char>& b) {
  size_t at = 0;
  while (b.size() - at >= 27 && b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S') {
    size_t segments = b[at + 26];
    if (b.size() - at < 27 + segments) return;
    size_t len = 27 + segments;
    for (size_t i = 0; i < segments; ++i) len += b[at + 27 + i];
    if (b.size() - at < len) return;
    uint32_t crc = rt::audio_detail::page_crc(&b[at], len);
    for (int i = 0; i < 4; ++i) b[at + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    at += len;
  }
}

constexpr int64_t max_decoded = 1 << 16;  // frames decoded per input at most

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<unsigned char> bytes(data + 1, data + size);
  if (data[0] & 1) repair_checksums(bytes);
  std::shared_ptr<const rt::audio_detail::StreamData> s;
  try {
    s = rt::audio_detail::stream_from_bytes("fuzz.ogg", std::move(bytes));
  } catch (const rt::AudioError&) {
    return 0;
  }
  if (s->channels < 1 || s->channels > 2 || s->rate < 8000 || s->rate > 192000 || s->frames <= 0) std::abort();
  try {
    rt::audio_detail::Decoder dec(s, true);
    // The start, then across the loop point when that is near enough.
    int64_t to = std::min<int64_t>(s->frames, max_decoded);
    if (!dec.fill(0, to)) return 0;
    if (s->frames <= max_decoded) {
      int64_t from = s->frames > 64 ? s->frames - 64 : 0;
      if (!dec.fill(from, s->frames + 64)) return 0;
      volatile float sink = *dec.frame(s->frames + 63);
      (void)sink;
    }
  } catch (const rt::AudioError&) {
  }
  return 0;
}
