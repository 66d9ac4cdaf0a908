// The moon of the title view: the small bear in its curve waves ("moon"), then grows sleepy
// ("moon2"), round and round.
#pragma once

#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/skeleton.h"

namespace game {

class MurraOnTheMoon : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> animator;
  float delay = 0;  // length of the clip now playing

  void Start() override;

 private:
  engine::Coroutine Play();
  // Starts `clip` on track 0 and keeps its length in `delay`.
  void SetClip(const char* clip);
};

// The play button's pulse: four quick swells (up, down, up, down), then a rest of two seconds.
class PlayButtonPulsation : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
