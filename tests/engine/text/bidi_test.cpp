// Right-to-left text: run order on a line and glyph order inside a run.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "engine/text/paragraphs.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "tests/engine/text/text_pixels.h"

namespace engine::detail::typeset {
namespace {

TextLayout OneLine(const char* text) {
  Caption caption = BuildCaption(ParseRichText(text, true), false, false, Color::white());
  TextStyle style;
  style.fontSize = 24;
  return LayoutInBox(caption, style, {1000, 100}, "zh-Hans");
}

struct RunOrderCase {
  const char* text;
  hb_script_t left;   // script of the leftmost run
  hb_script_t right;  // script of the rightmost run
};

TEST(TextBidiTest, RunsOfMixedDirectionsComeInVisualOrder) {
  testing::World world;
  const RunOrderCase cases[] = {
      {"abc שלום", HB_SCRIPT_LATIN, HB_SCRIPT_HEBREW},  // left-to-right paragraph
      {"שלום abc", HB_SCRIPT_LATIN, HB_SCRIPT_HEBREW},  // right-to-left paragraph: Latin ends left
      {"مرحبا abc", HB_SCRIPT_LATIN, HB_SCRIPT_ARABIC},
      {"abc مرحبا def", HB_SCRIPT_LATIN, HB_SCRIPT_LATIN},
  };
  for (const RunOrderCase& c : cases) {
    const TextLayout layout = OneLine(c.text);
    ASSERT_EQ(layout.lines.size(), 1u) << c.text;
    const auto& runs = layout.lines[0].runs;
    ASSERT_GE(runs.size(), 2u) << c.text;
    EXPECT_EQ(runs.front().script, c.left) << c.text;
    EXPECT_EQ(runs.back().script, c.right) << c.text;
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_GT(runs[i].x, runs[i - 1].x) << c.text;
    for (const PlacedRun& run : runs) {
      if (run.utf8 == " ") continue;  // a space between two directions takes the paragraph's
      EXPECT_EQ(run.rightToLeft, run.script == HB_SCRIPT_HEBREW || run.script == HB_SCRIPT_ARABIC)
          << c.text;
    }
  }
  // The middle run of "abc مرحبا def" is the Arabic word.
  const TextLayout sandwich = OneLine("abc مرحبا def");
  bool arabicInside = false;
  for (size_t i = 1; i + 1 < sandwich.lines[0].runs.size(); ++i) {
    arabicInside = arabicInside || sandwich.lines[0].runs[i].script == HB_SCRIPT_ARABIC;
  }
  EXPECT_TRUE(arabicInside);
}

struct GlyphOrderCase {
  const char* text;  // a tall letter, then dots that sit on the baseline
  bool tallLetterOnTheRight;
};

TEST(TextBidiTest, RightToLeftWordsAreDrawnFromTheRight) {
  testing::World world;
  const GlyphOrderCase cases[] = {{"l......", false}, {"ל......", true}, {"ا......", true}};
  TextStyle style;
  style.fontSize = 40;
  for (const GlyphOrderCase& c : cases) {
    const auto image = TextRenderer::Render(c.text, style, {1000, 100});
    ASSERT_NE(image->texture, nullptr) << c.text;
    const Texture2D& t = *image->texture;
    const pixels::InkBounds all = pixels::Ink(t);
    // Rows above the dots hold only the tall letter.
    const pixels::InkBounds tall = pixels::InkIn(t, 0, 0, t.width(), all.top + all.height() / 2);
    ASSERT_FALSE(tall.empty()) << c.text;
    const int middle = all.left + all.width() / 2;
    if (c.tallLetterOnTheRight) {
      EXPECT_GT(tall.left, middle) << c.text;
    } else {
      EXPECT_LT(tall.right, middle) << c.text;
    }
  }
}

}  // namespace
}  // namespace engine::detail::typeset
