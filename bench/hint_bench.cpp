// hint_bench.cpp: the frame time with drawing of the race with nothing extra shown,
// with the hint spotlight and a click hint, and with the repair gauge full, side by
// side in one run, and the draw GUI end pass on its own.
//
// The real game, headless (offscreen window 1024 x 576, dummy audio, service
// doubles, seed 1), enters the race from the menu with the tutorial off, drives
// `lead` frames and freezes the race there (scr_pause_for_help, its spotlight taken
// away again), so every setup draws the same stretch of road. Each setup is then
// made and left to settle untimed, and `measure` frames are timed with the real
// renderer (the whole frame: logic, drawing and the present):
//   none:      nothing extra;
//   spotlight: obj_help_circle (set_help_circle at the car) in its idle pulse, and a
//              click hint (help_set, repeating) at the same point over it;
//   gauge:     the repair gauge with every hit (brocken_counter = brocken_max) risen
//              to perc_cur 1: button, full ring and red halo; its hint held off.
// The three go in turn for `rounds` rounds after one uncounted round, so a change in
// the machine's load falls on each alike. Per setup: the mean frame time over all
// rounds, the fastest and slowest round, the ratio of the mean to that of `none`,
// and the draw calls.
// A probe instance drawn after every other one (the lowest depth) takes the time
// from the end of its own draw GUI to its own draw GUI end: the whole draw GUI end
// pass (the snapshot, the sort, every instance's handler). In `none` and `gauge` no
// game object draws in that pass, so it is the pass's cost when nothing uses it.
// Usage: hint_bench [rounds [measure [lead]]]   (defaults 10 200 600).
// Set SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy.
// Depends on: bench/race_start.h, platform/core (world), platform/gfx (draw-call
// count), race (help, spotlight, hint, gauge, car, controller).
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/race_start.h"
#include "platform/core/debug.h"
#include "platform/gfx/gfx.h"
#include "race/help.h"
#include "race/obj_help.h"
#include "race/obj_help_circle.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"

namespace {

using Clock = std::chrono::steady_clock;

// Drawn last in the draw GUI and the draw GUI end passes: the time between the two.
class bench_gui_end_probe : public rt::Instance {
  RT_OBJECT(bench_gui_end_probe, rt::Instance)

 public:
  void on_draw() override {}
  void on_draw_gui() override { gui_done = Clock::now(); }
  void on_draw_gui_end() override { pass_ms += std::chrono::duration<double, std::milli>(Clock::now() - gui_done).count(); }

  Clock::time_point gui_done;
  double pass_ms = 0;
};

enum Setup { none, spotlight, gauge, setups };
const char* const setup_names[setups] = {"none", "spotlight", "gauge"};

struct Totals {
  double ms = 0, gui_end_ms = 0, calls = 0;
  long frames = 0;
  double slowest = 0, fastest = 1e300;  // round means, ms
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const long measure = argc > 2 ? std::max(1L, std::atol(argv[2])) : 200;
  const long lead = argc > 3 ? std::max(1L, std::atol(argv[3])) : 600;
  bench::bench_env();
  rt::debug_set_echo(false);
  bench::BenchArea area("pc-hint-bench");
  if (area.dir.empty()) return 1;
  app::App a(bench::bench_options(area));
  if (!a.init() || !bench::enter_race(a, "hint_bench")) return 1;
  rt::World& w = a.world();
  rt::gfx_set_submit(true);
  for (long f = 0; f < lead; ++f) a.frame();

  auto* car = w.first<pc::obj_race_car>();
  pc::obj_race_control* rc = pc::race_control();
  auto* btn = car ? w.find<pc::obj_race_btn_repair>(car->btn_repair) : nullptr;
  if (!car || !rc || !btn) {
    std::fprintf(stderr, "hint_bench: no car, controller or repair gauge after %ld frames\n", lead);
    return 1;
  }
  const double px = car->x, py = car->y;
  pc::scr_pause_for_help(px, py);
  w.destroy_all<pc::obj_help_circle>();
  const int probe_id = w.create<bench_gui_end_probe>(0, 0, INT_MIN)->id;
  const int btn_id = btn->id;

