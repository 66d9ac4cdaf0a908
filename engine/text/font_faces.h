// Which Noto face draws which script. Every font name the game uses maps to this one family,
// because it is the only one that covers every language we ship.
#pragma once

#include <hb.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine::detail::typeset {

// A face in a font file, plus the style SDL_ttf must fake when the family has no such file.
struct FontFace {
  std::string file;  // file name, looked up in the font folders
  int index = 0;     // face in a collection (.ttc)
  bool fakeBold = false;
  bool fakeItalic = false;
  bool operator==(const FontFace&) const = default;
  auto operator<=>(const FontFace&) const = default;
};

// The face of `script` in the given weight and slant; Han, kana and Hangul use the CJK
// collection's face for `cjkLanguage` ("ja", "ko", "zh-Hans", "zh-Hant").
FontFace FaceForScript(hb_script_t script, bool bold, bool italic, std::string_view cjkLanguage);

// The faces to try, in order, for a character that its script's face lacks.
std::vector<FontFace> FallbackFaces(bool bold, bool italic, std::string_view cjkLanguage);

// True for the scripts drawn from the CJK collection.
bool IsCjkScript(hb_script_t script);

}  // namespace engine::detail::typeset
