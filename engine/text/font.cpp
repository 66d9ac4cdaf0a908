#include <map>
#include <memory>

#include "engine/text/text_renderer.h"
#include "platform/text.h"

namespace engine {

Font* Font::GetBuiltin(const std::string& name) {
  // Kept for the run: UI components and builders hold these pointers across scenes.
  static std::map<std::string, std::unique_ptr<Font>> fonts;
  auto& font = fonts[name];
  if (!font) font.reset(new Font(name));
  return font.get();
}

void Font::SetCjkLanguage(std::string_view language) {
  detail::TextRenderer::SetCjkLanguage(language);
}

}  // namespace engine
