// ogg_stream.cpp: loading and checking Ogg files, decoding from memory.
// Depends on: ogg_stream.h, audio_error.h, io/file_bytes.h, libvorbisfile.
#include "platform/audio/ogg_stream.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/audio/audio_error.h"
#include "platform/io/file_bytes.h"

namespace rt::audio_detail {
namespace {

// Puts the file's name in front of each load error; as it never returns, the checks below need no
// else branch.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw AudioError("audio: '" + path + "' " + what);
}


// Walks every page: each must be whole, carry a good checksum and follow the one
// before without a gap; the last must end the stream. Cheap next to decoding, and
// it turns a cut or damaged file into an error now rather than a glitch later.
void check_pages(const std::string& path, const std::vector<unsigned char>& b) {
  constexpr size_t header = 27;  // fixed part of a page header, bytes
  size_t at = 0;
  bool ended = false;
  auto at_text = [&] { return " at byte " + std::to_string(at); };
  while (at < b.size()) {
    const size_t left = b.size() - at;
    if (ended) fail(path, "is corrupt (" + std::to_string(left) + " bytes after the end of the stream)");
    // The length test comes first so that memcmp stays inside the buffer. A mismatch at byte 0
    // means a foreign file, a later one means damage.
    if (left < 4 || std::memcmp(&b[at], "OggS", 4) != 0) {
      if (at == 0) fail(path, "is not an Ogg file");
      fail(path, "is corrupt (no page" + at_text() + ")");
    }
    if (left < header) fail(path, "is truncated (the page" + at_text() + " is cut)");
    if (b[at + 4] != 0) fail(path, "is corrupt (unknown page version" + at_text() + ")");
    // Byte 26 counts the segment lengths that follow the fixed header; the check against `header`
    // above makes it readable.
    size_t segments = b[at + 26];
    if (left < header + segments) fail(path, "is truncated (the page" + at_text() + " is cut)");
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[at + header + i];
    // With two segments of 255 and 10 bytes this is 27 + 2 + 265 = 294, the distance to the next
    // page. It is at least 27, so the walk always moves on.
    size_t len = header + segments + body;
    if (left < len) fail(path, "is truncated (the page" + at_text() + " is cut)");
    // The checksum is stored low byte first, at bytes 22 to 25.
    uint32_t stored = uint32_t(b[at + 22]) | uint32_t(b[at + 23]) << 8 | uint32_t(b[at + 24]) << 16 |
                      uint32_t(b[at + 25]) << 24;
    if (page_crc(&b[at], len) != stored) fail(path, "is corrupt (bad checksum in the page" + at_text() + ")");
    // Bit 0x04 marks a stream's last page; if bytes remain after it, the next turn of the loop
    // refuses them.
    ended = (b[at + 5] & 0x04) != 0;
    at += len;
  }
  if (!ended) fail(path, "is truncated (no end-of-stream page)");
}

std::string ov_text(int code) {
  switch (code) {
    case OV_EREAD: return "read error";
    case OV_EFAULT: return "internal decoder fault";
    case OV_EIMPL: return "unsupported feature";
    case OV_EINVAL: return "invalid data";
    case OV_ENOTVORBIS: return "not Vorbis data";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EVERSION: return "unknown Vorbis version";
    case OV_ENOTAUDIO: return "not audio data";
    case OV_EBADPACKET: return "bad packet";
    case OV_EBADLINK: return "bad link in the stream";
    case OV_ENOSEEK: return "not seekable";
    case OV_HOLE: return "gap in the data";
    default: return "error " + std::to_string(code);
  }
}

size_t mem_read(void* ptr, size_t size, size_t nmemb, void* source) {
  auto* c = static_cast<MemCursor*>(source);
  if (size == 0) return 0;
  // Counts whole items only, as fread does: with 100 bytes left, a request for 8500 items of size
  // 1 yields 100. The subtraction cannot wrap because `pos` never passes `size`, and the test
  // above keeps a zero size out of the division.
  size_t n = std::min(size * nmemb, c->size - c->pos) / size;
  std::memcpy(ptr, c->bytes + c->pos, n * size);
  c->pos += n * size;
  return n;
}

int mem_seek(void* source, ogg_int64_t offset, int whence) {
  auto* c = static_cast<MemCursor*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(c->pos) : ogg_int64_t(c->size);
  ogg_int64_t target = base + offset;
  // A target equal to the size is allowed, since seeking to the end is how the library learns the
  // length. A refused seek leaves the position as it was.
  if (target < 0 || target > ogg_int64_t(c->size)) return -1;
  c->pos = size_t(target);
  return 0;
}

long mem_tell(void* source) { return long(static_cast<MemCursor*>(source)->pos); }

// The close callback is null because the cursor belongs to the caller; ov_clear then frees only
// the decoder's own state.
const ov_callbacks memory_callbacks = {mem_read, mem_seek, nullptr, mem_tell};

constexpr int64_t decode_chunk = 1024;  // frames asked of the decoder at a time
constexpr int max_holes = 64;           // gaps in a row before giving up
constexpr long min_rate = 8000, max_rate = 192000;  // source frames per second

}  // namespace

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, MSB first, no reflection,
// initial value 0, computed with the checksum field itself zeroed.
uint32_t page_crc(const unsigned char* p, size_t n) {
  // Built once, on the first call. Entry 1 starts as 0x01000000, reaches the top bit after seven
  // shifts, and the eighth turns it into 0x04c11db7.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    // Skips the stored checksum without writing to the page, which is const and may be shared.
    unsigned char byte = (i >= 22 && i < 26) ? 0 : p[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
  }
  return crc;
}

