// The off-screen software painter on a small buffer: tinted blends, clipping, turns, mirrors,
// and the resampled copies it keeps between pictures.
#include "engine/render/software/span_painter.h"

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "tests/engine/render/render_helpers.h"

namespace engine {
namespace {

using namespace render_test;
using detail::PixelBuffer;
using detail::ScreenQuad;
using detail::SpanPainter;

PixelBuffer Buffer(int width, int height, Rgba8 fill) {
  PixelBuffer buffer{width, height, {}};
  const uint32_t pixel = fill.r | fill.g << 8 | fill.b << 16 | static_cast<uint32_t>(fill.a) << 24;
  buffer.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), pixel);
  return buffer;
}

Rgba8 At(const PixelBuffer& buffer, int x, int y) {
  const uint32_t p = buffer.pixels[static_cast<size_t>(y) * static_cast<size_t>(buffer.width) +
                                   static_cast<size_t>(x)];
  return {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
          static_cast<uint8_t>(p >> 24)};
}

// A quad of the whole `texture` centred at (x, y), `width` x `height` pixels.
ScreenQuad Quad(const Texture2D& texture, float x, float y, float width, float height) {
  ScreenQuad quad;
  quad.texture = &texture;
  quad.source =
      SDL_FRect{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
  quad.centre = SDL_FPoint{x, y};
  quad.width = width;
  quad.height = height;
  return quad;
}

// 20 x 10 texels, the left half red and the right half blue.
std::unique_ptr<Texture2D> TwoTone() {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const Rgba8 c = x < 10 ? kRed : kBlue;
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return std::make_unique<Texture2D>(20, 10, std::move(pixels));
}

TEST(SpanPainterTest, TintedQuadsBlendByTheirAlphaInsideTheClip) {
  testing::World world;
  std::unique_ptr<Texture2D> white(SolidTexture(4, 4, {255, 255, 255, 255}));
  PixelBuffer buffer = Buffer(40, 20, kBlue);
  SpanPainter painter(buffer);
  ScreenQuad quad = Quad(*white, 10, 10, 16, 16);  // scaled 4x, covers 2..17
  quad.color = Color(1.0f, 0.5f, 0.0f, 0.5f);
  painter.Paint(quad);
  const SDL_Rect clip{25, 0, 5, 20};
  painter.SetClip(&clip);
  ScreenQuad solid;
  solid.centre = SDL_FPoint{30, 10};
  solid.width = solid.height = 20;
  solid.color = Color(1, 0, 0, 1);
  painter.Paint(solid);

  struct Probe {
    int x, y;
    Rgba8 expected;
  } probes[] = {
      {10, 10, {128, 64, 127, 255}},  // half of orange over blue
      {2, 2, {128, 64, 127, 255}},    // the first pixel inside
      {1, 10, kBlue},                 // just outside
      {18, 10, kBlue},
      {27, 10, kRed},   // inside the clip
      {24, 10, kBlue},  // the plain quad reaches here, the clip does not
      {32, 10, kBlue},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(At(buffer, p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
}

TEST(SpanPainterTest, TurnsGoClockwiseAndAHalfTurnIsAMirrorOnBothAxes) {
  testing::World world;
  const std::unique_ptr<Texture2D> texture = TwoTone();
  PixelBuffer turned = Buffer(40, 40, kBackground);
  SpanPainter painter(turned);
  ScreenQuad quad = Quad(*texture, 20, 20, 20, 10);
  quad.clockwiseDegrees = 90.0f;  // the red left half ends on top
  painter.Paint(quad);
  EXPECT_EQ(At(turned, 20, 13), kRed);
  EXPECT_EQ(At(turned, 20, 27), kBlue);
  EXPECT_EQ(At(turned, 12, 20), kBackground);
  EXPECT_EQ(At(turned, 20, 8), kBackground);

  PixelBuffer halfTurn = Buffer(40, 40, kBackground), mirrored = Buffer(40, 40, kBackground);
  SpanPainter halfTurnPainter(halfTurn), mirrorPainter(mirrored);
  quad.clockwiseDegrees = 180.0f;
  halfTurnPainter.Paint(quad);
  quad.clockwiseDegrees = 0.0f;
  quad.flipX = quad.flipY = true;
  mirrorPainter.Paint(quad);
  EXPECT_EQ(halfTurn.pixels, mirrored.pixels);
  EXPECT_EQ(At(mirrored, 14, 20), kBlue);
  EXPECT_EQ(At(mirrored, 26, 20), kRed);

  // An odd turn: inside is still the texture, corners of its box are not painted.
  PixelBuffer odd = Buffer(40, 40, kBackground);
  SpanPainter oddPainter(odd);
  quad.flipX = quad.flipY = false;
  quad.clockwiseDegrees = 33.0f;
  oddPainter.Paint(quad);
  EXPECT_EQ(At(odd, 14, 16), kRed);
  EXPECT_EQ(At(odd, 26, 24), kBlue);
  EXPECT_EQ(At(odd, 11, 26), kBackground);
}

// 1024 x 512 texels (as big as a room's background raster), a pattern that shows any shift.
std::unique_ptr<Texture2D> BigPattern() {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 1024; ++x)
      pixels.insert(pixels.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y * 3),
                                   static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(255 - y / 4)});
  }
  return std::make_unique<Texture2D>(1024, 512, std::move(pixels));
}

