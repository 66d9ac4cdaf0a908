#include "engine/anim/clip_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine::detail {
namespace {

using nlohmann::json;

struct PropertyName {
  std::string_view name;
  CurveProperty property;
};
constexpr PropertyName kProperties[] = {
    {"position", CurveProperty::Position}, {"rotation", CurveProperty::Rotation},
    {"scale", CurveProperty::Scale},       {"sprite", CurveProperty::Sprite},
    {"enabled", CurveProperty::Enabled},   {"alpha", CurveProperty::Alpha},
};

std::optional<CurveProperty> PropertyNamed(std::string_view name) {
  for (const auto& p : kProperties) {
    if (p.name == name) return p.property;
  }
  return std::nullopt;
}

// One key's value into `key` (and `sprites` for sprite curves).
bool ReadKeyValue(const json& value, CurveProperty property, std::string_view where,
                  const AssetProblems& problems, CurveKey& key,
                  std::vector<AssetRef<Sprite>>& sprites) {
  switch (property) {
    case CurveProperty::Position:
    case CurveProperty::Rotation:
    case CurveProperty::Scale: {
      auto v = ReadVector3(value, where, problems);
      if (v) key.value = *v;
      return v.has_value();
    }
    case CurveProperty::Alpha: {
      auto a = ReadFiniteNumber(value, where, problems);
      if (a) key.value.x = *a;
      return a.has_value();
    }
    case CurveProperty::Enabled: {
      auto on = ReadFlag(value, where, problems);
      if (on) key.value.x = *on ? 1.0f : 0.0f;
      return on.has_value();
    }
    case CurveProperty::Sprite: {
      if (!value.is_null() && !value.is_string()) {
        problems.Error(where, "expected a sprite's resource path or null");
        return false;
      }
      key.value.x = static_cast<float>(sprites.size());
      sprites.emplace_back(value.is_null() ? std::string() : value.get<std::string>());
      return true;
    }
  }
  return false;
}

std::optional<Curve> ReadCurve(const json& item, const std::string& where,
                               const AssetProblems& problems) {
  if (!item.is_object()) {
    problems.Error(where, "expected a curve object");
    return std::nullopt;
  }
  ReportUnknownKeys(item, {"path", "property", "keys"}, where, problems);
  Curve curve;
  if (auto it = item.find("path"); it != item.end()) {
    auto path = ReadText(*it, KeyAt(where, "path"), problems);
    if (!path) return std::nullopt;
    curve.path = *path;
  }
  auto it = item.find("property");
  std::optional<CurveProperty> property;
  if (it == item.end() || !it->is_string() || !(property = PropertyNamed(it->get<std::string>()))) {
    problems.Error(KeyAt(where, "property"),
                   "expected one of position, rotation, scale, sprite, enabled, alpha");
    return std::nullopt;
  }
  curve.property = *property;
  it = item.find("keys");
  if (it == item.end() || !it->is_array() || it->empty()) {
    problems.Error(KeyAt(where, "keys"), "expected a list of at least one {\"time\", \"value\"}");
    return std::nullopt;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const json& k = (*it)[i];
    const std::string keyWhere = KeyAt(KeyAt(where, "keys"), i);
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) {
      problems.Error(keyWhere, "expected {\"time\": seconds, \"value\": ...}");
      continue;
    }
    ReportUnknownKeys(k, {"time", "value"}, keyWhere, problems);
    auto time = ReadFiniteNumber(k["time"], KeyAt(keyWhere, "time"), problems);
    if (!time) continue;
    if (*time < 0.0f) {
      problems.Error(KeyAt(keyWhere, "time"), "a key cannot come before the clip's start");
      continue;
    }
    CurveKey key;
    key.time = *time;
    if (ReadKeyValue(k["value"], curve.property, KeyAt(keyWhere, "value"), problems, key,
                     curve.sprites)) {
      curve.keys.push_back(key);
    }
  }
  if (curve.keys.empty()) return std::nullopt;
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  return curve;
}

