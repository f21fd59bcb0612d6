// race_bench.cpp: frames per second of a headless race with robbers, obstacles and
// random taps, its draw calls and its memory.
//
// The real game, headless (offscreen window 1024 x 576, dummy audio, service
// doubles, seed 1), enters the race from the menu with the tutorial off and runs it.
// The race's own scheduler brings robbers, cash machines, manholes and obstacles;
// a fixed-seed generator taps pointer 0 two to six times a second, held a few
// frames, half the time on a live obstacle in view when there is one (so it breaks
// into debris) and otherwise anywhere in the view away from the pause button.
// First it measures the fill floor's unit: one screen of blended textured pixels
// (the race's sky image stretched over a surface of the window's size, glFinish
// around twenty of them), and one unblended (the composite's kind).
// At the start and again after `grow` frames (the road has grown for a few
// minutes) it times `measure` frames with the real renderer in `blocks` blocks, each
// after a fresh measurement of the unit, and reports the median over the blocks of:
// the median and the mean whole frame (drawing and the present, each frame finished
// with glFinish), the draw calls from the runtime's counter (average; and maximum),
// the screens of pixels drawn with blending from the runtime's fill counter, and the
// median frame against its fill floor (those screens at the unit's cost, plus one
// unblended screen when the world went through the application surface and its
// composite). The world goes straight into the window unless RACE_BENCH_WORLD is
// "composite" ("both": each block drawn both ways, interleaved); a world into the
// window has its depth pre-pass of opaque interiors unless RACE_BENCH_OCCLUSION is
// "off" ("both": each way, interleaved); RACE_BENCH_HILLS
// "full" draws the far row's hills from the full images instead of those kept at
// its scale ("both": each way); RACE_BENCH_HIDE hides kinds of object (see
// below). Then `measure` frames without GL work (rt::gfx_set_submit(false):
// every draw handler runs, nothing is sent to GL) pinned to one core: the logic and
// physics of a frame (begin step to end step, between the world's frame start and
// its drawing hook), the whole frame, and the draw calls the frame would make. The
// frames between, and those after up to `total` (ten minutes of race), run without
// GL work (those after the growth drawn, with RACE_BENCH_DRAWN_TAIL=1). At the
// race's start, after the growth and after every further minute it
// prints the live robbers, obstacles, debris pieces and instances in all, the taps
// so far, and the memory: resident, the graphics driver's code in it, the textures
// the driver holds for us, and what is left, the game's own share (as it stands and
// with the allocator's free pages returned).
// With a folder as the fourth argument it writes the last drawn frame of each
// measurement there as chase_<frame>.png.
// Usage: race_bench [grow [measure [total [shot folder [blocks]]]]]   (defaults 10800 600
// 36000, no folder ("" for none), 5 blocks).
// Set SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy.
// Depends on: bench/race_start.h, bench/race_tapper.h, platform/core (world, phases), platform/gfx (submission,
// draw-call count), platform/input (pointer injection), platform/services (doubles),
// race (controller, car, road pieces, robbers, obstacles, debris), shell (rooms,
// globals, pause button).
#include <GLES3/gl3.h>
#include <malloc.h>
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/app.h"
#include "bench/race_start.h"
#include "bench/race_tapper.h"
#include "platform/core/world.h"
#include "platform/core/view.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/io/file_area.h"
#include "platform/services/services.h"
#include "race/obj_race_bg.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_byaka_part.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_robber.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_btnHome.h"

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

// Resident pages of the graphics driver's libraries (llvmpipe's code and its
// LLVM), MiB, from /proc/self/smaps.
double driver_code_mib() {
  std::ifstream in("/proc/self/smaps");
  std::string line;
  bool driver = false;
  double kb = 0;
  static const char* const names[] = {"dri", "gallium", "LLVM", "libGL", "libEGL", "libgbm", "libdrm", "glapi", "mesa"};
  while (std::getline(in, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
      driver = false;
      const size_t slash = line.find('/');
      if (slash != std::string::npos)
        for (const char* n : names) driver = driver || line.find(n, slash) != std::string::npos;
    } else if (driver && line.rfind("Rss:", 0) == 0) {
      kb += std::atof(line.c_str() + 4);
    }
  }
  return kb / 1024;
}

