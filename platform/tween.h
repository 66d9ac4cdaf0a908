// Tweens: values that move over time, with easing, loops, sequences and callbacks.
//
//   using namespace engine::tween;
//   DOMove(kid->transform(), bed, distance / 5.0f).SetEase(Ease::Linear)
//       .OnComplete(NL_BIND(this, &Kid::OnFinishMove));
//   DOVirtual::DelayedCall(2.0f, [] { GoHome(); });           // unscaled time by default
//   Tweens::Sequence().Append(DOScale(button, 1.4f, 0.25f).SetLoops(4, LoopType::Yoyo))
//       .AppendInterval(2.0f).SetLoops(-1);
//
// Tweens advance in the tween phase of the frame (after routines, before animators). A
// tween's timing turns elapsed time into progress t in [0, 1]; its ease maps t; its kind
// applies the eased value to the target.
#pragma once

#include "platform/tween/factory.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_params.h"
#include "platform/tween/tweens.h"
#include "platform/tween/types.h"
