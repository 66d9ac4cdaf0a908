/*
 * Turns a script, weight and slant into the name of a Noto font file, its index in a collection
 * and the styles that must be faked. Scripts of the CJK collection are settled first, then those
 * with a family of their own, and everything else falls to NotoSans. The functions only build
 * names and keep no state; nothing here checks that a file exists.
 */
#include "engine/text/font_faces.h"

#include <array>

namespace engine::detail::typeset {
namespace {

// Families with their own file per script; everything else is in NotoSans.
struct ScriptFamily {
  hb_script_t script;
  const char* family;
  bool hasItalic;
};

constexpr std::array<ScriptFamily, 4> kFamilies{{
    {HB_SCRIPT_ARABIC, "NotoSansArabic", false},
    {HB_SCRIPT_HEBREW, "NotoSansHebrew", false},
    {HB_SCRIPT_DEVANAGARI, "NotoSansDevanagari", false},
    {HB_SCRIPT_THAI, "NotoSansThai", false},
}};

FontFace FamilyFace(const char* family, bool hasItalic, bool bold, bool italic) {
  const bool realItalic = italic && hasItalic;
  // Bold italic NotoSans gives "NotoSans-BoldItalic.ttf", and plain italic "NotoSans-Italic.ttf"
  // without "Regular". Arabic has no italic, so it gives "NotoSansArabic-Regular.ttf" with the
  // slant faked.
  std::string weight = bold ? "Bold" : (realItalic ? "" : "Regular");
  if (realItalic) weight += "Italic";
  return {std::string(family) + "-" + weight + ".ttf", 0, false, italic && !hasItalic};
}

// Face order inside NotoSansCJK-*.ttc.
int CjkFaceIndex(std::string_view language) {
  if (language == "ja") return 0;
  if (language == "ko") return 1;
  if (language == "zh-Hant") return 3;
  // Any other tag, an empty one included, also ends up here.
  return 2;  // zh-Hans
}

FontFace CjkFace(bool bold, bool italic, std::string_view language) {
  // Bold has a collection of its own, so only the slant is faked.
  return {bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc", CjkFaceIndex(language), false,
          italic};
}

}  // namespace

bool IsCjkScript(hb_script_t script) {
  return script == HB_SCRIPT_HAN || script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA ||
         script == HB_SCRIPT_HANGUL || script == HB_SCRIPT_BOPOMOFO;
}

FontFace FaceForScript(hb_script_t script, bool bold, bool italic, std::string_view cjkLanguage) {
  if (IsCjkScript(script)) return CjkFace(bold, italic, cjkLanguage);
  for (const ScriptFamily& entry : kFamilies) {
    if (entry.script == script) return FamilyFace(entry.family, entry.hasItalic, bold, italic);
  }
  return FamilyFace("NotoSans", true, bold, italic);
}

std::vector<FontFace> FallbackFaces(bool bold, bool italic, std::string_view cjkLanguage) {
  // Broadest coverage first, symbols last, eight faces in all. The face that already lacked the
  // character is not left out, so it can come up again.
  std::vector<FontFace> faces{FamilyFace("NotoSans", true, bold, italic),
                              CjkFace(bold, italic, cjkLanguage)};
  for (const ScriptFamily& entry : kFamilies)
    faces.push_back(FamilyFace(entry.family, entry.hasItalic, bold, italic));
  // The symbol fonts are named only in Regular, so both bold and italic are faked.
  faces.push_back({"NotoSansSymbols-Regular.ttf", 0, bold, italic});
  faces.push_back({"NotoSansSymbols2-Regular.ttf", 0, bold, italic});
  return faces;
}

}  // namespace engine::detail::typeset