// The same quads drawn by a painter that has never given anything back.
PixelBuffer FreshPicture(const std::vector<ScreenQuad>& quads) {
  PixelBuffer buffer = Buffer(200, 120, kBackground);
  SpanPainter painter(buffer);
  painter.Fill(nullptr, Color::black());
  for (const ScreenQuad& quad : quads) painter.Paint(quad);
  return buffer;
}

// A big picture drawn only through its resampled copy holds the copy alone; changing size, it
// is converted once more and then kept while it keeps changing; drawn at its own size it is
// kept. The pixels are those of a painter that kept everything.
TEST(SpanPainterTest, ABigPictureDrawnThroughItsCopyGivesItsPixelsBackAndDrawsTheSame) {
  testing::World world;
  const std::unique_ptr<Texture2D> texture = BigPattern();
  PixelBuffer buffer = Buffer(200, 120, kBackground);
  SpanPainter painter(buffer);
  const ScreenQuad still = Quad(*texture, 100, 60, 160, 80);
  for (int picture = 0; picture < 3; ++picture) {
    painter.Fill(nullptr, Color::black());
    painter.Paint(still);
    painter.EndPicture();
    EXPECT_EQ(painter.heldBytes(), 160u * 80u * 4u) << "picture " << picture << ": the copy only";
    EXPECT_EQ(buffer.pixels, FreshPicture({still}).pixels) << "picture " << picture;
  }
  EXPECT_EQ(painter.textures().conversionCount(), 1u);

  for (int picture = 0; picture < 4; ++picture) {
    const ScreenQuad growing = Quad(*texture, 100, 60, 160.0f + 4.0f * picture, 80);
    painter.Fill(nullptr, Color::black());
    painter.Paint(growing);
    painter.EndPicture();
    EXPECT_EQ(buffer.pixels, FreshPicture({growing}).pixels) << "growing, picture " << picture;
  }
  EXPECT_EQ(painter.textures().conversionCount(), 2u)
      << "converted once more when it began to change, then kept";
  EXPECT_GT(painter.heldBytes(), 1024u * 512u * 4u) << "kept while it keeps changing";

  PixelBuffer large = Buffer(1100, 600, kBackground);
  SpanPainter asIs(large);
  const ScreenQuad own = Quad(*texture, 550, 300, 1024, 512);
  for (int picture = 0; picture < 3; ++picture) {
    asIs.Paint(own);
    asIs.EndPicture();
  }
  EXPECT_EQ(asIs.textures().conversionCount(), 1u) << "blended as it is in every picture";
}

// A big quad that grows picture after picture lets its last copy go before the new one is
// made, so the two are never held together; another quad of the same picture drawn after it
// makes its copy again, with the same pixels as a painter that keeps everything.
TEST(SpanPainterTest, AGrowingBigQuadHoldsOneCopyAtATimeAndDrawsTheSame) {
  testing::World world;
  const std::unique_ptr<Texture2D> texture = BigPattern();
  PixelBuffer buffer = Buffer(640, 520, kBackground);
  SpanPainter painter(buffer);
  const ScreenQuad still = Quad(*texture, 60, 40, 100, 60);
  for (int picture = 0; picture < 4; ++picture) {
    const int width = 600 + 4 * picture;
    const ScreenQuad growing = Quad(*texture, 320, 260, static_cast<float>(width), 500);
    painter.Fill(nullptr, Color::black());
    painter.Paint(growing);
    EXPECT_EQ(painter.heldBytes() - painter.textures().byteCount(),
              static_cast<size_t>(width) * 500u * 4u)
        << "picture " << picture << ": the new copy only, not the last one nor the small one";
    painter.Paint(still);
    painter.EndPicture();
    EXPECT_EQ(painter.copyCount(), 2u);

    PixelBuffer fresh = Buffer(640, 520, kBackground);
    SpanPainter keeper(fresh);
    keeper.Fill(nullptr, Color::black());
    keeper.Paint(growing);
    keeper.Paint(still);
    EXPECT_EQ(buffer.pixels, fresh.pixels) << "picture " << picture;
  }
}

