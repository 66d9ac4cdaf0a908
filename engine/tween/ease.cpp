// The easing curves (engine/tween/ease_curves.h).
#include "engine/tween/ease_curves.h"
#include "platform/tween/types.h"

namespace engine::tween {

float Evaluate(Ease ease, float t) { return detail::EaseCurve(ease, t); }

}  // namespace engine::tween
