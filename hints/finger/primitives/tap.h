// A tap at one point: the finger sits on the point and taps, once per pass of its timeline.
#pragma once

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class Tap : public TutorialPrimitive<Tap> {
 public:
  engine::Vector3 tapPosition;
  // When alive, the finger taps on it wherever it is.
  engine::Ref<engine::Transform> parent;
  // The hand shrinks a little while pressing ("Tap_Scaling" instead of "Tap").
  bool scaleWhileTap = false;

  Tap(engine::Vector3 position, bool scaleWhileTap);
  Tap(engine::Transform* transform, bool scaleWhileTap);

  Tap& SetParent(engine::Transform* value);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;
};

}  // namespace Kedo_Tutorials
