// Open SDL_ttf fonts, one per (face, pixel size), opened on first use and kept. SDL_ttf is
// started once, by the first use. Main thread only: TTF fonts carry mutable shaping state.
#pragma once

#include <SDL2/SDL_ttf.h>
#include <hb.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/text/font_faces.h"

namespace engine::detail::typeset {

class FontLibrary {
 public:
  static FontLibrary& Instance();

  // `face` at `size` pixels; null (logged once per file) when the file is missing or broken.
  TTF_Font* Open(const FontFace& face, int size);
  // Closes every font once more than a bounded number are open. Call only while no caller
  // holds a font pointer (between captions).
  void Trim();
  // Sets the script and direction HarfBuzz shapes the next measure or render of `font` with.
  static void PrepareRun(TTF_Font* font, hb_script_t script, bool rightToLeft);

  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

 private:
  FontLibrary();
  ~FontLibrary();
  // The file's full path in the font folders, or empty.
  std::string Resolve(const std::string& file);

  bool started_ = false;
  std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
  std::map<std::string, std::string> paths_;
  std::set<std::string> reported_;
};

}  // namespace engine::detail::typeset
