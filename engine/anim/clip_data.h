// The content of a clip: keyframed curves on the object or its named children, and events.
// Shared by animator clips and skeleton clips.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/asset_fields.h"
#include "platform/animation.h"
#include "platform/rendering.h"

namespace engine::detail {

// What a curve moves. Vectors are local transform values (rotation as Euler degrees); sprite
// and enabled step from key to key, the others are interpolated linearly.
enum class CurveProperty { Position, Rotation, Scale, Sprite, Enabled, Alpha };

struct CurveKey {
  float time = 0.0f;
  Vector3 value;  // alpha and enabled (0 or 1) in x; a sprite's index into Curve::sprites in x
};

struct Curve {
  std::string path;  // "" is the animated object itself, "Arm/Hand" a child by names
  CurveProperty property = CurveProperty::Position;
  std::vector<CurveKey> keys;             // sorted by time, at least one
  std::vector<AssetRef<Sprite>> sprites;  // sprite curves: one per key (an empty path hides it)
};

struct ClipData {
  float length = 0.0f;
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<AnimationEvent> events;  // sorted by time
};

// Reads a clip object (see docs/animation-format.md). Problems are reported under `where`
// ("" for a clip file, "animations.Tap" inside a skeleton) and the faulty item is skipped.
std::unique_ptr<ClipData> ReadClip(const AssetFile& asset, JsonValue clip, const std::string& where,
                                   bool allowEvents);
// A whole "<path>.anim.json" file; null after a report when it is not JSON.
std::unique_ptr<ClipData> ParseClipText(std::string_view text, const std::string& file);

// The time inside the clip for `played` seconds: wrapped when looping, else held at the end.
float ClipTime(const ClipData& clip, float played);

}  // namespace engine::detail