std::optional<AnimationEvent> ReadEvent(const json& item, const std::string& where,
                                        const AssetProblems& problems) {
  if (!item.is_object()) {
    problems.Error(where, "expected an event object");
    return std::nullopt;
  }
  ReportUnknownKeys(item, {"time", "function", "int", "float", "string"}, where, problems);
  AnimationEvent event;
  auto time = item.contains("time") ? ReadFiniteNumber(item["time"], KeyAt(where, "time"), problems)
                                    : std::optional<float>(0.0f);
  auto function = item.contains("function")
                      ? ReadText(item["function"], KeyAt(where, "function"), problems)
                      : std::nullopt;
  if (!item.contains("function"))
    problems.Error(KeyAt(where, "function"), "an event names the method it calls");
  if (!time || !function || function->empty()) return std::nullopt;
  if (*time < 0.0f) {
    problems.Error(KeyAt(where, "time"), "an event cannot come before the clip's start");
    return std::nullopt;
  }
  event.time = *time;
  event.functionName = *function;
  int arguments = 0;
  if (auto it = item.find("int"); it != item.end()) {
    ++arguments;
    if (!it->is_number_integer()) {
      problems.Error(KeyAt(where, "int"), "expected a whole number");
      return std::nullopt;
    }
    const auto n = it->get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) {
      problems.Error(KeyAt(where, "int"), "expected a 32-bit whole number");
      return std::nullopt;
    }
    event.argument = static_cast<int>(n);
  }
  if (auto it = item.find("float"); it != item.end()) {
    ++arguments;
    auto f = ReadFiniteNumber(*it, KeyAt(where, "float"), problems);
    if (!f) return std::nullopt;
    event.argument = *f;
  }
  if (auto it = item.find("string"); it != item.end()) {
    ++arguments;
    auto s = ReadText(*it, KeyAt(where, "string"), problems);
    if (!s) return std::nullopt;
    event.argument = *s;
  }
  if (arguments > 1) {
    problems.Error(where, "an event takes at most one of int, float, string");
    return std::nullopt;
  }
  return event;
}

template <class Item, class ReadOne>
void ReadList(const json& clip, const char* member, std::string_view where,
              const AssetProblems& problems, std::vector<Item>& out, ReadOne&& readOne) {
  auto it = clip.find(member);
  if (it == clip.end()) return;
  const std::string listWhere = KeyAt(where, member);
  if (!it->is_array()) {
    problems.Error(listWhere, "expected a list");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    if (auto item = readOne((*it)[i], KeyAt(listWhere, i), problems))
      out.push_back(std::move(*item));
  }
}

float LastMoment(const ClipData& clip) {
  float last = 0.0f;
  for (const auto& c : clip.curves) last = std::max(last, c.keys.back().time);
  for (const auto& e : clip.events) last = std::max(last, e.time);
  return last;
}

}  // namespace

std::unique_ptr<ClipData> ReadClip(const json& clip, std::string_view where, bool allowEvents,
                                   const AssetProblems& problems) {
  auto data = std::make_unique<ClipData>();
  if (!clip.is_object()) {
    problems.Error(where, "expected a clip object");
    return data;
  }
  if (allowEvents) {
    ReportUnknownKeys(clip, {"length", "loop", "curves", "events"}, where, problems);
  } else {
    ReportUnknownKeys(clip, {"length", "loop", "curves"}, where, problems);
  }
  ReadList(clip, "curves", where, problems, data->curves, ReadCurve);
  if (allowEvents) ReadList(clip, "events", where, problems, data->events, ReadEvent);
  std::stable_sort(
      data->events.begin(), data->events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  if (auto it = clip.find("loop"); it != clip.end()) {
    data->loop = ReadFlag(*it, KeyAt(where, "loop"), problems).value_or(false);
  }
  data->length = LastMoment(*data);
  if (auto it = clip.find("length"); it != clip.end()) {
    auto length = ReadFiniteNumber(*it, KeyAt(where, "length"), problems);
    if (length && *length >= 0.0f) {
      data->length = *length;
    } else if (length) {
      problems.Error(KeyAt(where, "length"), "a length cannot be negative");
    }
  }
  return data;
}

std::unique_ptr<ClipData> ParseClipText(std::string_view text, const std::string& file) {
  const AssetProblems problems(file);
  auto document = ParseAssetJson(text, problems);
  if (!document) return nullptr;
  return ReadClip(*document, "", true, problems);
}

float ClipTime(const ClipData& clip, float played) {
  if (clip.length <= 0.0f || played <= 0.0f) return 0.0f;
  if (!clip.loop) return std::min(played, clip.length);
  const float t = std::fmod(played, clip.length);
  return t < 0.0f ? 0.0f : t;
}

}  // namespace engine::detail
