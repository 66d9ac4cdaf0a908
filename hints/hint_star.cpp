#include "hints/hint_star.h"

#include <cmath>
#include <numbers>

#include "platform/rendering.h"
#include "platform/time.h"

namespace game {

NL_REGISTER_COMPONENT(HintStar, "custom");

void HintStar::Awake() {
  restScale_ = transform()->localScale();
  sprite_ = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

// Each showing starts from rest, so the star always grows in softly.
void HintStar::OnEnable() {
  elapsed_ = 0;
  Apply(0);
}

// Unscaled: the star keeps breathing while the game is paused.
void HintStar::Update() {
  elapsed_ += engine::Time::unscaledDeltaTime();
  if (period <= 0) return;
  Apply(elapsed_ / period);
}

void HintStar::Apply(float phase) {
  // 0 at rest, 1 at the fullest: a cosine swell, smooth at both ends.
  const float swell = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase);
  transform()->SetLocalScale(restScale_ * (1 + scaleSwing * swell));
  if (sprite_) {
    engine::Color color = sprite_->color();
    color.a = 1 - alphaSwing * (1 - swell);
    sprite_->SetColor(color);
  }
}

void HintStar::Fields(engine::FieldVisitor& v) {
  v("period", period);
  v("scaleSwing", scaleSwing);
  v("alphaSwing", alphaSwing);
}

}  // namespace game
