// Clip and controller assets and their resource loaders.
#include <algorithm>

#include "engine/anim/clip_data.h"
#include "engine/anim/controller_data.h"
#include "engine/core/assets/file_text.h"
#include "platform/log.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, std::unique_ptr<detail::ClipData> data)
    : Object(std::move(name)), data_(std::move(data)) {}

AnimationClip::~AnimationClip() = default;

float AnimationClip::length() const { return data_->length; }
bool AnimationClip::isLooping() const { return data_->loop; }
const std::vector<AnimationEvent>& AnimationClip::events() const { return data_->events; }

RuntimeAnimatorController::RuntimeAnimatorController(std::string name,
                                                     std::unique_ptr<detail::ControllerData> data,
                                                     std::vector<AnimationClip*> stateClips)
    : Object(std::move(name)), data_(std::move(data)), stateClips_(std::move(stateClips)) {
  // Keeps stateClips_ parallel to the states, so one index serves both; states without a supplied
  // clip get null.
  stateClips_.resize(data_->states.size(), nullptr);
  for (AnimationClip* clip : stateClips_) {
    // clips_ lists each clip once, in order of first use: states using A, B, none, A give A, B.
    if (clip && std::find(clips_.begin(), clips_.end(), clip) == clips_.end())
      clips_.push_back(clip);
  }
}

RuntimeAnimatorController::~RuntimeAnimatorController() = default;

const std::vector<AnimatorControllerParameter>& RuntimeAnimatorController::parameters() const {
  return data_->parameters;
}

namespace {

// Returns null if the text can't be read or parsed, so a clip made here has the non-null data that
// its accessors dereference unchecked.
Object* LoadClip(const std::string& file, const std::string& name) {
  auto text = detail::ReadFileText(file);
  if (!text) return nullptr;
  auto data = detail::ParseClipText(*text, file);
  return data ? new AnimationClip(name, std::move(data)) : nullptr;
}

Object* LoadController(const std::string& file, const std::string& name) {
  auto text = detail::ReadFileText(file);
  if (!text) return nullptr;
  auto data = detail::ParseControllerText(*text, file);
  if (!data) return nullptr;
  std::vector<AnimationClip*> clips;
  // One entry is pushed per state, null included, because the controller matches clips to states
  // by position.
  for (const auto& state : data->states) {
    AnimationClip* clip = state.clip.empty() ? nullptr : Resources::Load<AnimationClip>(state.clip);
    // A named clip that fails to load is logged and left null, and the controller still loads. A
    // state with an empty clip name is accepted without a message.
    if (!clip && !state.clip.empty()) {
      Debug::LogError(file + ": states." + state.name + ".clip: no clip \"" + state.clip + "\"");
    }
    clips.push_back(clip);
  }
  return new RuntimeAnimatorController(name, std::move(data), std::move(clips));
}

// The initializer runs during static initialization, which registers both loaders without an
// explicit call; the bool exists to give that code something to initialize.
const bool loadersRegistered = [] {
  Resources::RegisterLoader(typeid(AnimationClip), {".anim.json"}, LoadClip);
  Resources::RegisterLoader(typeid(RuntimeAnimatorController), {".controller.json"},
                            LoadController);
  return true;
}();

}  // namespace
}  // namespace engine
