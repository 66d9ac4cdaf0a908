// The finger points at a point from one side, nudging towards it.
#pragma once

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class Point : public TutorialPrimitive<Point> {
 public:
  engine::Vector3 pointPosition;
  // When alive, the gesture happens on it wherever it is.
  engine::Ref<engine::Transform> parent;
  Directions direction;

  Point(engine::Vector3 position, Directions direction);
  Point(engine::Transform* transform, Directions direction);

  Point& SetParent(engine::Transform* value);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;
};

}  // namespace Kedo_Tutorials
