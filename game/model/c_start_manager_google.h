// Keeps its object through every scene change.
#pragma once

#include "platform/objects.h"

namespace game {

class C_StartManagerGoogle : public engine::Behaviour {
 public:
  bool isManager = false;

  void Awake() override { engine::Object::DontDestroyOnLoad(gameObject()); }
  void Fields(engine::FieldVisitor& v) override { v("isManager", isManager); }
};

}  // namespace game
