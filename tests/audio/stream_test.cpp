// Opening streams: good files of every rate, and files that must fail cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "audio_fixture.h"

namespace {

using namespace audio_test;
namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

Bytes read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Start offsets of the Ogg pages of a well-formed file.
std::vector<size_t> page_starts(const Bytes& b) {
  std::vector<size_t> out;
  size_t at = 0;
  while (at + 27 <= b.size()) {
    out.push_back(at);
    size_t segs = b[at + 26], body = 0;
    for (size_t i = 0; i < segs; ++i) body += b[at + 27 + i];
    at += 27 + segs + body;
  }
  return out;
}

size_t page_length(const Bytes& b, size_t at) {
  size_t segs = b[at + 26], body = 0;
  for (size_t i = 0; i < segs; ++i) body += b[at + 27 + i];
  return 27 + segs + body;
}

// Recomputes a page's checksum after the test changed it on purpose.
void reseal_page(Bytes& b, size_t at) {
  size_t len = page_length(b, at);
  std::memset(&b[at + 22], 0, 4);
  uint32_t crc = 0;
  for (size_t i = 0; i < len; ++i) {
    crc ^= uint32_t(b[at + i]) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  for (int k = 0; k < 4; ++k) b[at + 22 + k] = (crc >> (8 * k)) & 0xff;
}

class Streams : public Audio {
 protected:
  void SetUp() override {
    Audio::SetUp();
    dir_ = fs::temp_directory_path() / ("audio_streams_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    good_ = read_bytes(fixture("noise_44k"));
    ASSERT_GT(page_starts(good_).size(), 8u) << "the noise should span many pages";
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Audio::TearDown();
  }
  std::string write(const std::string& name, const Bytes& b) {
    std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return p;
  }

  fs::path dir_;
  Bytes good_;
};

TEST_F(Streams, ToneFilesOpenWithTheirLength) {
  for (const Tone& t : tones) {
    SCOPED_TRACE(t.name);
    int s = rt::audio_create_stream(fixture(t.name));
    EXPECT_GT(s, 0);
    EXPECT_DOUBLE_EQ(rt::audio_sound_length(s), 0.5);
    int snd = rt::audio_play_sound(s, 0, false);
    EXPECT_DOUBLE_EQ(rt::audio_sound_length(snd), 0.5);  // a sound answers for its stream
  }
  EXPECT_DOUBLE_EQ(rt::audio_sound_length(rt::audio_create_stream(fixture("long_44k"))), 3.0);
}

TEST_F(Streams, BadFilesThrowAudioErrorWithATextNamingTheFault) {
  std::vector<size_t> pages = page_starts(good_);
  size_t last = pages.back();
  size_t middle = pages[pages.size() / 2];

  Bytes flipped = good_;
  flipped[middle + page_length(good_, middle) / 2] ^= 0x55;
  Bytes trailing = good_;
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
  Bytes garbage(3000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 7919 + 13);
  // An Ogg file whose first packet no longer says "vorbis", checksum made good.
  Bytes not_vorbis = good_;
  std::memcpy(&not_vorbis[pages[0] + 27 + good_[pages[0] + 26] + 1], "sibrov", 6);  // after the type byte
  reseal_page(not_vorbis, pages[0]);

  auto head = [&](size_t n) { return Bytes(good_.begin(), good_.begin() + std::ptrdiff_t(n)); };
  struct Case {
    const char* what;
    std::string path;
    const char* text;  // part of the error's text
  } cases[] = {
      {"missing", (dir_ / "nowhere.ogg").string(), "cannot be opened"},
      {"a folder", dir_.string(), "cannot be opened"},
      {"empty", write("empty.ogg", {}), "is empty"},
      {"garbage", write("garbage.ogg", garbage), "not an Ogg file"},
      {"cut inside the headers", write("cut_head.ogg", head(40)), "truncated"},
      {"cut inside a page", write("cut_mid.ogg", head(middle + 100)), "truncated"},
      {"cut at a page boundary", write("cut_page.ogg", head(last)), "truncated"},
      {"a damaged page", write("flipped.ogg", flipped), "corrupt"},
      {"bytes after the end", write("trailing.ogg", trailing), "corrupt"},
      {"Ogg but not Vorbis", write("not_vorbis.ogg", not_vorbis), "not a Vorbis stream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      rt::audio_create_stream(c.path);
      ADD_FAILURE() << "no error";
    } catch (const rt::AudioError& e) {
      std::string text = e.what();
      EXPECT_NE(text.find(c.text), std::string::npos) << text;
      EXPECT_NE(text.find(c.path), std::string::npos) << text;
    }
  }
  // A failed open leaves nothing behind: good files still open and play.
  int s = rt::audio_create_stream(fixture("stereo_44k"));
  EXPECT_TRUE(rt::audio_is_playing(rt::audio_play_sound(s, 0, false)));
}

TEST_F(Streams, AudioErrorIsARuntimeError) {
  EXPECT_THROW(rt::audio_create_stream((dir_ / "nowhere.ogg").string()), std::runtime_error);
}

// Bytes spoiled inside an audio packet of a page whose checksum is good: the decoder
// meets them mid-stream. The sound must go on or end cleanly, never crash or hang.
TEST_F(Streams, DamagedAudioInsideGoodPagesNeverCrashes) {
  std::vector<size_t> pages = page_starts(good_);
  Bytes bad = good_;
  for (size_t p = 3; p + 1 < pages.size(); p += 2) {
    size_t body = pages[p] + 27 + bad[pages[p] + 26];
    for (size_t i = body + 10; i < body + 400 && i < pages[p + 1]; ++i)
      bad[i] = static_cast<unsigned char>(i * 31);
    reseal_page(bad, pages[p]);
  }
  int s = rt::audio_create_stream(write("damaged.ogg", bad));
  int snd = rt::audio_play_sound(s, 0, false);
  int n = 0;
  bool raised = false;
  for (; n < 400; ++n) {
    try {
      if (!rt::audio_is_playing(snd)) break;
    } catch (const rt::AudioError& e) {
      raised = true;  // reported once, then the sound is gone
      EXPECT_NE(std::string(e.what()).find("damaged.ogg"), std::string::npos);
      EXPECT_FALSE(rt::audio_is_playing(snd));
      break;
    }
    frames(1);
  }
  EXPECT_LT(n, 400) << "the sound never ended";
  if (!raised) {
    EXPECT_EQ(n, 180);  // decoded on: its stated 3 s
  }
}

}  // namespace
