/*
 * Turns markup spans into paragraphs held as parallel arrays with one entry per character, then
 * picks a font for each character. BuildCaption first decodes and splits the text, and resolves
 * scripts and bidi levels once the paragraphs are complete, because both depend on neighbouring
 * characters. AssignFonts runs on that result. It rewrites just the font array, so it can be
 * repeated with another base size.
 */
#include "engine/text/paragraphs.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/text/font_faces.h"
#include "engine/text/font_library.h"
#include "engine/text/utf8.h"

namespace engine::detail::typeset {
namespace {

bool IsRealScript(hb_script_t script) {
  return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED &&
         script != HB_SCRIPT_UNKNOWN && script != HB_SCRIPT_INVALID;
}

// Punctuation, digits and spaces take the script of the text before them (or after them at the
// start), so "abc, def" stays one run and "(שלום)" keeps its brackets with the Hebrew.
void ResolveScripts(Paragraph& p) {
  // Two passes: the forward one hands each neutral character the last real script, the backward
  // one fills the neutrals at the start. For "1a" the digit is Invalid after the first pass and
  // Latin after the second.
  hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
  p.script.resize(p.chars.size());
  hb_script_t last = HB_SCRIPT_INVALID;
  for (size_t i = 0; i < p.chars.size(); ++i) {
    const hb_script_t own = hb_unicode_script(funcs, p.chars[i]);
    if (IsRealScript(own)) last = own;
    p.script[i] = IsRealScript(own) ? own : last;
  }
  // Stays in force when the paragraph has no real script at all, so "123" ends up Latin.
  hb_script_t next = HB_SCRIPT_LATIN;
  for (size_t i = p.chars.size(); i-- > 0;) {
    if (p.script[i] == HB_SCRIPT_INVALID) {
      p.script[i] = next;
    } else if (IsRealScript(hb_unicode_script(funcs, p.chars[i]))) {
      next = p.script[i];
    }
  }
}

// Unicode bidi levels for the paragraph; the base direction comes from its first strong letter.
void ResolveLevels(Paragraph& p) {
  const auto length = static_cast<FriBidiStrIndex>(p.chars.size());
  std::vector<FriBidiChar> chars(p.chars.begin(), p.chars.end());
  std::vector<FriBidiBracketType> brackets(chars.size());
  p.bidiTypes.resize(chars.size());
  p.levels.assign(chars.size(), 0);
  fribidi_get_bidi_types(chars.data(), length, p.bidiTypes.data());
  fribidi_get_bracket_types(chars.data(), length, p.bidiTypes.data(), brackets.data());
  // ON asks FriBidi to find the base direction itself and write it back into this variable.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  // The result is the highest level plus one, so 0 means failure.
  if (fribidi_get_par_embedding_levels_ex(p.bidiTypes.data(), brackets.data(), length, &direction,
                                          p.levels.data()) == 0) {
    std::fill(p.levels.begin(), p.levels.end(), 0);  // cannot happen for valid input; keep LTR
    direction = FRIBIDI_PAR_LTR;
  }
  p.direction = direction == FRIBIDI_PAR_RTL ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
}

// What a decoded character becomes in a caption: itself, a space, a paragraph break, or nothing.
enum class CharRole { kKeep, kSpace, kBreak, kDrop };

// Line feed and tab are tested before the control range, which would drop them. Carriage return
// falls in that range, so "\r\n" gives one break.
CharRole RoleOf(char32_t c) {
  if (c == U'\n' || c == 0x2028 || c == 0x2029) return CharRole::kBreak;
  if (c == U'\t') return CharRole::kSpace;
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return CharRole::kDrop;
  return CharRole::kKeep;
}

}  // namespace

// Decides by Unicode general category. Format covers the joiner U+200D, and also invisible
// direction marks such as U+200F.
bool ClingsToPrevious(char32_t c) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

namespace {

// Tries the script's own face, then the fallbacks in order. The result can still be null when the
// last resort does not open, so callers must accept null.
TTF_Font* FontWithGlyph(char32_t c, hb_script_t script, const CharStyle& style, int size,
                        std::string_view cjkLanguage) {
  FontLibrary& library = FontLibrary::Instance();
  TTF_Font* primary =
      library.Open(FaceForScript(script, style.bold, style.italic, cjkLanguage), size);
  // A space takes the script's face without a glyph check, so it does not break a run by switching
  // fonts.
  if (primary && (IsSpace(c) || TTF_GlyphIsProvided32(primary, c))) return primary;
  for (const FontFace& face : FallbackFaces(style.bold, style.italic, cjkLanguage)) {
    TTF_Font* font = library.Open(face, size);
    if (font && TTF_GlyphIsProvided32(font, c)) return font;
  }
  // No face has it: the script's face draws its missing-glyph box (or, without it, any face).
  return primary ? primary
                 : library.Open(FallbackFaces(style.bold, style.italic, cjkLanguage)[0], size);
}

}  // namespace

bool IsSpace(char32_t c) {
  return c == U' ' || c == 0x3000 || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A);
}

// The clamp covers the base size too: a base of 0 gives 1 and a base of 400 gives 300.
int SizeOf(const CharStyle& style, int baseSize) {
  return std::clamp(style.size > 0 ? style.size : baseSize, 1, kMaxRichTextSize);
}

Caption BuildCaption(const std::vector<RichSpan>& spans, bool bold, bool italic, Color color) {
  Caption caption;
  // One paragraph exists from the start, so back() is valid even for a caption without text.
  caption.paragraphs.emplace_back();
  for (const RichSpan& span : spans) {
    // Indices are 16 bits wide. Once 65536 styles are stored, further spans add none and share the
    // last one, 65535.
    const auto styleIndex =
        static_cast<uint16_t>(std::min<size_t>(caption.styles.size(), UINT16_MAX));
    if (caption.styles.size() <= UINT16_MAX) {
      caption.styles.push_back(
          {bold || span.bold, italic || span.italic, span.color.value_or(color), span.size});
    }
    for (char32_t c : DecodeUtf8(span.text)) {
      const CharRole role = RoleOf(c);
      if (role == CharRole::kDrop) continue;
      if (role == CharRole::kBreak) {
        // The break itself is not stored, and "a\n" yields a second, empty paragraph. Text after
        // it keeps the span's style.
        caption.paragraphs.emplace_back();
        continue;
      }
      Paragraph& p = caption.paragraphs.back();
      p.chars.push_back(role == CharRole::kSpace ? U' ' : c);
      p.style.push_back(styleIndex);
    }
  }
  for (Paragraph& p : caption.paragraphs) {
    ResolveScripts(p);
    ResolveLevels(p);
  }
  return caption;
}

void AssignFonts(Caption& caption, int baseSize, std::string_view cjkLanguage) {
  for (Paragraph& p : caption.paragraphs) {
    // These pointers belong to FontLibrary and dangle once Trim closes its fonts.
    p.font.assign(p.chars.size(), nullptr);
    for (size_t i = 0; i < p.chars.size(); ++i) {
      // A mark must share its base's font to be shaped with it. Across a style change it gets its
      // own lookup, since size or weight may differ.
      if (i > 0 && p.style[i] == p.style[i - 1] && ClingsToPrevious(p.chars[i])) {
        p.font[i] = p.font[i - 1];
        continue;
      }
      const CharStyle& style = caption.styles[p.style[i]];
      p.font[i] =
          FontWithGlyph(p.chars[i], p.script[i], style, SizeOf(style, baseSize), cjkLanguage);
    }
  }
}

}  // namespace engine::detail::typeset