std::shared_ptr<const StreamData> load_stream(const std::string& path) {
  std::error_code ec;
  // The error_code overload returns false instead of throwing, so a bad path also ends as
  // AudioError.
  if (!std::filesystem::is_regular_file(path, ec)) fail(path, "cannot be opened (no such file)");
  std::optional<std::string> file = read_file_bytes(path, max_asset_file_bytes);
  if (!file) fail(path, "cannot be opened or read");
  return stream_from_bytes(path, std::vector<unsigned char>(file->begin(), file->end()));
}

std::shared_ptr<const StreamData> stream_from_bytes(const std::string& path,
                                                    std::vector<unsigned char> bytes) {
  auto data = std::make_shared<StreamData>();
  data->path = path;
  data->bytes = std::move(bytes);
  if (data->bytes.empty()) fail(path, "is empty");
  check_pages(path, data->bytes);

  // The cursor points into `data->bytes`, so the bytes must already be in their final place and
  // stay unchanged while `vf` is open.
  MemCursor cur{data->bytes.data(), data->bytes.size(), 0};
  OggVorbis_File vf;
  int r = ov_open_callbacks(&cur, &vf, nullptr, 0, memory_callbacks);
  if (r < 0) fail(path, "is not a Vorbis stream (" + ov_text(r) + ")");  // vf is already cleared
  // Armed only after a successful open, it clears `vf` on every later exit, including the throws
  // below. Being declared last, it runs before `cur` and `vf` go away.
  struct Closer {
    OggVorbis_File* vf;
    ~Closer() { ov_clear(vf); }
  } closer{&vf};
  if (ov_streams(&vf) != 1) fail(path, "holds chained streams");
  const vorbis_info* vi = ov_info(&vf, -1);
  if (!vi) fail(path, "has no valid stream header");
  if (vi->rate < min_rate || vi->rate > max_rate)
    fail(path, "has an unsupported rate of " + std::to_string(vi->rate) + " Hz");
  if (vi->channels < 1 || vi->channels > 2)
    fail(path, "holds " + std::to_string(vi->channels) + " channels; only mono and stereo play");
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total <= 0) fail(path, "holds no audio");
  data->channels = vi->channels;
  data->rate = int(vi->rate);
  data->frames = total;
  return data;
}

