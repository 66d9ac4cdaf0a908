/*
 * Turns the JSON of an animation clip into ClipData: curves of timed keys, timed events, a loop
 * flag and a length. ReadClip reads the clip's own fields, then ReadList passes each list element
 * to ReadCurve or ReadEvent, and ReadCurve passes its keys to ReadKey. A bad element is left out
 * while its neighbours are still read. Keys and events end up sorted by time, which the length
 * calculation relies on for keys. ClipTime later maps played seconds to a moment in the clip.
 */
#include "engine/anim/clip_data.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine::detail {

template <>
struct ChoiceNames<CurveProperty> {
  static constexpr std::pair<std::string_view, CurveProperty> kNames[] = {
      {"position", CurveProperty::Position}, {"rotation", CurveProperty::Rotation},
      {"scale", CurveProperty::Scale},       {"sprite", CurveProperty::Sprite},
      {"enabled", CurveProperty::Enabled},   {"alpha", CurveProperty::Alpha},
  };
  static constexpr const char* kExpected =
      "expected one of position, rotation, scale, sprite, enabled, alpha";
};

namespace {

// ---- The items of a clip, as their fields ------------------------------------------------------

struct KeyItem {
  AssetMember<AssetNumber> time;
  AssetMember<AssetAnything> value;  // its kind depends on the curve's property
  void Fields(FieldVisitor& v) {
    v("time", time);
    v("value", value);
  }
};

struct CurveItem {
  AssetMember<AssetText> path;
  AssetMember<AssetChoice<CurveProperty>> property;
  AssetMember<AssetAnything> keys;
  void Fields(FieldVisitor& v) {
    v("path", path);
    v("property", property);
    v("keys", keys);
  }
};

struct EventItem {
  AssetMember<AssetNumber> time;
  AssetMember<AssetText> function;
  AssetMember<AssetWholeNumber> intArgument;
  AssetMember<AssetNumber> floatArgument;
  AssetMember<AssetText> stringArgument;
  void Fields(FieldVisitor& v) {
    v("time", time);
    v("function", function);
    v("int", intArgument);
    v("float", floatArgument);
    v("string", stringArgument);
  }
};

struct ClipItem {
  AssetMember<AssetNumber> length;
  AssetMember<AssetFlag> loop;
  AssetMember<AssetAnything> curves;
  AssetMember<AssetAnything> events;
  // When off, "events" is not offered as a field, so a clip that has it gets an unknown key
  // report.
  bool allowEvents = true;
  void Fields(FieldVisitor& v) {
    v("length", length);
    v("loop", loop);
    v("curves", curves);
    if (allowEvents) v("events", events);
  }
};

// The item can be passed in prepared, which is how ReadClip sets allowEvents before the fields are
// visited.
template <class Item>
Item ReadItem(const FieldReader& reader, Item item = {}) {
  ReadAssetFields(reader, [&item](FieldVisitor& v) { item.Fields(v); });
  return item;
}

// ---- Reading -----------------------------------------------------------------------------------

// One key's value into `key` (and `sprites` for sprite curves).
bool ReadKeyValue(const FieldReader& value, CurveProperty property, CurveKey& key,
                  std::vector<AssetRef<Sprite>>& sprites) {
  // Vectors fill all of key.value, while the other properties use only x: the alpha itself, 1 or 0
  // for enabled, or an index into sprites.
  switch (property) {
    case CurveProperty::Position:
    case CurveProperty::Rotation:
    case CurveProperty::Scale:
      return ReadAssetVector(value, key.value);
    case CurveProperty::Alpha:
      return ReadAssetNumber(value, key.value.x);
    case CurveProperty::Enabled: {
      AssetFlag on;
      if (!FieldTraits<AssetFlag>::Read(on, value)) return false;
      key.value.x = on.value ? 1.0f : 0.0f;
      return true;
    }
    case CurveProperty::Sprite: {
      if (!value.IsNull() && value.kind() != FieldReader::Kind::String) {
        value.Error("expected a sprite's resource path or null");
        return false;
      }
      // The index is taken before the sprite is added: with two sprites stored, the next key gets
      // 2. A null value still adds an entry, so its key has an index of its own.
      key.value.x = static_cast<float>(sprites.size());
      sprites.emplace_back(value.IsNull() ? std::string() : value.AsString());
      return true;
    }
  }
  return false;
}

void ReadKey(const AssetFile& asset, JsonValue value, const std::string& where, Curve& curve) {
  // Both members are required here, which is why reader.Member("value") can be dereferenced
  // further down.
  if (!IsObject(value) || !MemberOf(value, "time") || !MemberOf(value, "value")) {
    asset.Error(where, "expected {\"time\": seconds, \"value\": ...}");
    return;
  }
  const JsonFieldReader reader = asset.Reader(value, where);
  const KeyItem item = ReadItem<KeyItem>(reader);
  // A time that was present but unreadable has already been reported, so the key is dropped
  // quietly.
  if (!item.time) return;
  if (*item.time < 0.0f) {
    asset.Error(KeyAt(where, "time"), "a key cannot come before the clip's start");
    return;
  }
  CurveKey key;
  key.time = *item.time;
  if (ReadKeyValue(*reader.Member("value"), curve.property, key, curve.sprites))
    curve.keys.push_back(key);
}

std::optional<Curve> ReadCurve(const AssetFile& asset, JsonValue value, const std::string& where) {
  if (!IsObject(value)) {
    asset.Error(where, "expected a curve object");
    return std::nullopt;
  }
  const CurveItem item = ReadItem<CurveItem>(asset.Reader(value, where));
  Curve curve;
  // A path may be left out, but one that is present and unreadable drops the whole curve.
  if (item.path.unreadable()) return std::nullopt;
  curve.path = item.path.value_or("");
  if (!item.property) {
    // Only absence is reported here; an unknown property name was already reported while reading
    // the item.
    if (item.property.absent())
      asset.Error(KeyAt(where, "property"), ChoiceNames<CurveProperty>::kExpected);
    return std::nullopt;
  }
  curve.property = *item.property;
  const std::string keysWhere = KeyAt(where, "keys");
  const std::optional<JsonValue> keys = MemberOf(value, "keys");
  if (!keys || !IsArray(*keys) || SizeOf(*keys) == 0) {
    asset.Error(keysWhere, "expected a list of at least one {\"time\", \"value\"}");
    return std::nullopt;
  }
  size_t i = 0;
  // The index also advances past rejected keys, so reports name the position in the file.
  for (JsonValue key : ArrayOf(*keys)) ReadKey(asset, key, KeyAt(keysWhere, i++), curve);
  // A curve never leaves here without keys, because LastMoment calls keys.back() unchecked.
  if (curve.keys.empty()) return std::nullopt;
  // Keys with equal times keep their file order. Sorting does not disturb sprite curves, as each
  // key carries its own index into sprites.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  return curve;
}

std::optional<AnimationEvent> ReadEvent(const AssetFile& asset, JsonValue value,
                                        const std::string& where) {
  if (!IsObject(value)) {
    asset.Error(where, "expected an event object");
    return std::nullopt;
  }
  const EventItem item = ReadItem<EventItem>(asset.Reader(value, where));
  if (item.function.absent())
    asset.Error(KeyAt(where, "function"), "an event names the method it calls");
  // A missing time is allowed and becomes 0 below; an unreadable time or a missing or empty
  // function name drops the event.
  if (item.time.unreadable() || !item.function || (*item.function).empty()) return std::nullopt;
  AnimationEvent event;
  event.time = item.time.value_or(0.0f);
  if (event.time < 0.0f) {
    asset.Error(KeyAt(where, "time"), "an event cannot come before the clip's start");
    return std::nullopt;
  }
  event.functionName = *item.function;
  // Handled before counting, since an unreadable argument is not absent and would otherwise be
  // counted as given.
  if (item.intArgument.unreadable() || item.floatArgument.unreadable() ||
      item.stringArgument.unreadable())
    return std::nullopt;
  // Each comparison adds 1 for an argument that is present: an event with both int and string
  // gives 2 and is refused.
  const int arguments =
      !item.intArgument.absent() + !item.floatArgument.absent() + !item.stringArgument.absent();
  if (arguments > 1) {
    asset.Error(where, "an event takes at most one of int, float, string");
    return std::nullopt;
  }
  if (item.intArgument) event.argument = *item.intArgument;
  if (item.floatArgument) event.argument = *item.floatArgument;
  if (item.stringArgument) event.argument = *item.stringArgument;
  return event;
}

// A missing list is fine and leaves out as it was. readOne returns an optional, and empty results
// are skipped while the index still counts them.
template <class Item, class ReadOne>
void ReadList(const AssetFile& asset, JsonValue clip, const char* member, const std::string& where,
              std::vector<Item>& out, ReadOne&& readOne) {
  const std::optional<JsonValue> list = MemberOf(clip, member);
  if (!list) return;
  const std::string listWhere = KeyAt(where, member);
  if (!IsArray(*list)) {
    asset.Error(listWhere, "expected a list");
    return;
  }
  size_t i = 0;
  for (JsonValue value : ArrayOf(*list)) {
    if (auto item = readOne(asset, value, KeyAt(listWhere, i++))) out.push_back(std::move(*item));
  }
}

// Looks only at each curve's last key, so the keys must already be sorted. A clip with no curves
// or events gives 0.
float LastMoment(const ClipData& clip) {
  float last = 0.0f;
  for (const auto& c : clip.curves) last = std::max(last, c.keys.back().time);
  for (const auto& e : clip.events) last = std::max(last, e.time);
  return last;
}

}  // namespace