// Resident memory, its peak, and the heap the program holds (malloc in use): a heap
// that keeps growing is a leak, a resident size that grows alone is the allocator's
// or the driver's own. The game's own share is the resident size less the driver's
// code and the textures it keeps for us (llvmpipe keeps them in the heap); it is
// printed as it stands and again after malloc_trim has handed the free pages of
// every arena back (llvmpipe's threads bin each frame's scene in arenas of their
// own, which keep the largest scene's pages after it is freed).
void print_memory(const char* when) {
  double rss, peak;
  memory(rss, peak);
  const double heap = static_cast<double>(mallinfo2().uordblks) / (1024 * 1024);
  const double code = driver_code_mib(), tex = rt::gfx_texture_bytes() / (1024.0 * 1024);
  malloc_trim(0);
  double trimmed, trimmed_peak;
  memory(trimmed, trimmed_peak);
  std::printf(
      "memory %-28s RSS %6.1f MiB (peak %6.1f), heap in use %6.1f; driver code %5.1f, textures %5.1f "
      "(%d sprites, %d pages): own share %5.1f MiB, %5.1f with the free pages returned\n",
      when, rss, peak, heap, code, tex, rt::gfx_sprite_count(), rt::gfx_texture_page_count(), rss - code - tex,
      trimmed - code - tex);
}

// An environment variable's value, or `fallback` when it is not set.
std::string env_or(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

struct Timing {
  Clock::time_point frame_start, logic_end;
  double logic_ms = 0;
  int frames = 0;
};

void print_state(app::App& a, const bench::Tapper& tap, const char* when) {
  auto* rc = pc::race_control();
  auto* car = a.world().first<pc::obj_race_car>();
  int live = 0;
  for (const pc::obj_race_byaka* b : a.world().all<pc::obj_race_byaka>()) live += b->live();
  std::printf("race %-30s frame %6ld, camera x %9.0f, road slots %5d, pieces %3d, car %s\n", when,
              a.frames_run(), rc ? rc->cam_x : 0.0, rc ? rc->count_ground : 0, a.world().count<pc::obj_race_ground>(),
              car ? "driving" : "absent");
  std::printf("     %-30s robbers %d, obstacles %d (%d live), debris %d, instances %d; taps %ld (%ld on obstacles)\n",
              "", a.world().count<pc::obj_race_robber>(), a.world().count<pc::obj_race_byaka>(), live,
              a.world().count<pc::obj_race_byaka_part>(), a.world().instance_count(), tap.taps, tap.on_obstacles);
}

}  // namespace

