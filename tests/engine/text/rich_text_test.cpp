// Rich-text markup: which tags apply, and which stay in the caption as plain text.
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine::detail::typeset {
namespace {

// Compares the spans ParseRichText makes of a markup string with spans put together by hand. Plain
// gives the base span and the other helpers set bold, italic or colour on top of it, while the
// case table pairs each markup with its expected list. Comparison is by whole span, so an
// attribute leaking past its close tag fails as surely as wrong text. PrintTo makes such a failure
// readable.
RichSpan Plain(std::string text) {
  RichSpan span;
  span.text = std::move(text);
  return span;
}
RichSpan Bold(std::string text) {
  RichSpan span = Plain(std::move(text));
  span.bold = true;
  return span;
}
RichSpan Italic(std::string text) {
  RichSpan span = Plain(std::move(text));
  span.italic = true;
  return span;
}
// The bold flag is for text inside nested tags, where one span carries both attributes.
RichSpan Colored(std::string text, Color color, bool bold = false) {
  RichSpan span = Plain(std::move(text));
  span.color = color;
  span.bold = bold;
  return span;
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup, which does not search the anonymous
// namespace. That is why the namespace is closed before it and opened again after.
void PrintTo(const RichSpan& span, std::ostream* out) {
  *out << "{\"" << span.text << "\"" << (span.bold ? " b" : "") << (span.italic ? " i" : "");
  if (span.color) *out << " " << *span.color;
  if (span.size) *out << " size=" << span.size;
  *out << "}";
}

namespace {

struct MarkupCase {
  const char* markup;
  std::vector<RichSpan> spans;
};

TEST(RichTextTest, SpansOfMarkup) {
  RichSpan italicBig = Plain("big");
  italicBig.italic = true;
  italicBig.size = 30;
  // The bytes of #009933 as fractions: 0x99 is 153 and 0x33 is 51. With no alpha digits the colour
  // is opaque.
  const Color green(0, 153.0f / 255, 51.0f / 255, 1);
  // Tags that cannot be matched go back into the text around them. In the crossed case <i> is the
  // innermost open tag when </b> arrives, so </b> stays as text; </i> then closes the italic span,
  // and <b>, never closed, becomes plain text too. Empty content gives no span at all, not an
  // empty one.
  const std::vector<MarkupCase> cases = {
      {"", {}},
      {"plain", {Plain("plain")}},
      {"a <b>bold</b> word", {Plain("a "), Bold("bold"), Plain(" word")}},
      {"<i><size=30>big</size></i>", {italicBig}},
      // The framework's tag text: colour around bold.
      {"<color=#009933>[<b>NextFrameCall</b>]</color> Add",
       {Colored("[", green), Colored("NextFrameCall", green, true), Colored("]", green),
        Plain(" Add")}},
      {"<color=red> FPS</color>", {Colored(" FPS", Color::red())}},
      {"<color=#ff000080>x</color>", {Colored("x", Color(1, 0, 0, 128.0f / 255))}},
      {"<color=\"orange\">o</color>", {Colored("o", Color(1, 165.0f / 255, 0, 1))}},
      {"<B>caps</B>", {Bold("caps")}},
      // Unknown, unclosed, badly valued or crossed tags are text.
      {"<u>under</u>", {Plain("<u>under</u>")}},
      {"<b>open", {Plain("<b>open")}},
      {"close</b>", {Plain("close</b>")}},
      {"<color=#zzz>x</color>", {Plain("<color=#zzz>x</color>")}},
      {"<color=nope>x</color>", {Plain("<color=nope>x</color>")}},
      {"<size=-3>x</size>", {Plain("<size=-3>x</size>")}},
      // A close tag only matches the innermost open one.
      {"<b><i>x</b></i>", {Plain("<b>"), Italic("x</b>")}},
      {"a < b > c", {Plain("a < b > c")}},
      {"<<b>x</b>", {Plain("<"), Bold("x")}},
      {"<b></b>", {}},
  };
  for (const MarkupCase& c : cases) {
    EXPECT_EQ(ParseRichText(c.markup, true), c.spans) << c.markup;
  }
}

TEST(RichTextTest, OffShowsTagsAndHugeSizesAreClamped) {
  EXPECT_EQ(ParseRichText("<b>1234</b>", false), std::vector<RichSpan>{Plain("<b>1234</b>")});
  // The number is beyond a 32-bit int, whose largest value is 2147483647. It must be clamped
  // without overflowing, and unlike the negative size in the table above it does not turn the tag
  // into text.
  const auto spans = ParseRichText("<size=99999999999>x</size>", true);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].size, kMaxRichTextSize);
}

TEST(RichTextTest, NamedColours) {
  EXPECT_EQ(NamedTextColor("red"), Color::red());
  // Covers two things at once: letter case is ignored, and both spellings give the same colour.
  EXPECT_EQ(NamedTextColor("Gray"), NamedTextColor("grey"));
  EXPECT_EQ(NamedTextColor("orange"), Color(Color32(255, 165, 0, 255)));
  // An unknown name gives no value instead of a default colour, so a caller can tell it from a
  // real one.
  EXPECT_FALSE(NamedTextColor("notacolour").has_value());
}

}  // namespace
}  // namespace engine::detail::typeset
