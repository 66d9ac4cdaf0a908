// A reusable set of tween options and callbacks, applied to any tween with SetAs.
#pragma once

#include "platform/tween/types.h"

namespace engine::tween {

class TweenParams {
 public:
  // Sets every option back to "not given", so that SetAs leaves the tween's own choice.
  TweenParams& Clear();

  TweenParams& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  TweenParams& SetEase(Ease ease);
  TweenParams& SetDelay(float delay);
  TweenParams& SetSpeedBased(bool speedBased = true);
  // True: the tween runs on unscaled time and ignores the time scale.
  TweenParams& SetUpdate(bool isIndependentUpdate);

  TweenParams& OnStart(TweenCallback callback);
  TweenParams& OnUpdate(TweenCallback callback);
  TweenParams& OnStepComplete(TweenCallback callback);
  TweenParams& OnWaypointChange(WaypointCallback callback);
  TweenParams& OnPause(TweenCallback callback);
  TweenParams& OnComplete(TweenCallback callback);

 private:
  friend class Tween;
  bool hasLoops_ = false;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool hasEase_ = false;
  Ease ease_ = Ease::Unset;
  bool hasDelay_ = false;
  float delay_ = 0.0f;
  bool hasSpeedBased_ = false;
  bool speedBased_ = false;
  bool hasUpdate_ = false;
  bool isIndependentUpdate_ = false;
  TweenCallback onStart_, onUpdate_, onStepComplete_, onPause_, onComplete_;
  WaypointCallback onWaypointChange_;
};

}  // namespace engine::tween
