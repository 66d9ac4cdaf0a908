// Shaped captions are cached: identical requests share a picture, the cache stays bounded,
// and the Han face follows the language.
#include "engine/text/text_cache.h"

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/text.h"
#include "platform/ui/text.h"

namespace engine::detail::typeset {
namespace {

// Checks the caching of text pictures from the renderer down to the cache and its keys, and up to
// the UI component. A hit shows as the same shared pointer, and shapedCount, which grows when a
// caption is really shaped, confirms that no work was done. The counter and the CJK language
// belong to the renderer as a whole, so the tests compare the count with a value read beforehand
// and set the language explicitly when they change it.
TEST(TextCacheTest, IdenticalRequestsAreNotShapedAgain) {
  testing::World world;
  TextStyle style;
  const size_t before = TextRenderer::shapedCount();
  const auto first = TextRenderer::Render("Good night", style, {200, 50});
  EXPECT_EQ(TextRenderer::shapedCount(), before + 1);
  EXPECT_EQ(TextRenderer::Render("Good night", style, {200, 50}), first);
  EXPECT_EQ(TextRenderer::shapedCount(), before + 1);
  // Any change of text, style or box is a new picture.
  EXPECT_NE(TextRenderer::Render("Good night!", style, {200, 50}), first);
  EXPECT_NE(TextRenderer::Render("Good night", style, {201, 50}), first);
  style.color = Color::red();
  EXPECT_NE(TextRenderer::Render("Good night", style, {200, 50}), first);
  // One for the first request and one each for the changed text, box and colour: 1 + 3 = 4.
  EXPECT_EQ(TextRenderer::shapedCount(), before + 4);
}

TEST(TextCacheTest, EvictsTheLeastRecentlyUsedPastItsBounds) {
  // The bounds are a number of entries and a number of bytes. Here 1 MiB is far out of reach, so
  // the limit of two entries decides.
  TextCache cache(2, 1 << 20);
  auto image = [] { return std::make_shared<const TextImage>(); };
  cache.Insert("a", image());
  cache.Insert("b", image());
  ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent
  // A third entry breaks the limit of two. Find has moved "a" to the front, so "b" has gone unused
  // longest and is the one to leave.
  cache.Insert("c", image());
  EXPECT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_EQ(cache.size(), 2u);

  // Now the bytes decide: 64 pixels of 4 bytes are 256, room for exactly one 8 x 8 picture.
  TextCache small(100, 64 * 4);
  TextImage big;
  big.texture = std::make_unique<Texture2D>(8, 8);
  small.Insert("big", std::make_shared<const TextImage>(std::move(big)));
  // An image without a texture has no pixels to count against the byte limit.
  small.Insert("other", image());
  TextImage second;
  second.texture = std::make_unique<Texture2D>(8, 8);
  // The total would rise to 512, so the oldest entry, "big", must go. That leaves 256, which
  // equals the bound and is allowed.
  small.Insert("big2", std::make_shared<const TextImage>(std::move(second)));
  EXPECT_EQ(small.Find("big"), nullptr);
  EXPECT_EQ(small.bytes(), 64u * 4u);
}

TEST(TextCacheTest, KeysDoNotCollide) {
  TextStyle style;
  // Text and language simply joined would read "abja" in both cases, so the key has to keep track
  // of where each part ends.
  EXPECT_NE(CaptionKey("ab", style, {1, 2}, "ja"), CaptionKey("a", style, {1, 2}, "bja"));
  TextStyle other = style;
  other.outline = true;
  EXPECT_NE(CaptionKey("ab", style, {1, 2}, "ja"), CaptionKey("ab", other, {1, 2}, "ja"));
}

TEST(TextCacheTest, HanGlyphsFollowTheCjkLanguage) {
  testing::World world;
  TextStyle style;
  style.fontSize = 48;
  const auto chinese = TextRenderer::Render("直", style, {100, 100});
  TextRenderer::SetCjkLanguage("ja");
  EXPECT_EQ(TextRenderer::cjkLanguage(), "ja");
  const auto japanese = TextRenderer::Render("直", style, {100, 100});
  ASSERT_NE(chinese->texture, nullptr);
  ASSERT_NE(japanese->texture, nullptr);
  // One code point with regional forms: the string is the same, and the face picked for the
  // language makes the difference.
  EXPECT_NE(chinese->texture->pixels(), japanese->texture->pixels());
  const size_t shaped = TextRenderer::shapedCount();
  // A regional tag is reduced to the script it is written in, so what is read back differs from
  // what was set.
  TextRenderer::SetCjkLanguage("zh-TW");
  EXPECT_EQ(TextRenderer::cjkLanguage(), "zh-Hant");
  TextRenderer::SetCjkLanguage("zh-Hans");
  // Switching languages does not empty the cache. The first picture is still found under its key,
  // and the count below shows that nothing was shaped for it.
  EXPECT_EQ(TextRenderer::Render("直", style, {100, 100}), chinese);
  EXPECT_EQ(TextRenderer::shapedCount(), shaped);
}

// A UI caption keeps its picture while nothing changes; a change of the Han forms is a change.
TEST(TextCacheTest, UiTextIsDrawnAgainWhenTheCjkLanguageChanges) {
  testing::World world;
  GameObject* go = GameObject::CreateWithRect("Caption");
  static_cast<RectTransform*>(go->transform())->SetSizeDelta({100, 100});
  auto* text = go->AddComponent<Text>();
  text->SetFontSize(48);
  text->SetText("直");
  const auto chinese = text->image();
  ASSERT_NE(chinese, nullptr);
  EXPECT_EQ(text->image(), chinese);
  // Nothing on the component itself changes here, so it has to notice the new language when its
  // image is next asked for.
  Font::SetCjkLanguage("ja");
  const auto japanese = text->image();
  ASSERT_NE(japanese, nullptr);
  ASSERT_NE(chinese->texture, nullptr);
  ASSERT_NE(japanese->texture, nullptr);
  EXPECT_NE(japanese->texture->pixels(), chinese->texture->pixels());
  Font::SetCjkLanguage("zh-Hans");
  EXPECT_EQ(text->image(), chinese);  // back to the renderer's cached picture
}

TEST(TextCacheTest, BuiltinFontsAreKeptPerName) {
  // Fonts are compared by address: one name keeps giving the same object, and another name gives a
  // different one.
  Font* arial = Font::GetBuiltin("Arial.ttf");
  EXPECT_EQ(Font::GetBuiltin("Arial.ttf"), arial);
  EXPECT_EQ(arial->name(), "Arial.ttf");
  EXPECT_NE(Font::GetBuiltin("LegacyRuntime.ttf"), arial);
}

}  // namespace
}  // namespace engine::detail::typeset
