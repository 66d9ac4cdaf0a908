/*
 * Collects callbacks from any thread in a locked queue and runs them from the agent's Update on
 * the main thread. Queue stores the action, then EnsureAgent sees to it that there is an agent to
 * run it. Run swaps the queue into a buffer under the lock and calls the actions outside it, so an
 * action can add more, which wait for the next Run. Atomic flags let Update and other threads
 * check the state without the lock.
 */
#include "foundation/scheduling/next_frame_call.h"

#include <algorithm>

#include "foundation/diagnostics/catched_exception.h"
#include "platform/application.h"
#include "platform/editor.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/prefs.h"
#include "platform/static_state.h"

namespace Kedo {

NL_REGISTER_COMPONENT(NextFrameCall, "Kedo");

namespace {
// The queue and its lock. Recursive because AddOneTimeCall asks Contains under the same lock.
struct QueueState {
  std::recursive_mutex lock;
  std::vector<NextFrameCall::Action> queue = Reserved();
  std::vector<NextFrameCall::Action> buffer = Reserved();  // main thread only
  std::atomic<bool> pending{false};
  std::atomic<bool> debugMode{false};
  // Set while a request to make the agent is posted, so that many threads adding at once post only
  // one.
  std::atomic<bool> agentRequested{false};
  std::atomic<bool> agentAlive{false};  // mirrors Instance() for other threads

  static std::vector<NextFrameCall::Action> Reserved() {
    std::vector<NextFrameCall::Action> list;
    list.reserve(8);
    return list;
  }
};
QueueState& State() {
  static QueueState state;
  return state;
}
NL_STATIC_RESET([] {
  // Cleared field by field, because the mutex and the atomics make QueueState unassignable.
  QueueState& s = State();
  std::lock_guard guard(s.lock);
  s.queue.clear();
  s.buffer.clear();
  s.pending = false;
  s.debugMode = false;
  s.agentRequested = false;
  s.agentAlive = false;
});

void SavePrefsNow() { engine::Prefs::Save(); }

void LogAdd(const NextFrameCall::Action& action) {
  const std::string where =
      std::string(action.declaringTypeName()) + "." + std::string(action.methodName());
  if (engine::Application::isEditor()) {
    engine::Debug::Log("<color=#009933>[<b>NextFrameCall</b>]</color> Add: " + where);
  } else {
    engine::Debug::Log("NextFrameCall Add: " + where);
  }
}
}  // namespace

bool NextFrameCall::debugMode() { return State().debugMode; }
void NextFrameCall::SetDebugMode(bool on) { State().debugMode = on; }

void NextFrameCall::Add(Action action) { Queue(std::move(action), false); }
void NextFrameCall::AddOneTimeCall(Action action) { Queue(std::move(action), true); }

bool NextFrameCall::Contains(const Action& action) {
  QueueState& s = State();
  std::lock_guard guard(s.lock);
  return std::find(s.queue.begin(), s.queue.end(), action) != s.queue.end();
}

// The same function is passed each time, so the equality test in Contains finds it: ten requests
// before a run give one save.
void NextFrameCall::SavePrefs() { AddOneTimeCall(&SavePrefsNow); }

void NextFrameCall::Queue(Action action, bool oneTime) {
  if (!action) {
    engine::Debug::LogError("NextFrameCall Please remove call to empty Action");
    return;
  }
  QueueState& s = State();
  // Logged before the move below takes the callback out of action. A one-time action is logged
  // even if it turns out to be queued already.
  if (s.debugMode) LogAdd(action);
  {
    std::lock_guard guard(s.lock);
    if (!oneTime || !Contains(action)) s.queue.push_back(std::move(action));
    // Set under the same lock as the push, so Run cannot clear the flag for an action it has not
    // taken.
    s.pending = true;
  }
  EnsureAgent();
}

void NextFrameCall::EnsureAgent() {
  if (!engine::MainThread::IsCurrent()) {
    if (State().agentAlive) return;
    // Scene objects are made on the main thread only: ask it to make the agent. The callback
    // stays queued and runs once the agent exists.
    if (!State().agentRequested.exchange(true)) {
      engine::MainThread::Post([] {
        // Cleared first, so that a later Add can ask again if making the agent fails.
        State().agentRequested = false;
        EnsureAgent();
      });
    }
    return;
  }
  if (Instance()) return;
  try {
    CheckAgent();
  } catch (...) {
    CatchedException::Log("NextFrameCall", std::current_exception());
  }
}

void NextFrameCall::Awake() {
  AgentObject<NextFrameCall>::Awake();
  if (Instance() == this) State().agentAlive = true;
}

void NextFrameCall::OnDestroy() {
  // Another agent that is not the Instance must not mark the working one as gone.
  if (Instance() == this) State().agentAlive = false;
  AgentObject<NextFrameCall>::OnDestroy();
}

void NextFrameCall::OnEnable() {
  // The switch is an editor preference; on a device it stays off.
  if (engine::Application::isEditor())
    State().debugMode = engine::EditorPrefs::GetInt(debugModePref, 0) == 1;
}

void NextFrameCall::Update() { Run(); }

void NextFrameCall::Run() {
  QueueState& s = State();
  if (!s.pending.load(std::memory_order_acquire)) return;
  {
    std::lock_guard guard(s.lock);
    if (s.queue.empty()) return;  // `pending` stays set
    s.buffer.swap(s.queue);       // both keep their capacity: no allocation once grown
    s.pending = false;
  }
  for (const Action& action : s.buffer) {
    try {
      action();
    } catch (...) {
      // A failing action is logged and the rest of the buffer still runs.
      CatchedException::Log("NextFrameCall", std::current_exception());
    }
  }
  s.buffer.clear();
}

}  // namespace Kedo
