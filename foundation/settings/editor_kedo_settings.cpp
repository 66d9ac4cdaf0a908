/*
 * Hands out one shared, changeable record of editor options during an editor session and null
 * otherwise, so callers must test the pointer.
 */
#include "foundation/settings/editor_kedo_settings.h"

#include "platform/application.h"
#include "platform/static_state.h"

namespace Kedo {

namespace {
EditorKedoSettingsData& EditorRecord() {
  static EditorKedoSettingsData record;
  return record;
}
NL_STATIC_RESET([] { EditorRecord() = EditorKedoSettingsData(); });
}  // namespace

EditorKedoSettingsData* EditorKedoSettings::settings() {
  return engine::Application::isEditor() ? &EditorRecord() : nullptr;
}

}  // namespace Kedo
