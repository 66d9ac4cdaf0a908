// The helpers of Utils that reach into animators and canvas groups.
#include <algorithm>
#include <cmath>

#include "foundation/utility/utils.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace Kedo {

namespace {
engine::Coroutine Fade(engine::Ref<engine::CanvasGroup> group, float target, float duration,
                       std::function<void()> callback, bool toggle_object) {
  target = std::clamp(target, 0.0f, 1.0f);
  // A view that is already gone has nothing to fade, but whoever waits for the end still hears it.
  if (!group) {
    if (callback) callback();
    co_return;
  }
  if (toggle_object && target > 0.99f) group->gameObject()->SetActive(true);
  if (duration <= 0.0f) {
    group->SetAlpha(target);
  } else {
    const float speed = std::fabs(target - group->alpha()) / duration;
    while (group && group->alpha() != target) {
      const float step = engine::Time::unscaledDeltaTime() * speed;
      const float a = group->alpha();
      group->SetAlpha(a < target ? std::min(a + step, target) : std::max(a - step, target));
      if (group->alpha() != target) co_yield nullptr;
    }
  }
  if (group && toggle_object && target < 0.01f) group->gameObject()->SetActive(false);
  if (callback) callback();
}
}  // namespace

float Utils::GetClipLength(const engine::Animator* animator, std::string_view clipName) {
  if (animator && animator->runtimeAnimatorController()) {
    for (const engine::AnimationClip* clip : animator->runtimeAnimatorController()->animationClips()) {
      if (clip && clip->name() == clipName) return clip->length();
    }
  }
  engine::Debug::LogError("Animator [" + (animator ? animator->gameObject()->name() : std::string("null")) +
                          "] have no clip with name: " + std::string(clipName));
  return 0.0f;
}

engine::RoutinePtr Utils::FadeAction(engine::CanvasGroup* group, float target, float duration,
                                     std::function<void()> callback, bool toggle_object) {
  return Fade(engine::Ref<engine::CanvasGroup>(group), target, duration, std::move(callback), toggle_object);
}

}  // namespace Kedo
