// A caption split into paragraphs (at line feeds), each with the script, bidi level and font of
// every character. Scripts and levels are fixed by the text; fonts depend on the size tried.
#pragma once

#include <SDL2/SDL_ttf.h>
#include <fribidi.h>
#include <hb.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/rich_text.h"
#include "platform/math/color.h"

namespace engine::detail::typeset {

// The markup of some characters, resolved against the caption's style.
struct CharStyle {
  bool bold = false;
  bool italic = false;
  Color color;
  int size = 0;  // 0: the caption's (best-fit) size
};

struct Paragraph {
  std::u32string chars;
  std::vector<uint16_t> style;      // index into Caption::styles
  std::vector<hb_script_t> script;  // Common and Inherited resolved to a neighbour
  std::vector<FriBidiCharType> bidiTypes;
  std::vector<FriBidiLevel> levels;  // odd: right to left
  FriBidiParType direction = FRIBIDI_PAR_LTR;
  std::vector<TTF_Font*> font;  // set by AssignFonts
};

struct Caption {
  std::vector<CharStyle> styles;
  std::vector<Paragraph> paragraphs;
};

// Decodes the spans, splits paragraphs, resolves scripts and runs the bidi algorithm.
// Control characters other than line feed are dropped (tab becomes a space).
Caption BuildCaption(const std::vector<RichSpan>& spans, bool bold, bool italic, Color color);

// Picks each character's font at `baseSize`: its script's face, or the first fallback face that
// has the glyph. Marks and joiners stay with the character before them.
void AssignFonts(Caption& caption, int baseSize, std::string_view cjkLanguage);

// The pixel size a style index draws at.
int SizeOf(const CharStyle& style, int baseSize);

// True for marks and joiners, which belong to the character before them.
bool ClingsToPrevious(char32_t c);

// True for characters that are drawn as blank space and may end a line.
bool IsSpace(char32_t c);

}  // namespace engine::detail::typeset
