// Cost of the tween phase: 200 running tweens advanced per frame, and the heap allocations
// of a steady frame with running tweens (expected: none).
//
//   cmake --preset release && cmake --build --preset release -j6
//   ./build/release/bench/tween_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/frame_hooks.h"
#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace {

using namespace engine::tween;

// The mix a busy scene has: moves, scales, yoyo pulses, a path and virtual floats, all endless
// so that the set stays steady.
void StartTweens(int count, float* sink) {
  const std::vector<engine::Vector3> path = {{1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  for (int i = 0; i < count; ++i) {
    engine::Transform* t = engine::GameObject::Create("Tweened")->transform();
    switch (i % 5) {
      case 0:
        DOMove(t, {5.0f, 1.0f, 0.0f}, 2.0f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        DOScale(t, 1.4f, 0.25f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 2:
        DOPath(t, path, 1.9f, PathType::CatmullRom, PathMode::Sidescroller2D)
            .SetLookAt(0.01f)
            .SetLoops(-1);
        break;
      case 3:
        DOLocalRotate(t, {0.0f, 0.0f, 90.0f}, 1.0f).SetLoops(-1, LoopType::Yoyo);
        break;
      default:
        DOVirtual::Float(0.0f, 1.0f, 1000.0f, [sink](float v) { *sink = v; }).SetLoops(-1);
        break;
    }
  }
}

// The tween phase alone, as the frame runs it.
void BM_Advance200Tweens(benchmark::State& state) {
  engine::testing::World world;
  float sink = 0.0f;
  StartTweens(200, &sink);
  world.RunFrames(2);  // every tween has started
  auto& time = engine::detail::TimeState::Get();
  time.deltaTime = time.unscaledDeltaTime = 1.0 / 60.0;
  for (auto _ : state) {
    engine::detail::FrameHooks::Run(engine::detail::FramePhase::kTweens);
    benchmark::DoNotOptimize(sink);
  }
  state.SetLabel("200 tweens: moves, scales, paths, rotations, floats");
}
BENCHMARK(BM_Advance200Tweens)->Unit(benchmark::kMicrosecond);

// Whole frames with 200 running tweens, counting heap allocations.
void BM_SteadyFrameWith200Tweens(benchmark::State& state) {
  engine::testing::World world;
  float sink = 0.0f;
  StartTweens(200, &sink);
  world.RunFrames(10);
  long allocated = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    world.RunFrames(1);
    allocated += bench::allocations.load() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SteadyFrameWith200Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
