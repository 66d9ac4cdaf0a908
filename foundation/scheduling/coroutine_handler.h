// Runs routines for code that has no behaviour of its own: on a persistent runner (the agent on
// the service container, surviving scene changes) or on a runner bound to the active scene
// (its routines end with the scene).
//
//   CoroutineHandler::Start(FadeIn());                         // persistent
//   CoroutineHandler::Start(engine::Wait::Seconds(2), Show);   // scene-bound, once
#pragma once

#include <functional>

#include "foundation/bootstrap/agent_object.h"
#include "platform/delegate.h"
#include "platform/routines.h"

namespace Kedo {

class CoroutineHandler : public AgentObject<CoroutineHandler> {
 public:
  using Callback = std::function<void()>;

  // The runner on the scene object "CoroutineOnScene" of the active scene.
  class ForThisScene : public engine::Behaviour {
   public:
    void OnDestroy() override;
  };

  // Waits for `instruction`, then calls back; again after every further wait when repeating.
  class Wait : public engine::Routine {
   public:
    Wait(engine::WaitCondition instruction, Callback callback, bool repeating);
    bool MoveNext() override;
    engine::WaitCondition Current() const override { return instruction; }
    void Reset() override;

    engine::WaitCondition instruction;
    Callback callback;
    bool repeating;
    bool callAction = false;

   private:
    void ResetInstruction();
  };

  // A routine usable as a wait condition: finished once real time reaches waitTime.
  class WaitRealtime : public engine::Routine {
   public:
    explicit WaitRealtime(float delay);
    bool MoveNext() override;
    engine::WaitCondition Current() const override { return {}; }
    void Reset() override;

    float delay;
    float waitTime;
  };

  static engine::RoutineHandle Start(engine::RoutinePtr routine, bool bindOnScene = false);
  static engine::RoutineHandle Start(engine::WaitCondition instruction, Callback callback,
                                     bool bindOnScene = true, bool repeating = false);
  static engine::RoutineHandle StartOnScene(engine::RoutinePtr routine) {
    return Start(std::move(routine), true);
  }
  // Null does nothing; otherwise stopped wherever it runs.
  static void Stop(const engine::RoutineHandle& handle);
  static void Stop(const engine::RoutinePtr& routine);
  static void StopAllOnScene();
  static engine::RoutinePtr InstructionCallback(engine::WaitCondition instruction,
                                                Callback callback, bool repeating);
  static engine::RoutinePtr MakeWaitRealtime(float time) {
    return std::make_shared<WaitRealtime>(time);
  }

  // The scene-bound runner, or null.
  static ForThisScene* coroutinesOnScene();

 private:
  // The static Start overloads above share the name of the engine's Start callback.
  using engine::Behaviour::Start;
  static CoroutineHandler* PersistentRunner();
  static ForThisScene* SceneRunner();
};

}  // namespace Kedo
