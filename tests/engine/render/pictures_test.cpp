// Pictures in and out: PNG and JPEG bytes to textures and back, sprites from SVG and PNG
// resources, and bytes that are not a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/svg_texture.h"
#include "engine/testing/world.h"
#include "tests/engine/render/render_helpers.h"

namespace engine {
namespace {

using namespace render_test;

// Follows pictures along their routes: encoded bytes into a Texture2D and out again, resource
// files into sprites, SVG documents into rasters of the size they are drawn at, and a rendered
// frame into a PNG file. ShowcaseAssets points a world at the fixture folder from which the
// resource tests load by name, while Gradient and TexturePixel supply known pixels and read single
// ones back. The SVG tests also watch draw and raster counts, because late drawing, reuse and
// release of pixels do not show in the picture itself.
testing::WorldOptions ShowcaseAssets() {
  testing::WorldOptions options;
  options.sceneName = "Pictures";
  options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/showcase";
  return options;
}

// The pixel at (x, y) of a texture, rows from the top.
Rgba8 TexturePixel(const Texture2D& texture, int x, int y) {
  // Pixels take four bytes each, row after row without padding: (9, 3) in a 16 pixel wide texture
  // starts at (3 * 16 + 9) * 4 = 228. The coordinates must lie inside the texture.
  const size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(texture.width()) + static_cast<size_t>(x)) * 4;
  const auto& p = texture.pixels();
  return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// 16 x 8 pixels: a gradient with transparent stripes.
std::unique_ptr<Texture2D> Gradient() {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Every fourth column has alpha 0 but keeps its colour, so an exact round trip must preserve
      // colour under full transparency. The other alphas run from 255 down to 248; pixel (9, 3) is
      // 144, 96, 200, 252.
      pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 32), 200,
                                   static_cast<uint8_t>(x % 4 == 0 ? 0 : 255 - y)});
    }
  }
  return std::make_unique<Texture2D>(16, 8, std::move(pixels));
}

