// A night room's frame: 60 sprites with box colliders whose behaviours bob them about their
// bases, 20 live tweens moving those bases to random targets (a finished one restarts at once;
// slot k cycles through objects k, k+20, k+40), 5 routines toggling a flag every 0.25 s of game
// time, and one point pick per frame against all 60 colliders. Fixed 1/60 s step; every random
// number comes from the engine's one seeded generator. Also an empty scene's frame.
//
//   cmake --preset release && cmake --build --preset release -j 3
//   ./build/release/bench/room_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
//
// Counters: allocs_per_frame (heap allocations of a steady frame) and peak_rss_mb (the
// process's peak resident memory after a 20,000-frame run).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/testing/world.h"
#include "platform/math/random.h"
#include "platform/objects.h"
#include "platform/physics2d.h"
#include "platform/rendering.h"
#include "platform/routines.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace engine::tween;

constexpr int kObjects = 60;
constexpr int kTweens = 20;
constexpr int kRoutines = 5;
constexpr int kWarmFrames = 600;  // 10 s: every tween slot has restarted several times

// Bobs its object about a base that the tweens move.
class Bobber : public engine::Behaviour {
 public:
  Vector3 base;
  float phase = 0.0f;
  float t = 0.0f;

  void Update() override {
    t += engine::Time::deltaTime();
    transform()->SetPosition({base.x + std::sin(t + phase) * 4.0f, base.y, 0.0f});
  }
};

// Toggles a flag every 0.25 s of game time, for ever.
class Blinker : public engine::Behaviour {
 public:
  bool flag = false;
  void Start() override { StartRoutine(Blink()); }

 private:
  engine::Coroutine Blink() {
    while (true) {
      flag = !flag;
      co_yield engine::Wait::Seconds(0.25f);
    }
  }
};

// One point pick per frame at a random place of the room, into a buffer kept across frames.
class Picker : public engine::Behaviour {
 public:
  std::array<engine::Collider2D*, kObjects> hits{};
  int found = 0;
  void Update() override {
    const Vector2 point(engine::Random::Range(-2.0f, 42.0f), engine::Random::Range(-2.0f, 22.0f));
    found = engine::Physics2D::OverlapPointNonAlloc(point, hits);
    benchmark::DoNotOptimize(found);
  }
};

// The 20 tween slots: slot k moves the base of object k, k+20, k+40 in turn. Each tween
// carries its slot as user data, and one bound member restarts whichever ended.
class Room {
 public:
  void Build() {
    engine::Random::InitState(20261224u);
    for (int i = 0; i < kObjects; ++i) {
      auto* go = engine::GameObject::Create("Item");
      go->AddComponent<engine::SpriteRenderer>();
      go->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.5f});
      auto* bob = go->AddComponent<Bobber>();
      bob->base = RandomPlace();
      bob->phase = engine::Random::Range(0.0f, 6.2831853f);
      bobbers_[i] = bob;
    }
    auto* host = engine::GameObject::Create("Room");
    for (int i = 0; i < kRoutines; ++i) host->AddComponent<Blinker>();
    host->AddComponent<Picker>();
    for (int k = 0; k < kTweens; ++k) {
      objectOf_[k] = k;
      StartTween(k);
    }
  }

 private:
  static Vector3 RandomPlace() {
    return {engine::Random::Range(0.0f, 40.0f), engine::Random::Range(0.0f, 20.0f), 0.0f};
  }

  void StartTween(int slot) {
    Bobber* bob = bobbers_[objectOf_[slot]];
    DOTo(&bob->base, RandomPlace(), engine::Random::Range(0.5f, 2.0f))
        .SetEase(Ease::InOutSine)
        .SetTarget(bob)
        .SetUserData(static_cast<std::uintptr_t>(slot))
        .OnComplete(NL_BIND(this, &Room::Restart));
  }

  void Restart(Tween finished) {
    const auto slot = static_cast<int>(finished.userData());
    const int next = objectOf_[slot] + kTweens;
    objectOf_[slot] = next < kObjects ? next : slot;
    StartTween(slot);
  }

  std::array<Bobber*, kObjects> bobbers_{};
  std::array<int, kTweens> objectOf_{};
};

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Times frames one at a time and counts the allocations of those steady frames.
void RunSteadyFrames(benchmark::State& state, engine::testing::World& world) {
  long allocated = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    world.RunFrames(1);
    allocated += bench::allocations.load() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}

void BM_RoomFrame(benchmark::State& state) {
  engine::testing::World world;
  Room room;
  room.Build();
  world.RunFrames(kWarmFrames);
  RunSteadyFrames(state, world);
  state.SetLabel("60 objects, 20 tweens, 5 routines, 1 pick");
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  engine::testing::World world;
  world.RunFrames(2);
  RunSteadyFrames(state, world);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The room for 20,000 frames in one go (333 s of play), and the process's peak memory.
void BM_Room20000Frames(benchmark::State& state) {
  for (auto _ : state) {
    engine::testing::World world;
    Room room;
    room.Build();
    world.RunFrames(20000);
  }
  state.counters["peak_rss_mb"] = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
}
BENCHMARK(BM_Room20000Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
