// Press on a point, hold for a while, lift: once per pass of its timeline.
#pragma once

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class TapNHold : public TutorialPrimitive<TapNHold> {
 public:
  engine::Vector3 tapPosition;
  // When alive, the finger holds on it wherever it is.
  engine::Ref<engine::Transform> parent;

  // `holdSeconds` is the time the finger stays down between pressing and lifting.
  TapNHold(engine::Vector3 position, float holdSeconds);
  TapNHold(engine::Transform* transform, float holdSeconds);

  TapNHold& SetParent(engine::Transform* value);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;

 private:
  enum class Phase { None, Down, Up };
  void ShowPhase(float seconds);

  Phase phase_ = Phase::None;
};

}  // namespace Kedo_Tutorials
