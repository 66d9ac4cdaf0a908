// The finger presses on a point and turns, as if turning a knob.
#pragma once

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class Twist : public TutorialPrimitive<Twist> {
 public:
  engine::Vector3 twistPosition;
  RotationType rotationType;

  Twist(engine::Vector3 position, RotationType rotationType);
  Twist(engine::Transform* transform, RotationType rotationType);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;
};

}  // namespace Kedo_Tutorials
