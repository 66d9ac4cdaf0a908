// Editor-only state that the framework's editor branches read. There is no editor here: these
// keep the values in memory for the process, so tests can set them up and the reset wipes them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Key-value settings of the editor. A key holds one kind of value; reading it as another kind
// gives the default. Safe from any thread.
class EditorPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

class EditorApplication {
 public:
  // Whether the editor is in play mode; false unless a test or tool says otherwise.
  static bool isPlaying();
  static void SetIsPlaying(bool playing);
};

}  // namespace engine
