/*
 * Keeps the process-wide settings of the remote-value services behind one mutex and hands them out
 * as copies, so a worker can use its copy while another thread stores new ones. A configuration
 * section is applied to such a copy and stored only after its last member passed the checks.
 */
#include "engine/sdk/remote_config/remote_config_settings.h"

#include <mutex>

#include "platform/log.h"
#include "platform/static_state.h"

namespace engine {
namespace {

std::mutex mutex;
RemoteConfigSettings current;  // guarded by mutex

NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  current = {};
});

// Returns false so that a caller can log, fill the optional error and leave in one return
// statement.
bool Refuse(const std::string& why, std::string* error) {
  const std::string line = "Remote config settings: " + why;
  Debug::LogError(line);
  if (error) *error = line;
  return false;
}

}  // namespace

RemoteConfigSettings RemoteConfigClient::settings() {
  std::lock_guard lock(mutex);
  return current;
}

void RemoteConfigClient::SetSettings(RemoteConfigSettings settings) {
  std::lock_guard lock(mutex);
  current = std::move(settings);
}

namespace detail {

std::string RemoteSettingsSource(const RemoteConfigSettings& settings) {
  return settings.settingsSource.empty() ? settings.source : settings.settingsSource;
}

bool ApplyRemoteConfigSettings(const nlohmann::json& section, std::string* error) {
  if (!section.is_object()) return Refuse("expected an object", error);
  // Starting from the current settings keeps members the section leaves out: {"delay": 0.5}
  // changes the delay alone.
  RemoteConfigSettings next = RemoteConfigClient::settings();
  for (const auto& [key, value] : section.items()) {
    if (key == "source" || key == "settingsSource") {
      if (!value.is_string()) return Refuse("\"" + key + "\" must be a text", error);
      (key == "source" ? next.source : next.settingsSource) = value.get<std::string>();
    } else if (key == "delay") {
      if (!value.is_number() || value.get<double>() < 0.0)
        return Refuse("\"delay\" must be seconds >= 0", error);
      next.delaySeconds = value.get<double>();
    } else if (key == "fail") {
      if (!value.is_boolean()) return Refuse("\"fail\" must be true or false", error);
      next.fail = value.get<bool>();
    } else {
      Debug::LogWarning("Remote config settings: unknown member \"" + key + "\" ignored");
    }
  }
  // Reached only when no member was refused, so a wrong "fail" after a good "source" changes
  // neither.
  RemoteConfigClient::SetSettings(std::move(next));
  return true;
}

}  // namespace detail
}  // namespace engine
