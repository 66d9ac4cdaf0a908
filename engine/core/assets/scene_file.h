// Scene and template files (docs/scene-format.md): JSON in, detached objects out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets/json_document.h"

namespace engine {
class GameObject;
namespace detail {

class SceneFile {
 public:
  // The parsed file, or null after logging "<file>: malformed JSON: ..." .
  static std::unique_ptr<JsonDocument> Parse(const std::string& text, const std::string& file);
  // The root objects of a scene file, detached and not yet awake. Problems are logged with the
  // file, object and key; what can be built is built.
  static std::vector<GameObject*> BuildScene(const JsonDocument& scene, const std::string& file);
  // The root of a template file, detached; null when the file holds no usable object.
  static GameObject* BuildTemplate(const JsonDocument& root, const std::string& file);
};

}  // namespace detail
}  // namespace engine