Decoder::Decoder(std::shared_ptr<const StreamData> data, bool loop)
    : data_(std::move(data)), loop_(loop), cursor_{data_->bytes.data(), data_->bytes.size(), 0} {
  // The library keeps the address of `cursor_`, which is why a Decoder cannot be copied. If this
  // throws, the destructor does not run, and the failed open has already cleared `vf_`.
  int r = ov_open_callbacks(&cursor_, &vf_, nullptr, 0, memory_callbacks);
  if (r < 0) fail(data_->path, "cannot be decoded (" + ov_text(r) + ")");
}

Decoder::~Decoder() { ov_clear(&vf_); }

// `from` must not go backwards between calls, because dropped frames cannot be had again. An error
// is final: every later call returns false at once.
bool Decoder::fill(int64_t from, int64_t to) {
  if (!error_.empty()) return false;
  auto held = [&] { return int64_t(buf_.size() / 2); };
  auto drop_before = [&](int64_t index) {
    int64_t n = std::min(index - buf_start_, held());
    if (n <= 0) return;
    buf_.erase(buf_.begin(), buf_.begin() + n * 2);
    buf_start_ += n;
  };
  drop_before(from);
  while (buf_start_ + held() < to) {
    // May append fewer frames than asked, or none when a play-through has just ended, so the loop
    // measures again each time. Skipping ahead still decodes the frames between; with 500 held
    // from 0 and `from` at 1000, frames 500 to 999 are decoded and then dropped.
    if (!produce(to - (buf_start_ + held()))) return false;
    drop_before(from);  // only when asked to skip past what was held
  }
  return true;
}

bool Decoder::produce(int64_t want) {
  const int64_t frames = data_->frames;
  if (finished_) {
    buf_.insert(buf_.end(), size_t(want) * 2, 0.0f);
    return true;
  }
  if (in_pass_ >= frames) {
    if (!loop_) {
      // Appends nothing on this call; fill calls again and gets silence from the branch at the
      // top.
      finished_ = true;
      return true;
    }
    int r = ov_pcm_seek(&vf_, 0);
    if (r != 0) {
      error_ = "audio: '" + data_->path + "' cannot loop (" + ov_text(r) + ")";
      return false;
    }
    in_pass_ = 0;
  }
  // Stops at the end of the play-through, so a loop restarts on an exact frame: with 300 frames
  // left and 2000 wanted, it asks for 300. Both limits are above zero here, so `ask` is at least
  // 1.
  int64_t ask = std::min({want, frames - in_pass_, decode_chunk});
  int holes = 0;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&vf_, &pcm, int(ask), &section);
    // The first 64 gaps are passed over; the 65th falls through to the error below. The count
    // starts afresh on each call.
    if (n == OV_HOLE && ++holes <= max_holes) continue;  // a skipped page: go on after it
    if (n < 0) {
      error_ = "audio: '" + data_->path + "' decoding failed (" + ov_text(int(n)) + ")";
      return false;
    }
    if (n == 0) {
      // The data ended before its stated length: pad the play-through with silence.
      buf_.insert(buf_.end(), size_t(ask) * 2, 0.0f);
      // Padding counts as played, so the pass still reaches `frames` and then loops or finishes as
      // usual.
      in_pass_ += ask;
      return true;
    }
    const float* left = pcm[0];
    const float* right = data_->channels > 1 ? pcm[1] : pcm[0];  // mono goes to both sides
    size_t at = buf_.size();
    buf_.resize(at + size_t(n) * 2);
    for (long i = 0; i < n; ++i) {
      buf_[at + size_t(i) * 2] = left[i];
      buf_[at + size_t(i) * 2 + 1] = right[i];
    }
    in_pass_ += n;
    return true;
  }
}

}  // namespace rt::audio_detail
