// The project settings, loaded once per process on first use.
#pragma once

#include "foundation/settings/kedo_settings_data.h"

namespace Kedo {

class KedoSettings {
 public:
  // The record: the resource "ProjectSettings", or a record of defaults when it is missing.
  // Loading it also sets AwakeStatic::enabled from static_awake_initialization.
  static KedoSettingsData& settings();
  static KedoSettingsData& container() { return settings(); }

  // Outside the editor (or in the editor with allow_asset_bundles_in_editor):
  // asset_bundle_storage_enabled; otherwise false.
  static bool AllowedAssetBundles();

  // Developer switch of the hidden menu's "Unlock progress" toggle.
  static bool isUnlockedProgress();
  static void SetIsUnlockedProgress(bool unlocked);
};

}  // namespace Kedo
