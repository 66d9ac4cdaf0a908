// A scene component that schedules one notification on its own: the authors fill in `info`
// (its targetTime holds minutes after midnight) and the texts per system language. Awake on
// Android schedules Build three seconds of game time later, for tomorrow at that time of day.
// A repeating one is scheduled once per installation ("BuildNotify_" + id).
#pragma once

#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/objects.h"
#include "services/notifications/native_notifications.h"

namespace Kedo {

struct LocalizedNotify {
  engine::SystemLanguage lang = engine::SystemLanguage::English;
  std::string title;
  std::string message;
};

class NotificationBuilder : public engine::Behaviour {
 public:
  static constexpr float kAwakeBuildDelay = 3.0f;
  static constexpr const char* kBuildNotifyKey = "BuildNotify_";

  bool awakeBuild = true;
  NativeNotifications::Builder info;
  std::vector<LocalizedNotify> localizedText;

  void Awake() override;
  virtual void Build();

  // The entry for `language`; else the English one; else the first; null (with the error) when
  // there are none.
  static const LocalizedNotify* ChooseText(const std::vector<LocalizedNotify>& texts,
                                           engine::SystemLanguage language);

 protected:
  // Build after `delay` seconds of game time, across scene changes, while this component lives.
  void ScheduleBuild(float delay);
};

}  // namespace Kedo
