// startup_bench.cpp: start-up time to the menu, with settings files of growing size.
//
// The real game, headless (offscreen window 1024 x 576, dummy audio, service
// doubles, seed 1), starts on a fresh file area whose "settings.ini" holds the
// language and `keys` further keys, and runs frames until the menu is entered. The
// time from the app's init to the menu is printed for each size, the best of
// `runs` starts. Reading the settings file should grow in step with its size.
// Usage: startup_bench [runs [keys...]]   (defaults 3, then 0 1000 100000).
// Set SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy.
// Depends on: app (App), platform/services (doubles), shell (rooms).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/core/debug.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "shell/game.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from init to the menu, or a negative number when the menu never came.
double start_to_menu(long keys) {
  char tmpl[] = "/tmp/pc-startup-bench-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) return -1;
  {
    std::ofstream ini(std::string(dir) + "/settings.ini");
    ini << "[main]\nlang=en\n";
    for (long i = 0; i < keys; ++i) ini << "key" << i << "=" << i << "\n";
  }
  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.file_area = dir;
  o.use_service_doubles = true;
  rt::services_install_doubles();
  double ms = -1;
  {
    app::App a(o);
    auto t0 = Clock::now();
    if (a.init()) {
      for (int f = 0; f < 60 && a.world().room() != pc::rm_menu; ++f) a.frame();
      if (a.world().room() == pc::rm_menu) ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
  }
  rt::services_clear();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::vector<long> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {0, 1000, 100000};
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  rt::debug_set_echo(false);
  int code = 0;
  for (long keys : sizes) {
    double best = -1;
    for (int r = 0; r < runs; ++r) {
      double ms = start_to_menu(keys);
      if (ms >= 0 && (best < 0 || ms < best)) best = ms;
    }
    if (best < 0) {
      std::fprintf(stderr, "startup_bench: the app did not reach the menu with %ld keys\n", keys);
      code = 1;
      continue;
    }
    std::printf("start-up to the menu, settings.ini with %7ld more keys: %8.1f ms (best of %d)\n", keys, best, runs);
  }
  return code;
}
