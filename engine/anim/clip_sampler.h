// Puts a clip's pose on an object: curves bound once to the transforms and sprite renderers they
// name, then sampled every frame without touching the heap.
#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/clip_data.h"

namespace engine::detail {

struct BoundCurve {
  const Curve* curve = nullptr;
  Ref<Transform> transform;
  Ref<SpriteRenderer> renderer;  // sprite, enabled and alpha curves
};

struct ClipBindings {
  const ClipData* clip = nullptr;
  std::vector<BoundCurve> curves;
};

// Binds every curve of `clip` below `root`. A path or renderer that is not there is reported
// once here (naming `owner` and `clipName`) and that curve is left out.
ClipBindings BindClip(const ClipData& clip, Transform& root, std::string_view owner,
                      std::string_view clipName);

// Writes the pose at `time` (seconds inside the clip).
void SampleClip(const ClipBindings& bindings, float time);

// The bindings of `clip` in `cache`, bound on first use.
const ClipBindings& BindingsFor(std::vector<ClipBindings>& cache, const ClipData& clip,
                                Transform& root, std::string_view owner, std::string_view clipName);

}  // namespace engine::detail
