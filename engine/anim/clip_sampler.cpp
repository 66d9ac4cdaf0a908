/*
 * Poses an object from a clip in two stages. BindClip resolves each curve's path to a transform,
 * and to a sprite renderer where the property needs one; SampleClip then evaluates the bound
 * curves at a time and writes the results. BindingsFor keeps the first stage from being repeated
 * by caching bindings per clip. Bindings point into the clip's data, so the clip must outlive
 * them.
 */
#include "engine/anim/clip_sampler.h"

#include <algorithm>

#include "platform/log.h"

namespace engine::detail {
namespace {

bool NeedsRenderer(CurveProperty p) {
  return p == CurveProperty::Sprite || p == CurveProperty::Enabled || p == CurveProperty::Alpha;
}

// The index of the last key at or before `time` (0 before the first).
size_t KeyBefore(const std::vector<CurveKey>& keys, float time) {
  // Finds the first key strictly later than the time and steps back one. With keys at 0, 1 and 2,
  // a time of 1 finds the key at 2 and gives index 1; of several keys sharing a time, the last one
  // counts.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const CurveKey& k) { return t < k.time; });
  return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

Vector3 Interpolated(const std::vector<CurveKey>& keys, float time) {
  const size_t i = KeyBefore(keys, time);
  // Holds the first value before the first key and the last value after the last key, so no curve
  // is extrapolated. Between keys at 1 and 3, a time of 1.5 gives t = 0.25 below.
  if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
  const CurveKey& a = keys[i];
  const CurveKey& b = keys[i + 1];
  const float span = b.time - a.time;
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * t;
}

void ApplyToRenderer(const Curve& curve, SpriteRenderer& renderer, float time) {
  switch (curve.property) {
    case CurveProperty::Sprite: {
      // The key's x is used as an index without a range check, so whoever fills the curve must
      // keep it within the sprites.
      const auto index = static_cast<size_t>(curve.keys[KeyBefore(curve.keys, time)].value.x);
      Sprite* sprite = curve.sprites[index].get();
      if (renderer.sprite() != sprite) renderer.SetSprite(sprite);
      break;
    }
    case CurveProperty::Enabled: {
      const bool on = curve.keys[KeyBefore(curve.keys, time)].value.x != 0.0f;
      if (renderer.enabled() != on) renderer.SetEnabled(on);
      break;
    }
    case CurveProperty::Alpha: {
      // Starts from the current color so that only the alpha is replaced and a tint set elsewhere
      // survives.
      Color c = renderer.color();
      c.a = Interpolated(curve.keys, time).x;
      renderer.SetColor(c);
      break;
    }
    default:
      break;
  }
}

}  // namespace

ClipBindings BindClip(const ClipData& clip, Transform& root, std::string_view owner,
                      std::string_view clipName) {
  ClipBindings bindings;
  bindings.clip = &clip;
  bindings.curves.reserve(clip.curves.size());
  for (const Curve& curve : clip.curves) {
    Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
    const std::string where = std::string(owner) + ": clip \"" + std::string(clipName) + "\": ";
    if (!target) {
      Debug::LogWarning(where + "no child \"" + curve.path + "\" to animate");
      continue;
    }
    BoundCurve bound;
    bound.curve = &curve;
    bound.transform = target;
    if (NeedsRenderer(curve.property)) {
      bound.renderer = target->gameObject()->GetComponent<SpriteRenderer>();
      if (!bound.renderer) {
        Debug::LogWarning(where + "\"" + (curve.path.empty() ? target->name() : curve.path) +
                          "\" has no SpriteRenderer to animate");
        // Skips the whole curve, so a bound curve of a renderer property starts out with a
        // renderer.
        continue;
      }
    }
    // A sprite curve's pictures are found now, not at their keys, so that playing the clip
    // allocates nothing.
    for (const AssetRef<Sprite>& sprite : curve.sprites) sprite.get();
    bindings.curves.push_back(std::move(bound));
  }
  return bindings;
}

void SampleClip(const ClipBindings& bindings, float time) {
  for (const BoundCurve& bound : bindings.curves) {
    const Curve& curve = *bound.curve;
    if (NeedsRenderer(curve.property)) {
      // The renderer or transform may have been destroyed since binding; its curve is then passed
      // over and the others still apply.
      if (SpriteRenderer* r = bound.renderer.get()) ApplyToRenderer(curve, *r, time);
      continue;
    }
    Transform* t = bound.transform.get();
    if (!t) continue;
    const Vector3 v = Interpolated(curve.keys, time);
    if (curve.property == CurveProperty::Position) t->SetLocalPosition(v);
    if (curve.property == CurveProperty::Rotation) t->SetLocalEulerAngles(v);
    if (curve.property == CurveProperty::Scale) t->SetLocalScale(v);
  }
}

// Clips are told apart by address alone, so the cache must be cleared before a clip is freed or
// the root changes. The returned reference is good only until the next call with the same cache,
// because adding an entry can move the vector's contents. Curves left out at binding stay out
// while the entry exists, even if the missing child appears later.
const ClipBindings& BindingsFor(std::vector<ClipBindings>& cache, const ClipData& clip,
                                Transform& root, std::string_view owner,
                                std::string_view clipName) {
  for (const ClipBindings& b : cache) {
    if (b.clip == &clip) return b;
  }
  cache.push_back(BindClip(clip, root, owner, clipName));
  return cache.back();
}

}  // namespace engine::detail
