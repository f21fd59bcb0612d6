/*
 * Builds a small world with sound for each test and takes it down again, and makes a damaged audio
 * file on demand. A test gets its own temporary file area, four bare rooms, fresh globals and
 * preloaded streams, and then advances time by running frames of the world. The audio has to be up
 * before streams are loaded, and must outlast the world, whose sound instances free their streams
 * as they go. The damaged file is put together from the pages of a good Ogg file, with new page
 * numbers and checksums.
 */
#include "sound_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/audio.h"
#include "platform/core/debug.h"
#include "platform/io/file_area.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "text/lang_state.h"

namespace sound_test {

namespace fs = std::filesystem;

std::string fixture_data() { return std::string(SOUND_FIXTURES) + "/data"; }

void SoundWorld::SetUp() {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/pc-sound-XXXXXX";
  const char* made = mkdtemp(tmpl);
  ASSERT_NE(made, nullptr);
  area_ = made;
  ASSERT_TRUE(rt::file_area_set(area_));
  rt::data_dir_set(fixture_data());
  rt::debug_set_echo(std::getenv("PC_TEST_ECHO") != nullptr);
  rt::debug_clear();
  rt::debug_capture(true);

  rt::audio_init(true);
  rt::World::set_current(&w_);
  // Without this the world's frames run but do not drive the audio, which lets a test hold track
  // positions still.
  if (mixer_runs()) rt::audio_attach(w_);
  pc::sound_attach(w_);
  const std::pair<int, const char*> rooms[] = {
      {pc::rm_race, "rm_race"}, {pc::rm_pause, "rm_pause"}, {pc::rm_menu, "rm_menu"}, {rm_plain, "rm_plain"}};
  for (auto [number, name] : rooms) {
    rt::RoomDef d;
    d.number = number;
    d.name = name;
    w_.add_room(d);
  }
  // The globals outlive a test, so a language or switch changed by the one before is undone here.
  // This must come before the loads below, which store their stream numbers in globals.
  pc::reset_shell_globals();
  pc::reset_lang_state();
  pc::current_mod = "en";
  // As the app controller preloads them.
  pc::snd_click = pc::sound_load("snd_click");
  pc::snd_music_6 = pc::sound_load("music/snd_music_6");
  pc::snd_music_7 = pc::sound_load("music/snd_music_7");
  ASSERT_GE(pc::snd_click, 0);
  ASSERT_GE(pc::snd_music_7, 0);
  w_.start(rm_plain);
}

void SoundWorld::TearDown() {
  // Clearing comes first, while the audio still runs and the world is still the current one,
  // because sound instances free their streams when they go.
  w_.clear();
  rt::World::set_current(nullptr);
  rt::audio_shutdown();
  rt::data_dir_set("");
  rt::debug_capture(false);
  rt::debug_clear();
  std::error_code ec;
  // The error code form reports a failed removal in ec instead of throwing out of the teardown.
  fs::remove_all(area_, ec);
}

void SoundWorld::step(int frames) {
  for (int i = 0; i < frames; ++i) w_.frame();
}

// Returns the number of frames run, 0 if the instance is already gone. An instance that stays
// gives limit + 1: with a limit of 3 the loop runs at n = 0, 1, 2 and 3 and returns 4.
int SoundWorld::step_until_gone(int inst, int limit) {
  int n = 0;
  while (w_.exists(inst) && n <= limit) {
    step();
    ++n;
  }
  return n;
}

void SoundWorld::go(int room) { w_.room_goto(room); }

// An empty second argument keeps the code as the folder's name; another value puts the same pack
// under that name. Files already there are overwritten.
void SoundWorld::install_pack(const std::string& code, const std::string& as) {
  fs::path to = fs::path(area_) / (as.empty() ? code : as);
  fs::create_directories(to);
  fs::copy(fs::path(SOUND_FIXTURES) / "packs" / code, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// A freed stream has length 0, so the length serves as the test for being open.
bool SoundWorld::stream_alive(int stream) { return rt::audio_sound_length(stream) > 0; }
double SoundWorld::gain(int snd) { return rt::audio_sound_get_gain(snd); }
const std::vector<std::string>& SoundWorld::debug_lines() { return rt::debug_lines(); }

// ---- a file that opens but cannot be decoded ----

namespace {
// The Ogg page checksum, highest bit first and starting from 0. Bytes 22 to 25 hold the checksum
// itself and count as zero, so a page that already carries one gives the same result.
uint32_t page_crc(const unsigned char* p, size_t n) {
  uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    unsigned char byte = (i >= 22 && i < 26) ? 0 : p[i];
    crc ^= uint32_t(byte) << 24;
    for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// Ogg numbers are stored lowest byte first: 0x01020304 becomes 04 03 02 01.
void put32(std::vector<unsigned char>& page, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) page[at + i] = (v >> (8 * i)) & 0xff;
}

// Must be the last change to a page, since the checksum covers all its other bytes.
void seal(std::vector<unsigned char>& page) { put32(page, 22, page_crc(page.data(), page.size())); }
}  // namespace

std::string write_undecodable_ogg(const std::string& rel, const std::string& dir) {
  std::ifstream in(fixture_data() + "/" + rel, std::ios::binary);
  std::vector<unsigned char> b(std::istreambuf_iterator<char>(in), {});
  std::vector<std::vector<unsigned char>> pages;
  // A page is 27 fixed bytes, a table of as many sizes as byte 26 says, and a body as long as
  // their sum. Two sizes of 255 and 10 give 27 + 2 + 265 = 294 bytes.
  for (size_t at = 0; at + 27 <= b.size();) {
    size_t segs = b[at + 26], body = 0;
    for (size_t i = 0; i < segs; ++i) body += b[at + 27 + i];
    size_t len = 27 + segs + body;
    pages.emplace_back(b.begin() + long(at), b.begin() + long(at + len));
    at += len;
  }
  // The headers are the pages with granule position 0 at the start.
  size_t headers = 0;
  while (headers < pages.size()) {
    bool zero = true;
    for (int i = 6; i < 14; ++i) zero = zero && pages[headers][i] == 0;
    if (!zero) break;
    ++headers;
  }
  // Each inserted page carries only the middle of a packet and follows a gap in
  // the page numbers: the decoder meets one hole after another and gives up.
  std::vector<std::vector<unsigned char>> out(pages.begin(), pages.begin() + long(headers));
  uint32_t seq = uint32_t(headers);
  for (int n = 0; n < 80; ++n) {
    // The fixed part of the first page brings along the format mark and the stream's serial
    // number, so the new page belongs to the same stream.
    std::vector<unsigned char> p(pages[0].begin(), pages[0].begin() + 27);
    p[5] = 0x01;                                    // continued packet
    for (int i = 6; i < 14; ++i) p[i] = 0xff;       // no packet ends here
    // Steps of two leave a gap before each page: after 2 header pages, numbered 0 and 1, these get
    // 4, 6, 8 and so on up to 162.
    seq += 2;
    put32(p, 18, seq);
    p[26] = 1;
    // A size of 255 says that the packet goes on beyond this page, so the 255 bytes added next do
    // not complete one.
    p.push_back(255);
    p.insert(p.end(), 255, 0x55);
    seal(p);
    out.push_back(p);
  }
  // The original audio pages follow with numbers that run on without gaps, and need new checksums
  // because their numbers changed.
  for (size_t i = headers; i < pages.size(); ++i) {
    std::vector<unsigned char> p = pages[i];
    seq += 1;
    put32(p, 18, seq);
    seal(p);
    out.push_back(p);
  }
  std::string path = dir + "/undecodable.ogg";
  std::ofstream o(path, std::ios::binary);
  for (const auto& p : out) o.write(reinterpret_cast<const char*>(p.data()), long(p.size()));
  return path;
}

}  // namespace sound_test
