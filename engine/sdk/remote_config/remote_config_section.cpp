// The "remoteConfig" section of the service configuration file sets the remote-value stand-ins.
// A relative "source" or "settingsSource" is a file next to the configuration file.
#include <filesystem>

#include "engine/sdk/remote_config/remote_config_settings.h"
#include "engine/sdk/service_config.h"

namespace engine::detail {
namespace {

bool IsAddress(const std::string& text) { return text.find("://") != std::string::npos; }

void ReadRemoteConfig(const nlohmann::json& section) {
  nlohmann::json resolved = section;
  const std::filesystem::path config(ServiceConfig::loadedPath());
  std::error_code error;
  const bool fromFile = !config.empty() && std::filesystem::is_regular_file(config, error);
  if (resolved.is_object() && fromFile) {
    for (const char* key : {"source", "settingsSource"}) {
      const auto found = resolved.find(key);
      if (found == resolved.end() || !found->is_string()) continue;
      const std::string text = found->get<std::string>();
      if (text.empty() || IsAddress(text) || std::filesystem::path(text).is_absolute()) continue;
      *found = (config.parent_path() / text).lexically_normal().string();
    }
  }
  ApplyRemoteConfigSettings(resolved);
}

NL_SERVICE_CONFIG_SECTION("remoteConfig", ReadRemoteConfig);

}  // namespace
}  // namespace engine::detail
