// The helpers of Utils that reach into animators and canvas groups.
#include <algorithm>

#include "foundation/utility/utils.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace Kedo {

namespace {
// Parameters are taken by value because the coroutine keeps them across frames. The group is
// tested again after each wait, since it may disappear between steps.
engine::Coroutine Fade(engine::Ref<engine::CanvasGroup> group, float target, float duration,
                       std::function<void()> callback, bool toggle_object) {
  target = std::clamp(target, 0.0f, 1.0f);
  // A view that is gone (before or during the fade) has nothing more to fade, but whoever waits
  // for the end still hears it.
  if (group && toggle_object && target > 0.99f) group->gameObject()->SetActive(true);
  if (group && duration <= 0.0f) group->SetAlpha(target);
  // The speed is fixed from the starting alpha: 1 to 0.25 over 3 seconds gives 0.25 per second. If
  // alpha already equals the target, the speed is 0, the loop is skipped and the callback runs
  // without waiting a frame.
  const float speed =
      group && duration > 0.0f ? Utils::CalcMultiplier(group->alpha(), target, duration) : 0.0f;
  while (speed > 0.0f && group && group->alpha() != target) {
    // MoveTowards stops exactly on the target instead of overshooting, which lets the loop compare
    // floats for equality.
    group->SetAlpha(engine::Mathf::MoveTowards(group->alpha(), target,
                                               engine::Time::unscaledDeltaTime() * speed));
    // Yields just while distance remains, so switching off and the callback happen in the same
    // frame as the last step.
    if (group->alpha() != target) co_yield nullptr;
  }
  if (group && toggle_object && target < 0.01f) group->gameObject()->SetActive(false);
  if (callback) callback();
}
}  // namespace

float Utils::GetClipLength(const engine::Animator* animator, std::string_view clipName) {
  if (animator && animator->runtimeAnimatorController()) {
    for (const engine::AnimationClip* clip :
         animator->runtimeAnimatorController()->animationClips()) {
      if (clip && clip->name() == clipName) return clip->length();
    }
  }
  // Reached for a null animator, a missing controller or an unmatched name, so the message must
  // cope with null.
  engine::Debug::LogError("Animator [" +
                          (animator ? animator->gameObject()->name() : std::string("null")) +
                          "] have no clip with name: " + std::string(clipName));
  return 0.0f;
}

engine::RoutinePtr Utils::FadeAction(engine::CanvasGroup* group, float target, float duration,
                                     std::function<void()> callback, bool toggle_object) {
  return Fade(engine::Ref<engine::CanvasGroup>(group), target, duration, std::move(callback),
              toggle_object);
}

}  // namespace Kedo