int main(int argc, char** argv) {
  const long grow = argc > 1 ? std::atol(argv[1]) : 10800;
  const long measure = argc > 2 ? std::atol(argv[2]) : 600;
  const long total = argc > 3 ? std::atol(argv[3]) : 36000;
  const std::string shots = argc > 4 ? argv[4] : "";
  const int blocks = argc > 5 ? std::max(1, std::atoi(argv[5])) : 5;
  bench::bench_env();
  bench::BenchArea area("pc-race-bench");
  if (area.dir.empty()) return 1;
  int code = 0;
  {
    app::App a(bench::bench_options(area));
    if (!a.init()) return 1;
    Timing t;
    a.world().add_phase_hook(rt::Phase::frame_begin, [&t] { t.frame_start = Clock::now(); });
    a.world().add_phase_hook(rt::Phase::animate, [&t] {
      t.logic_end = Clock::now();
      t.logic_ms += std::chrono::duration<double, std::milli>(t.logic_end - t.frame_start).count();
      ++t.frames;
    });
    if (!bench::enter_race(a, "race_bench")) {
      code = 1;
    } else {
      bench::Tapper tap;
      print_state(a, tap, "at its start");
      print_memory("at the race's start");

      auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
      };
      // The fill floor's unit: the cost of one screen of blended, textured pixels,
      // from full-screen draws of the race's sky image into a surface of the window's
      // size, and of one unblended (the composite into the window), the median of five
      // (after one to warm up): a figure of the same kind as the frame's, the median of
      // its frames. Taken again before every drawn block: the machine's speed drifts.
      struct Unit {
        double screen_ms = 0, copy_ms = 0;
      };
      auto measure_unit = [&median] {
        Unit u;
        const int w = rt::window_get_width(), h = rt::window_get_height(), quads = 20;
        const int surf = rt::surface_create(w, h);
        const int spr = rt::sprite_add(rt::data_path("game_misc/background/spr_default_background.png"), 0, 0);
        for (bool blend : {true, false}) {
          std::vector<double> reps;
          rt::gpu_set_blendenable(blend);
          for (int rep = 0; rep < 6; ++rep) {
            glFinish();
            const auto t0 = Clock::now();
            rt::surface_set_target(surf);
            for (int q = 0; q < quads; ++q) rt::draw_sprite_stretched(spr, 0, 0, 0, w, h);
            rt::surface_reset_target();
            glFinish();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / quads;
            if (rep > 0) reps.push_back(ms);
          }
          (blend ? u.screen_ms : u.copy_ms) = median(reps);
        }
        rt::gpu_set_blendenable(true);
        rt::sprite_delete(spr);
        rt::surface_free(surf);
        return u;
      };
      {
        const Unit u = measure_unit();
        std::printf("fill: one screen of blended textured pixels %.3f ms, unblended %.3f ms\n", u.screen_ms, u.copy_ms);
      }
      struct Run {
        double logic_ms, frame_ms, calls;
        int max_calls;
        double screens;        // blended pixels a frame, in screens
        double frame_median;   // drawn: the median frame, ms
      };
      // RACE_BENCH_HIDE: a comma-separated list of object kinds (class names without
      // the namespace, e.g. obj_race_bg,obj_race_cloud) or "all", made invisible before
      // every drawn frame (and left so), to see what each kind costs.
      const std::string hide_list = env_or("RACE_BENCH_HIDE", "");
      const std::string hide = hide_list.empty() ? "" : "," + hide_list + ",";
      auto hide_kinds = [&a, &hide] {
        for (rt::Instance* in : a.world().all<rt::Instance>()) {
          int status = 0;
          char* name = abi::__cxa_demangle(typeid(*in).name(), nullptr, nullptr, &status);
          std::string n = name ? name : "";
          std::free(name);
          if (n.rfind("pc::", 0) == 0) n = n.substr(4);
          if (hide == ",all," || hide.find("," + n + ",") != std::string::npos) in->visible = false;
        }
      };
      auto run = [&](long frames, bool shot = false) {
        t.logic_ms = 0;
        long calls = 0;
        double fill = 0;
        int max_calls = 0;
        std::vector<double> each;
        auto t0 = Clock::now();
        for (long f = 0; f < frames; ++f) {
          const auto tf = Clock::now();
          tap.before_frame(a.world());
          if (shot && !hide.empty()) hide_kinds();
          const bool keep = shot && f == frames - 1 && !shots.empty();
          if (keep) rt::display_keep_next_frame();
          a.frame();
          if (keep)
            rt::display_screenshot(shots + "/chase_" + std::to_string(a.frames_run()) + ".png");
          if (shot) {
            glFinish();  // drawn frames are timed fully rendered
            each.push_back(std::chrono::duration<double, std::milli>(Clock::now() - tf).count());
          }
          fill += rt::gfx_fill_last_frame(true);
          calls += rt::gfx_draw_calls_last_frame();
          max_calls = std::max(max_calls, rt::gfx_draw_calls_last_frame());
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const double screen = double(rt::window_get_width()) * rt::window_get_height();
        return Run{t.logic_ms / frames, ms / frames, double(calls) / frames, max_calls, fill / frames / screen,
                   median(each)};
      };
      // `measure` frames drawn, then as many without GL work; the run goes on without.
      // The logic figure comes from the run without GL work, on one core: in a drawn
      // run the span holds the frame's first clear and waits on the renderer.
      // Drawn blocks of `measure` frames, each after a fresh unit measurement; with
      // RACE_BENCH_WORLD=both each block is drawn once with the world straight into the
      // window and once through the application surface and its composite. The floor
      // holds the composite's unblended screen only where the composite ran.
      const std::string world_mode = env_or("RACE_BENCH_WORLD", "direct");
      // RACE_BENCH_HILLS=full (or both) draws the far row's hills from the full
      // images, as before they were kept at its scale, for comparison.
      const std::string hills_mode = env_or("RACE_BENCH_HILLS", "kept");
      // RACE_BENCH_OCCLUSION=off (or both) draws a world into the window without the
      // depth pre-pass.
      const std::string occl_mode = env_or("RACE_BENCH_OCCLUSION", "on");
      struct Mode {
        bool direct, kept_hills, occlusion;
      };
      auto set_hills = [&a](bool kept_hills) {
        static std::array<std::array<int, 2>, 3> kept{};
        static bool saved = false;
        pc::obj_race_bg* bg = a.world().first<pc::obj_race_bg>();
        if (!bg) return;
        if (!saved) kept = bg->spr_hill_row, saved = true;
        for (int row = 0; row < 2; ++row)
          bg->spr_hill_row[row] = kept_hills ? kept[row] : std::array<int, 2>{bg->spr_hill_1, bg->spr_hill_2};
      };
      auto measure_drawn = [&](const char* when) {
        std::vector<Mode> modes;
        for (bool kept_hills : {true, false}) {
          if (kept_hills ? hills_mode == "full" : hills_mode != "full" && hills_mode != "both") continue;
          if (world_mode != "composite") {
            if (occl_mode != "off") modes.push_back({true, kept_hills, true});
            if (occl_mode == "off" || occl_mode == "both") modes.push_back({true, kept_hills, false});
          }
          if (world_mode == "composite" || world_mode == "both") modes.push_back({false, kept_hills, true});
        }
        struct Figures {
          std::vector<double> frame, mean, floor, ratio, calls, screens;
          int max_calls = 0, replays = 0;
          bool ran_direct = false, kept_hills = true, ran_occlusion = false;
        };
        std::vector<Figures> fig(modes.size());
        for (int b = 0; b < blocks; ++b)
          for (size_t m = 0; m < modes.size(); ++m) {
            Figures& f = fig[m];
            const Unit u = measure_unit();
            rt::gfx_set_direct_world(modes[m].direct);
            rt::gfx_set_occlusion(modes[m].occlusion);
            set_hills(modes[m].kept_hills);
            f.kept_hills = modes[m].kept_hills;
            const int replays0 = rt::gfx_app_surface_replays();
            const Run r = run(measure, true);
            f.replays += rt::gfx_app_surface_replays() - replays0;
            f.ran_direct = rt::gfx_world_direct();
            f.ran_occlusion = rt::gfx_occlusion_ran();
            const double fl = r.screens * u.screen_ms + (f.ran_direct ? 0 : u.copy_ms);
            f.frame.push_back(r.frame_median);
            f.mean.push_back(r.frame_ms);
            f.floor.push_back(fl);
            f.ratio.push_back(r.frame_median / fl);
            f.calls.push_back(r.calls);
            f.screens.push_back(r.screens);
            f.max_calls = std::max(f.max_calls, r.max_calls);
          }
        rt::gfx_set_direct_world(true);
        rt::gfx_set_occlusion(true);
        set_hills(true);
        for (const Figures& f : fig)
          std::printf(
              "%ld frames x %d %-14s drawn, %s%s%s: median frame %.3f ms (median of blocks; %.3f..%.3f), mean %.3f, "
              "with glFinish; "
              "draw calls %.1f (max %d); %.2f screens blended%s: fill floor %.3f ms, the frame %.2fx it "
              "(%.2f..%.2f); the application surface drawn for a read %d times\n",
              measure, blocks, when, f.ran_direct ? "world into the window" : "world through the application surface",
              f.ran_direct ? (f.ran_occlusion ? ", occlusion on" : ", occlusion off") : "",
              f.kept_hills ? "" : ", far hills from the full images",
              median(f.frame), *std::min_element(f.frame.begin(), f.frame.end()),
              *std::max_element(f.frame.begin(), f.frame.end()), median(f.mean), median(f.calls), f.max_calls,
              median(f.screens),
              f.ran_direct ? "" : " + the composite", median(f.floor), median(f.ratio),
              *std::min_element(f.ratio.begin(), f.ratio.end()), *std::max_element(f.ratio.begin(), f.ratio.end()),
              f.replays);
      };
      auto measure_both = [&](const char* when) {
        rt::gfx_set_submit(true);
        measure_drawn(when);
        rt::gfx_set_submit(false);
        cpu_set_t all, one;
        sched_getaffinity(0, sizeof all, &all);
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
        const Run r = run(measure);
        sched_setaffinity(0, sizeof all, &all);
        std::printf(
            "%ld frames %-18s without GL: logic+physics %.4f ms (%.0f fps, one core), whole frame %.3f ms "
            "(%.0f fps), draw calls %.1f (max %d)\n",
            measure, when, r.logic_ms, 1000 / r.logic_ms, r.frame_ms, 1000 / r.frame_ms, r.calls, r.max_calls);
      };
      rt::gfx_count_fill(true);
      measure_both("from the start,");
      run(std::max(0L, grow - a.frames_run()));
      print_state(a, tap, "after the growth");
      char after[40];
      std::snprintf(after, sizeof after, "after %ld,", grow);
      measure_both(after);
      print_memory("after the growth");
      // On to the end, with the state and memory after every further minute of race
      // (drawn with RACE_BENCH_DRAWN_TAIL=1).
      const bool drawn_tail = env_or("RACE_BENCH_DRAWN_TAIL", "") == "1";
      while (a.frames_run() < total) {
        rt::gfx_set_submit(drawn_tail);
        run(std::min<long>(3600, total - a.frames_run()));
        rt::gfx_set_submit(false);
        char when[64];
        std::snprintf(when, sizeof when, "after %.1f minutes", a.frames_run() / 3600.0);
        print_state(a, tap, when);
        print_memory(when);
      }
      print_memory("after ten minutes of race");
    }
  }
  return code;
}
