/*
 * Works through the loader's list one loadable at a time. Each MoveNext picks the first entry that
 * is not done and exposes its Handle coroutine as the wait condition, so the next step comes after
 * that coroutine has ended. Handle drives the loadable's routine and calls back into the step to
 * move the progress and refresh the message. When a walk finds nothing pending, the following
 * MoveNext hides the message, clears the list and ends.
 */
#include "scenes/loadables/load_resources.h"

#include <algorithm>
#include <vector>

#include "foundation/diagnostics/kedo_debug.h"
#include "platform/math.h"
#include "platform/time.h"
#include "scenes/loader/loader_state.h"

namespace Kedo {
namespace {

using detail::LogScene;

std::list<std::shared_ptr<ILoadable>>& List() { return detail::Loader().loaddable_list; }

bool Listed(const std::shared_ptr<ILoadable>& loadable) {
  const auto& list = List();
  return std::find(list.begin(), list.end(), loadable) != list.end();
}

// At least 1, so the division in UpdateProgress holds even if the list was emptied while a
// loadable was running.
float ListCount() { return static_cast<float>(std::max<size_t>(List().size(), 1)); }

engine::Coroutine Handle(std::shared_ptr<ILoadable> loadable, LoadResources& loader) {
  LogScene("Load resources for scene: " + loadable->identifier());
  engine::RoutinePtr routine;
  try {
    routine = loadable->GetEnumerator();
  } catch (const std::exception& e) {
    KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "Loadable", e);
  }
  // Reached with no routine or after GetEnumerator threw: it still waits for the end of the frame
  // before the step looks at the list again.
  if (!routine) {
    co_yield engine::Wait::EndOfFrame();
    co_return;
  }
  // Nested routines run on this stack instead of being yielded, so progress is also updated after
  // their steps. The top runs until it ends, then the one below resumes.
  std::vector<engine::RoutinePtr> stack;
  stack.reserve(5);
  stack.push_back(std::move(routine));
  while (!stack.empty()) {
    const engine::RoutinePtr top = stack.back();
    bool more = false;
    try {
      more = top->MoveNext();
    } catch (const std::exception& e) {
      KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "Loadable", e);
      // Drops only the routine that threw; the one that nested it carries on as if it had ended
      // normally.
      stack.pop_back();
      continue;
    }
    if (!more) {
      stack.pop_back();
      continue;
    }
    loader.UpdateProgress(*loadable);
    engine::WaitCondition wait = top->Current();
    if (wait.kind() == engine::WaitCondition::Kind::kRoutine) {
      // A null nested routine is skipped, and the top advances again without a wait.
      if (wait.routine()) stack.push_back(wait.routine());
      continue;
    }
    co_yield std::move(wait);
    // Removed from the loader meanwhile (and so disposed): nobody waits for it any more.
    if (!Listed(loadable)) break;
    loader.UpdateMessage(*loadable);
  }
  co_yield engine::Wait::EndOfFrame();
}

}  // namespace

LoadResources::LoadResources()
    : loading_message(LoadableHooks::IsRussian() ? loading_message_ru : loading_message_en) {
  LogScene("Load resources for scene count: " + std::to_string(List().size()));
}

LoadResources::~LoadResources() { HideMessage(); }

bool LoadResources::MoveNext() {
  if (!continueLoad) {
    HideMessage();
    List().clear();
    LogScene("Load resources for scene done!");
    return false;
  }
  // Cleared before the walk, so that a list emptied meanwhile ends the step as well.
  continueLoad = false;
  // Releases the previous wait; if nothing is pending, this empty one is what the last step before
  // the end exposes.
  current_ = {};
  const float count = static_cast<float>(List().size());
  int position = 0;
  for (const auto& loadable : List()) {
    if (loadable && !loadable->isDone()) {
      continueLoad = true;
      // Entries ahead of the pending one count as complete: with four entries and the third
      // pending, position is 2 and the base is 0.5.
      done_percent = static_cast<float>(position) / count;
      current_ = HandleLoadable(loadable, *this);
      break;
    }
    ++position;
  }
  return true;
}

engine::RoutinePtr LoadResources::HandleLoadable(std::shared_ptr<ILoadable> loadable,
                                                 LoadResources& loader) {
  return Handle(std::move(loadable), loader);
}

void LoadResources::UpdateProgress(ILoadable& loadable) {
  // From a base of 0.5 in a list of four, a loadable at 0.5 gives the target 0.5 + 0.5 / 4 =
  // 0.625. A frame of 0.02 s moves the shown value by at most 0.02.
  const float target = done_percent + loadable.progress() / ListCount();
  load_percent = engine::Mathf::MoveTowards(load_percent, target, engine::Time::deltaTime());
  SceneLoaderBase::ChangeLoadProgress(load_percent);
}

void LoadResources::UpdateMessage(ILoadable& loadable) {
  // A loadable that finished during its wait has nothing more to report: reading its text now
  // would flash the message for an update that was skipped at once.
  if (loadable.isDone()) return;
  const std::string bytes = loadable.GetProgressBytesString();
  if (bytes.empty()) {
    HideMessage();
    return;
  }
  // The panel is requested once and then reused, so its place is set only here. If none could be
  // shown, the next update asks again.
  if (!service_mes) {
    service_mes = LoadableHooks::ShowServiceMessage(loading_message, 0.0f);
    if (!service_mes) return;
    service_mes->SetPosition(message_position).SetAlligment(message_alligment);
  }
  service_mes->SetMessage(bytes + loading_message);
}

void LoadResources::HideMessage() {
  // Hides only a panel this step has shown, so repeated calls, including the destructor's, do
  // nothing more.
  if (!service_mes) return;
  service_mes = nullptr;
  LoadableHooks::HideServiceMessage(0.0f);
}

}  // namespace Kedo
