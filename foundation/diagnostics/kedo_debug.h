// Tagged log lines: one tag per subsystem, switchable per tag, in one fixed text format.
//
//   KedoDebugExtensions::Log(KedoDebug::SceneLoader, "Loading " + name);  // only when enabled
//   KedoDebugExtensions::Error(KedoDebug::Audio, "no clip");               // always written
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/objects/enum_names.h"

namespace Kedo {

enum class KedoDebug : int32_t {
  Game = 0,
  ADS = 1,
  Audio = 2,
  Analytics = 3,
  AssetBundles = 4,
  // 5 is reserved
  SceneLoader = 6,
  Localization = 7,
};

class KedoDebugExtensions {
 public:
  static constexpr int kTagCount = 8;
  // Per tag: 0 = not set (the default applies), 1 = forced on, 2 = forced off.
  static uint8_t debugMode(KedoDebug tag);

  static void Log(KedoDebug tag, std::string_view message);
  // Tag text + the type name of `target` + message.
  static void Log(KedoDebug tag, const std::type_info& target, std::string_view message);
  static void Warning(KedoDebug tag, std::string_view message);
  static void Error(KedoDebug tag, std::string_view message);
  // Logs a CatchedException with the prefix tag text + message around `e`.
  static void Exception(KedoDebug tag, std::string_view message, const std::exception& e);

  static bool IsEnabled(KedoDebug tag);
  // Forces the tag on (1) or off (2).
  static void SetEnabled(KedoDebug tag, bool on);
  // The hidden menu's "Debug Kedo" switch: on forces every tag on, off returns every tag to its
  // default (not to forced off). It reads as on while Game is forced on.
  static bool debugKedoToggle();
  static void SetDebugKedoToggle(bool on);

  // "Kedo <name> ► " on a device; the coloured editor label in the editor.
  static std::string TagText(KedoDebug tag);
};

}  // namespace Kedo

NL_ENUM_NAMES(Kedo::KedoDebug, Game, ADS, Audio, Analytics, AssetBundles, SceneLoader,
              Localization);
