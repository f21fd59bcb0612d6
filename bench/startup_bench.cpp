// startup_bench.cpp: start-up time to the menu, with settings files of growing size.
//
// The real game, headless (offscreen window 1024 x 576, dummy audio, service
// doubles, seed 1), starts on a fresh file area whose "settings.ini" holds the
// language and `keys` further keys, and runs frames until the menu is entered. The
// time from the app's init to the menu is printed for each size, the best of
// `runs` starts. Reading the settings file should grow in step with its size.
// The first start also prints the time from the process's start (as the kernel
// records it) to the end of that first menu frame, and how much of it came before
// main (loading the libraries), and the textures the driver holds for us then.
// Usage: startup_bench [--window] [runs [keys...]]   (defaults 3, then 0 1000 100000);
// --window shows a window on the X display (DISPLAY, e.g. Xvfb) instead of the
// offscreen one.
// Set SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy.
// Depends on: app (App), platform/services (doubles), shell (rooms).
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/core/debug.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "shell/game.h"

namespace {

using Clock = std::chrono::steady_clock;

bool g_window = false;  // --window: a shown window (under X, e.g. Xvfb) in place of the offscreen one

// Milliseconds since boot, now and at the process's start (/proc/self/stat, in clock
// ticks: 10 ms steps).
double now_since_boot_ms() {
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}
double process_start_since_boot_ms() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i) {
  }
  return std::atof(field.c_str()) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}
double g_main_at = 0;  // since boot, ms

// Milliseconds from init to the menu, or a negative number when the menu never came.
// The first start of the process also prints the time from the process's start.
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
  o.headless = !g_window;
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
      static bool first = true;
      if (first && ms >= 0) {
        // That frame drew the menu (the room changes before the draw) and was presented.
        const double start = process_start_since_boot_ms(), now = now_since_boot_ms();
        std::printf("process start to the first drawn menu frame (%s): %6.1f ms, of it %5.1f ms before main\n",
                    g_window ? "window" : "offscreen", now - start, g_main_at - start);
        std::printf("textures at the first menu frame: %5.1f MiB (%d sprites, %d pages)\n",
                    rt::gfx_texture_bytes() / (1024.0 * 1024), rt::gfx_sprite_count(), rt::gfx_texture_page_count());
      }
      first = false;
    }
  }
  rt::services_clear();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  g_main_at = now_since_boot_ms();
  if (argc > 1 && std::string(argv[1]) == "--window") {
    g_window = true;
    --argc;
    ++argv;
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::vector<long> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {0, 1000, 100000};
  if (!g_window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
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
