// Turns a scene description (YAML) into the asset files it stands for: scenes, templates and,
// as the rooms need them, animator controllers, clips and skeletons. The description is short:
// shared pieces merged in with `use`, one object placed many times with `each`, transform
// shorthands and components keyed by type. See docs/scene-tool.md.
#pragma once

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenetool {

using Json = nlohmann::ordered_json;

// A mistake in a description; the message names the file and the place.
struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One file the description makes, relative to the assets folder.
struct Output {
  std::string path;  // "scenes/startScreen_Menu.scene.json"
  Json content;
};

// Expands one description document. `source` names it in error messages; `includeDir` is where
// its `include` files are looked up (their pieces join the document's own).
std::vector<Output> Expand(const YAML::Node& document, const std::string& source,
                           const std::filesystem::path& includeDir);

// Reads and expands the description file.
std::vector<Output> ExpandFile(const std::filesystem::path& file);

// A YAML node as JSON: plain scalars become numbers, booleans or null where they read as one,
// quoted scalars stay text.
Json ToJson(const YAML::Node& node);

}  // namespace scenetool
