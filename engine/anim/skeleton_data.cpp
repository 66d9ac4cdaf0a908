// Skeleton data, its clips and its resource loader.
#include "engine/anim/clip_data.h"
#include "engine/anim/skeleton_data_reader.h"
#include "engine/core/assets/file_text.h"
#include "platform/skeleton.h"

namespace engine {

SkeletonClip::SkeletonClip(std::string name, std::shared_ptr<const detail::ClipData> data)
    : name_(std::move(name)), data_(std::move(data)) {}

float SkeletonClip::duration() const { return data_->length; }

// The first clip stored under a name wins, and an unknown name gives null. The pointer leads to
// the clip held inside this object, so it must not outlive the data.
const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
  for (const SkeletonClip& clip : animations_) {
    if (clip.name() == name) return &clip;
  }
  return nullptr;
}

SkeletonDataAsset::SkeletonDataAsset(std::string name, std::unique_ptr<SkeletonData> data)
    : Object(std::move(name)), data_(std::move(data)) {}

SkeletonDataAsset::~SkeletonDataAsset() = default;

namespace {

// Null tells that the file could not be read or is not a JSON object. Faulty parts or clips alone
// still give an asset.
Object* LoadSkeleton(const std::string& file, const std::string& name) {
  auto text = detail::ReadFileText(file);
  if (!text) return nullptr;
  auto data = detail::ParseSkeletonText(*text, file);
  return data ? new SkeletonDataAsset(name, std::move(data)) : nullptr;
}

// Nobody reads the value; initialising it registers the loader during static initialisation.
const bool loaderRegistered = [] {
  Resources::RegisterLoader(typeid(SkeletonDataAsset), {".skeleton.json"}, LoadSkeleton);
  return true;
}();

}  // namespace
}  // namespace engine
