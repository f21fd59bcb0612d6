// physics_bench.cpp: the per-frame physics cost of a busy race-like scene through the
// runtime's layer against the same scene on Box2D directly, and their ratio.
//
// Each measurement is a whole episode (episode_frames frames from a fresh scene), so
// both sides simulate the same things; building the scene is not timed. With Google
// Benchmark the episodes run under its harness; without it a plain loop times them.
// Depends on: physics_scene.h; Google Benchmark when PC_HAVE_GBENCH.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "physics_scene.h"

#ifdef PC_HAVE_GBENCH
#include <benchmark/benchmark.h>
#endif

namespace {

template <class Scene>
double run_episode(Scene& s) {
  for (int f = 0; f < bench::episode_frames; ++f) s.frame();
  return s.car_x();
}

void print_result(double layer_ms, double raw_ms) {
  std::printf("physics per frame: layer %.4f ms, Box2D directly %.4f ms, ratio %.3f\n",
              layer_ms / bench::episode_frames, raw_ms / bench::episode_frames, layer_ms / raw_ms);
}

void print_sameness() {
  bench::LayerScene layer;
  bench::RawScene raw;
  double a = run_episode(layer), b = run_episode(raw);
  std::printf("car x after %d frames: layer %.3f px, Box2D directly %.3f px (%s)\n", bench::episode_frames, a, b,
              a == b ? "identical" : "different");
}

}  // namespace

#ifdef PC_HAVE_GBENCH

namespace {

template <class Scene>
void episode(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Scene s;
      state.ResumeTiming();
      benchmark::DoNotOptimize(run_episode(s));
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = bench::episode_frames;
}

void BM_PhysicsLayer(benchmark::State& state) { episode<bench::LayerScene>(state); }
void BM_PhysicsBox2D(benchmark::State& state) { episode<bench::RawScene>(state); }
BENCHMARK(BM_PhysicsLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PhysicsBox2D)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints as usual and keeps each benchmark's time per episode for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) ms[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  if (rep.ms.count("BM_PhysicsLayer") && rep.ms.count("BM_PhysicsBox2D"))
    print_result(rep.ms["BM_PhysicsLayer"], rep.ms["BM_PhysicsBox2D"]);
  print_sameness();
  benchmark::Shutdown();
  return 0;
}

#else

namespace {

// Milliseconds of one episode of a fresh scene.
template <class Scene>
double time_episode() {
  Scene s;
  auto t0 = std::chrono::steady_clock::now();
  run_episode(s);
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

// The two kinds of episode take turns, so that a busy machine slows both alike; the
// fastest of each is the least disturbed.
int main() {
  const int n = 30;
  double layer = 1e300, raw = 1e300;
  for (int i = 0; i < n; ++i) {
    layer = std::min(layer, time_episode<bench::LayerScene>());
    raw = std::min(raw, time_episode<bench::RawScene>());
  }
  print_result(layer, raw);
  print_sameness();
  return 0;
}

#endif
