/*
 * Holds the lists of enabled animators and skeletons and advances them once the frame reaches its
 * animator hook, which a static object registers at start-up. Each item steps by scaled or
 * unscaled time according to its own setting.
 */
#include "engine/anim/anim_frame.h"

#include "engine/core/frame_hooks.h"
#include "platform/animation.h"
#include "platform/skeleton.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace engine::detail {
namespace {

ActiveList<Animator> animators;
ActiveList<SkeletonAnimation> skeletons;
uint64_t lastOrder = 0;
NL_STATIC_RESET([] {
  animators.Clear();
  skeletons.Clear();
  lastOrder = 0;
});

// Phase 7: animators first, then skeletons, each in creation order.
void AdvanceAll() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  animators.ForEach([&](Animator* a) {
    a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  });
  skeletons.ForEach(
      [&](SkeletonAnimation* s) { s->Advance(s->unscaledTime() ? unscaled : scaled); });
}

struct Registrar {
  Registrar() { FrameHooks::Set(FrameHook::kAnimators, &AdvanceAll); }
} registrar;

}  // namespace

ActiveList<Animator>& EnabledAnimators() { return animators; }
ActiveList<SkeletonAnimation>& EnabledSkeletons() { return skeletons; }
// Orders start at 1 and rise by one, and the lists sort by them; a static reset starts again at 1.
uint64_t NextAnimatedOrder() { return ++lastOrder; }

}  // namespace engine::detail
