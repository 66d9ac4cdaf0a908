// The hand wiggles over a point ("shake this").
#pragma once

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class Shake : public TutorialPrimitive<Shake> {
 public:
  engine::Vector3 shakePosition;
  // When alive, the gesture happens on it wherever it is.
  engine::Ref<engine::Transform> parent;
  // The clip the hand plays.
  FingerAnimations type = FingerAnimations::Shake;

  explicit Shake(engine::Vector3 position);
  explicit Shake(engine::Transform* transform);

  Shake& SetParent(engine::Transform* value);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;
};

}  // namespace Kedo_Tutorials
