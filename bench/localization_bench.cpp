// Memory of the voice clips across language changes: twelve 20 s voice lines per language, all
// seven offered languages loaded in turn, twice. Reports the decoded bytes still alive after the
// cycle (goal: one language's worth, 7.3 MiB) next to what the cycle asked for in all, and the
// process's resident memory.
//
//   cmake --preset release && cmake --build --preset release --target localization_bench
//   ./build/release/bench/localization_bench
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/clip_samples.h"
#include "localization/localization_manager.h"
#include "tests/localization/localization_assets.h"

namespace {

using Kedo::Language;

constexpr Language kLanguages[] = {Language::English, Language::Spanish,    Language::Italian,
                                   Language::Polish,  Language::Portuguese, Language::Russian,
                                   Language::French};
constexpr int kClipsPerLanguage = 12;
constexpr double kClipSeconds = 20.0;

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

void BM_CycleAllSevenLanguages(benchmark::State& state) {
  Kedo::testing::LocalizationAssets assets;
  assets.Settings(
      R"(["English", "Spanish", "Italian", "Polish", "Portuguese", "Russian", "French"])", "",
      "none");
  const std::string clip = Kedo::testing::LocalizationAssets::Wav(kClipSeconds);
  for (Language lang : kLanguages) {
    for (int i = 0; i < kClipsPerLanguage; ++i) {
      assets.Write("Resources/Sounds/MultiLanguage/" + engine::EnumName(lang) + "/line" +
                       std::to_string(i) + ".wav",
                   clip);
    }
  }
  double alive = 0, decoded = 0, resident = 0;
  for (auto _ : state) {
    engine::testing::World world(assets.World());  // localization starts with the world
    std::vector<std::weak_ptr<const engine::detail::ClipSamples>> seen;
    double decodedBytes = 0;  // every clip asked for, counted each time
    for (int round = 0; round < 2; ++round) {
      for (Language lang : kLanguages) {
        Kedo::LocalizationManager::SetLanguage(lang);
        for (int i = 0; i < kClipsPerLanguage; ++i) {
          engine::AudioClip* line = Kedo::LocalizationManager::GetSound("line" + std::to_string(i));
          if (!line) continue;
          seen.push_back(line->data());
          decodedBytes += static_cast<double>(line->data()->interleaved.size() * sizeof(float));
        }
      }
    }
    // A clip kept in the resource cache comes back as the same samples: count each once.
    std::set<const engine::detail::ClipSamples*> kept;
    double aliveBytes = 0;
    for (const auto& samples : seen) {
      const auto held = samples.lock();
      if (held && kept.insert(held.get()).second) {
        aliveBytes += static_cast<double>(held->interleaved.size() * sizeof(float));
      }
    }
    alive = aliveBytes / (1024.0 * 1024.0);
    decoded = decodedBytes / (1024.0 * 1024.0);
    resident = ResidentMegabytes();
  }
  state.counters["alive_MiB"] = alive;
  state.counters["decoded_MiB"] = decoded;
  state.counters["rss_MiB"] = resident;
}
BENCHMARK(BM_CycleAllSevenLanguages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
