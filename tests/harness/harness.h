// harness.h: starts the real app headless for a test and drives it.
//
// One Harness at a time: it runs the desk build's App with the offscreen drivers on a
// fresh temporary file area, with the service doubles installed, a chosen os and seed.
// A test steps frames, presses, moves and releases pointers at room coordinates,
// presses keys, queues service replies and reads instances, files, debug lines and
// the recorded service calls.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/core/world.h"
#include "platform/services/call_log.h"
#include "platform/services/os.h"
#include "platform/services/services.h"

namespace test {

// Keeps SDL's video and Mesa's GL driver loaded for the rest of the test process
// (every Harness does this; suites that open the display themselves call it too).
void keep_gl_loaded();

struct HarnessOptions {
  rt::Os os = rt::Os::desk;
  uint64_t seed = 1;
  int window_w = 1024, window_h = 576;
  // Called after the doubles are installed and before the first room is entered.
  std::function<void(rt::ServiceDoubles&)> before_start = {};
  // The game's rooms without their creation code and without the game's long-lived
  // objects: for tests of the runtime itself.
  bool bare = false;
  // Files put into the fresh file area before the app starts (name -> content).
  std::map<std::string, std::string> files = {};
  // Called with the fresh file area's folder after `files` are written and before
  // the app starts: for what a file text cannot give (folders, pipes, links).
  std::function<void(const std::string& area)> prepare_area = {};
  // false: every draw handler runs and the drawing state behaves as always, but
  // nothing reaches GL, so frames cost only the game's own work: long runs that
  // need no pixels (no screenshots, pixel reads find blank surfaces).
  bool pixels = true;
};

// What the runtime holds at one moment, for leak checks: the live instances of each
// kind (by name; kinds with none left out) and the runtime's resources.
struct Holdings {
  std::map<std::string, int> kinds;
  int sprites = 0, surfaces = 0, vertex_buffers = 0, sounds = 0, streams = 0, bodies = 0,
      skeletons = 0, skeleton_sprites = 0, lists_and_maps = 0;
  bool operator==(const Holdings&) const = default;
};
Holdings holdings(const rt::World& w);
// The resources as (name, count), the instances of each kind as ("kind NAME", count).
std::vector<std::pair<std::string, int>> holdings_table(const Holdings& h);
std::ostream& operator<<(std::ostream& o, const Holdings& h);

// The pixel at display (x, y) of the last presented frame, as 0xRRGGBB; -1 when
// there is none there.
int presented_pixel(int x, int y);

class Harness {
 public:
  explicit Harness(HarnessOptions opt = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  void step(int frames = 1);
  long frame() const;  // frames run so far

  // Pointers in room coordinates (through the current view).
  void press(int dev, double x, double y);
  void move(int dev, double x, double y);
  void release(int dev, double x, double y);
  // Press, one frame, release, one frame.
  void tap(int dev, double x, double y);
  // Key down for one frame, then up.
  void key(int key);
  void key_down(int key);
  void key_up(int key);

  // A service reply `frames_ahead` frames from now (1: the next frame); nullopt: no map.
  void reply_in(int frames_ahead, std::optional<std::string> json);

  rt::World& world();
  template <class T>
  T* first() { return world().first<T>(); }
  template <class T>
  int count() { return world().count<T>(); }

  rt::ServiceDoubles& doubles() { return doubles_; }
  rt::CallLog& calls();

  const std::string& file_area() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  bool file_exists(const std::string& name) const;
  std::string read_file(const std::string& name) const;
  void write_file(const std::string& name, const std::string& text) const;

  const std::vector<std::string>& debug_lines() const;
  bool logged(const std::string& line) const;
  void clear_debug();

  // Writes a PNG of the next frame (steps one frame); only with pixels.
  bool screenshot(const std::string& png);

 private:
  std::string dir_;
  rt::ServiceDoubles doubles_{};
  std::unique_ptr<app::App> app_;
};

// Pictures for a person to look at: with LOOK_SHOTS set to a folder, suites write
// them there; "" when none are wanted.
std::string shots_dir();
// Writes the picture of the next frame (stepping it) as `name` in shots_dir(),
// making the folder; false when it could not be written. When no pictures are
// wanted, nothing is stepped and it is true.
bool write_shot(Harness& h, const std::string& name);

// Steps until the room is `room`; false when it did not come within `limit` frames.
inline bool reach(Harness& h, int room, int limit = 1500) {
  for (int i = 0; i < limit && h.world().room() != room; ++i) h.step();
  return h.world().room() == room;
}

}  // namespace test
