// The resource step of a transition: while the screen is dark, runs every waiting loadable to
// its end in registration order, reports the combined progress through the loader's progress
// event and, while a loadable reports bytes, shows the service message with the byte count.
#pragma once

#include <memory>
#include <string>

#include "platform/routines.h"
#include "scenes/loadables/loadable.h"
#include "scenes/loadables/loadable_hooks.h"

namespace Kedo {

class LoadResources : public engine::Routine {
 public:
  static constexpr const char* loading_message_ru =
      " Пожалуйста, подождите, скачивается обновление.";
  static constexpr const char* loading_message_en = " Please wait, the update is downloading.";
  // The message panel's place: lower centre, text to the upper right.
  static constexpr int message_position = 7;
  static constexpr int message_alligment = 2;

  LoadResources();
  // A step stopped with its transition still hides the message it showed.
  ~LoadResources() override;
  LoadResources(const LoadResources&) = delete;
  LoadResources& operator=(const LoadResources&) = delete;

  bool MoveNext() override;
  engine::WaitCondition Current() const override { return current_; }

  // Runs one loadable's routine and the routines it nests, keeping progress and message up to
  // date. `loader` is the step that waits for it and so outlives it.
  static engine::RoutinePtr HandleLoadable(std::shared_ptr<ILoadable> loadable,
                                           LoadResources& loader);

  float load_percent = 0.0f;
  std::string loading_message;
  std::shared_ptr<ILoadingMessage> service_mes;
  bool continueLoad = true;
  float done_percent = 0.0f;

  // After each advance of a loadable's routine: load_percent moves towards the loadable's share
  // at one per second of game time and is reported.
  void UpdateProgress(ILoadable& loadable);
  // After each wait: shows, updates or hides the message with the loadable's byte text.
  void UpdateMessage(ILoadable& loadable);

 private:
  void HideMessage();

  engine::WaitCondition current_;
};

}  // namespace Kedo