TEST(PicturesTest, PngRoundTripIsExactAndJpegIsClose) {
  testing::World world;
  auto original = Gradient();
  const std::vector<uint8_t> png = original->EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');

  // Starts at 2 x 2, so loading has to replace the size as well as the pixels.
  Texture2D fromPng(2, 2, TextureFormat::RGBA32, false);
  const uint32_t before = fromPng.version();
  ASSERT_TRUE(fromPng.LoadImage(png));
  EXPECT_EQ(fromPng.width(), 16);
  EXPECT_EQ(fromPng.height(), 8);
  EXPECT_EQ(fromPng.pixels(), original->pixels());
  EXPECT_GT(fromPng.version(), before) << "a new picture must be uploaded again";

  const std::vector<uint8_t> jpeg = original->EncodeToJPG(95);
  ASSERT_GT(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  Texture2D fromJpeg(2, 2);
  ASSERT_TRUE(fromJpeg.LoadImage(jpeg));
  ASSERT_EQ(fromJpeg.width(), 16);
  // Column 9 is not a transparent stripe, so its colour can be compared. JPEG is lossy, hence the
  // tolerance of 12, and the alpha of 252 comes back as 255.
  const Rgba8 a = TexturePixel(*original, 9, 3), b = TexturePixel(fromJpeg, 9, 3);
  EXPECT_NEAR(a.r, b.r, 12);
  EXPECT_NEAR(a.g, b.g, 12);
  EXPECT_NEAR(a.b, b.b, 12);
  EXPECT_EQ(b.a, 255) << "JPEG has no alpha";
}

TEST(PicturesTest, BytesThatAreNotAPictureAreRefusedAndLogged) {
  // A PNG header that claims 9000 x 10 pixels, with nothing behind it.
  const uint8_t huge[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0,    0,
                          13,   'I', 'H', 'D', 'R',  0,    0,    0x23, 0x28, 0,    0,
                          0,    10,  8,   6,   0,    0,    0,    0x4C, 0x21, 0x2F, 0x86};
  // A 4 x 4 PNG whose last chunk runs past the end of the file: the decoder used to spin on it
  // for forty seconds (found by fuzzing).
  const uint8_t runsPastTheEnd[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa9,
      0xf1, 0x9e, 0x7e, 0x40, 0x00, 0x00, 0x35, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x15, 0xc8,
      0x41, 0x01, 0xc0, 0x30, 0x00, 0x02, 0x31, 0x84, 0x21, 0x0c, 0x07, 0x95, 0xb3, 0x0f, 0x22,
      0x70, 0x30, 0x39, 0xdb, 0x35, 0xcf, 0x48, 0xda, 0x67, 0xed, 0x8d, 0xf6, 0x54, 0x3b, 0x92,
      0x09, 0x13, 0x26, 0x7c, 0x23, 0x44, 0x88, 0x10, 0xb9, 0x51, 0xa2, 0x23, 0xf1, 0x91, 0x79,
      0x02, 0x7a, 0x82, 0xf1, 0x91, 0x79, 0x02, 0x7a, 0x82};
  testing::World world;
  // Sound encodings to cut from: the rows below keep half of the PNG, its 8 signature bytes alone,
  // or the first 20 bytes of the JPEG, so each begins like a real picture.
  const std::vector<uint8_t> png = Gradient()->EncodeToPNG();
  const std::vector<uint8_t> jpeg = Gradient()->EncodeToJPG();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // Text the log must contain, which tells one reason for refusal from another. The JPEG row
    // gives only the common prefix, so its reason is left open.
    const char* logged;
  } cases[] = {
      {"nothing", {}, "no bytes"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
      {"a bitmap", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a PNG or JPEG"},
      {"a cut PNG",
       std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
       "cut short"},
      {"a chunk past the end",
       std::vector<uint8_t>(std::begin(runsPastTheEnd), std::end(runsPastTheEnd)), "cut short"},
      {"a PNG header only", std::vector<uint8_t>(png.begin(), png.begin() + 8),
       "damaged picture header"},
      {"a huge PNG", std::vector<uint8_t>(std::begin(huge), std::end(huge)), "too big"},
      {"a JPEG start", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20),
       "Texture2D.LoadImage: "},
  };
  for (const Case& c : cases) {
    world.log.Clear();
    // A size that no row's picture has, so a width of 3 and the version still at 1 show that the
    // failed load replaced nothing.
    Texture2D texture(3, 2);
    EXPECT_FALSE(texture.LoadImage(std::span<const uint8_t>(c.bytes))) << c.what;
    EXPECT_EQ(texture.width(), 3) << c.what << ": the texture stays as it was";
    EXPECT_EQ(texture.version(), 1u) << c.what;
    EXPECT_TRUE(world.log.Contains(LogType::Warning, "Texture2D.LoadImage: ")) << c.what << "\n"
                                                                               << world.log.Dump();
    EXPECT_TRUE(world.log.Contains(c.logged)) << c.what << "\n" << world.log.Dump();
  }
}

TEST(PicturesTest, SpritesLoadFromSvgAndPngWithTheirPixelSizeAtACentredPivot) {
  testing::World world(ShowcaseAssets());
  Sprite* svg = Resources::Load<Sprite>("test/square");
  ASSERT_NE(svg, nullptr) << world.log.Dump();
  EXPECT_EQ(svg->rect(), Rect(0, 0, 100, 100));
  EXPECT_EQ(svg->pivot(), Vector2(0.5f, 0.5f));
  // 100 pixels make one world unit here, and the pivot above is a fraction of the rect, not a
  // pixel position.
  EXPECT_EQ(svg->size(), Vector2(1, 1));
  EXPECT_EQ(svg->name(), "square");
  EXPECT_EQ(TexturePixel(*svg->texture(), 50, 10), kRed) << "top half red";
  EXPECT_EQ(TexturePixel(*svg->texture(), 50, 90), kBlue);

  Sprite* png = Resources::Load<Sprite>("test/checker");
  ASSERT_NE(png, nullptr) << world.log.Dump();
  EXPECT_EQ(png->rect(), Rect(0, 0, 8, 4));
  EXPECT_EQ(TexturePixel(*png->texture(), 1, 1), kGreen);
  // Half transparent white keeps its full 255 in each colour channel; premultiplied it would read
  // 128.
  EXPECT_EQ(TexturePixel(*png->texture(), 6, 2), (Rgba8{255, 255, 255, 128}));
  EXPECT_EQ(Resources::Load<Texture2D>("test/checker")->width(), 8);

  // Without a width and height the view box gives the size; cairo's premultiplied pixels come
  // out straight.
  Sprite* half = Resources::Load<Sprite>("test/halfclear");
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->rect(), Rect(0, 0, 40, 20));
  // Premultiplied, a red of 0x80 at alpha 128 is stored as about 64 and has to be divided back.
  // That loses a little to rounding, hence the tolerance of 2.
  const Rgba8 p = TexturePixel(*half->texture(), 20, 10);
  EXPECT_NEAR(p.a, 128, 1);
  EXPECT_NEAR(p.r, 0x80, 2);
  EXPECT_NEAR(p.g, 0xc0, 2);
  EXPECT_NEAR(p.b, 0x40, 2);
}

TEST(PicturesTest, BrokenOrMissingPictureFilesGiveNullWithAClearLine) {
  testing::World world(ShowcaseAssets());
  EXPECT_EQ(Resources::Load<Sprite>("test/broken"), nullptr);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "broken.svg: cannot read the SVG document"))
      << world.log.Dump();
  EXPECT_EQ(Resources::Load<Sprite>("test/notapicture"), nullptr);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "notapicture.png: not a picture we can read"))
      << world.log.Dump();
  EXPECT_EQ(Resources::Load<Sprite>("test/nothing-here"), nullptr);
}

TEST(PicturesTest, AnSvgSpriteIsDrawnFromARasterOfItsScreenSizeMadeOnce) {
  testing::World world(ShowcaseAssets());
  MakeCamera();
  Sprite* square = Resources::Load<Sprite>("test/square");
  ASSERT_NE(square, nullptr);
  auto* go = GameObject::Create("Big");
  go->AddComponent<SpriteRenderer>()->SetSprite(square);
  go->transform()->SetLocalScale({3, 3, 1});  // 300 screen pixels for 100 texture pixels

  const detail::Picture first = world.Capture();
  auto* svg = dynamic_cast<detail::SvgTexture*>(square->texture());
  ASSERT_NE(svg, nullptr);
  EXPECT_EQ(svg->rasterCount(), 1u);
  // Raster scales go up in steps of the square root of 2. A scale of 3 lies above 2.83, so it
  // takes 4, and 100 pixels become 400.
  EXPECT_EQ(svg->RasterFor(3.0f)->width(), 400) << "the next half octave up: 4x";
  // The square covers 300 pixels around the frame's centre at y 360, so it spans 210 to 510 and
  // 515 is already background. Rows of a captured picture count from the bottom, which puts the
  // red top half at 500.
  EXPECT_EQ(first.At(640, 500), kRed);
  EXPECT_EQ(first.At(640, 220), kBlue);
  EXPECT_EQ(first.At(640, 515), kBackground);

  world.Capture();
  EXPECT_EQ(svg->rasterCount(), 1u) << "the same size is not rasterised again";
  EXPECT_FLOAT_EQ(detail::SvgTexture::RasterScaleFor(1.0f), 1.0f);
  // 0.3 lies between the steps 0.25 and 0.354 and takes the upper one. Large scales stop at 8,
  // which bounds the size of a raster.
  EXPECT_FLOAT_EQ(detail::SvgTexture::RasterScaleFor(0.3f), 0.35355339f);
  EXPECT_FLOAT_EQ(detail::SvgTexture::RasterScaleFor(100.0f), 8.0f);
}

// Pictures are measured at load from what their root element states and drawn when first read;
// the measured size must be librsvg's own for every picture of the game.
TEST(PicturesTest, SvgPicturesAreMeasuredAtLoadAsLibrsvgMeasuresThemAndDrawnWhenRead) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::string(NIGHTLIGHT_SOURCE_DIR) + "/assets/Resources")) {
    if (entry.path().extension() != ".svg") continue;
    const std::string file = entry.path().string();
    std::string error;
    auto texture = detail::SvgTexture::FromFile(file, error);
    ASSERT_NE(texture, nullptr) << file << ": " << error;
    int width = 0, height = 0;
    // The reference size comes from a static call on the file, not through the texture, so asking
    // for it does not affect the opened() check below.
    ASSERT_TRUE(detail::SvgTexture::LibrsvgSize(file, width, height)) << file;
    EXPECT_EQ(texture->width(), width) << file;
    EXPECT_EQ(texture->height(), height) << file;
    EXPECT_FALSE(texture->opened()) << file << " was opened at load";
    ++pictures;
  }
  // Keeps the test from passing when the walk finds few or no SVG files and the loop checks next
  // to nothing.
  EXPECT_GT(pictures, 50);

  testing::World world(ShowcaseAssets());
  Sprite* square = Resources::Load<Sprite>("test/square");
  ASSERT_NE(square, nullptr);
  auto* svg = dynamic_cast<detail::SvgTexture*>(square->texture());
  ASSERT_NE(svg, nullptr);
  EXPECT_FALSE(svg->opened());
  // TexturePixel reads pixels(), and that read triggers the drawing; before it, loading the sprite
  // had only measured the document.
  EXPECT_EQ(TexturePixel(*svg, 50, 10), kRed) << "drawn on the first read";
  EXPECT_EQ(svg->drawCount(), 1);
  EXPECT_FALSE(svg->opened()) << "librsvg's document is closed again after drawing";
}

