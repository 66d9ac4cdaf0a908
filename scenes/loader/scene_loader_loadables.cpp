// The scene loader's registry of loadables and the resource step of a transition.
#include "foundation/diagnostics/kedo_debug.h"
#include "scenes/loader/loader_state.h"

namespace Kedo {

using detail::Loader;

namespace {
// Runs each waiting loadable to its end, in registration order, reporting the combined
// progress. With nothing waiting it takes one frame, like every resource step.
class LoadResources : public engine::Routine {
 public:
  bool MoveNext() override {
    auto& list = Loader().loaddable_list;
    if (!started_) {
      started_ = true;
      total_ = static_cast<float>(list.size());
      return true;  // the step's frame
    }
    while (!list.empty() && list.front()->isDone()) {
      list.pop_front();
      ++handled_;
    }
    if (list.empty()) {
      if (total_ > 0.0f) SceneLoaderBase::ChangeLoadProgress(1.0f);
      return false;
    }
    if (current_ != list.front()) {
      current_ = list.front();
      wait_ = engine::Wait::For(current_->GetEnumerator());
    } else {
      wait_ = {};
    }
    const float done = total_ > 0.0f ? handled_ / total_ : 0.0f;
    SceneLoaderBase::ChangeLoadProgress(done + current_->progress() / std::max(total_, 1.0f));
    return true;
  }
  engine::WaitCondition Current() const override { return wait_; }

 private:
  bool started_ = false;
  float total_ = 0.0f;
  float handled_ = 0.0f;
  std::shared_ptr<ILoadable> current_;
  engine::WaitCondition wait_;
};
}  // namespace

void SceneLoaderBase::AddLoadable(std::shared_ptr<ILoadable> loadable) {
  if (!loadable || loadable->isDone()) return;
  Loader().loaddable_list.push_back(std::move(loadable));
}

void SceneLoaderBase::RemoveLoadable(const std::shared_ptr<ILoadable>& loadable) {
  if (!loadable || loadable->isDone()) return;
  RemoveLoadable(loadable->identifier());
}

void SceneLoaderBase::RemoveLoadable(const std::string& identifier) {
  if (identifier.empty()) return;
  auto& list = Loader().loaddable_list;
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->identifier() != identifier) {
      ++it;
      continue;
    }
    try {
      (*it)->Dispose();
    } catch (const std::exception& e) {
      KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "Loadable", e);
    }
    it = list.erase(it);
  }
}

bool SceneLoaderBase::IsResourcesAreWaiting() {
  for (const auto& loadable : Loader().loaddable_list) {
    if (!loadable->isDone()) return true;
  }
  return false;
}

engine::RoutinePtr SceneLoaderBase::LoadResourcesAction() {
  return std::make_shared<LoadResources>();
}

const std::list<std::shared_ptr<ILoadable>>& SceneLoaderBase::loadables() {
  return Loader().loaddable_list;
}

}  // namespace Kedo
