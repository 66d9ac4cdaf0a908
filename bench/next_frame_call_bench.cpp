// The next-frame queue's cost per frame: with nothing queued it is one flag test, and with
// callbacks queued every frame it allocates nothing once its two lists have grown.
//
//   cmake --preset release && cmake --build --preset release -j5
//   ./build/release/bench/next_frame_call_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/testing/world.h"
#include "foundation/scheduling/next_frame_call.h"

namespace {

int calls = 0;
void Count() { ++calls; }

struct Lamp {
  int flickers = 0;
  void Flicker() { ++flickers; }
};

// A world whose queue agent exists and has run once.
Kedo::NextFrameCall* ReadyAgent(engine::testing::World& world) {
  Kedo::NextFrameCall::Add(&Count);
  world.RunFrames(2);
  return Kedo::NextFrameCall::Instance();
}

void Report(benchmark::State& state, long allocated) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}

// The agent's per-frame run with an empty queue.
void BM_EmptyQueueRun(benchmark::State& state) {
  engine::testing::World world;
  Kedo::NextFrameCall* agent = ReadyAgent(world);
  long allocated = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    agent->Update();
    allocated += bench::allocations.load() - before;
  }
  Report(state, allocated);
}
BENCHMARK(BM_EmptyQueueRun);

// 100 callbacks queued and run per frame: plain functions, or members bound to an object.
void BM_HundredQueuedRun(benchmark::State& state) {
  const bool bound = state.range(0) != 0;
  engine::testing::World world;
  Kedo::NextFrameCall* agent = ReadyAgent(world);
  Lamp lamp;
  auto queueHundred = [&] {
    for (int i = 0; i < 100; ++i) {
      if (bound) {
        Kedo::NextFrameCall::Add(NL_BIND(&lamp, &Lamp::Flicker));
      } else {
        Kedo::NextFrameCall::Add(&Count);
      }
    }
  };
  for (int i = 0; i < 3; ++i) {  // both lists grow to their working size
    queueHundred();
    agent->Update();
  }
  long allocated = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    queueHundred();
    agent->Update();
    allocated += bench::allocations.load() - before;
  }
  Report(state, allocated);
  state.SetLabel(bound ? "bound members" : "functions");
  benchmark::DoNotOptimize(lamp.flickers);
}
BENCHMARK(BM_HundredQueuedRun)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the framework's agents alive and nothing queued.
void BM_FrameWithEmptyQueue(benchmark::State& state) {
  engine::testing::World world;
  ReadyAgent(world);
  world.RunFrames(10);
  long allocated = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    world.RunFrames(1);
    allocated += bench::allocations.load() - before;
  }
  Report(state, allocated);
}
BENCHMARK(BM_FrameWithEmptyQueue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
