// app.h: the desk build's app: options, start-up of the runtime, the frame loop,
// restart and end. The test harness runs this same App headless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/services/os.h"

namespace app {

struct Options {
  rt::Os os = rt::Os::desk;
  bool headless = false;
  long frames = -1;                  // run this many frames, then end; -1: until closed
  std::optional<uint64_t> seed;      // fixes every random stream
  std::string file_area;             // the app's file area (--data-dir); "" for the default
  int window_w = 1024, window_h = 576;
  std::string screenshot;            // PNG written of frame `screenshot_at`
  long screenshot_at = -1;           // -1: the last frame run
  bool use_service_doubles = false;  // tests: doubles are installed by the caller
  // false: every frame draws as always, but nothing is sent to GL and the window is
  // neither cleared nor presented (rt::gfx_set_submit): tests and benchmarks that
  // need no pixels. A screenshot needs them, so `screenshot` keeps this on.
  bool gl_submit = true;
  // Registers the rooms and their creation code; the game's own when empty. Tests of
  // the runtime pass rooms without the game.
  std::function<void(rt::World&)> setup = {};
};

// Parses the command line; false with `error` set on a bad option.
bool parse_options(int argc, char** argv, Options& out, std::string& error);
std::string usage();

class App {
 public:
  explicit App(Options opt);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Starts the runtime and enters the first room; false when the display fails.
  bool init();
  // One whole frame, then a restart or end that was asked for.
  void frame();
  bool running() const { return running_; }
  // Frames until the window closes, the game ends or --frames are done; exit code.
  int run();
  long frames_run() const { return frames_run_; }
  rt::World& world() { return world_; }
  const Options& options() const { return opt_; }

 private:
  void start_game();
  void pump_events();

  Options opt_;
  rt::World world_;
  bool running_ = false;
  bool sdl_ = false;
  long frames_run_ = 0;
};

}  // namespace app
