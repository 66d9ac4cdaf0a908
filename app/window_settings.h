// What the window looked like when the game last closed: its size and whether it covered the
// desktop. Kept in a small JSON file in the data folder, so the next run opens the same way.
#pragma once

#include <optional>
#include <string>

namespace app {

struct WindowSettings {
  int width = 1560;
  int height = 720;
  bool fullScreen = false;
};

// The sizes a remembered window may have; anything else in the file is not taken.
constexpr int kMinWindowSide = 200;
constexpr int kMaxWindowSide = 16384;

// "<data folder>/window.json".
std::string WindowSettingsFile();

// The settings in `file`; nothing when there is none yet, or (after a warning line) when the
// file is not a window record.
std::optional<WindowSettings> LoadWindowSettings(const std::string& file);

// Writes `settings` (sides brought within the allowed range) to `file` through a temporary file, so
// that a crash leaves the old record or the new one. False (after a warning line) when the file
// cannot be written.
bool SaveWindowSettings(const std::string& file, const WindowSettings& settings);

}  // namespace app
