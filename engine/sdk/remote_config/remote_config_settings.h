// The settings of the simulated remote-value services, shared by the SDK client and the
// engine's remote settings.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/remote_config.h"

namespace engine::detail {

// Applies a parsed section of the service configuration file:
//   {"source": "values.json" | "https://...", "delay": 0.5, "fail": false,
//    "settingsSource": "settings.json"}
// Members left out keep their value. A member of the wrong type leaves all settings as they
// were and returns false with a log line (and `error`); unknown members are warned about.
bool ApplyRemoteConfigSettings(const nlohmann::json& section, std::string* error = nullptr);

// The source of the engine's remote settings: settingsSource, or else source.
std::string RemoteSettingsSource(const RemoteConfigSettings& settings);

}  // namespace engine::detail
