// race_start.h: the real game headless for a benchmark, from a fresh file area to
// the race.
//
// BenchArea makes a file area under /tmp with English settings and removes it (and
// the service doubles) at its end; bench_options gives the headless options with
// seed 1 and installs the service doubles; enter_race takes an initialised app from
// start-up through the menu into the race with the tutorial off.
// Set SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy (bench_env does, unless set).
// Depends on: app (App), platform/core (world), platform/services (doubles), shell
// (rooms, globals).
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace bench {

inline void bench_env() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

class BenchArea {
 public:
  explicit BenchArea(const char* name) {
    std::string tmpl = std::string("/tmp/") + name + "-XXXXXX";
    if (mkdtemp(tmpl.data())) dir = tmpl;
    if (!dir.empty()) std::ofstream(dir + "/settings.ini") << "[main]\nlang=en\n";
  }
  ~BenchArea() {
    rt::services_clear();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  BenchArea(const BenchArea&) = delete;
  BenchArea& operator=(const BenchArea&) = delete;

  std::string dir;  // empty when it could not be made
};

inline app::Options bench_options(const BenchArea& area) {
  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.file_area = area.dir;
  o.use_service_doubles = true;
  rt::services_install_doubles();
  return o;
}

// From start-up to the race's first frame; false (with a message) when the menu
// or the race did not come.
inline bool enter_race(app::App& a, const char* who) {
  a.frame();  // the desk reaches the menu
  if (a.world().room() != pc::rm_menu) {
    std::fprintf(stderr, "%s: the app did not reach the menu\n", who);
    return false;
  }
  pc::race_tutorial = 0;
  a.world().room_goto(pc::rm_race);
  a.frame();
  if (a.world().room() != pc::rm_race) {
    std::fprintf(stderr, "%s: the app did not enter the race\n", who);
    return false;
  }
  return true;
}

}  // namespace bench
