/*
 * Alternates two moon clips and pulses the play button. SetClip stores each clip's length, and
 * Play waits that long before starting the next.
 */
#include "game/menu/murra_on_the_moon.h"

#include "platform/tween.h"

namespace game {

NL_REGISTER_COMPONENT(MurraOnTheMoon, "custom");
NL_REGISTER_COMPONENT(PlayButtonPulsation, "custom");

void MurraOnTheMoon::Start() {
  animator = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
  if (animator) StartRoutine(Play());
}

void MurraOnTheMoon::SetClip(const char* clip) {
  delay = 0;
  if (!animator) return;
  engine::TrackEntry* entry = animator->state()->SetAnimation(0, clip, false);
  if (entry && entry->animation()) delay = entry->animation()->duration();
}

engine::Coroutine MurraOnTheMoon::Play() {
  while (true) {
    SetClip("moon");
    // A clip without a length leaves 0 here; waiting one second instead keeps the endless loop
    // from racing.
    co_yield engine::Wait::Seconds(delay > 0 ? delay : 1.0f);
    SetClip("moon2");
    co_yield engine::Wait::Seconds(delay > 0 ? delay : 1.0f);
  }
}

void PlayButtonPulsation::Awake() {
  engine::Transform* self = transform();
  const engine::Vector3 big = self->localScale() * 1.4f;
  // Four yoyo legs of 0.25 seconds end back at the starting size, so a full cycle lasts three
  // seconds.
  engine::tween::Tweens::Sequence()
      .Append(engine::tween::DOScale(self, big, 0.25f).SetLoops(4, engine::tween::LoopType::Yoyo))
      .AppendInterval(2.0f)
      .SetLoops(-1)
      .SetTarget(self);
}

}  // namespace game
