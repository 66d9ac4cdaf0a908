// A routine that moves a float or a 3-vector towards a target at constant speed, with loops and
// ping-pong.
//
//   CoroutineHandler::Start(std::make_shared<DoSmoothInstruction>(0.0f, 1.0f, 0.5f, SetAlpha)
//                               ->SetLoop(2, true)->OnComplete(Done));
#pragma once

#include <functional>
#include <memory>

#include "platform/math.h"
#include "platform/routines.h"

namespace Kedo {

class DoSmoothInstruction : public engine::Routine,
                            public std::enable_shared_from_this<DoSmoothInstruction> {
 public:
  using FloatChange = std::function<void(float)>;
  using VectorChange = std::function<void(engine::Vector3)>;

  DoSmoothInstruction(engine::Vector3 current, engine::Vector3 target, float duration,
                      VectorChange onChange);
  DoSmoothInstruction(float current, float target, float duration, FloatChange onChange);

  // Chainable set-up; each returns this routine.
  std::shared_ptr<DoSmoothInstruction> OnComplete(std::function<void()> complete);
  std::shared_ptr<DoSmoothInstruction> SetUnscaleTime(bool unscale);
  // 0 = one pass, 3 = three passes in all, negative = endless; yoyo runs every further pass back.
  std::shared_ptr<DoSmoothInstruction> SetLoop(int loopCount, bool likeYoyo);
  // Swaps current and target.
  std::shared_ptr<DoSmoothInstruction> From();

  bool MoveNext() override;
  engine::WaitCondition Current() const override { return {}; }
  void Reset() override {}

  engine::Vector3 startValue;
  engine::Vector3 current;
  engine::Vector3 target;
  float multiplier = 0.0f;
  bool likeVector = false;
  bool unscaledTime = false;
  int loopCount = 0;
  bool likeYoyo = false;
  std::function<void()> complete;
  FloatChange changeFloat;
  VectorChange changeVector;

 private:
  void Step();
  void StartNextPass();
};

}  // namespace Kedo
