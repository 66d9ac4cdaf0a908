// The content of an animator controller: parameters, states with clips, transitions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"

namespace engine::detail {

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  int parameter = 0;  // index into ControllerData::parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct Transition {
  int to = 0;  // state index
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized: 1 is the end of the clip's first play
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct StateData {
  std::string name;
  std::string clip;  // resource path of an "<path>.anim.json", or empty
  float speed = 1.0f;
  std::vector<Transition> transitions;
};

struct ControllerData {
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<StateData> states;
  std::vector<Transition> anyState;  // tried before the current state's own
  int entry = 0;
};

// Reads a "<path>.controller.json" (see docs/animation-format.md). Problems are reported with
// the file and key and the faulty item is left out; null when the file is not a JSON object.
std::unique_ptr<ControllerData> ParseControllerText(std::string_view text, const std::string& file);

}  // namespace engine::detail
