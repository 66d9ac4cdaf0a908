#include "foundation/settings/kedo_settings.h"

#include <memory>

#include "foundation/bootstrap/awake_static.h"
#include "foundation/hidden_menu/canvas_constructor.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "foundation/settings/editor_kedo_settings.h"
#include "platform/application.h"
#include "platform/static_state.h"

namespace Kedo {

namespace {
struct SettingsState {
  KedoSettingsData* loaded = nullptr;          // owned by Resources' cache
  std::unique_ptr<KedoSettingsData> defaults;  // when the resource is missing
  bool unlockedProgress = false;
};
SettingsState& State() {
  static SettingsState state;
  return state;
}
NL_STATIC_RESET([] { State() = SettingsState(); });
}  // namespace

KedoSettingsData& KedoSettings::settings() {
  SettingsState& state = State();
  if (state.loaded) return *state.loaded;
  // A missing record is not an error: the defaults are the project's settings then.
  state.loaded = engine::Resources::Load<KedoSettingsData>("ProjectSettings");
  if (!state.loaded) {
    state.defaults = std::make_unique<KedoSettingsData>();
    state.loaded = state.defaults.get();
  }
  AwakeStatic::SetEnabled(state.loaded->static_awake_initialization);
  return *state.loaded;
}

bool KedoSettings::AllowedAssetBundles() {
  if (engine::Application::isEditor()) {
    const EditorKedoSettingsData* editor = EditorKedoSettings::settings();
    if (!editor || !editor->allow_asset_bundles_in_editor) return false;
  }
  return settings().asset_bundle_storage_enabled;
}

bool KedoSettings::isUnlockedProgress() { return State().unlockedProgress; }
void KedoSettings::SetIsUnlockedProgress(bool unlocked) { State().unlockedProgress = unlocked; }

}  // namespace Kedo

// The hidden menu's "Unlock progress" switch (a developer flag for the game to read).
namespace Kedo {
namespace {

void AddUnlockProgressToHiddenMenu(engine::RectTransform* row) {
  CanvasConstructor::AddToggle(
      row, "Unlock progress", KedoSettings::isUnlockedProgress(),
      [](CanvasConstructor::ChangeToggle&, bool on) { KedoSettings::SetIsUnlockedProgress(on); });
}
HIDDEN_MENU_EXTENSION(Kedo::KedoSettings, AddUnlockProgressToHiddenMenu,
                      HiddenMenuExtension::Utility, 0);

}  // namespace
}  // namespace Kedo
