// What an animator keeps while it runs: parameter values, the current state, clip bindings.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/clip_sampler.h"
#include "engine/anim/controller_data.h"

namespace engine {

struct Animator::Runtime {
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;  // bools, and triggers that are set
  };

  const RuntimeAnimatorController* boundTo = nullptr;  // compared only: never dereferenced
  Ref<RuntimeAnimatorController> controller;
  std::vector<Value> values;  // one per controller parameter
  int state = -1;
  float time = 0.0f;     // seconds played in the state
  bool fresh = true;     // the state was just entered: events at its first moment are still due
  uint32_t changes = 0;  // bumped by every controller change, so a step can tell
  std::string label;     // "Animator <object>" for reports
  std::vector<detail::ClipBindings> bindings;
  std::vector<const AnimationEvent*> reported;
};

namespace detail {
// A state without a clip, or with an empty one, lasts a second as far as exit times go.
inline float EffectiveLength(const AnimationClip* clip) {
  return clip && clip->length() > 0.0f ? clip->length() : 1.0f;
}
}  // namespace detail

}  // namespace engine
