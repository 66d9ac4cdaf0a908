#include "engine/anim/skeleton_data_reader.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/clip_data.h"

namespace engine::detail {
namespace {

using nlohmann::json;

// A part's object path from the skeleton's object ("Hand/Tip"), by part name.
using PartPaths = std::map<std::string, std::string, std::less<>>;

void ReadPart(SkeletonData& data, PartPaths& paths, const json& item, const std::string& where,
              const AssetProblems& problems) {
  if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
    problems.Error(where, "expected a part {\"name\": text, ...}");
    return;
  }
  ReportUnknownKeys(item,
                    {"name", "parent", "sprite", "position", "rotation", "scale", "sortingOrder"},
                    where, problems);
  SkeletonPart part;
  part.name = item["name"].get<std::string>();
  if (part.name.empty() || part.name.find('/') != std::string::npos || paths.count(part.name)) {
    problems.Error(KeyAt(where, "name"), "a part needs a name of its own, without \"/\"");
    return;
  }
  if (auto it = item.find("parent"); it != item.end() && !it->is_null()) {
    part.parent = ReadText(*it, KeyAt(where, "parent"), problems).value_or("");
    if (!part.parent.empty() && !paths.count(part.parent)) {
      problems.Error(KeyAt(where, "parent"), "no part \"" + part.parent + "\" before this one");
      return;
    }
  }
  if (auto it = item.find("sprite"); it != item.end() && !it->is_null()) {
    part.sprite = AssetRef<Sprite>(ReadText(*it, KeyAt(where, "sprite"), problems).value_or(""));
  }
  if (auto it = item.find("position"); it != item.end()) {
    part.position = ReadVector3(*it, KeyAt(where, "position"), problems).value_or(Vector3::zero());
  }
  if (auto it = item.find("rotation"); it != item.end()) {
    part.rotation = ReadVector3(*it, KeyAt(where, "rotation"), problems).value_or(Vector3::zero());
  }
  if (auto it = item.find("scale"); it != item.end()) {
    part.scale = ReadVector3(*it, KeyAt(where, "scale"), problems).value_or(Vector3::one());
  }
  if (auto it = item.find("sortingOrder"); it != item.end()) {
    if (it->is_number_integer() && std::abs(it->get<long long>()) <= 32767) {
      part.sortingOrder = static_cast<int>(it->get<long long>());
    } else {
      problems.Error(KeyAt(where, "sortingOrder"), "expected a whole number in -32767..32767");
    }
  }
  paths[part.name] = part.parent.empty() ? part.name : paths[part.parent] + "/" + part.name;
  data.mutableParts().push_back(std::move(part));
}

void ReadAnimations(SkeletonData& data, const PartPaths& paths, const json& animations,
                    const AssetProblems& problems) {
  if (!animations.is_object()) {
    problems.Error("animations", "expected an object of clips by name");
    return;
  }
  for (auto it = animations.begin(); it != animations.end(); ++it) {
    std::shared_ptr<ClipData> clip =
        ReadClip(it.value(), KeyAt("animations", it.key()), false, problems);
    // Curves may name a part by its name alone.
    for (Curve& curve : clip->curves) {
      if (auto path = paths.find(curve.path); path != paths.end()) curve.path = path->second;
    }
    data.mutableAnimations().emplace_back(it.key(), std::move(clip));
  }
}

}  // namespace

std::unique_ptr<SkeletonData> ParseSkeletonText(std::string_view text, const std::string& file) {
  const AssetProblems problems(file);
  auto document = ParseAssetJson(text, problems);
  if (!document) return nullptr;
  const json& root = *document;
  ReportUnknownKeys(root, {"parts", "animations"}, "", problems);
  auto data = std::make_unique<SkeletonData>();
  PartPaths paths;
  if (auto it = root.find("parts"); it != root.end()) {
    if (it->is_array()) {
      for (size_t i = 0; i < it->size(); ++i)
        ReadPart(*data, paths, (*it)[i], KeyAt("parts", i), problems);
    } else {
      problems.Error("parts", "expected a list");
    }
  }
  if (auto it = root.find("animations"); it != root.end())
    ReadAnimations(*data, paths, *it, problems);
  return data;
}

}  // namespace engine::detail
