/*
 * Reads an animator controller from JSON into ControllerData, turning the names that link its
 * items into indices. Each kind of item has a small struct listing its fields, which ReadItem
 * fills, and a Read function that checks the values and reports problems by key. Order matters:
 * conditions look up parameters, and transitions look up states, so parameters come first, then
 * all states, then the transitions. A faulty item is usually dropped alone, but a faulty condition
 * takes its whole transition with it.
 */
#include "engine/anim/controller_data.h"

#include <optional>
#include <utility>

#include "engine/anim/asset_fields.h"

namespace engine::detail {

// The mode names as spelled in the file, with the text for a wrong one. The specialization has to
// stand before ConditionItem, whose mode field uses AssetChoice<ConditionMode>. A new mode needs
// an entry here and a decision in ModeFits.
template <>
struct ChoiceNames<ConditionMode> {
  static constexpr std::pair<std::string_view, ConditionMode> kNames[] = {
      {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
      {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
      {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};
  static constexpr const char* kExpected = "expected If, IfNot, Greater, Less, Equals or NotEqual";
};

namespace {

// Gives -1 when nothing matches; callers test for that before using the result as an index. Names
// are compared exactly, including case.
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
  // Numbers are compared and flags are tested, so the two groups share no mode. Float leaves out
  // Equals and NotEqual, and a trigger has no IfNot. The switch has no default case; the return
  // after it covers a value outside the enumerators.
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

// ---- The items of a controller file, as their fields ----------------------------------------

struct ParameterItem {
  AssetMember<AssetText> name;
  AssetMember<AssetAnything> type;  // read by ParseEnum: its message names the four types
  AssetMember<AssetAnything> defaultValue;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("type", type);
    v("default", defaultValue);
  }
};

struct ConditionItem {
  AssetMember<AssetText> parameter;
  AssetMember<AssetChoice<ConditionMode>> mode;
  AssetMember<AssetNumber> threshold;
  void Fields(FieldVisitor& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

struct TransitionItem {
  AssetMember<AssetText> to;
  AssetMember<AssetAnything> conditions;
  AssetMember<AssetNumber, true> exitTime;  // null: no exit time
  AssetMember<AssetFlag> canTransitionToSelf;
  void Fields(FieldVisitor& v) {
    v("to", to);
    v("conditions", conditions);
    v("exitTime", exitTime);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};

struct StateItem {
  AssetMember<AssetText> name;
  AssetMember<AssetText, true> clip;  // null: no clip
  AssetMember<AssetNumber> speed;
  AssetMember<AssetAnything> transitions;  // read once every state is known
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("clip", clip);
    v("speed", speed);
    v("transitions", transitions);
  }
};

struct ControllerItem {
  AssetMember<AssetAnything> parameters;
  AssetMember<AssetAnything> states;
  AssetMember<AssetAnything> anyState;
  AssetMember<AssetAnything> entry;  // a state's name, once the states are read
  void Fields(FieldVisitor& v) {
    v("parameters", parameters);
    v("states", states);
    v("anyState", anyState);
    v("entry", entry);
  }
};

// Fills a fresh item by letting its Fields method name each member to the visitor. Members missing
// from the file can be told apart afterwards, which is how the readers below apply their own
// defaults.
template <class Item>
Item ReadItem(const FieldReader& reader) {
  Item item;
  ReadAssetFields(reader, [&item](FieldVisitor& v) { item.Fields(v); });
  return item;
}

// Whether `value` is an object whose `member` is a text (the shape every named item needs).
bool HasTextMember(JsonValue value, std::string_view member) {
  // The type test comes first so that a member is looked up only in an object; a number or a list
  // gives false here.
  const auto found = IsObject(value) ? MemberOf(value, member) : std::nullopt;
  return found && IsString(*found);
}

// ---- Reading ---------------------------------------------------------------------------------

void ReadDefault(AnimatorControllerParameter& p, const JsonFieldReader& item) {
  // The parameter's type decides how the value is read, so p.type must be set before this is
  // called. A value that cannot be read leaves the field at its initial value, and the parameter
  // is still kept.
  auto value = item.Member("default");
  if (!value) return;
  using T = AnimatorControllerParameterType;
  if (p.type == T::Bool) {
    AssetFlag flag;
    if (FieldTraits<AssetFlag>::Read(flag, *value)) p.defaultBool = flag.value;
  } else if (p.type == T::Int) {
    AssetWholeNumber number;
    if (FieldTraits<AssetWholeNumber>::Read(number, *value)) p.defaultInt = number.value;
  } else if (p.type == T::Float) {
    AssetNumber number;
    if (FieldTraits<AssetNumber>::Read(number, *value)) p.defaultFloat = number.value;
  } else {
    value->Error("a trigger has no default");
  }
}

void ReadParameter(ControllerData& data, const AssetFile& asset, JsonValue value,
                   const std::string& where) {
  // Checks the shape up front, so the name and the type can be dereferenced below without further
  // tests.
  if (!HasTextMember(value, "name") || !MemberOf(value, "type")) {
    asset.Error(
        where, "expected {\"name\": text, \"type\": \"Trigger\" | \"Bool\" | \"Int\" | \"Float\"}");
    return;
  }
  const JsonFieldReader reader = asset.Reader(value, where);
  const ParameterItem item = ReadItem<ParameterItem>(reader);
  AnimatorControllerParameter p;
  p.name = *item.name;
  const JsonValue type = *MemberOf(value, "type");
  const auto parsed = IsString(type)
                          ? ParseEnum<AnimatorControllerParameterType>(std::string(StringOf(type)))
                          : std::nullopt;
  if (!parsed) {
    asset.Error(KeyAt(where, "type"), "expected \"Trigger\", \"Bool\", \"Int\" or \"Float\"");
    return;
  }
  // The first parameter of a name wins and later ones are dropped, so a name leads to a single
  // index.
  if (IndexOfParameter(data, p.name) >= 0) {
    asset.Error(KeyAt(where, "name"), "a second parameter named \"" + p.name + "\"");
    return;
  }
  p.type = *parsed;
  ReadDefault(p, reader);
  // Appended only after every check has passed. Conditions store positions in this vector, so its
  // order must not change once transitions have been read.
  data.parameters.push_back(std::move(p));
}

std::optional<Condition> ReadCondition(const ControllerData& data, const AssetFile& asset,
                                       JsonValue value, const std::string& where) {
  if (!HasTextMember(value, "parameter")) {
    asset.Error(where, "expected {\"parameter\": name, \"mode\": ..., \"threshold\": number}");
    return std::nullopt;
  }
  const ConditionItem item = ReadItem<ConditionItem>(asset.Reader(value, where));
  Condition c;
  // Looks only among the parameters accepted so far; one that was dropped for an error counts as
  // unknown here and also costs the transitions that use it.
  c.parameter = IndexOfParameter(data, *item.parameter);
  if (c.parameter < 0) {
    asset.Error(KeyAt(where, "parameter"), "no parameter \"" + *item.parameter + "\"");
    return std::nullopt;
  }
  const auto type = data.parameters[static_cast<size_t>(c.parameter)].type;
  const bool needsThreshold = type == AnimatorControllerParameterType::Int ||
                              type == AnimatorControllerParameterType::Float;
  // The mode used when the file gives none: If for a trigger or bool, Equals for an int, Greater
  // for a float. A float needs its own line because ModeFits would refuse Equals for it.
  c.mode = needsThreshold ? ConditionMode::Equals : ConditionMode::If;
  if (type == AnimatorControllerParameterType::Float) c.mode = ConditionMode::Greater;
  // A mode that is present but unreadable drops the condition instead of falling back to the
  // default, which could test something quite different.
  if (item.mode.unreadable()) return std::nullopt;
  if (item.mode) c.mode = *item.mode;
  if (!ModeFits(type, c.mode)) {
    asset.Error(KeyAt(where, "mode"), "this mode does not fit a " + EnumName(type) + " parameter");
    return std::nullopt;
  }
  if (item.threshold.unreadable()) return std::nullopt;
  // An int or float condition must state its threshold: {"parameter": "Speed"} on a float gets
  // Greater as its mode and is then refused here. A bool or trigger condition may leave it out and
  // keeps 0.
  if (item.threshold) {
    c.threshold = *item.threshold;
  } else if (needsThreshold) {
    asset.Error(KeyAt(where, "threshold"),
                "an " + EnumName(type) + " condition compares with a threshold");
    return std::nullopt;
  }
  return c;
}

std::optional<Transition> ReadTransition(const ControllerData& data, const AssetFile& asset,
                                         JsonValue value, const std::string& where) {
  if (!HasTextMember(value, "to")) {
    asset.Error(where, "expected a transition {\"to\": state, ...}");
    return std::nullopt;
  }
  const TransitionItem item = ReadItem<TransitionItem>(asset.Reader(value, where));
  Transition t;
  // Every state must be in the data by now, since the index is stored for good. A target that was
  // dropped for an error is unknown here, and so the transition goes too.
  t.to = IndexOfState(data, *item.to);
  if (t.to < 0) {
    asset.Error(KeyAt(where, "to"), "no state \"" + *item.to + "\"");
    return std::nullopt;
  }
  // Treating an unreadable exit time as absent would let the transition fire on its conditions
  // alone, so it is dropped.
  if (item.exitTime.unreadable()) return std::nullopt;
  if (item.exitTime) {
    // Zero is accepted, and so are values above 1: the time is normalized, so 2.5 means halfway
    // through the third play.
    if (*item.exitTime < 0.0f) {
      asset.Error(KeyAt(where, "exitTime"), "an exit time cannot be negative");
      return std::nullopt;
    }
    t.hasExitTime = true;
    t.exitTime = *item.exitTime;
  }
  t.canTransitionToSelf = item.canTransitionToSelf.value_or(false);
  if (item.conditions.present) {
    const JsonValue list = *MemberOf(value, "conditions");
    const std::string listWhere = KeyAt(where, "conditions");
    if (!IsArray(list)) {
      asset.Error(listWhere, "expected a list");
      return std::nullopt;
    }
    size_t i = 0;
    for (JsonValue element : ArrayOf(list)) {
      // The index goes up for each element, good or bad, so reported keys match positions in the
      // file.
      auto c = ReadCondition(data, asset, element, KeyAt(listWhere, i++));
      if (!c) return std::nullopt;  // a transition missing a condition would fire too eagerly
      t.conditions.push_back(*c);
    }
  }
  // Such a transition would have nothing to wait for. An empty conditions list counts the same as
  // none, so it passes only with an exit time.
  if (t.conditions.empty() && !t.hasExitTime) {
    asset.Error(where, "a transition needs conditions or an exit time");
    return std::nullopt;
  }
  return t;
}

void ReadTransitions(const ControllerData& data, const AssetFile& asset, JsonValue list,
                     const std::string& where, std::vector<Transition>& out) {
  if (!IsArray(list)) {
    asset.Error(where, "expected a list");
    return;
  }
  size_t i = 0;
  for (JsonValue element : ArrayOf(list)) {
    // A refused transition leaves no gap in the output, and the order of the rest is kept.
    if (auto t = ReadTransition(data, asset, element, KeyAt(where, i++)))
      out.push_back(std::move(*t));
  }
}

// States first (names only), so that transitions may name any state of the file.
void ReadStates(ControllerData& data, const AssetFile& asset, JsonValue states) {
  // Runs parallel to data.states: both get an entry only when a state is accepted. If the second
  // of three states is refused, both hold two entries and index 1 means the file's third state in
  // each.
  std::vector<std::optional<JsonValue>> transitions;
  size_t i = 0;
  for (JsonValue value : ArrayOf(states)) {
    const std::string where = KeyAt("states", i++);
    if (!HasTextMember(value, "name")) {
      asset.Error(where, "expected {\"name\": text, \"clip\": resource path, ...}");
      continue;
    }
    const StateItem item = ReadItem<StateItem>(asset.Reader(value, where));
    StateData state;
    state.name = *item.name;
    // Transitions and the entry find a state by name, so an empty or repeated one is refused and
    // the earlier state keeps the name.
    if (state.name.empty() || IndexOfState(data, state.name) >= 0) {
      asset.Error(KeyAt(where, "name"), "a state needs a name of its own");
      continue;
    }
    state.clip = item.clip.value_or("");
    // A negative speed is reported but does not cost the state, which keeps the default of 1. Zero
    // is allowed.
    if (item.speed && *item.speed >= 0.0f) state.speed = *item.speed;
    if (item.speed && *item.speed < 0.0f)
      asset.Error(KeyAt(where, "speed"), "a speed cannot be negative");
    data.states.push_back(std::move(state));
    transitions.push_back(item.transitions.present ? MemberOf(value, "transitions") : std::nullopt);
  }
  // No state is added during this pass, so the transitions vector handed out by reference stays
  // where it is. Problems are reported under the state's name, not its position.
  for (size_t s = 0; s < transitions.size(); ++s) {
    if (!transitions[s]) continue;
    ReadTransitions(data, asset, *transitions[s],
                    KeyAt(KeyAt("states", data.states[s].name), "transitions"),
                    data.states[s].transitions);
  }
}

}  // namespace

// Returns null only when the text cannot be parsed into an asset. Later problems are reported and
// reading goes on, so one run can show several errors, and a result that is not null may still
// lack items or even have no states.
std::unique_ptr<ControllerData> ParseControllerText(std::string_view text,
                                                    const std::string& file) {
  const auto asset = AssetFile::Parse(text, file);
  if (!asset) return nullptr;
  const JsonValue root = asset->root();
  const ControllerItem item = ReadItem<ControllerItem>(asset->Reader(root, ""));
  auto data = std::make_unique<ControllerData>();
  if (item.parameters.present) {
    const JsonValue list = *MemberOf(root, "parameters");
    if (IsArray(list)) {
      size_t i = 0;
      for (JsonValue value : ArrayOf(list))
        ReadParameter(*data, *asset, value, KeyAt("parameters", i++));
    } else {
      asset->Error("parameters", "expected a list");
    }
  }
  // A states value that is not a list is passed over here and shows up as the missing-state report
  // below.
  if (item.states.present && IsArray(*MemberOf(root, "states")))
    ReadStates(*data, *asset, *MemberOf(root, "states"));
  if (data->states.empty()) asset->Error("states", "a controller needs at least one state");
  // Needs the finished parameters and states, just like a state's own transitions.
  if (item.anyState.present)
    ReadTransitions(*data, *asset, *MemberOf(root, "anyState"), "anyState", data->anyState);
  if (item.entry.present) {
    const JsonValue entry = *MemberOf(root, "entry");
    // A value that is not text takes the same path as an unknown name. After the report the entry
    // stays 0, the first accepted state, which is also the choice when the file names none.
    const int index = IsString(entry) ? IndexOfState(*data, StringOf(entry)) : -1;
    if (index < 0) {
      asset->Error("entry", "expected the name of a state");
    } else {
      data->entry = index;
    }
  }
  return data;
}

}  // namespace engine::detail
