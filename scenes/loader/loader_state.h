// The scene loader's static state, shared by its parts (switching, loadables, offers).
#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "scenes/loader/scene_loader_base.h"

namespace Kedo::detail {

struct LoaderState {
  std::list<std::shared_ptr<ILoadable>> loaddable_list;
  std::optional<std::vector<std::shared_ptr<ISceneOffer>>> offers_list;
  SafeEvent<void()> screenObscured;
  std::mutex progressLock;
  std::shared_ptr<const std::vector<SceneLoaderBase::ProgressListener>> progressListeners =
      std::make_shared<std::vector<SceneLoaderBase::ProgressListener>>();
  std::string suspended_scene;
  std::string previous_scene = SceneLoaderBase::none_scene;
  // The loader owns its handlers: the running one, and completed ones whose routines have not
  // ended yet (the reveal's last step may still be running in them).
  SceneLoaderBase::HandlerPtr transition_handler;
  std::vector<SceneLoaderBase::HandlerPtr> finishing_handlers;

  void Reset();
};

inline void LoaderState::Reset() {
  loaddable_list.clear();
  offers_list.reset();
  screenObscured.Clear();
  {
    std::lock_guard guard(progressLock);
    progressListeners = std::make_shared<std::vector<SceneLoaderBase::ProgressListener>>();
  }
  suspended_scene.clear();
  previous_scene = SceneLoaderBase::none_scene;
  transition_handler = nullptr;
  finishing_handlers.clear();
}

LoaderState& Loader();
void LogScene(std::string_view message);
bool SceneLogOn();
void SceneError(std::string_view message);
// Scene names compare ignoring ASCII case, as the engine finds scenes.
bool SameSceneName(std::string_view a, std::string_view b);

}  // namespace Kedo::detail
