// Readers of the service config's engine sections: "application", "device", "video" and
// "analytics". The Android plug-ins read "android" (engine/android/android_config.cpp).
#include <algorithm>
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
  if (std::string text; reader.String("version", text)) Application::SetVersion(text);
  reader.WarnUnknownKeys({"internetReachability", "version"});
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
  if (std::int64_t level; reader.Integer("qualityLevel", level)) {
    QualitySettings::SetQualityLevel(static_cast<int>(std::clamp<std::int64_t>(level, -1, 1000)),
                                     true);
  }
  reader.WarnUnknownKeys({"systemLanguage", "qualityLevel"});
}

void ReadVideo(const nlohmann::json& section) {
  ConfigReader reader(section, "video");
  if (double seconds; reader.Number("defaultDuration", seconds)) {
    if (seconds >= 0 && seconds <= 3600) {
      FullScreenVideo::SetDefaultDuration(seconds);
    } else {
      reader.Warn(".defaultDuration must be between 0 and 3600; ignored");
    }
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
