// Cost of captions: ten unchanged captions asked for again (what every frame of a menu does:
// cache hits, nothing shaped), and shaping a new caption in Latin and in mixed scripts.
//
//   cmake --preset release && cmake --build --preset release
//   ./build/release/bench/text_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "engine/testing/world.h"
#include "engine/text/text_renderer.h"

namespace {

using engine::detail::TextRenderer;
using engine::detail::TextStyle;

const char* const kCaptions[10] = {
    "Good night!", "Спокойной ночи", "Καληνύχτα",    "تصبح على خير", "לילה טוב",
    "शुभ रात्रि",    "ราตรีสวัสดิ์",       "晚安，小星星", "잘 자요",      "Chúc ngủ ngon",
};

void BM_TenUnchangedCaptions(benchmark::State& state) {
  engine::testing::World world;
  TextStyle style;
  style.fontSize = 32;
  for (const char* caption : kCaptions) TextRenderer::Render(caption, style, {400, 80});
  const size_t shaped = TextRenderer::shapedCount();
  for (auto _ : state) {
    for (const char* caption : kCaptions)
      benchmark::DoNotOptimize(TextRenderer::Render(caption, style, {400, 80}));
  }
  if (TextRenderer::shapedCount() != shaped)
    state.SkipWithError("an unchanged caption was shaped again");
}
BENCHMARK(BM_TenUnchangedCaptions)->Unit(benchmark::kMicrosecond);

// A new caption every iteration (a counter changes the text), so each one is shaped and drawn.
void ShapeNew(benchmark::State& state, const std::string& base, TextStyle style) {
  engine::testing::World world;
  long counter = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        TextRenderer::Render(base + std::to_string(counter++), style, {300, 120}));
  }
}

void BM_ShapeLatinSentence(benchmark::State& state) {
  TextStyle style;
  style.fontSize = 28;
  ShapeNew(state, "The little star is sleepy tonight ", style);
}
BENCHMARK(BM_ShapeLatinSentence)->Unit(benchmark::kMicrosecond);

void BM_ShapeMixedScriptsBestFit(benchmark::State& state) {
  TextStyle style;
  style.bestFit = true;
  style.outline = true;
  ShapeNew(state, "<b>Star</b> звезда 星星 نجمة कोई ", style);
}
BENCHMARK(BM_ShapeMixedScriptsBestFit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
