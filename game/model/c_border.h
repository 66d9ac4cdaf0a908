// Pins its object to a screen edge (or just beyond it) when it starts, whatever the aspect ratio.
#pragma once

#include <cstdint>

#include "platform/objects.h"
#include "platform/objects/enum_names.h"

namespace game {

class c_border : public engine::Behaviour {
 public:
  enum class borderSide : int32_t {
    left = 0,
    right = 1,
    center = 2,
    leftOffScene = 3,
    rightOffScene = 4
  };

  borderSide me_side = borderSide::left;
  engine::Ref<engine::Transform> delta;
  float deltaX = 0;
  float m_left = 0;
  float m_right = 0;

  void Start() override;
  void Fields(engine::FieldVisitor& v) override {
    v("me_side", me_side);
    v("delta", delta);
    v("deltaX", deltaX);
    v("m_left", m_left);
    v("m_right", m_right);
  }
};

}  // namespace game

NL_ENUM_NAMES(game::c_border::borderSide, left, right, center, leftOffScene, rightOffScene);
