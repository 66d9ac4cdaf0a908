// Captions in a box: wrapping, best fit, the nine alignments, truncation, spacing, rich colour,
// bold and outline, as seen in the picture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/world.h"
#include "engine/text/text_renderer.h"
#include "tests/engine/text/text_pixels.h"

namespace engine::detail::typeset {
namespace {

// Draws short captions into boxes of a given size and judges the result by its placement
// rectangle, preferred size, chosen font size and pixels. The tests take a base style from Style,
// change the fields they are about and send it through Draw, which hands back the shared image.
// Expected heights are mostly multiples of a one-line caption measured in the same test, so they
// do not depend on the font's exact line height. A World stands before the first Draw, as the text
// code runs inside it.
TextStyle Style(int size) {
  TextStyle style;
  style.fontSize = size;
  return style;
}

// Fails the test on a null image. A caption without visible ink is still expected to give an
// image, whose texture is null instead.
std::shared_ptr<const TextImage> Draw(const char* text, const TextStyle& style, Vector2 box) {
  auto image = TextRenderer::Render(text, style, box);
  EXPECT_NE(image, nullptr);
  return image;
}

TEST(TextLayoutTest, WrapsWordsAndCjkInsideTheWidth) {
  testing::World world;
  const TextStyle style = Style(20);
  const float oneLine = Draw("one", style, {1000, 1000})->placement.height;
  struct Case {
    const char* text;
  } cases[] = {{"one two three four five six seven eight"},
               {"晚安小星星晚安小星星晚安小星星晚安小星星"},
               {"Supercalifragilisticexpialidocious"}};
  for (const Case& c : cases) {
    TextStyle noWrap = style;
    noWrap.wrap = false;
    const auto single = Draw(c.text, noWrap, {120, 1000});
    EXPECT_LT(single->placement.height, 1.5f * oneLine) << c.text;  // CJK lines are a bit taller
    // Wider than the 120 box by a good margin, so the wrapped run below really has something to
    // break.
    EXPECT_GT(single->placement.width, 200) << c.text;
    const auto wrapped = Draw(c.text, style, {120, 1000});
    ASSERT_NE(wrapped->texture, nullptr) << c.text;
    // With lines of equal height, two lines would reach 2.0 times the single one, so 2.5 asks for
    // at least three. The third caption has no space or hyphen and can get there only by breaking
    // inside the word.
    EXPECT_GE(wrapped->placement.height, 2.5f * single->placement.height) << c.text;
    EXPECT_LE(pixels::Ink(*wrapped->texture).width(), 120) << c.text;
    // The preferred width is that of the unwrapped text, so it must not shrink when wrapping
    // narrows the picture.
    EXPECT_FLOAT_EQ(single->preferredSize.x, wrapped->preferredSize.x) << c.text;
  }
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  testing::World world;
  TextStyle style = Style(14);
  style.bestFit = true;
  style.minSize = 10;
  style.maxSize = 40;
  // Two letters leave the box mostly empty, so the search stops at maxSize. The style's own size
  // of 14 does not limit it.
  const auto shortCaption = Draw("Hi", style, {300, 100});
  EXPECT_EQ(shortCaption->fontSize, 40);
  const char* longText = "The little star wants to sleep, and so does the moon over the house";
  const auto shrunk = Draw(longText, style, {200, 60});
  EXPECT_LT(shrunk->fontSize, 40);
  EXPECT_GE(shrunk->fontSize, 10);
  EXPECT_LE(shrunk->placement.height, 60.0f);
  // One size larger would not fit.
  TextStyle larger = Style(shrunk->fontSize + 1);
  const auto tooBig = Draw(longText, larger, {200, 60});
  EXPECT_GT(tooBig->placement.height, 60.0f);
  // Nothing fits: the smallest size.
  EXPECT_EQ(Draw(longText, style, {30, 5})->fontSize, 10);
}

TEST(TextLayoutTest, NineAnchorsPlaceTheTextInTheirCorner) {
  testing::World world;
  const Vector2 box{300, 200};
  const TextAnchor anchors[] = {
      TextAnchor::UpperLeft,  TextAnchor::UpperCenter,  TextAnchor::UpperRight,
      TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight,
      TextAnchor::LowerLeft,  TextAnchor::LowerCenter,  TextAnchor::LowerRight};
  for (int i = 0; i < 9; ++i) {
    TextStyle style = Style(24);
    style.alignment = anchors[i];
    const auto image = Draw("Moon", style, box);
    const Rect& r = image->placement;
    // Both factors rely on the anchors being listed row by row. For i = 5, MiddleRight, 5 % 3 = 2
    // gives column 1 and 5 / 3 = 1 gives row 0.5.
    const float column = static_cast<float>(i % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(i / 3) * 0.5f;     // 0 upper, 0.5 middle, 1 lower
    const float expectedX = (box.x - r.width) * column;
    // The placement's y is counted from the bottom of the box, hence the 1 - row. A text 40 high
    // in the 200 box sits at y = 160 for the upper row, 80 for the middle and 0 for the lower.
    const float expectedBottom = (box.y - r.height) * (1.0f - row);
    EXPECT_NEAR(r.x, expectedX, 3.0f) << "anchor " << i;
    EXPECT_NEAR(r.y, expectedBottom, 1.0f) << "anchor " << i;
  }
}

TEST(TextLayoutTest, TruncateDropsLinesBelowTheBoxAndSpacingSpreadsLines) {
  testing::World world;
  TextStyle style = Style(20);
  const float line = Draw("a", style, {100, 1000})->placement.height;
  // Two and a half lines high: two lines fit whole and the third would be cut.
  const Vector2 box{100, 2.5f * line};
  // Without truncation the text runs past the box, and all five lines count towards the height.
  EXPECT_NEAR(Draw("a\nb\nc\nd\ne", style, box)->placement.height, 5 * line, 1.0f);
  style.truncate = true;
  // The third line would end at 3 lines, past 2.5, so it is dropped whole and not clipped to the
  // box.
  EXPECT_NEAR(Draw("a\nb\nc\nd\ne", style, box)->placement.height, 2 * line, 1.0f);
  style.truncate = false;
  style.lineSpacing = 2.0f;
  // Spacing stretches the step from one line to the next but not the last line: 2 for the step
  // plus 1 for the second line makes 3.
  EXPECT_NEAR(Draw("a\nb", style, {100, 1000})->placement.height, 3 * line, 1.0f);
}

TEST(TextLayoutTest, RichColourBoldAndOutlineShowInThePixels) {
  testing::World world;
  TextStyle style = Style(30);
  const auto colored =
      Draw("<color=#ff0000>HHH</color><color=blue>HHH</color>", style, {1000, 100});
  const Texture2D& t = *colored->texture;
  // Both colours cover the same three letters, so the border between them falls in the middle of
  // the texture.
  const int half = t.width() / 2;
  EXPECT_GT(pixels::CountColor(t, 255, 0, 0, 0, half), 50);
  EXPECT_EQ(pixels::CountColor(t, 0, 0, 255, 0, half), 0);
  EXPECT_GT(pixels::CountColor(t, 0, 0, 255, half), 50);
  EXPECT_EQ(pixels::CountColor(t, 255, 0, 0, half), 0);
  // Tags off: the markup is text, in the style's colour.
  style.richText = false;
  EXPECT_EQ(pixels::CountColor(*Draw("<color=#ff0000>HHH</color>", style, {1000, 100})->texture,
                               255, 0, 0),
            0);
  style.richText = true;

  EXPECT_GT(Draw("<b>Sleepy</b>", style, {1000, 100})->preferredSize.x,
            Draw("Sleepy", style, {1000, 100})->preferredSize.x);

  const auto plain = Draw("Owl", style, {1000, 100});
  style.outline = true;
  style.outlineDistance = 2.0f;
  const auto outlined = Draw("Owl", style, {1000, 100});
  // CountColor skips pixels with an alpha of 200 or less, so a transparent background does not
  // count as black.
  EXPECT_EQ(pixels::CountColor(*plain->texture, 0, 0, 0), 0);
  EXPECT_GT(pixels::CountColor(*outlined->texture, 0, 0, 0), 50);
  EXPECT_GT(pixels::CountColor(*outlined->texture, 255, 255, 255), 50);  // glyphs stay on top
  // The outline adds its distance above and below: 2 + 2 = 4 rows.
  EXPECT_EQ(outlined->texture->height(), plain->texture->height() + 4);
}

TEST(TextLayoutTest, BrokenUtf8IsDrawnWithReplacementsAndReportedOnce) {
  testing::World world;
  // C3 opens a two-byte sequence, but 28 is a plain bracket and cannot continue it; F0 9F is the
  // start of a four-byte sequence that breaks off. The first bad byte follows "ok ", so its offset
  // is 3.
  const char broken[] = "ok \xC3\x28 \xF0\x9F end";
  const auto image = Draw(broken, Style(20), {500, 100});
  ASSERT_NE(image->texture, nullptr);
  EXPECT_GT(pixels::Ink(*image->texture).count, 100);
  // The same broken caption again must not add a second log line.
  Draw(broken, Style(20), {500, 100});
  EXPECT_EQ(world.log.Count("Text: invalid UTF-8 at byte 3 of a caption; shown as U+FFFD"), 1);
  // EF BF BD is the correct encoding of U+FFFD itself, so finding that character in the text must
  // not be taken for a decoding error.
  Draw("valid \xEF\xBF\xBD stays quiet", Style(20), {500, 100});
  EXPECT_EQ(world.log.Count("invalid UTF-8"), 1);
}

TEST(TextLayoutTest, EmptyCaptionHasNoPicture) {
  testing::World world;
  const auto image = Draw("", Style(20), {100, 100});
  EXPECT_EQ(image->texture, nullptr);
  EXPECT_EQ(image->preferredSize, Vector2(0, 0));
  // Spaces leave no ink, so they are treated like the empty caption as far as the texture goes.
  EXPECT_EQ(Draw("   ", Style(20), {100, 100})->texture, nullptr);
}

}  // namespace
}  // namespace engine::detail::typeset