std::unique_ptr<ClipData> ReadClip(const AssetFile& asset, JsonValue clip, const std::string& where,
                                   bool allowEvents) {
  auto data = std::make_unique<ClipData>();
  if (!IsObject(clip)) {
    // The result is still an empty clip and not null, so callers of ReadClip always get an object.
    asset.Error(where, "expected a clip object");
    return data;
  }
  ClipItem shape;
  shape.allowEvents = allowEvents;
  const ClipItem item = ReadItem(asset.Reader(clip, where), shape);
  ReadList(asset, clip, "curves", where, data->curves, ReadCurve);
  if (allowEvents) ReadList(asset, clip, "events", where, data->events, ReadEvent);
  // Events at the same time stay in the order the file lists them.
  std::stable_sort(
      data->events.begin(), data->events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  data->loop = item.loop.value_or(false);
  // Serves as the length unless a valid one is given. With the last key at 1.5 and an event at 2,
  // the length is 2; an explicit length of 1 wins even though both lie beyond it. A negative
  // length is reported and this value stays.
  data->length = LastMoment(*data);
  if (item.length && *item.length >= 0.0f) {
    data->length = *item.length;
  } else if (item.length) {
    asset.Error(KeyAt(where, "length"), "a length cannot be negative");
  }
  return data;
}

// Null means the text was malformed or its root was no object; problems inside the clip are
// reported but still give a clip.
std::unique_ptr<ClipData> ParseClipText(std::string_view text, const std::string& file) {
  const auto asset = AssetFile::Parse(text, file);
  if (!asset) return nullptr;
  return ReadClip(*asset, asset->root(), "", true);
}

// With a length of 2, 5 seconds played gives 1 when looping and 2 when not. A looping clip is back
// at 0 after exactly 4 seconds, so its end moment is never returned.
float ClipTime(const ClipData& clip, float played) {
  // Also keeps a zero length away from fmod, which would give NAN.
  if (clip.length <= 0.0f || played <= 0.0f) return 0.0f;
  if (!clip.loop) return std::min(played, clip.length);
  const float t = std::fmod(played, clip.length);
  return t < 0.0f ? 0.0f : t;
}

}  // namespace engine::detail
