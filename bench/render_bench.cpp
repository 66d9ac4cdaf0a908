// Cost of one 1280x720 (and one 1560x720) picture drawn off-screen with the software renderer: 100
// sprites (some turned, some mirrored, half of them see-through) under a canvas of 20 elements, 10
// of them captions. Captions that do not change must not be shaped again.
//
//   cmake --preset release && cmake --build --preset release
//   ./build/release/bench/render_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/pixman_painter.h"
#include "engine/render/picture_target.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/software/span_painter.h"
#include "engine/testing/world.h"
#include "engine/text/text_renderer.h"
#include "platform/camera.h"
#include "platform/objects.h"
#include "platform/rendering.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace {

using namespace engine;

// A 64x64 disc with a soft edge, in one of a few colours.
std::unique_ptr<Texture2D> Disc(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
      const float edge = Mathf::Clamp01(32.0f - std::sqrt(dx * dx + dy * dy));
      pixels.insert(pixels.end(), {r, g, b, static_cast<uint8_t>(edge * 255.0f)});
    }
  }
  return std::make_unique<Texture2D>(64, 64, std::move(pixels));
}

void MakeSprites() {
  auto* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0, 0, -10});
  auto* camera = go->AddComponent<Camera>();
  camera->SetOrthographicSize(3.6f);
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  const uint8_t colours[4][3] = {
      {255, 230, 160}, {120, 160, 255}, {255, 120, 140}, {140, 230, 170}};
  std::vector<Sprite*> sprites;
  for (const auto& c : colours) {
    sprites.push_back(
        Sprite::CreateOwning(Disc(c[0], c[1], c[2]), Rect(0, 0, 64, 64), {0.5f, 0.5f}, 64.0f));
  }
  for (int i = 0; i < 100; ++i) {
    auto* sprite = GameObject::Create("Sprite " + std::to_string(i));
    sprite->transform()->SetPosition({-6.0f + static_cast<float>(i % 10) * 1.3f,
                                      -3.0f + static_cast<float>(i / 10) * 0.65f,
                                      static_cast<float>(i % 7)});
    if (i % 5 == 0) sprite->transform()->SetEulerAngles({0, 0, static_cast<float>(i * 7)});
    if (i % 3 == 0) sprite->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    auto* renderer = sprite->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprites[static_cast<size_t>(i % 4)]);
    renderer->SetSortingOrder(i % 3);
    if (i % 2 == 0) renderer->SetColor(Color(1, 1, 1, 0.6f));
  }
}

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 position,
                        Vector2 size) {
  GameObject* go = GameObject::CreateWithRect(name);
  auto* rect = static_cast<RectTransform*>(go->transform());
  rect->SetParent(parent, false);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

void MakeCanvas() {
  GameObject* root = GameObject::CreateWithRect("Canvas");
  root->AddComponent<Canvas>();
  const char* captions[] = {"Good night",   "Спокойной ночи", "शुभ रात्रि", "晚安",
                            "تصبح على خير", "Chúc ngủ ngon",  "Play",     "Settings",
                            "Sound on",     "Sleep tight"};
  for (int i = 0; i < 10; ++i) {
    const Vector2 at(140.0f + static_cast<float>(i % 5) * 250.0f,
                     560.0f - static_cast<float>(i / 5) * 120.0f);
    RectTransform* panel = MakeRect("Panel " + std::to_string(i), root->transform(), at, {220, 90});
    panel->gameObject()->AddComponent<Image>()->SetColor(Color(0.1f, 0.12f, 0.3f, 0.8f));
    RectTransform* label = MakeRect("Label " + std::to_string(i), root->transform(), at, {200, 60});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText(captions[i]);
    text->SetFontSize(28);
    text->SetAlignment(TextAnchor::MiddleCenter);
  }
}

// One picture of the scene above at `width` x `height`.
void RenderFrame(benchmark::State& state, int width, int height) {
  testing::World world;
  Screen::SetSize(width, height);
  MakeSprites();
  MakeCanvas();
  world.RunFrames(2);
  world.Capture();  // shapes the captions and uploads the textures once
  const size_t shapedBefore = detail::TextRenderer::shapedCount();
  for (auto _ : state) {
    detail::Pictures::Request([](const detail::Picture&) {});
    world.RunFrames(1);
  }
  const size_t shapedAgain = detail::TextRenderer::shapedCount() - shapedBefore;
  state.counters["shaped_again"] = benchmark::Counter(static_cast<double>(shapedAgain));
  if (shapedAgain != 0) state.SkipWithError("unchanged captions were shaped again");
  state.SetLabel("100 sprites + 20 UI elements (10 texts), software renderer");
}
void BM_RenderFrame1280x720(benchmark::State& state) { RenderFrame(state, 1280, 720); }
BENCHMARK(BM_RenderFrame1280x720)->Unit(benchmark::kMillisecond);
// The game's own window (a phone held sideways).
void BM_RenderFrame1560x720(benchmark::State& state) { RenderFrame(state, 1560, 720); }
BENCHMARK(BM_RenderFrame1560x720)->Unit(benchmark::kMillisecond);

// The painter alone, ours against pixman, on the same picture: every quad of the frame above.
// "differs" counts the channels of the picture that differ by more than 8 from ours.
template <class Painter>
void BM_Painter1280x720(benchmark::State& state) {
  testing::World world;
  Screen::SetSize(1280, 720);
  MakeSprites();
  MakeCanvas();
  world.RunFrames(2);
  world.Capture();
  detail::PixelBuffer ours{1280, 720, std::vector<uint32_t>(1280u * 720u)};
  detail::SceneRenderer reference(std::make_unique<detail::SpanPainter>(ours));
  reference.DrawPicture(1280, 720);
  detail::PixelBuffer buffer{1280, 720, std::vector<uint32_t>(1280u * 720u)};
  detail::SceneRenderer renderer(std::make_unique<Painter>(buffer));
  renderer.DrawPicture(1280, 720);  // textures converted, copies made
  for (auto _ : state) renderer.DrawPicture(1280, 720);
  double differs = 0;
  for (size_t i = 0; i < buffer.pixels.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int a = static_cast<int>((buffer.pixels[i] >> shift) & 0xFF);
      const int b = static_cast<int>((ours.pixels[i] >> shift) & 0xFF);
      differs += std::abs(a - b) > 8 ? 1 : 0;
    }
  }
  state.counters["differs"] = benchmark::Counter(differs);
}
BENCHMARK(BM_Painter1280x720<detail::SpanPainter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Painter1280x720<bench::PixmanPainter>)->Unit(benchmark::kMillisecond);

// The same frame without a picture: what a headless run pays when nobody looks.
void BM_FrameWithoutPicture(benchmark::State& state) {
  testing::World world;
  MakeSprites();
  MakeCanvas();
  world.RunFrames(2);
  for (auto _ : state) world.RunFrames(1);
}
BENCHMARK(BM_FrameWithoutPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