  auto clear = [&] {
    pc::help_remove();
    w.destroy_all<pc::obj_help_circle>();
    if (auto* b = w.find<pc::obj_race_btn_repair>(btn_id)) {
      b->brocken_counter = 0;
      b->perc_need = b->perc_cur = 0;
      b->downgrade = 0;
      b->rep_progress = 0;
    }
  };
  // Makes the setup and lets it settle; false when it did not come out as meant.
  auto make = [&](Setup s) {
    clear();
    if (s == spotlight) {
      pc::set_help_circle(px - rc->cam_x, py - rc->cam_y, 0.5, 0.2);
      pc::HintRequest r;
      r.target_x = r.end_x = px;
      r.target_y = r.end_y = py;
      r.click = 1;
      r.hold = 1;
      pc::help_set(r);
    }
    if (s == gauge)
      if (auto* b = w.find<pc::obj_race_btn_repair>(btn_id)) b->brocken_counter = b->brocken_max;
    for (int f = 0; f < 120; ++f) {
      a.frame();
      if (auto* b = w.find<pc::obj_race_btn_repair>(btn_id)) b->alarm[0] = -1;  // no hint of its own
    }
    const auto* b = w.find<pc::obj_race_btn_repair>(btn_id);
    const auto* c = w.first<pc::obj_help_circle>();
    switch (s) {
      case none: return !b->visible && !c && !w.any<pc::obj_help>();
      case spotlight:
        return !b->visible && c && c->state == pc::obj_help_circle::State::idle_circle && w.count<pc::obj_help>() == 1;
      case gauge: return b->visible && b->perc_cur >= 1 && !c && !w.any<pc::obj_help>();
      default: return false;
    }
  };

  Totals tot[setups];
  for (int r = -1; r < rounds; ++r) {  // round -1 warms up and is not counted
    for (int s = 0; s < setups; ++s) {
      if (!make(Setup(s))) {
        std::fprintf(stderr, "hint_bench: setup %s did not come out as meant\n", setup_names[s]);
        return 1;
      }
      w.find<bench_gui_end_probe>(probe_id)->pass_ms = 0;
      double calls = 0;
      const auto t0 = Clock::now();
      for (long f = 0; f < measure; ++f) {
        a.frame();
        calls += rt::gfx_draw_calls_last_frame();
      }
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (r < 0) continue;
      Totals& t = tot[s];
      t.ms += ms;
      t.gui_end_ms += w.find<bench_gui_end_probe>(probe_id)->pass_ms;
      t.calls += calls;
      t.frames += measure;
      t.slowest = std::max(t.slowest, ms / measure);
      t.fastest = std::min(t.fastest, ms / measure);
    }
  }

  std::printf("race frozen after %ld frames at x %.0f; %d rounds of %ld drawn frames a setup\n", lead, px, rounds,
              measure);
  const double base = tot[none].ms / tot[none].frames;
  for (int s = 0; s < setups; ++s) {
    const Totals& t = tot[s];
    const double mean = t.ms / t.frames;
    std::printf(
        "%-9s  frame %.3f ms (%.0f fps; rounds %.3f to %.3f), x%.3f of none, draw calls %.1f, "
        "draw GUI end pass %.2f us\n",
        setup_names[s], mean, 1000 / mean, t.fastest, t.slowest, mean / base, t.calls / t.frames,
        1000 * t.gui_end_ms / t.frames);
  }
  std::printf("draw GUI end pass unused (none): %.2f us a frame, %.3f%% of the frame; %d instances\n",
              1000 * tot[none].gui_end_ms / tot[none].frames, 100 * tot[none].gui_end_ms / tot[none].ms,
              w.instance_count());
  return 0;
}
