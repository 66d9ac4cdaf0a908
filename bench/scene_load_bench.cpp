// Scene loading: a scene of 200 objects (sprite-like leaves under 20 groups, each with a
// component of ten fields and a reference) parsed, built and woken. Goal: at most 2 ms.
//
//   ./build/release/bench/scene_load_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets/scene_file.h"
#include "engine/core/scene_registry.h"
#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/resources.h"

namespace {

// Its fields cover numbers, text, a vector, a colour, a list, a flag and an object reference, so
// one component takes the loader through ten different entries.
class Toy : public engine::Behaviour {
 public:
  int a = 0, b = 0, c = 0;
  float speed = 0;
  std::string label;
  engine::Vector3 offset;
  engine::Color tint;
  std::vector<int> steps;
  bool flag = false;
  engine::Ref<engine::GameObject> other;
  // Lets the pointer escape, so the compiler cannot treat the wake-up call as empty work and drop
  // it.
  void Awake() override { benchmark::DoNotOptimize(this); }
  void Fields(engine::FieldVisitor& v) override {
    // These names must match the keys of "fields" in the text that WriteAssets writes.
    v("a", a);
    v("b", b);
    v("c", c);
    v("speed", speed);
    v("label", label);
    v("offset", offset);
    v("tint", tint);
    v("steps", steps);
    v("flag", flag);
    v("other", other);
  }
};
NL_REGISTER_COMPONENT(Toy, "bench");

std::string WriteAssets() {
  namespace fs = std::filesystem;
  // The folder is the same for each benchmark here; an existing one is reused and its files are
  // overwritten with the same text.
  const fs::path root = fs::temp_directory_path() / "nightlight-bench-scene";
  fs::create_directories(root / "scenes");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the path is returned.
  std::ofstream(root / "build.json") << R"({"scenes": ["Start", "Big"]})";
  std::ofstream(root / "scenes" / "Start.scene.json") << R"({"objects": []})";
  std::string objects;
  // 20 groups with 9 children each give 20 * (1 + 9) = 200 objects.
  for (int g = 0; g < 20; ++g) {
    std::string children;
    for (int i = 0; i < 9; ++i) {
      children +=
          std::string(i ? "," : "") + R"({"name": "Toy)" + std::to_string(i) +
          R"(", "transform": {"position": [1, 2, 0], "scale": [0.5, 0.5, 1]}, "components": [{"type": "Toy", "fields": {"a": 1, "b": 2, "c": 3, "speed": 1.5, "label": "toy", "offset": [1, 2, 3], "tint": "#FF8800FF", "steps": [1, 2, 3], "flag": true, "other": "@Group)" +
          std::to_string(g) + R"("}}]})";
    }
    // A group's own Toy has no "fields", so 180 of the 200 components carry values.
    objects += std::string(g ? "," : "") + R"({"name": "Group)" + std::to_string(g) +
               R"(", "components": [{"type": "Toy"}], "children": [)" + children + "]}";
  }
  std::ofstream(root / "scenes" / "Big.scene.json") << R"({"objects": [)" + objects + "]}";
  return root.string();
}

void BM_LoadSceneOf200Objects(benchmark::State& state) {
  engine::testing::WorldOptions options;
  options.assetsDir = WriteAssets();
  options.sceneName = "Start";
  engine::testing::World world(options);
  for (auto _ : state) {
    engine::SceneManager::LoadScene("Big");
    state.PauseTiming();
    // The load must have finished by the time LoadScene returns: 20 roots are the 20 groups, and
    // any other count marks the run as failed.
    if (engine::SceneManager::GetActiveScene().rootCount() != 20)
      state.SkipWithError("scene did not load");
    // Going back to the small scene is untimed, and gives the next iteration the same starting
    // point.
    engine::SceneManager::LoadScene("Start");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSceneOf200Objects)->Unit(benchmark::kMillisecond);

// The JSON parse alone, to see what share of a load it takes.
void BM_ParseSceneOf200Objects(benchmark::State& state) {
  // Writes the files itself, so this benchmark also works when it is run alone.
  std::ifstream in(WriteAssets() + "/scenes/Big.scene.json");
  // Reading happens before the loop, so no disk time is measured. The extra parentheses keep this
  // from being read as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The result dies at the end of the statement, so its release is timed along with the parse.
  for (auto _ : state) benchmark::DoNotOptimize(engine::detail::JsonDocument::Parse(text, "Big"));
  state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ParseSceneOf200Objects)->Unit(benchmark::kMillisecond);

// Building the objects from the parsed file, outside any scene.
void BM_BuildSceneOf200Objects(benchmark::State& state) {
  engine::testing::WorldOptions options;
  options.assetsDir = WriteAssets();
  engine::testing::World world(options);
  std::ifstream in(options.assetsDir + "/scenes/Big.scene.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto parsed = engine::detail::JsonDocument::Parse(text, "Big");
  for (auto _ : state) {
    auto roots = engine::detail::SceneFile::BuildScene(*parsed, "Big");
    state.PauseTiming();
    // Removes the built objects at once and off the clock, so they do not pile up from one
    // iteration to the next.
    for (auto* r : roots) engine::Object::DestroyImmediate(r);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSceneOf200Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
