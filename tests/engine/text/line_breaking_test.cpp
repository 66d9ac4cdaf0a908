// Where captions wrap: in a box that ends inside a word or between characters that must stay
// together, the first line ends at the line breaking algorithm's last opportunity before it;
// Korean breaks at its spaces only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "engine/text/line_breaker.h"
#include "engine/text/paragraphs.h"
#include "engine/text/rich_text.h"
#include "engine/text/segments.h"

namespace engine::detail::typeset {
namespace {

TEST(LineBreakingTest, LinesEndAtBreakOpportunities) {
  testing::World world;
  struct Case {
    const char* caption;
    const char* cjkLanguage;
    size_t fitsChars;  // the box is wider than these first characters, narrower than one more
    const char32_t* firstLine;
  } cases[] = {
      {"well-known stars", "zh-Hans", 5, U"well-"},  // after a hyphen
      {"Good night, little star", "zh-Hans", 11, U"Good night,"},
      {"晚安。晚安。", "zh-Hans", 2, U"晚"},     // a full stop never starts a line
      {"「晚安」小星", "zh-Hans", 3, U"「晚"},   // nor a closing bracket
      {"잘 자요 작은 별", "ko", 6, U"잘 자요"},  // Hangul at spaces only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Caption caption = BuildCaption(ParseRichText(c.caption, true), false, false, Color::white());
    AssignFonts(caption, 24, c.cjkLanguage);
    ASSERT_EQ(caption.paragraphs.size(), 1u);
    const Paragraph& p = caption.paragraphs[0];
    const float width = 0.5f * static_cast<float>(MeasureRange(p, 0, c.fitsChars) +
                                                  MeasureRange(p, 0, c.fitsChars + 1));
    const WrappedParagraph wrapped = WrapParagraph(p, width, true);
    ASSERT_GE(wrapped.lines.size(), 2u);
    const LineSpan first = wrapped.lines[0];
    EXPECT_EQ(p.chars.substr(first.begin, first.end - first.begin), c.firstLine);
  }
}

// U+FFFF is the line breaking library's own end of text: inside a caption it is a character
// like any other, and the lines after it still wrap.
TEST(LineBreakingTest, ANonCharacterInTheTextIsNoEndOfIt) {
  testing::World world;
  Caption caption =
      BuildCaption(ParseRichText("Good night, little star", true), false, false, Color::white());
  AssignFonts(caption, 24, "zh-Hans");
  ASSERT_EQ(caption.paragraphs.size(), 1u);
  Paragraph p = caption.paragraphs[0];
  p.chars[4] = U'\uFFFF';  // the space after "Good"
  const float width = static_cast<float>(MeasureRange(p, 0, 14));
  const WrappedParagraph wrapped = WrapParagraph(p, width, true);
  EXPECT_GE(wrapped.lines.size(), 2u);
}

}  // namespace
}  // namespace engine::detail::typeset
