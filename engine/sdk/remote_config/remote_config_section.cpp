// The "remoteConfig" section of the service configuration file sets the remote-value stand-ins.
#include "engine/sdk/remote_config/remote_config_settings.h"
#include "engine/sdk/service_config.h"

namespace engine::detail {
namespace {

void ReadRemoteConfig(const nlohmann::json& section) { ApplyRemoteConfigSettings(section); }

NL_SERVICE_CONFIG_SECTION("remoteConfig", ReadRemoteConfig);

}  // namespace
}  // namespace engine::detail
