// A tappable object of the house: its kind, and the press feedback (shrinks while held).
#pragma once

#include "game/model/c_enums.h"

namespace game {

class C_ButtonType : public engine::Behaviour {
 public:
  ButtonType me_ButtonType = ButtonType::eEmpty;
  engine::Vector3 m_Scale = engine::Vector3::one();

  void Start() override { m_Scale = transform()->localScale(); }
  // Shows the press; this button, for the latch.
  C_ButtonType* f_StartScaleDown() {
    transform()->SetLocalScale(engine::Vector3(0.9f, 0.9f, 0));
    return this;
  }
  // Restores the size; the kind, for the release.
  ButtonType f_StartScaleUp() {
    transform()->SetLocalScale(m_Scale);
    return me_ButtonType;
  }
  ButtonType f_GetType() const { return me_ButtonType; }

  void Fields(engine::FieldVisitor& v) override { v("me_ButtonType", me_ButtonType); }
};

}  // namespace game
