#include "services/notifications/notification_builder.h"

#include "foundation/scheduling/delayed_call_handler.h"
#include "platform/application.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace Kedo {

NL_REGISTER_COMPONENT(NotificationBuilder, "Kedo");

void NotificationBuilder::Awake() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android || !awakeBuild) return;
  ScheduleBuild(kAwakeBuildDelay);
}

void NotificationBuilder::ScheduleBuild(float delay) {
  // The call outlives the scene; the component may not, so it goes through a handle.
  engine::Ref<NotificationBuilder> self(this);
  DelayedCallHandler::DelayedCallScaled(
      [self] {
        if (NotificationBuilder* builder = self.get()) builder->Build();
      },
      delay);
}

const LocalizedNotify* NotificationBuilder::ChooseText(const std::vector<LocalizedNotify>& texts,
                                                       engine::SystemLanguage language) {
  for (const auto& text : texts) {
    if (text.lang == language) return &text;
  }
  for (const auto& text : texts) {
    if (text.lang == engine::SystemLanguage::English) return &text;
  }
  if (!texts.empty()) return &texts.front();
  engine::Debug::LogError("NotificationBuilder: localized text for not found.");
  return nullptr;
}

void NotificationBuilder::Build() {
  std::string guardKey;
  if (info.repeatRate != 0) {
    // A new random id on every start would never meet its guard: one more daily note each time.
    if (info.id == -1) {
      engine::Debug::LogError(
          "NotificationBuilder: a repeating notification needs a fixed id; not scheduled.");
      return;
    }
    guardKey = kBuildNotifyKey + std::to_string(info.id);
    if (engine::Prefs::HasKey(guardKey)) return;  // scheduled on an earlier start
  }
  const LocalizedNotify* text = ChooseText(localizedText, engine::SystemInfo::systemLanguage());
  if (!text) return;

  // Tomorrow at the authored minutes after local midnight, as a wall-clock reading, so that the
  // time of day holds across a change to or from summer time.
  const engine::DateTime target =
      engine::Clock::Now().Date().AddDays(1).AddMinutes(static_cast<double>(info.targetTime));
  NativeNotifications::Builder note = info;  // info keeps its minutes for the next start
  note.TargetTime(target);
  note.title = text->title;
  note.message = text->message;
  note.Build();
  if (!guardKey.empty()) {
    engine::Prefs::SetString(guardKey, "1");
    engine::Prefs::Save();
  }
}

}  // namespace Kedo
