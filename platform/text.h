// Fonts and the text settings shared by the UI's Text and anything else that draws words.
#pragma once

#include <string>
#include <string_view>

#include "platform/objects/enum_names.h"
#include "platform/objects/object.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A font by name. The built-in "Arial.ttf" (and any name we do not ship) maps to the Noto
// family, which covers every script the game shows.
class Font : public Object {
 public:
  // The font of that name, created on first use and kept for the run.
  static Font* GetBuiltin(const std::string& name);
  // Which language's glyph forms Han characters take: "ja", "ko", "zh-Hant" (also "zh-TW",
  // "zh-HK"), anything else simplified Chinese. Captions already shown are drawn again.
  static void SetCjkLanguage(std::string_view language);

 private:
  explicit Font(std::string name) : Object(std::move(name)) {}
};

}  // namespace engine

NL_ENUM_NAMES(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
              MiddleRight, LowerLeft, LowerCenter, LowerRight);
NL_ENUM_NAMES(engine::FontStyle, Normal, Bold, Italic, BoldAndItalic);
