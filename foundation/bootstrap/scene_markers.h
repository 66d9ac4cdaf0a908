// Small components placed in scenes and templates.
#pragma once

#include <string>

#include "platform/objects.h"

namespace Kedo {

// Marks an object that should no longer be in a scene: reports it and switches it off.
class ObsoletedPrefabComponent : public engine::Behaviour {
 public:
  std::string comment;

  void Start() override;
  void Fields(engine::FieldVisitor& v) override { v("comment", comment); }
};

// Destroys its own object `seconds` after OnStart() is called (from an animation or a button).
class DestroyWithDelay : public engine::Behaviour {
 public:
  float seconds = 3.0f;

  void OnStart();
  void Fields(engine::FieldVisitor& v) override { v("seconds", seconds); }
  void Messages(engine::MessageTable& table) override;
};

}  // namespace Kedo
