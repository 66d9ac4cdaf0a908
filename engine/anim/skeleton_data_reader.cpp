/*
 * Turns the JSON text of a skeleton into a SkeletonData: first its parts, then its clips.
 * SkeletonItem and PartItem name the expected keys through Fields, ReadAssetFields fills them, and
 * ReadPart and ReadAnimations convert the result. The two share a PartPaths map that lives for one
 * parse: ReadPart checks each part against it and extends it, and ReadAnimations resolves curve
 * paths with it. The order of the parts in the file therefore matters, and the parts have to be
 * read before the animations.
 */
#include "engine/anim/skeleton_data_reader.h"

#include <map>

#include "engine/anim/clip_data.h"

namespace engine::detail {
namespace {

// A part's object path from the skeleton's object ("Hand/Tip"), by part name.
using PartPaths = std::map<std::string, std::string, std::less<>>;

struct PartItem {
  AssetMember<AssetText> name;
  AssetMember<AssetText, true> parent;  // null: a part of the skeleton's object itself
  AssetMember<AssetText, true> sprite;
  AssetMember<AssetVector> position;
  AssetMember<AssetVector> rotation;
  AssetMember<AssetVector> scale;
  AssetMember<AssetSortingOrder> sortingOrder;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("parent", parent);
    v("sprite", sprite);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
    v("sortingOrder", sortingOrder);
  }
};

struct SkeletonItem {
  AssetMember<AssetAnything> parts;
  AssetMember<AssetAnything> animations;
  void Fields(FieldVisitor& v) {
    v("parts", parts);
    v("animations", animations);
  }
};

// Adds one part to data and paths, or reports an error and adds it to neither, so both hold the
// same parts.
void ReadPart(SkeletonData& data, PartPaths& paths, const AssetFile& asset, JsonValue value,
              const std::string& where) {
  const auto name = IsObject(value) ? MemberOf(value, "name") : std::nullopt;
  if (!name || !IsString(*name)) {
    asset.Error(where, "expected a part {\"name\": text, ...}");
    return;
  }
  PartItem item;
  ReadAssetFields(asset.Reader(value, where), [&item](FieldVisitor& v) { item.Fields(v); });
  SkeletonPart part;
  part.name = *item.name;
  // The slash is the separator in the paths built below, so a name must not contain it. Of two
  // parts with the same name the first is kept.
  if (part.name.empty() || part.name.find('/') != std::string::npos || paths.count(part.name)) {
    asset.Error(KeyAt(where, "name"), "a part needs a name of its own, without \"/\"");
    return;
  }
  part.parent = item.parent.value_or("");
  // Only accepted parts are in paths, so a parent listed later, or one that was itself refused,
  // makes this part fail too.
  if (!part.parent.empty() && !paths.count(part.parent)) {
    asset.Error(KeyAt(where, "parent"), "no part \"" + part.parent + "\" before this one");
    return;
  }
  if (!item.sprite.absent()) part.sprite = AssetRef<Sprite>(item.sprite.value_or(""));
  part.position = item.position.value_or(Vector3::zero());
  part.rotation = item.rotation.value_or(Vector3::zero());
  part.scale = item.scale.value_or(Vector3::one());
  part.sortingOrder = item.sortingOrder.value_or(part.sortingOrder);
  // "Hand" without a parent maps to "Hand", and "Tip" with parent "Hand" maps to "Hand/Tip". This
  // has to come before the push_back, which moves the names out of part.
  paths[part.name] = part.parent.empty() ? part.name : paths[part.parent] + "/" + part.name;
  data.mutableParts().push_back(std::move(part));
}

void ReadAnimations(SkeletonData& data, const PartPaths& paths, const AssetFile& asset,
                    JsonValue animations) {
  if (!IsObject(animations)) {
    asset.Error("animations", "expected an object of clips by name");
    return;
  }
  for (auto [key, value] : ObjectOf(animations)) {
    const std::string name(key);
    std::shared_ptr<ClipData> clip = ReadClip(asset, value, KeyAt("animations", name), false);
    // Curves may name a part by its name alone.
    for (Curve& curve : clip->curves) {
      // A curve on "Tip" becomes one on "Hand/Tip". A path that matches no part name stays as
      // written.
      if (auto path = paths.find(curve.path); path != paths.end()) curve.path = path->second;
    }
    data.mutableAnimations().emplace_back(name, std::move(clip));
  }
}

}  // namespace

std::unique_ptr<SkeletonData> ParseSkeletonText(std::string_view text, const std::string& file) {
  const auto asset = AssetFile::Parse(text, file);
  if (!asset) return nullptr;
  const JsonValue root = asset->root();
  SkeletonItem item;
  ReadAssetFields(asset->Reader(root, ""), [&item](FieldVisitor& v) { item.Fields(v); });
  auto data = std::make_unique<SkeletonData>();
  PartPaths paths;
  if (item.parts.present) {
    const JsonValue parts = *MemberOf(root, "parts");
    if (IsArray(parts)) {
      size_t i = 0;
      for (JsonValue value : ArrayOf(parts))
        ReadPart(*data, paths, *asset, value, KeyAt("parts", i++));
    } else {
      asset->Error("parts", "expected a list");
    }
  }
  if (item.animations.present) ReadAnimations(*data, paths, *asset, *MemberOf(root, "animations"));
  return data;
}

}  // namespace engine::detail
