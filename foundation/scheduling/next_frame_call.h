// The next-frame queue: callbacks that run at the agent's next per-frame run. The one safe way
// to hand work from another thread to the main thread.
//
//   NextFrameCall::Add([] { panel->Show(); });      // from any thread
//   NextFrameCall::SavePrefs();                      // many requests, one write next frame
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "foundation/bootstrap/agent_object.h"
#include "platform/delegate.h"

namespace Kedo {

class NextFrameCall : public AgentObject<NextFrameCall> {
 public:
  using Action = engine::Delegate<void()>;
  static constexpr const char* debugModePref = "Editor.Nextframe.debugmode";

  static void Add(Action action);
  // Queues `action` unless an equal one (same object and method) is already waiting.
  static void AddOneTimeCall(Action action);
  static bool Contains(const Action& action);
  // One save of the preference store at the next run, however often this is asked.
  static void SavePrefs();

  static bool debugMode();
  static void SetDebugMode(bool on);

  // Engine callbacks.
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Validates, queues and makes sure the agent exists.
  static void Queue(Action action, bool oneTime);
  static void EnsureAgent();
  // Main thread: runs what was queued before this call.
  static void Run();
};

}  // namespace Kedo
