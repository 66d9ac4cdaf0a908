#include "localization/init_localization.h"

#include <memory>

#include "foundation/bootstrap/awake_static.h"
#include "foundation/settings/kedo_settings.h"
#include "localization/localization_manager.h"
#include "localization/storage/localization_resources.h"
#include "platform/startup.h"
#include "platform/static_state.h"

namespace Kedo {
namespace {
Language& StartLanguage() {
  static Language lang = Language::None;
  return lang;
}
// The choice of the command line holds for the whole run, not only the first world.
}  // namespace

NL_RUNTIME_INITIALIZE(engine::StartupPhase::AfterSceneLoad, InitLocalization::Init);

void InitLocalization::SetStartLanguage(Language lang) { StartLanguage() = lang; }
Language InitLocalization::startLanguage() { return StartLanguage(); }

void InitLocalization::Init() {
  AwakeStatic::Done(typeid(InitLocalization));
  if (KedoSettings::settings().asset_bundle_storage_enabled) return;
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), StartLanguage());
}

}  // namespace Kedo
