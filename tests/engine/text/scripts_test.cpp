// Every script the game's languages use is drawn with real glyphs from the right face.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/world.h"
#include "engine/text/paragraphs.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_renderer.h"
#include "tests/engine/text/text_pixels.h"

namespace engine::detail::typeset {
namespace {

// Runs one table of captions through two stages of text drawing. The first test stops after
// AssignFonts and checks the face of the first character and that the chosen fonts really hold the
// glyphs. The second goes through TextRenderer::Render to the finished picture and measures its
// ink. The language for Han, kana and Hangul is an argument in the first and a renderer-wide
// setting in the second.
struct ScriptCase {
  const char* language;
  const char* caption;
  const char* family;       // face of the first letter
  const char* cjkLanguage;  // for Han, kana and Hangul
};

// The Chinese and Taiwanese rows share one caption and differ in cjkLanguage, so their different
// faces can come from that setting alone. The mixed row starts with a Latin letter, which decides
// its family; its symbols may come from other faces.
const ScriptCase kCases[] = {
    {"English", "Good night, little star!", "Noto Sans", "zh-Hans"},
    {"Russian", "Спокойной ночи, малыш", "Noto Sans", "zh-Hans"},
    {"Greek", "Καληνύχτα, αστεράκι", "Noto Sans", "zh-Hans"},
    {"Vietnamese", "Chúc ngủ ngon, ngôi sao nhỏ", "Noto Sans", "zh-Hans"},
    {"Arabic", "تصبح على خير يا صغيري", "Noto Sans Arabic", "zh-Hans"},
    {"Hebrew", "לילה טוב, כוכב קטן", "Noto Sans Hebrew", "zh-Hans"},
    {"Hindi", "शुभ रात्रि, छोटे तारे", "Noto Sans Devanagari", "zh-Hans"},
    {"Thai", "ราตรีสวัสดิ์ ดาวน้อย", "Noto Sans Thai", "zh-Hans"},
    {"Chinese", "晚安，小星星", "Noto Sans CJK SC", "zh-Hans"},
    {"Taiwanese", "晚安，小星星", "Noto Sans CJK TC", "zh-Hant"},
    {"Japanese", "おやすみなさい、お星さま", "Noto Sans CJK JP", "ja"},
    {"Korean", "잘 자요, 작은 별", "Noto Sans CJK KR", "ko"},
    {"Mixed", "Star ★ 星 — ►", "Noto Sans", "zh-Hans"},
};

TEST(TextScriptsTest, EveryCharacterHasAGlyphInItsFont) {
  testing::World world;
  for (const ScriptCase& c : kCases) {
    Caption caption = BuildCaption(ParseRichText(c.caption, true), false, false, Color::white());
    AssignFonts(caption, 32, c.cjkLanguage);
    ASSERT_EQ(caption.paragraphs.size(), 1u) << c.language;
    const Paragraph& p = caption.paragraphs[0];
    // The font list runs parallel to chars, one entry for each character. This has to stop the
    // test, as the next line passes the font to SDL_ttf.
    ASSERT_NE(p.font[0], nullptr) << c.language;
    EXPECT_STREQ(TTF_FontFaceFamilyName(p.font[0]), c.family) << c.language;
    for (size_t i = 0; i < p.chars.size(); ++i) {
      ASSERT_NE(p.font[i], nullptr) << c.language << " char " << i;
      // A space needs a font, checked above, but no glyph of its own.
      if (IsSpace(p.chars[i])) continue;
      EXPECT_TRUE(TTF_GlyphIsProvided32(p.font[i], p.chars[i]))
          << c.language << ": U+" << std::hex << static_cast<uint32_t>(p.chars[i])
          << " has no glyph in " << TTF_FontFaceFamilyName(p.font[i]);
    }
  }
}

TEST(TextScriptsTest, EveryCaptionDrawsInkOfASensibleSize) {
  testing::World world;
  TextStyle style;
  style.fontSize = 32;
  // Keeps each caption on one line, which the height limit below depends on.
  style.wrap = false;
  for (const ScriptCase& c : kCases) {
    // The setting belongs to the renderer and not to the style, so it must be made before Render
    // and holds until the next call. Setting it for each case keeps one row's language from
    // carrying over into the next.
    TextRenderer::SetCjkLanguage(c.cjkLanguage);
    const auto image = TextRenderer::Render(c.caption, style, {2000, 200});
    ASSERT_NE(image->texture, nullptr) << c.language;
    const pixels::InkBounds ink = pixels::Ink(*image->texture);
    EXPECT_GT(ink.count, 200) << c.language;
    // The limits scale with the font size of 32: ink wider than 128 and taller than 16, in a
    // texture lower than 96. A caption that lost most of its glyphs or spilled onto several lines
    // falls outside them.
    EXPECT_GT(ink.width(), 4 * 32) << c.language;
    EXPECT_GT(ink.height(), 32 / 2) << c.language;
    EXPECT_LT(image->texture->height(), 32 * 3) << c.language;
    EXPECT_EQ(image->fontSize, 32);
  }
}

}  // namespace
}  // namespace engine::detail::typeset
