/*
 * Builds one persistent object carrying a daily and a weekly notification builder, each with its
 * own id and translated texts. A start-up hook subscribes to scene changes before the first scene
 * loads, and the logo scene's activation calls Ensure. Ensure returns the held object if there is
 * one, which keeps the builders from being added twice. Otherwise it creates the object inactive,
 * fills both builders and only then activates it.
 */
#include "game/notifications/bedtime_notifications.h"

#include <vector>

#include "platform/scene.h"
#include "platform/startup.h"
#include "platform/static_state.h"
#include "services/notifications/autonomous_notification_builder.h"
#include "services/notifications/notification_builder.h"

namespace game {

namespace {
using engine::SystemLanguage;
using Kedo::LocalizedNotify;

// Shared by all calls to Ensure; the static reset empties it, so the next call builds a new
// object.
engine::Ref<engine::GameObject>& Holder() {
  static engine::Ref<engine::GameObject> holder;
  return holder;
}
NL_STATIC_RESET([] { Holder().Reset(); });

// For the grown-up, in the seven languages the game offers: short, kind, never pressing.
std::vector<LocalizedNotify> DailyTexts() {
  return {
      {SystemLanguage::English, "Bedtime is near", "A calm little story is ready when you are."},
      {SystemLanguage::French, "Bientôt l'heure du coucher",
       "Une petite histoire calme vous attend quand vous voulez."},
      {SystemLanguage::Italian, "È quasi ora di dormire",
       "Una piccola storia tranquilla vi aspetta, quando volete."},
      {SystemLanguage::Polish, "Zbliża się pora snu",
       "Spokojna bajka czeka, kiedy tylko zechcecie."},
      {SystemLanguage::Portuguese, "Está quase na hora de dormir",
       "Uma pequena história tranquila espera por vocês."},
      {SystemLanguage::Russian, "Скоро время сна", "Спокойная сказка ждёт, когда вам удобно."},
      {SystemLanguage::Spanish, "Ya casi es hora de dormir",
       "Un cuento tranquilo os espera cuando queráis."},
  };
}

// Same seven languages as the daily texts; a language added to one list needs an entry in the
// other too.
std::vector<LocalizedNotify> WeeklyTexts() {
  return {
      {SystemLanguage::English, "Nightlight is here", "Whenever a quiet bedtime would help."},
      {SystemLanguage::French, "Nightlight est là",
       "Chaque fois qu'un coucher paisible vous aiderait."},
      {SystemLanguage::Italian, "Nightlight è qui", "Ogni volta che una nanna serena può aiutare."},
      {SystemLanguage::Polish, "Nightlight jest tutaj",
       "Zawsze, gdy przyda się spokojne zasypianie."},
      {SystemLanguage::Portuguese, "O Nightlight está aqui",
       "Sempre que uma hora de dormir tranquila ajudar."},
      {SystemLanguage::Russian, "Nightlight рядом", "Когда захочется спокойного отхода ко сну."},
      {SystemLanguage::Spanish, "Nightlight está aquí",
       "Siempre que una hora de dormir tranquila ayude."},
  };
}

// Shared by both builders so that the two notifications look alike.
void Style(Kedo::NativeNotifications::Builder& info) {
  info.SmallIcon(BedtimeNotifications::kSmallIcon)
      .Background(BedtimeNotifications::kBackground)
      .StyleType(std::string(BedtimeNotifications::kStyle));
}

void OnActiveSceneChanged(engine::Scene, engine::Scene now) {
  // Runs on every scene change, but other scenes are ignored, and repeat visits are cheap because
  // Ensure returns early.
  if (now.name() == BedtimeNotifications::kLogoScene) BedtimeNotifications::Ensure();
}

// Subscribed before the first scene loads, so that the logo scene's first activation is not
// missed.
void WatchForLogoScene() { engine::SceneManager::activeSceneChanged() += &OnActiveSceneChanged; }
NL_RUNTIME_INITIALIZE(engine::StartupPhase::BeforeSceneLoad, WatchForLogoScene);
}  // namespace

engine::GameObject* BedtimeNotifications::Ensure() {
  if (engine::GameObject* existing = Holder().get()) return existing;
  // Inactive while the builders are filled in, so that they wake with their settings.
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  object->SetActive(false);
  // Without this the object would go with the logo scene, and the next visit would have to build
  // it again.
  engine::Object::DontDestroyOnLoad(object);

  auto* daily = object->AddComponent<Kedo::NotificationBuilder>();
  // Title and text stay empty here; the wording is supplied through localizedText below.
  daily->info = Kedo::NativeNotifications::Builder(kDailyId, "", "");
  // Minutes since midnight: 18 * 60 + 30 = 1110.
  daily->info.targetTime = kDailyMinutes;
  daily->info.RepeatDays(1);
  Style(daily->info);
  daily->localizedText = DailyTexts();

  // Gets no target time or repeat here, unlike the daily one; the id must differ from the daily id
  // so the two stay separate.
  auto* weekly = object->AddComponent<Kedo::AutonomousNotificationBuilder>();
  weekly->info = Kedo::NativeNotifications::Builder(kWeeklyId, "", "");
  Style(weekly->info);
  weekly->localizedText = WeeklyTexts();

  // Comes after both builders are complete, since activation is what wakes them.
  object->SetActive(true);
  Holder() = object;
  return object;
}

}  // namespace game