// Once the painter holds its copy, an SVG picture and its rasters give their pixels back; a
// later read draws them again, the same pixels. Pixels the game set are never given back.
TEST(PicturesTest, AnSvgPictureGivesItsPixelsBackOnceDrawnAndDrawsThemAgainTheSameWhenRead) {
  testing::World world(ShowcaseAssets());
  MakeCamera();
  Sprite* square = Resources::Load<Sprite>("test/square");
  ASSERT_NE(square, nullptr);
  auto* svg = dynamic_cast<detail::SvgTexture*>(square->texture());
  ASSERT_NE(svg, nullptr);
  const Texture2D* raster = svg->RasterFor(3.0f);
  // Both sizes are read before anything is rendered, which accounts for the two draws. The capture
  // then finds the raster's pixels ready, so the count must still be 2 after it.
  const std::vector<uint8_t> natural = svg->pixels();
  const std::vector<uint8_t> large = raster->pixels();
  ASSERT_EQ(svg->drawCount(), 2);

  auto* go = GameObject::Create("Big");
  go->AddComponent<SpriteRenderer>()->SetSprite(square);
  go->transform()->SetLocalScale({3, 3, 1});
  const detail::Picture first = world.Capture();
  EXPECT_FALSE(raster->holdsPixels()) << "the painter's copy is the only one";
  EXPECT_TRUE(svg->holdsPixels()) << "the natural size was not drawn, so nobody copied it";
  EXPECT_FALSE(svg->opened());
  // The raster holds no pixels by now, so this frame can match the first without a new draw only
  // if the painter kept its copy.
  const detail::Picture second = world.Capture();
  EXPECT_EQ(svg->drawCount(), 2) << "pictures are painted from the painter's copy";
  EXPECT_EQ(second.rgba, first.rgba);

  // This call draws once without keeping straight pixels and the read of pixels() below draws
  // again, taking the count from 2 to 4. The second PremultipliedPixels call then finds straight
  // pixels in place, so the two ways of getting the words are compared.
  const std::vector<uint32_t> direct = raster->PremultipliedPixels();
  EXPECT_FALSE(raster->holdsPixels()) << "drawn for a painter without a straight copy";
  EXPECT_EQ(raster->pixels(), large) << "read again: drawn again, the same pixels";
  EXPECT_EQ(svg->drawCount(), 4);
  EXPECT_EQ(raster->PremultipliedPixels(), direct)
      << "drawn for a painter: the words premultiplying the straight pixels gives";
  const uint32_t version = svg->version();
  // The natural size still holds its pixels from the first read, so the first release succeeds and
  // the second has nothing to give. Reading them again must not raise the version, which stands
  // for a changed picture.
  EXPECT_TRUE(svg->ReleasePixels());
  EXPECT_FALSE(svg->ReleasePixels()) << "nothing left to give";
  EXPECT_EQ(svg->pixels(), natural);
  EXPECT_EQ(svg->version(), version) << "the same picture: nothing to upload again";

  svg->SetPixels(std::vector<uint8_t>(natural.size(), 7));
  EXPECT_FALSE(svg->ReleasePixels()) << "pixels set by the game cannot be drawn again";
  EXPECT_TRUE(svg->holdsPixels());
  // A plain texture has no document to draw from again, so it must refuse the release and keep all
  // 512 bytes.
  auto plain = Gradient();
  EXPECT_FALSE(plain->ReleasePixels());
  EXPECT_EQ(plain->pixels().size(), 16u * 8u * 4u);
}

TEST(PicturesTest, ScreenshotWritesAPngOfTheFrame) {
  testing::World world;
  MakeCamera();
  MakeSprite("Dot", {0, 0, 0}, kGreen);
  const std::string path = world.MakeTemporaryFolder() + "/shot.png";
  ASSERT_TRUE(world.Screenshot(path));
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Texture2D read(1, 1);
  ASSERT_TRUE(read.LoadImage(std::string_view(bytes)));
  EXPECT_EQ(read.width(), 1280);
  EXPECT_EQ(read.height(), 720);
  // The dot sits at the world's origin, which lands on the centre of the 1280 x 720 frame; the
  // corner pixel below shows the background around it.
  EXPECT_EQ(TexturePixel(read, 640, 360), kGreen);
  EXPECT_EQ(TexturePixel(read, 10, 10), kBackground);

  // The parent folder does not exist, so the write must fail with a false result and an error in
  // the log.
  EXPECT_FALSE(world.Screenshot(world.MakeTemporaryFolder() + "/no/such/folder/shot.png"));
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Screenshot: cannot write")) << world.log.Dump();
}

}  // namespace
}  // namespace engine
