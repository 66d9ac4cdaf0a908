// Frame cost of the engine core: 1,000 active behaviours with an empty Update.
//
//   cmake --preset release && cmake --build --preset release
//   ./build/release/bench/frame_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/testing/world.h"
#include "platform/objects.h"

namespace {

class Idle : public engine::Behaviour {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
  engine::testing::World world;
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();
  world.RunFrames(10);  // past Start and the first fixed steps

  long allocated = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    world.RunFrames(1);
    allocated += bench::allocations.load() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  state.SetLabel("1000 behaviours, empty Update");
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  engine::testing::World world;
  world.RunFrames(2);
  for (auto _ : state) world.RunFrames(1);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