// A quad mostly off the output is copied only where it shows, with the pixels a copy of the
// whole quad gives there (the same quad drawn wholly inside a bigger output).
TEST(SpanPainterTest, AQuadMostlyOffTheOutputIsCopiedWhereItShowsWithTheSamePixels) {
  testing::World world;
  const std::unique_ptr<Texture2D> texture = BigPattern();
  PixelBuffer small = Buffer(200, 120, kBackground);
  SpanPainter part(small);
  part.Paint(Quad(*texture, 100.25f, 60.5f, 401, 243));
  part.EndPicture();
  EXPECT_EQ(part.copyCount(), 1u);
  EXPECT_EQ(part.heldBytes(), 200u * 120u * 4u) << "the visible part only";

  PixelBuffer large = Buffer(600, 400, kBackground);
  SpanPainter whole(large);
  whole.Paint(Quad(*texture, 300.25f, 180.5f, 401, 243));
  whole.EndPicture();
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      ASSERT_EQ(At(small, x, y), At(large, x + 200, y + 120)) << "at " << x << ", " << y;
    }
  }
}

// A small picture drawn only through its copy for a couple of seconds gives its pixels back and
// keeps the copy; resampled again later, it is converted again with the same pixels.
TEST(SpanPainterTest, ASmallPictureLongDrawnThroughItsCopyGivesItsPixelsBackAndDrawsTheSame) {
  testing::World world;
  const std::unique_ptr<Texture2D> texture = TwoTone();
  PixelBuffer buffer = Buffer(200, 120, kBackground);
  SpanPainter painter(buffer);
  const ScreenQuad still = Quad(*texture, 50, 40, 30, 15);
  for (int picture = 0; picture < 150; ++picture) {
    painter.Fill(nullptr, Color::black());
    painter.Paint(still);
    painter.EndPicture();
  }
  EXPECT_EQ(painter.textures().byteCount(), 0u) << "only the copy is kept";
  EXPECT_EQ(painter.copyCount(), 1u);
  EXPECT_EQ(painter.textures().conversionCount(), 1u);

  const ScreenQuad grown = Quad(*texture, 100, 60, 61, 33);
  painter.Fill(nullptr, Color::black());
  painter.Paint(still);
  painter.Paint(grown);
  EXPECT_EQ(painter.textures().conversionCount(), 2u) << "converted again to be resampled";
  EXPECT_EQ(buffer.pixels, FreshPicture({still, grown}).pixels);
}

TEST(SpanPainterTest, ResampledCopiesLiveWhileTheyAreDrawnAndFollowTheTexture) {
  testing::World world;
  const std::unique_ptr<Texture2D> texture = TwoTone();
  PixelBuffer buffer = Buffer(40, 40, kBackground);
  SpanPainter painter(buffer);
  const ScreenQuad quad = Quad(*texture, 20, 20, 30, 15);
  for (int picture = 0; picture < 3; ++picture) {
    painter.Paint(quad);
    painter.EndPicture();
  }
  EXPECT_EQ(painter.copyCount(), 1u) << "the same quad reuses its copy";
  EXPECT_EQ(painter.textures().conversionCount(), 1u);

  std::vector<uint8_t> green(20 * 10 * 4);
  for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
  texture->SetPixels(green);
  painter.Paint(quad);
  EXPECT_EQ(At(buffer, 10, 20), kGreen) << "a changed texture is sampled again";
  painter.EndPicture();
  painter.EndPicture();
  EXPECT_EQ(painter.copyCount(), 0u) << "a quad not drawn in a picture lets its copy go";
}

}  // namespace
}  // namespace engine
