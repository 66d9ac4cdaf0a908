// The easing curves, inline for the tween pass: each maps progress t in [0, 1] to eased
// progress, 0 at 0 and 1 at 1.
#pragma once

#include <cmath>
#include <numbers>

#include "platform/tween/types.h"

namespace engine::tween::detail {

inline float EaseCurve(Ease ease, float t) {
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(t * std::numbers::pi_v<float>));
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  return t;
}

}  // namespace engine::tween::detail
