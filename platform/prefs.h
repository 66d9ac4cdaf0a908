// The preference store: small int, float and string values by key that outlive the game.
//
//   engine::Prefs::SetInt("sound", 1);
//   engine::Prefs::Save();                       // one transaction; a crash never half-writes
//   bool sound = engine::Prefs::GetInt("sound", 1) != 0;
//
// Values live in memory and reach <Application::persistentDataPath()>/prefs.sqlite only through
// Save(), which writes what changed since the last save. An unreadable store is set aside as
// prefs.sqlite.corrupt-<UTC yyyymmdd-hhmmss> with a warning, and the game goes on with
// defaults. Main thread by contract; every call is serialised, so other threads are safe too.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  // The int stored under `key`; `defaultValue` when there is none or it holds another type.
  static int GetInt(std::string_view key, int defaultValue = 0);
  // Stores an int under `key`, replacing a value of any type.
  static void SetInt(std::string_view key, int value);
  // The float stored under `key`; `defaultValue` when there is none or it holds another type.
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // Stores a float under `key`, replacing a value of any type.
  static void SetFloat(std::string_view key, float value);
  // The UTF-8 string stored under `key`; `defaultValue` when there is none or it holds another
  // type.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // Stores a UTF-8 string under `key`, replacing a value of any type.
  static void SetString(std::string_view key, std::string_view value);

  // Whether `key` holds a value of any type.
  static bool HasKey(std::string_view key);
  // Removes `key`; the next Save removes it from disk.
  static void DeleteKey(std::string_view key);
  // Removes every key; the next Save empties the store on disk.
  static void DeleteAll();

  // Writes the changes since the last save in one transaction. Does nothing when nothing
  // changed. A failure is logged with its reason; the values stay and the next Save retries.
  static void Save();
};

}  // namespace engine
