// Small helpers shared by the tween tests.
#pragma once

#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace engine::tween::testing {

// A root object at `position`, the usual target of a transform tween.
inline Transform* MakeTarget(const char* name = "Target", Vector3 position = Vector3::zero()) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  return go->transform();
}

// Records callbacks by name, in the order they ran.
struct CallLog {
  std::vector<std::string> calls;
  TweenCallback Note(std::string name) {
    return TweenCallback([this, name] { calls.push_back(name); });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name ? 1 : 0;
    return n;
  }
};

}  // namespace engine::tween::testing
