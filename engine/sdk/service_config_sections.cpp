// Readers of the service config's engine sections: "application", "device", "video" and
// "analytics". The Android plug-ins read "android" (engine/android/android_config.cpp).
#include <map>

#include "engine/sdk/config_reader.h"
#include "engine/sdk/service_config.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/video.h"

namespace engine::detail {
namespace {

void ReadApplication(const nlohmann::json& section) {
  ConfigReader reader(section, "application");
  static const std::map<std::string, NetworkReachability> kReachability = {
      {"none", NetworkReachability::NotReachable},
      {"mobile", NetworkReachability::ReachableViaCarrierDataNetwork},
      {"wifi", NetworkReachability::ReachableViaLocalAreaNetwork}};
  if (std::string text; reader.String("internetReachability", text)) {
    const auto found = kReachability.find(text);
    if (found == kReachability.end()) {
      reader.Warn(".internetReachability must be \"none\", \"mobile\" or \"wifi\"; ignored");
    } else {
      Application::SetInternetReachability(found->second);
    }
  }
  reader.WarnUnknownKeys({"internetReachability"});
}

void ReadDevice(const nlohmann::json& section) {
  ConfigReader reader(section, "device");
  if (std::string text; reader.String("systemLanguage", text)) {
    if (auto language = ParseEnum<SystemLanguage>(text)) {
      SystemInfo::SetSystemLanguage(*language);
    } else {
      reader.Warn(".systemLanguage \"" + text + "\" is not a system language; ignored");
    }
  }
  const std::int64_t highest = static_cast<std::int64_t>(QualitySettings::names().size()) - 1;
  if (std::int64_t level = 0; reader.Integer("qualityLevel", level, 0, highest)) {
    QualitySettings::SetQualityLevel(static_cast<int>(level), true);
  }
  reader.WarnUnknownKeys({"systemLanguage", "qualityLevel"});
}

void ReadVideo(const nlohmann::json& section) {
  ConfigReader reader(section, "video");
  if (double seconds = 0; reader.Number("defaultDuration", seconds, 0, 3600)) {
    FullScreenVideo::SetDefaultDuration(seconds);
  }
  reader.WarnUnknownKeys({"defaultDuration"});
}

void ReadAnalytics(const nlohmann::json& section) {
  ConfigReader reader(section, "analytics");
  if (bool on; reader.Bool("sdkCollectionEnabled", on))
    AnalyticsSdk::SetAnalyticsCollectionEnabled(on);
  if (bool on; reader.Bool("engineEnabled", on)) Analytics::SetEnabled(on);
  if (bool on; reader.Bool("limitUserTracking", on)) Analytics::SetLimitUserTracking(on);
  if (bool on; reader.Bool("deviceStatsEnabled", on)) Analytics::SetDeviceStatsEnabled(on);
  reader.WarnUnknownKeys(
      {"sdkCollectionEnabled", "engineEnabled", "limitUserTracking", "deviceStatsEnabled"});
}

NL_SERVICE_CONFIG_SECTION("application", ReadApplication);
NL_SERVICE_CONFIG_SECTION("device", ReadDevice);
NL_SERVICE_CONFIG_SECTION("video", ReadVideo);
NL_SERVICE_CONFIG_SECTION("analytics", ReadAnalytics);

}  // namespace
}  // namespace engine::detail
