/*
 * Supplies the list of scenes in the build, read from build.json and cached until the data path
 * changes or static state is reset. A scene's place in the list is its build index, so the order
 * in the file matters.
 */
#include "engine/core/scenes/build_settings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/assets/file_text.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {
// No value means not read yet. An empty list is a result too and is not read again.
std::optional<std::vector<std::string>> names;
std::string namesFrom;  // the data path they were read from
NL_STATIC_RESET([] {
  names.reset();
  namesFrom.clear();
});

std::vector<std::string> Read(const std::string& file) {
  std::vector<std::string> out;
  auto text = ReadFileText(file);
  if (!text) return out;
  // The false turns exceptions off: broken JSON comes back as a discarded value.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("scenes") ||
      !json["scenes"].is_array()) {
    Debug::LogError(file + ": expected {\"scenes\": [\"InitScene\", ...]}");
    return out;
  }
  // Skipped entries take no index: ["A", 5, "B"] gives B the index 1.
  for (const auto& item : json["scenes"]) {
    if (item.is_string() && !item.get<std::string>().empty()) {
      out.push_back(item.get<std::string>());
    } else {
      Debug::LogError(file + ": a scene name must be a non-empty text");
    }
  }
  return out;
}
}  // namespace

const std::vector<std::string>& BuildSettings::SceneNames() {
  const std::string& root = Application::dataPath();
  if (!names || namesFrom != root) {
    names = Read(root + "/build.json");
    namesFrom = root;
  }
  return *names;
}

// Matches the exact name; of duplicates, the first index counts.
int BuildSettings::IndexOf(std::string_view name) {
  const auto& all = SceneNames();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string BuildSettings::SceneFile(std::string_view name) {
  return Application::dataPath() + "/scenes/" + std::string(name) + ".scene.json";
}

}  // namespace engine::detail
