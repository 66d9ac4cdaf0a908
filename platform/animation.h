// Animators: a state machine of clips driven by named parameters, from a controller asset.
//
//   auto* animator = kid->GetComponent<Animator>();
//   animator->SetTrigger("joy");                    // the "joy" transition runs this frame
//   animator->SetInteger("Game", 2);
//   for (AnimationClip* clip : animator->runtimeAnimatorController()->animationClips())
//     Debug::Log(clip->name() + " lasts " + std::to_string(clip->length()));
//
// Controllers are "<path>.controller.json" and clips "<path>.anim.json" under Resources (the
// format is in docs/animation-format.md). Animators advance in phase 7 of the frame, after the
// tweens: they take their transitions, move their clips' curves and fire the clips' events,
// which call a method by name (see Messages) on the components of the animator's object.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects.h"
#include "platform/resources.h"

namespace engine {

namespace detail {
struct ClipData;
struct ControllerData;
struct ClipBindings;
}  // namespace detail

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

// Normal follows scaled time; UnscaledTime keeps animating while the time scale is 0.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

}  // namespace engine

NL_ENUM_NAMES(engine::AnimatorControllerParameterType, Float, Int, Bool, Trigger);
NL_ENUM_NAMES(engine::AnimatorUpdateMode, Normal, UnscaledTime);

namespace engine {

// A call by name at a moment of a clip; the argument is none, an int, a float or a text.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  MessageArg argument;
};

// Keyframed curves and events over a length of time; an asset ("<path>.anim.json").
class AnimationClip final : public Object {
 public:
  AnimationClip(std::string name, std::unique_ptr<detail::ClipData> data);
  ~AnimationClip() override;

  // Seconds.
  float length() const;
  bool isLooping() const;
  const std::vector<AnimationEvent>& events() const;
  const detail::ClipData& data() const { return *data_; }

 private:
  std::unique_ptr<detail::ClipData> data_;
};

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

// States, transitions and parameters; an asset ("<path>.controller.json").
class RuntimeAnimatorController final : public Object {
 public:
  // `stateClips` holds the clip of each state of `data` (null for a state without one).
  RuntimeAnimatorController(std::string name, std::unique_ptr<detail::ControllerData> data,
                            std::vector<AnimationClip*> stateClips);
  ~RuntimeAnimatorController() override;

  // Every clip its states play, each once, in state order.
  const std::vector<AnimationClip*>& animationClips() const { return clips_; }
  const std::vector<AnimatorControllerParameter>& parameters() const;
  const detail::ControllerData& data() const { return *data_; }
  AnimationClip* clipOfState(int state) const { return stateClips_[static_cast<size_t>(state)]; }

 private:
  std::unique_ptr<detail::ControllerData> data_;
  std::vector<AnimationClip*> stateClips_;
  std::vector<AnimationClip*> clips_;
};

// Where an animator is: its state and how far it has played.
struct AnimatorStateInfo {
  std::string_view name;        // the state's name; empty without a controller
  float normalizedTime = 0.0f;  // played time over the clip's length; counts the loops
  float length = 0.0f;          // the clip's length in seconds
  bool loop = false;
  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator final : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  RuntimeAnimatorController* runtimeAnimatorController() const;
  // Starts over in the new controller's entry state, with its default parameter values.
  void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);

  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  // Parameters by name. A name the controller lacks, or of another type, is refused with a
  // warning and a getter then gives the default (false, 0).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Whether a trigger is set and not yet used by a transition.
  bool GetTrigger(std::string_view name) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;

  void OnEnable() final;
  void OnDisable() final;
  void Fields(FieldVisitor& v) override;

  // The frame's step (phase 7): transitions, curves, events. `deltaTime` is already chosen by
  // the update mode.
  void Advance(float deltaTime);

 public:
  struct Runtime;  // engine/anim: what a running animator keeps

 private:
  Runtime& Bound() const;
  int FindParameter(std::string_view name, AnimatorControllerParameterType type,
                    const char* caller) const;
  void EnterState(int state);
  bool TakeTransition(float previousNormalized, float normalized, bool fresh);
  void ApplyPose();

  AssetRef<RuntimeAnimatorController> controller_;
  Ref<RuntimeAnimatorController> direct_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  uint64_t creationOrder_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine
