// The finger rubs back and forth over a point, as if wiping it clean.
#pragma once

#include "hints/finger/tutorial_primitive_base.h"

namespace Kedo_Tutorials {

class Wipe : public TutorialPrimitive<Wipe> {
 public:
  engine::Vector3 cleanPosition;
  // When alive, the gesture happens on it wherever it is.
  engine::Ref<engine::Transform> parent;

  explicit Wipe(engine::Vector3 position);
  explicit Wipe(engine::Transform* transform);

  Wipe& SetParent(engine::Transform* value);

 protected:
  void DefineAnimation() override;
  void CreateTweens() override;
};

}  // namespace Kedo_Tutorials
