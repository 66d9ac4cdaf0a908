// A pinch at a point: the glow under the finger spreads out (In) or gathers (Out).
#pragma once

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class Zoom : public TutorialPrimitive<Zoom> {
 public:
  engine::Vector3 tapPosition;
  ZoomType type;

  Zoom(engine::Vector3 position, ZoomType zoomType);
  Zoom(engine::Transform* transform, ZoomType zoomType);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;
};

}  // namespace Kedo_Tutorials
