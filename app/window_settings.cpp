/*
 * Reads and writes the small JSON record of the window's size and full-screen state. Loading
 * refuses a side out of range, while saving clamps it, so a saved record has sides the next load
 * accepts.
 */
#include "app/window_settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/log.h"

namespace app {

namespace {

// Reads the number as long long before comparing, so 5000000000 is refused here instead of being
// cut down to an int later.
bool SideAllowed(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<long long>() >= kMinWindowSide &&
         value.get<long long>() <= kMaxWindowSide;
}

}  // namespace

std::string WindowSettingsFile() {
  return engine::Application::persistentDataPath() + "/window.json";
}

std::optional<WindowSettings> LoadWindowSettings(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const nlohmann::json record = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  // The object test comes first because value() throws on anything else, and text that does not
  // parse is no object either. A missing side becomes null, which SideAllowed refuses.
  if (!record.is_object() || !SideAllowed(record.value("width", nlohmann::json())) ||
      !SideAllowed(record.value("height", nlohmann::json()))) {
    engine::Debug::LogWarning("Window settings: " + file +
                              " is not a window record; the window opens at its default size");
    return std::nullopt;
  }
  WindowSettings settings;
  settings.width = record["width"].get<int>();
  settings.height = record["height"].get<int>();
  // A missing or non-boolean entry means windowed; it does not spoil the record.
  const nlohmann::json& fullScreen = record.value("fullScreen", nlohmann::json());
  settings.fullScreen = fullScreen.is_boolean() && fullScreen.get<bool>();
  return settings;
}

bool SaveWindowSettings(const std::string& file, const WindowSettings& settings) {
  // A window made tiny (or huge) by hand is kept within what the next run will take.
  const nlohmann::json record = {
      {"width", std::clamp(settings.width, kMinWindowSide, kMaxWindowSide)},
      {"height", std::clamp(settings.height, kMinWindowSide, kMaxWindowSide)},
      {"fullScreen", settings.fullScreen}};
  try {
    engine::Files::WriteAtomically(file, record.dump(2) + "\n");
    return true;
  } catch (const std::filesystem::filesystem_error& error) {
    engine::Debug::LogWarning(std::string("Window settings: ") + error.what());
    return false;
  }
}

}  // namespace app
