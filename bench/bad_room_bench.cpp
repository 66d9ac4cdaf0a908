// One frame of the kids' bedroom in play, headless without pictures: both kids animating, the
// room's bedtime routine waiting, the room's input tested every frame, the room's music playing.
//
// Counters: allocs_per_frame (heap allocations of a steady frame). The room is entered through
// the house as in the game; every 600 frames (10 s, before the routine's 15 s) it is loaded
// again outside the timing, so every measured frame is one of a room still at play.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/render/picture_target.h"
#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "scenes/loader/scene_loader_base.h"

namespace {

constexpr int kFramesPerVisit = 600;
constexpr int kWarmFrames = 120;

bool Settled(engine::testing::World& world, const char* scene) {
  return world.RunUntil(
      [&] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == scene &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      10.0);
}

// The game started and the kids' bedroom entered through its window; false when it went wrong.
bool EnterBedroom(engine::testing::World& world) {
  if (!Settled(world, "startScreen_Menu")) return false;
  world.RunFor(0.6);
  if (!world.TapObject("PlayButton")) return false;
  if (!world.RunUntil([] { return game::C_MainMenu::m_isStart(); }, 6.0)) return false;
  if (!world.TapObject("Window1")) return false;
  return Settled(world, "badRoom");
}

// One measured frame, apart so that callgrind can count it alone:
// --toggle-collect='(anonymous namespace)::MeasuredFrame(engine::testing::World&)'.
[[gnu::noinline]] void MeasuredFrame(engine::testing::World& world) { world.RunFrames(1); }

void BM_BadRoomFrame(benchmark::State& state) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  engine::testing::World world(options);
  if (!EnterBedroom(world)) {
    state.SkipWithError("the kids' bedroom did not open");
    return;
  }
  world.RunFrames(kWarmFrames);
  long allocated = 0;
  int frames = kWarmFrames;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    MeasuredFrame(world);
    allocated += bench::allocations.load() - before;
    if (++frames == kFramesPerVisit) {
      state.PauseTiming();
      engine::SceneManager::LoadScene("badRoom");
      world.RunFrames(kWarmFrames);
      frames = kWarmFrames;
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  state.SetLabel("two kids animating, the routine waiting, input tested, music");
}
BENCHMARK(BM_BadRoomFrame)->Unit(benchmark::kMicrosecond);

// The same frame with its picture drawn at the game's window size, as a window draws every frame
// (the software painter into an off-screen buffer; no file is written).
void BM_BadRoomPicture1560x720(benchmark::State& state) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  engine::testing::World world(options);
  engine::Screen::SetSize(1560, 720);
  if (!EnterBedroom(world)) {
    state.SkipWithError("the kids' bedroom did not open");
    return;
  }
  world.RunFrames(kWarmFrames);
  int frames = kWarmFrames;
  for (auto _ : state) {
    engine::detail::Pictures::Request([](const engine::detail::Picture&) {});
    world.RunFrames(1);
    if (++frames == kFramesPerVisit) {
      state.PauseTiming();
      engine::SceneManager::LoadScene("badRoom");
      world.RunFrames(kWarmFrames);
      frames = kWarmFrames;
      state.ResumeTiming();
    }
  }
  state.SetLabel("the kids' bedroom drawn by the software painter");
}
BENCHMARK(BM_BadRoomPicture1560x720)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
