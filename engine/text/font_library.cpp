/*
 * Finds font files in two fixed folders, opens them through SDL_ttf and keeps the handles for
 * reuse. Open gets a path from Resolve, and both store failures as well as successes. Trim empties
 * the font map but leaves the paths and the reported names, so reopening a font skips the folder
 * search. PrepareRun stands apart: it changes settings on a font the caller already has.
 */
#include "engine/text/font_library.h"

#include <array>
#include <filesystem>

#include "platform/log.h"

namespace engine::detail::typeset {
namespace {

// Debian's Noto packages (fonts-noto-core, fonts-noto-cjk).
constexpr std::array<const char*, 2> kFontFolders{"/usr/share/fonts/truetype/noto",
                                                  "/usr/share/fonts/opentype/noto"};
// Best fit tries many sizes; past this many open fonts the next caption starts afresh.
constexpr size_t kMaxOpenFonts = 96;

}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  started_ = TTF_Init() == 0;
  if (!started_) Debug::LogError(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts close before TTF_Quit, which shuts down the FreeType library they depend on.
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (started_) TTF_Quit();
}

std::string FontLibrary::Resolve(const std::string& file) {
  if (auto found = paths_.find(file); found != paths_.end()) return found->second;
  std::string path;
  for (const char* folder : kFontFolders) {
    std::error_code error;
    const auto candidate = std::filesystem::path(folder) / file;
    // The error_code overload does not throw on a file system error, so an unreadable folder
    // counts as one without the file.
    if (std::filesystem::is_regular_file(candidate, error)) {
      path = candidate.string();
      break;
    }
  }
  // An empty path is stored too, so a font installed while the program runs is not noticed.
  paths_[file] = path;
  return path;
}

TTF_Font* FontLibrary::Open(const FontFace& face, int size) {
  const auto key = std::make_pair(face, size);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  TTF_Font* font = nullptr;
  const std::string path = started_ ? Resolve(face.file) : std::string();
  if (!path.empty()) font = TTF_OpenFontIndex(path.c_str(), size, face.index);
  if (font) {
    TTF_SetFontStyle(
        font, (face.fakeBold ? TTF_STYLE_BOLD : 0) | (face.fakeItalic ? TTF_STYLE_ITALIC : 0));
  } else if (started_ && reported_.insert(face.file).second) {
    Debug::LogError("Text: cannot open font " + face.file +
                    (path.empty() ? ": not installed" : ": " + std::string(TTF_GetError())));
  }
  // A null is stored as well, so a failed face is not retried until Trim clears the map.
  fonts_[key] = font;
  return font;
}

void FontLibrary::Trim() {
  if (fonts_.size() <= kMaxOpenFonts) return;
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  fonts_.clear();
}

void FontLibrary::PrepareRun(TTF_Font* font, hb_script_t script, bool rightToLeft) {
  // hb_tag_to_string writes four characters and no terminator; the fifth, zeroed byte ends the
  // string, as in "Latn".
  char tag[5] = {};
  hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
  TTF_SetFontScriptName(font, tag);
  TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

}  // namespace engine::detail::typeset
