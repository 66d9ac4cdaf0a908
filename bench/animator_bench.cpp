// Frame cost of 20 running animators (curves on a child and on a renderer, a clip event per
// loop, a state change by trigger every 90 frames) and the heap allocations of a steady frame.
//
//   cmake --preset release && cmake --build --preset release
//   ./build/release/bench/animator_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/alloc_counter.h"
#include "engine/testing/world.h"
#include "platform/animation.h"
#include "platform/rendering.h"

namespace {

namespace fs = std::filesystem;

// The trigger moves Idle to Wave, and Wave returns by exit time without a second trigger. The
// anyState transition needs Game to equal 9, which the benchmark never sets. Clip names are paths
// below Resources without the .anim.json ending.
constexpr const char* kController = R"({
  "parameters": [{"name": "wave", "type": "Trigger"}, {"name": "Game", "type": "Int"}],
  "states": [
    {"name": "Idle", "clip": "Bench/idle", "transitions": [{"to": "Wave", "conditions": [{"parameter": "wave"}]}]},
    {"name": "Wave", "clip": "Bench/wave", "transitions": [{"to": "Idle", "exitTime": 1}]}
  ],
  "anyState": [{"to": "Idle", "conditions": [{"parameter": "Game", "mode": "Equals", "threshold": 9}]}]
})";
// The path "Body" must match the name of the child object created in the benchmark. The event
// fires halfway through each one-second loop and passes 1.
constexpr const char* kIdle = R"({"loop": true, "length": 1,
  "curves": [{"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}, {"time": 1, "value": [0, 0, 0]}]},
             {"path": "Body", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]}],
  "events": [{"time": 0.5, "function": "f_Step", "int": 1}]})";
// Does not loop, and animates other properties than idle does, so a state change also changes
// which curves are applied.
constexpr const char* kWave = R"({"length": 0.5,
  "curves": [{"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 30]}]},
             {"path": "Body", "property": "enabled", "keys": [{"time": 0, "value": true}, {"time": 0.25, "value": false}]}],
  "events": [{"time": 0.25, "function": "f_Step", "int": 2}]})";

// Receives the clip events on the animator's own object. The name registered in Messages must
// equal the "function" text in the clips. One idle event and one wave event together add 3 to
// steps.
class Stepper : public engine::Behaviour {
 public:
  int steps = 0;
  void f_Step(int n) { steps += n; }
  void Messages(engine::MessageTable& t) override { t.Add("f_Step", &Stepper::f_Step); }
};

// The assets in a fresh folder; removed when the benchmark ends.
struct BenchAssets {
  fs::path root;
  BenchAssets() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/nightlight-animator-bench-XXXXXX";
    root = mkdtemp(pattern);
    fs::create_directories(root / "Resources/Bench");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before anything loads them.
    std::ofstream(root / "Resources/Bench/kid.controller.json") << kController;
    std::ofstream(root / "Resources/Bench/idle.anim.json") << kIdle;
    std::ofstream(root / "Resources/Bench/wave.anim.json") << kWave;
  }
  ~BenchAssets() { fs::remove_all(root); }
};

void BM_FrameWith20Animators(benchmark::State& state) {
  // Declared before the world, so it is destroyed after it and the folder lasts as long as the
  // world does.
  BenchAssets assets;
  engine::testing::WorldOptions options;
  options.assetsDir = assets.root.string();
  engine::testing::World world(options);
  auto* controller = engine::Resources::Load<engine::RuntimeAnimatorController>("Bench/kid");
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < 20; ++i) {
    auto* kid = engine::GameObject::Create("Kid");
    auto* body = engine::GameObject::Create("Body");
    body->transform()->SetParent(kid->transform(), false);
    body->AddComponent<engine::SpriteRenderer>();
    kid->AddComponent<Stepper>();
    auto* animator = kid->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    animators.push_back(animator);
  }
  // Past Start, the first binding of both clips and one full wave.
  for (auto* a : animators) a->SetTrigger("wave");
  world.RunFrames(120);

  long allocated = 0;
  int frame = 0;
  for (auto _ : state) {
    // Read before the triggers are set, so what SetTrigger allocates counts towards the frame as
    // well.
    const long before = bench::allocations.load();
    // Triggers on measured frames 90, 180 and so on. The half-second wave has ended by the next
    // one, so each trigger finds the animators back in Idle.
    if (++frame % 90 == 0) {
      for (auto* a : animators) a->SetTrigger("wave");
    }
    world.RunFrames(1);
    allocated += bench::allocations.load() - before;
  }
  // An average over all measured frames, so a rare allocation shows up as a small fraction: 3
  // allocations in 300 frames give 0.01.
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  state.SetLabel("20 animators, whole frame");
}
BENCHMARK(BM_FrameWith20Animators)->Unit(benchmark::kMicrosecond);

// The same frame without animators, to subtract.
void BM_FrameWithoutAnimators(benchmark::State& state) {
  // Default options and no assets, as nothing is loaded here. The two frames before the loop keep
  // the start of the world out of the timing.
  engine::testing::World world;
  world.RunFrames(2);
  for (auto _ : state) world.RunFrames(1);
}
BENCHMARK(BM_FrameWithoutAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
