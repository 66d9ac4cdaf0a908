#include "engine/anim/controller_data.h"

#include <nlohmann/json.hpp>

#include "engine/anim/asset_problems.h"

namespace engine::detail {
namespace {

using nlohmann::json;

struct ModeName {
  std::string_view name;
  ConditionMode mode;
};
constexpr ModeName kModes[] = {
    {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
    {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
    {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};

int IndexOfParameter(const ControllerData& data, std::string_view name) {
  for (size_t i = 0; i < data.parameters.size(); ++i) {
    if (data.parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int IndexOfState(const ControllerData& data, std::string_view name) {
  for (size_t i = 0; i < data.states.size(); ++i) {
    if (data.states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Which modes make sense for each parameter type.
bool ModeFits(AnimatorControllerParameterType type, ConditionMode mode) {
  using T = AnimatorControllerParameterType;
  switch (type) {
    case T::Trigger:
      return mode == ConditionMode::If;
    case T::Bool:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case T::Int:
      return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    case T::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
  }
  return false;
}

void ReadParameter(ControllerData& data, const json& item, const std::string& where,
                   const AssetProblems& problems) {
  if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
      !item.contains("type")) {
    problems.Error(
        where, "expected {\"name\": text, \"type\": \"Trigger\" | \"Bool\" | \"Int\" | \"Float\"}");
    return;
  }
  ReportUnknownKeys(item, {"name", "type", "default"}, where, problems);
  AnimatorControllerParameter p;
  p.name = item["name"].get<std::string>();
  const json& type = item["type"];
  auto parsed = type.is_string()
                    ? ParseEnum<AnimatorControllerParameterType>(type.get<std::string>())
                    : std::nullopt;
  if (!parsed) {
    problems.Error(KeyAt(where, "type"), "expected \"Trigger\", \"Bool\", \"Int\" or \"Float\"");
    return;
  }
  if (IndexOfParameter(data, p.name) >= 0) {
    problems.Error(KeyAt(where, "name"), "a second parameter named \"" + p.name + "\"");
    return;
  }
  p.type = *parsed;
  if (auto it = item.find("default"); it != item.end()) {
    const std::string key = KeyAt(where, "default");
    if (p.type == AnimatorControllerParameterType::Bool) {
      p.defaultBool = ReadFlag(*it, key, problems).value_or(false);
    } else if (p.type == AnimatorControllerParameterType::Int) {
      if (it->is_number_integer() && it->get<long long>() >= INT32_MIN &&
          it->get<long long>() <= INT32_MAX) {
        p.defaultInt = static_cast<int>(it->get<long long>());
      } else {
        problems.Error(key, "expected a 32-bit whole number");
      }
    } else if (p.type == AnimatorControllerParameterType::Float) {
      p.defaultFloat = ReadFiniteNumber(*it, key, problems).value_or(0.0f);
    } else {
      problems.Error(key, "a trigger has no default");
    }
  }
  data.parameters.push_back(std::move(p));
}

std::optional<Condition> ReadCondition(const ControllerData& data, const json& item,
                                       const std::string& where, const AssetProblems& problems) {
  if (!item.is_object() || !item.contains("parameter") || !item["parameter"].is_string()) {
    problems.Error(where, "expected {\"parameter\": name, \"mode\": ..., \"threshold\": number}");
    return std::nullopt;
  }
  ReportUnknownKeys(item, {"parameter", "mode", "threshold"}, where, problems);
  Condition c;
  const std::string name = item["parameter"].get<std::string>();
  c.parameter = IndexOfParameter(data, name);
  if (c.parameter < 0) {
    problems.Error(KeyAt(where, "parameter"), "no parameter \"" + name + "\"");
    return std::nullopt;
  }
  const auto type = data.parameters[static_cast<size_t>(c.parameter)].type;
  const bool needsThreshold = type == AnimatorControllerParameterType::Int ||
                              type == AnimatorControllerParameterType::Float;
  c.mode = needsThreshold ? ConditionMode::Equals : ConditionMode::If;
  if (type == AnimatorControllerParameterType::Float) c.mode = ConditionMode::Greater;
  if (auto it = item.find("mode"); it != item.end()) {
    bool known = false;
    for (const auto& m : kModes) {
      if (it->is_string() && it->get<std::string>() == m.name) {
        c.mode = m.mode;
        known = true;
      }
    }
    if (!known) {
      problems.Error(KeyAt(where, "mode"), "expected If, IfNot, Greater, Less, Equals or NotEqual");
      return std::nullopt;
    }
  }
  if (!ModeFits(type, c.mode)) {
    problems.Error(KeyAt(where, "mode"),
                   "this mode does not fit a " + EnumName(type) + " parameter");
    return std::nullopt;
  }
  if (auto it = item.find("threshold"); it != item.end()) {
    auto threshold = ReadFiniteNumber(*it, KeyAt(where, "threshold"), problems);
    if (!threshold) return std::nullopt;
    c.threshold = *threshold;
  } else if (needsThreshold) {
    problems.Error(KeyAt(where, "threshold"),
                   "an " + EnumName(type) + " condition compares with a threshold");
    return std::nullopt;
  }
  return c;
}

std::optional<Transition> ReadTransition(const ControllerData& data, const json& item,
                                         const std::string& where, const AssetProblems& problems) {
  if (!item.is_object() || !item.contains("to") || !item["to"].is_string()) {
    problems.Error(where, "expected a transition {\"to\": state, ...}");
    return std::nullopt;
  }
  ReportUnknownKeys(item, {"to", "conditions", "exitTime", "canTransitionToSelf"}, where, problems);
  Transition t;
  const std::string to = item["to"].get<std::string>();
  t.to = IndexOfState(data, to);
  if (t.to < 0) {
    problems.Error(KeyAt(where, "to"), "no state \"" + to + "\"");
    return std::nullopt;
  }
  if (auto it = item.find("exitTime"); it != item.end() && !it->is_null()) {
    auto exit = ReadFiniteNumber(*it, KeyAt(where, "exitTime"), problems);
    if (!exit || *exit < 0.0f) {
      if (exit) problems.Error(KeyAt(where, "exitTime"), "an exit time cannot be negative");
      return std::nullopt;
    }
    t.hasExitTime = true;
    t.exitTime = *exit;
  }
  if (auto it = item.find("canTransitionToSelf"); it != item.end()) {
    t.canTransitionToSelf =
        ReadFlag(*it, KeyAt(where, "canTransitionToSelf"), problems).value_or(false);
  }
  if (auto it = item.find("conditions"); it != item.end()) {
    const std::string listWhere = KeyAt(where, "conditions");
    if (!it->is_array()) {
      problems.Error(listWhere, "expected a list");
      return std::nullopt;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      auto c = ReadCondition(data, (*it)[i], KeyAt(listWhere, i), problems);
      if (!c) return std::nullopt;  // a transition missing a condition would fire too eagerly
      t.conditions.push_back(*c);
    }
  }
  if (t.conditions.empty() && !t.hasExitTime) {
    problems.Error(where, "a transition needs conditions or an exit time");
    return std::nullopt;
  }
  return t;
}

void ReadTransitions(const ControllerData& data, const json& list, const std::string& where,
                     const AssetProblems& problems, std::vector<Transition>& out) {
  if (!list.is_array()) {
    problems.Error(where, "expected a list");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (auto t = ReadTransition(data, list[i], KeyAt(where, i), problems))
      out.push_back(std::move(*t));
  }
}

// States first (names only), so that transitions may name any state of the file.
void ReadStates(ControllerData& data, const json& states, const AssetProblems& problems) {
  std::vector<const json*> kept;
  for (size_t i = 0; i < states.size(); ++i) {
    const json& item = states[i];
    const std::string where = KeyAt("states", i);
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
      problems.Error(where, "expected {\"name\": text, \"clip\": resource path, ...}");
      continue;
    }
    ReportUnknownKeys(item, {"name", "clip", "speed", "transitions"}, where, problems);
    StateData state;
    state.name = item["name"].get<std::string>();
    if (state.name.empty() || IndexOfState(data, state.name) >= 0) {
      problems.Error(KeyAt(where, "name"), "a state needs a name of its own");
      continue;
    }
    if (auto it = item.find("clip"); it != item.end() && !it->is_null()) {
      state.clip = ReadText(*it, KeyAt(where, "clip"), problems).value_or("");
    }
    if (auto it = item.find("speed"); it != item.end()) {
      auto speed = ReadFiniteNumber(*it, KeyAt(where, "speed"), problems);
      if (speed && *speed >= 0.0f) state.speed = *speed;
      if (speed && *speed < 0.0f)
        problems.Error(KeyAt(where, "speed"), "a speed cannot be negative");
    }
    data.states.push_back(std::move(state));
    kept.push_back(&item);
  }
  for (size_t i = 0; i < kept.size(); ++i) {
    if (auto it = kept[i]->find("transitions"); it != kept[i]->end()) {
      ReadTransitions(data, *it, KeyAt(KeyAt("states", data.states[i].name), "transitions"),
                      problems, data.states[i].transitions);
    }
  }
}

}  // namespace

std::unique_ptr<ControllerData> ParseControllerText(std::string_view text,
                                                    const std::string& file) {
  const AssetProblems problems(file);
  auto document = ParseAssetJson(text, problems);
  if (!document) return nullptr;
  const json& root = *document;
  ReportUnknownKeys(root, {"parameters", "states", "anyState", "entry"}, "", problems);
  auto data = std::make_unique<ControllerData>();
  if (auto it = root.find("parameters"); it != root.end()) {
    if (it->is_array()) {
      for (size_t i = 0; i < it->size(); ++i)
        ReadParameter(*data, (*it)[i], KeyAt("parameters", i), problems);
    } else {
      problems.Error("parameters", "expected a list");
    }
  }
  if (auto it = root.find("states"); it != root.end() && it->is_array()) {
    ReadStates(*data, *it, problems);
  }
  if (data->states.empty()) problems.Error("states", "a controller needs at least one state");
  if (auto it = root.find("anyState"); it != root.end()) {
    ReadTransitions(*data, *it, "anyState", problems, data->anyState);
  }
  if (auto it = root.find("entry"); it != root.end()) {
    const int entry = it->is_string() ? IndexOfState(*data, it->get<std::string>()) : -1;
    if (entry < 0) {
      problems.Error("entry", "expected the name of a state");
    } else {
      data->entry = entry;
    }
  }
  return data;
}

}  // namespace engine::detail
