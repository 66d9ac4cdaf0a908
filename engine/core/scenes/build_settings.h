// The scenes of the build: assets/build.json, {"scenes": ["InitScene", ...]}.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

class BuildSettings {
 public:
  // Read once (per data path); a missing or malformed file is logged and gives no scenes.
  static const std::vector<std::string>& SceneNames();
  static int IndexOf(std::string_view name);
  // <dataPath>/scenes/<name>.scene.json
  static std::string SceneFile(std::string_view name);
};

}  // namespace engine::detail
