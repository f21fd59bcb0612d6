// race_bench.cpp: frames per second of a headless race and its memory.
//
// The real game, headless (offscreen window 1024 x 576, dummy audio, service
// doubles, seed 1), enters the race from the menu with the tutorial off and runs it.
// At the start and again after `grow` frames (the road has grown for a few
// minutes) it times `measure` frames with the real renderer and `measure` frames
// without GL work (rt::gfx_set_submit(false): every draw handler runs, nothing is
// sent to GL), each two ways: the logic and physics of a frame (begin step to end
// step, taken between the world's frame start and its drawing hook) and the whole
// frame with drawing and the present. The frames between, and those after up to
// `total` (ten minutes of race), run without GL work. It prints the memory at the
// race's start, after the growth and after every further minute.
// Usage: race_bench [grow [measure [total]]]   (defaults 10800 600 36000).
// Set SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy.
// Depends on: app (App), platform/core (world, phases), platform/gfx (submission),
// platform/services (doubles),
// race (controller, car, road pieces), shell (rooms, globals).
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace {

using Clock = std::chrono::steady_clock;

// Resident and peak resident memory, MiB, from /proc/self/status.
void memory(double& rss, double& peak) {
  std::ifstream in("/proc/self/status");
  std::string key;
  rss = peak = 0;
  while (in >> key) {
    double kb = 0;
    if (key == "VmRSS:" && in >> kb) rss = kb / 1024;
    if (key == "VmHWM:" && in >> kb) peak = kb / 1024;
  }
}

// Resident memory, its peak, and the heap the program holds (malloc in use): a heap
// that keeps growing is a leak, a resident size that grows alone is the allocator's
// or the driver's own.
void print_memory(const char* when) {
  double rss, peak;
  memory(rss, peak);
  const double heap = static_cast<double>(mallinfo2().uordblks) / (1024 * 1024);
  std::printf("memory %-28s RSS %7.1f MiB, peak %7.1f MiB, heap in use %7.1f MiB\n", when, rss, peak, heap);
}

struct Timing {
  Clock::time_point frame_start, logic_end;
  double logic_ms = 0;
  int frames = 0;
};

void print_state(app::App& a, const char* when) {
  auto* rc = pc::race_control();
  auto* car = a.world().first<pc::obj_race_car>();
  std::printf("race %-30s frame %6ld, camera x %9.0f, road slots %5d, pieces %3d, instances %4d, car %s\n", when,
              a.frames_run(), rc ? rc->cam_x : 0.0, rc ? rc->count_ground : 0, a.world().count<pc::obj_race_ground>(),
              a.world().instance_count(), car ? "driving" : "absent");
}

}  // namespace

int main(int argc, char** argv) {
  const long grow = argc > 1 ? std::atol(argv[1]) : 10800;
  const long measure = argc > 2 ? std::atol(argv[2]) : 600;
  const long total = argc > 3 ? std::atol(argv[3]) : 36000;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  char tmpl[] = "/tmp/pc-race-bench-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) return 1;
  std::ofstream(std::string(dir) + "/settings.ini") << "[main]\nlang=en\n";

  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.file_area = dir;
  o.use_service_doubles = true;
  rt::services_install_doubles();
  int code = 0;
  {
    app::App a(o);
    if (!a.init()) return 1;
    Timing t;
    a.world().add_phase_hook(rt::Phase::frame_begin, [&t] { t.frame_start = Clock::now(); });
    a.world().add_phase_hook(rt::Phase::animate, [&t] {
      t.logic_end = Clock::now();
      t.logic_ms += std::chrono::duration<double, std::milli>(t.logic_end - t.frame_start).count();
      ++t.frames;
    });
    a.frame();  // the desk reaches the menu
    if (a.world().room() != pc::rm_menu) {
      std::fprintf(stderr, "race_bench: the app did not reach the menu\n");
      code = 1;
    } else {
      pc::race_tutorial = 0;
      a.world().room_goto(pc::rm_race);
      a.frame();
      print_state(a, "at its start");
      print_memory("at the race's start");

      auto run = [&](long frames, double& logic_ms, double& frame_ms) {
        t.logic_ms = 0;
        auto t0 = Clock::now();
        for (long f = 0; f < frames; ++f) a.frame();
        frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
        logic_ms = t.logic_ms / frames;
      };
      // `measure` frames drawn, then as many without GL work; the run goes on without.
      auto measure_both = [&](const char* when) {
        for (bool submit : {true, false}) {
          rt::gfx_set_submit(submit);
          double logic, frame;
          run(measure, logic, frame);
          std::printf("%ld frames %-18s %-10s logic+physics %.3f ms (%.0f fps), whole frame %.3f ms (%.0f fps)\n",
                      measure, when, submit ? "drawn:" : "without GL:", logic, 1000 / logic, frame,
                      1000 / frame);
        }
      };
      measure_both("from the start,");
      double ignore_l, ignore_f;
      run(std::max(0L, grow - a.frames_run()), ignore_l, ignore_f);
      print_state(a, "after the growth");
      char after[40];
      std::snprintf(after, sizeof after, "after %ld,", grow);
      measure_both(after);
      print_memory("after the growth");
      // On to the end, with the memory after every further minute of race.
      while (a.frames_run() < total) {
        const long minute = std::min<long>(3600, total - a.frames_run());
        run(minute, ignore_l, ignore_f);
        char when[64];
        std::snprintf(when, sizeof when, "after %.1f minutes", a.frames_run() / 3600.0);
        print_memory(when);
      }
      print_state(a, "at the end");
      print_memory("after ten minutes of race");
    }
  }
  rt::services_clear();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return code;
}
