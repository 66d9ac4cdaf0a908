// The device: its system language, hardware and operating system, and the quality levels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/enum_names.h"

namespace engine {

// The device's language in the engine's numbering. The numbers are stored by games, so they
// are fixed: 0..39 alphabetically, then the two Chinese scripts, then Unknown.
enum class SystemLanguage {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42
};

class SystemInfo {
 public:
  // The device language. On the desktop it comes from the locale (LC_ALL, LC_MESSAGES, LANG:
  // "ru_RU.UTF-8" is Russian, "zh_TW" traditional Chinese, "C" English); a language without an
  // engine number ("kk", Kazakh) is Unknown. Tests and the service config set it.
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);
  // Reads the language of a POSIX locale name; Unknown for one the engine has no number for.
  static SystemLanguage LanguageFromLocaleName(std::string_view localeName);
  // The desktop's locale name as the environment gives it ("en_US.UTF-8"; "C" when unset).
  static std::string DesktopLocaleName();

  // Logical processors.
  static int processorCount();
  // The processor's highest clock in MHz, 0 when the system does not say.
  static int processorFrequency();
  // "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
  static std::string operatingSystem();
  // Installed memory in MB.
  static int systemMemorySize();
  // Graphics memory in MB; 0 when the driver does not report it.
  static int graphicsMemorySize();
  // The engine's own name and version, for about boxes and diagnostics.
  static const std::string& engineName();
  static const std::string& engineVersion();

  // Overrides for tests and the service config (a negative number or empty text: measured).
  static void SetHardwareForTests(int processorCount, int processorFrequency, int systemMemorySize,
                                  int graphicsMemorySize, std::string operatingSystem = {});
};

// Named quality levels. A level change applies at once; the expensive part of it (anti-aliasing,
// which would rebuild render targets) only when asked for.
class QualitySettings {
 public:
  // "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
  static const std::vector<std::string>& names();
  // The current level, an index into names(); "High" (3) at start.
  static int GetQualityLevel();
  // Sets the level (clamped to the valid range). With `applyExpensiveChanges` false the
  // anti-aliasing stays as it was until a later expensive change.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // Multisample count in effect (0, 2, 4, 8).
  static int antiAliasing();
  // The multisample count a level asks for.
  static int AntiAliasingOfLevel(int index);
};

}  // namespace engine

NL_ENUM_NAMES(engine::SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan,
              Chinese, Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German,
              Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian,
              Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
              Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
              ChineseTraditional, Unknown);
