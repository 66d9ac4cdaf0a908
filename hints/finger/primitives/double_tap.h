// Two quick taps at one point, once per pass of its timeline.
#pragma once

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class DoubleTap : public TutorialPrimitive<DoubleTap> {
 public:
  engine::Vector3 tapPosition;
  // When alive, the gesture happens on it wherever it is.
  engine::Ref<engine::Transform> parent;

  // `scaleWhileTap` is taken for symmetry with Tap: the double tap's clip presses in already.
  DoubleTap(engine::Vector3 position, bool scaleWhileTap);
  DoubleTap(engine::Transform* transform, bool scaleWhileTap);

  DoubleTap& SetParent(engine::Transform* value);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;
};

}  // namespace Kedo_Tutorials
