// Cost of picking: one 3D ray cast against 100 box colliders (goal: at most 2 µs), and the same
// for 2D rays.
//
//   cmake --preset release && cmake --build --preset release
//   ./build/release/bench/physics_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/physics2d.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A 10 x 10 grid of boxes, a few of them turned and scaled, as a room full of items would be.
template <class Box>
void MakeGrid() {
  for (int i = 0; i < 100; ++i) {
    auto* go = engine::GameObject::Create("Item");
    go->transform()->SetPosition(
        {static_cast<float>(i % 10) * 2.0f, static_cast<float>(i / 10) * 2.0f, 0.0f});
    if (i % 7 == 0) go->transform()->SetEulerAngles({0.0f, 0.0f, 30.0f});
    if (i % 5 == 0) go->transform()->SetLocalScale({1.5f, 0.5f, 1.0f});
    go->AddComponent<Box>();
  }
}

void BM_Raycast3DAgainst100Boxes(benchmark::State& state) {
  engine::testing::World world;
  MakeGrid<engine::BoxCollider>();
  // Through the middle of the grid, hitting one box at the far end of the list.
  const engine::Ray ray({16.2f, 16.3f, -10.0f}, Vector3::forward());
  engine::RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit));
    benchmark::ClobberMemory();
  }
  state.SetLabel(hit.collider ? "hit" : "miss");
}
BENCHMARK(BM_Raycast3DAgainst100Boxes)->Unit(benchmark::kMicrosecond);

void BM_Raycast2DAgainst100Boxes(benchmark::State& state) {
  engine::testing::World world;
  MakeGrid<engine::BoxCollider2D>();
  for (auto _ : state) {
    auto hit = engine::Physics2D::Raycast(Vector2(-5.0f, 8.1f), Vector2::right(), 20.0f);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_Raycast2DAgainst100Boxes)->Unit(benchmark::kMicrosecond);

void BM_OverlapPoint2DAgainst100Boxes(benchmark::State& state) {
  engine::testing::World world;
  MakeGrid<engine::BoxCollider2D>();
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint(Vector2(16.2f, 16.3f)));
}
BENCHMARK(BM_OverlapPoint2DAgainst100Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
