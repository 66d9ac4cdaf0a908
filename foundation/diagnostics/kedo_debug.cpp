/*
 * Decides per tag whether a message is logged and puts a prefix in front that names its source.
 * Each tag has an atomic override; while that is 0, the answer comes from the project settings, an
 * editor preference or the build type. Only the Log calls ask: warnings, errors and exceptions are
 * written whatever the tag's state. The hidden menu's switch sets the overrides of all tags
 * together.
 */
#include "foundation/diagnostics/kedo_debug.h"

#include <array>
#include <atomic>

#include "foundation/diagnostics/catched_exception.h"
#include "foundation/hidden_menu/canvas_constructor.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"
#include "platform/editor.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/type_name.h"

namespace Kedo {

namespace {
// For each tag, 0 follows DefaultEnabled, 1 forces logging on and 2 forces it off, so zero
// initialisation means no override.
std::array<std::atomic<uint8_t>, KedoDebugExtensions::kTagCount> g_debugMode{};
NL_STATIC_RESET([] {
  for (auto& mode : g_debugMode) mode = 0;
});

constexpr const char* kAnalyticsEditorPref = "analyticsdebugmodeeditro";

// The modulo keeps the index inside the array whatever value is cast to the tag type.
size_t IndexOf(KedoDebug tag) { return static_cast<size_t>(tag) % KedoDebugExtensions::kTagCount; }

// Asked again on each check while a tag has no override. Analytics needs both the editor and the
// preference, so on a device it stays quiet unless overridden.
bool DefaultEnabled(KedoDebug tag) {
  switch (tag) {
    case KedoDebug::Audio:
      return KedoSettings::settings().audio_controller_debug;
    case KedoDebug::SceneLoader:
      return KedoSettings::settings().scene_loader_debug;
    case KedoDebug::Analytics:
      return engine::Application::isEditor() &&
             engine::EditorPrefs::GetBool(kAnalyticsEditorPref, false);
    default:
      return engine::Debug::isDebugBuild();
  }
}

struct EditorLabel {
  const char* label;
  const char* colour;
};
EditorLabel LabelOf(KedoDebug tag) {
  switch (tag) {
    case KedoDebug::Game:
      return {nullptr, "02BD8E"};  // the active scene's name
    case KedoDebug::ADS:
      return {"Kedo ADS", "0CB307"};
    case KedoDebug::Audio:
      return {"Kedo Audio", "8604CC"};
    case KedoDebug::Analytics:
      return {"Kedo Analytics", "CF5304"};
    case KedoDebug::AssetBundles:
      return {"Kedo AssetBundles", "BD026C"};
    case KedoDebug::SceneLoader:
      return {"Kedo SceneLoader", "00D1D0"};
    case KedoDebug::Localization:
      return {"Kedo Localization", "D13B08"};
  }
  // Reached by a tag without a case above, so a newly added tag still gets a usable prefix.
  return {"Kedo", "FFFFFF"};
}
}  // namespace

uint8_t KedoDebugExtensions::debugMode(KedoDebug tag) { return g_debugMode[IndexOf(tag)]; }

// In the editor Audio gets the label "Kedo Audio" in colour 8604CC. Game has a null label, so the
// active scene's name is used, looked up afresh for each message. Elsewhere the prefix is plain
// text without colour markup.
std::string KedoDebugExtensions::TagText(KedoDebug tag) {
  if (engine::Application::isEditor()) {
    const EditorLabel label = LabelOf(tag);
    const std::string text =
        label.label ? label.label : engine::SceneManager::GetActiveScene().name();
    return std::string("<color=#") + label.colour + "><b>" + text + " ► </b></color>";
  }
  return "Kedo " + engine::EnumName(tag) + " ► ";
}

bool KedoDebugExtensions::IsEnabled(KedoDebug tag) {
  // Loaded once, so both tests below see the same value even if another thread changes the mode in
  // between.
  const uint8_t mode = g_debugMode[IndexOf(tag)];
  if (mode != 0) return mode == 1;
  return DefaultEnabled(tag);
}

void KedoDebugExtensions::SetEnabled(KedoDebug tag, bool on) {
  // Off is stored as 2 because 0 would hand the tag back to its default, which may be on.
  g_debugMode[IndexOf(tag)] = on ? 1 : 2;
}

// Game is read on behalf of all tags, since the switch writes them the same mode. After SetEnabled
// on a single tag they may differ.
bool KedoDebugExtensions::debugKedoToggle() { return g_debugMode[IndexOf(KedoDebug::Game)] == 1; }

// Off writes 0, so the tags return to their defaults and are not forced silent. Either way,
// choices made through SetEnabled are lost.
void KedoDebugExtensions::SetDebugKedoToggle(bool on) {
  for (auto& mode : g_debugMode) mode = on ? 1 : 0;
}

void KedoDebugExtensions::Log(KedoDebug tag, std::string_view message) {
  if (IsEnabled(tag)) engine::Debug::Log(TagText(tag) + std::string(message));
}

void KedoDebugExtensions::Log(KedoDebug tag, const std::type_info& target,
                              std::string_view message) {
  if (IsEnabled(tag))
    engine::Debug::Log(TagText(tag) + engine::TypeNameOf(target) + std::string(message));
}

void KedoDebugExtensions::Warning(KedoDebug tag, std::string_view message) {
  engine::Debug::LogWarning(TagText(tag) + std::string(message));
}

void KedoDebugExtensions::Error(KedoDebug tag, std::string_view message) {
  engine::Debug::LogError(TagText(tag) + std::string(message));
}

void KedoDebugExtensions::Exception(KedoDebug tag, std::string_view message,
                                    const std::exception& e) {
  // Tag and message together form the wrapper's prefix, so the exception's type and text follow
  // them in the log.
  CatchedException::Log(TagText(tag) + std::string(message), e);
}

}  // namespace Kedo

// The hidden menu's "Debug Kedo" switch.
namespace Kedo {
namespace {

void AddDebugToggleToHiddenMenu(engine::RectTransform* row) {
  // The toggle starts from the current mode, so the menu shows a choice made before it was opened.
  CanvasConstructor::AddToggle(row, "Debug Kedo", KedoDebugExtensions::debugKedoToggle(),
                               [](CanvasConstructor::ChangeToggle&, bool on) {
                                 KedoDebugExtensions::SetDebugKedoToggle(on);
                               });
}
HIDDEN_MENU_EXTENSION(Kedo::KedoDebugExtensions, AddDebugToggleToHiddenMenu,
                      HiddenMenuExtension::Utility, 100);

}  // namespace
}  // namespace Kedo
