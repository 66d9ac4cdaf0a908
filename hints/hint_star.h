// The hint star's gentle twinkle: a slow swell of size and light while it is shown. Slow and
// soft on purpose (one breath every 1.6 s, never fully dark), so nothing flashes.
#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/rendering.h"

namespace game {

class HintStar : public engine::Behaviour {
 public:
  // Seconds of one swell, and how far size and light move (fractions of the rest values).
  float period = 1.6f;
  float scaleSwing = 0.08f;
  float alphaSwing = 0.2f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Fields(engine::FieldVisitor& v) override;

 private:
  void Apply(float phase);
  engine::Vector3 restScale_ = engine::Vector3::one();
  engine::Ref<engine::SpriteRenderer> sprite_;
  float elapsed_ = 0;
};

}  // namespace game
