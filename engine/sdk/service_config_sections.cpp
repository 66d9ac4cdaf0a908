// Readers of the service config's engine sections: "application", "device", "video" and
// "analytics". The Android plug-ins read "android" (engine/android/android_config.cpp).
#include <map>

#include "engine/sdk/config_reader.h"
#include "engine/sdk/service_config.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "platform/video.h"

namespace engine::detail {
namespace {

// Text is looked up in a fixed table by exact spelling, so "WiFi" is not found: it only brings the
// warning and leaves the reachability as it was.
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
  // Highest valid index, so six names give 5. The cast to a signed type comes before the
  // subtraction, so an empty list gives -1 instead of wrapping to a huge number.
  const std::int64_t highest = static_cast<std::int64_t>(QualitySettings::names().size()) - 1;
  if (std::int64_t level = 0; reader.Integer("qualityLevel", level, 0, highest)) {
    QualitySettings::SetQualityLevel(static_cast<int>(level), true);
  }
  reader.WarnUnknownKeys({"systemLanguage", "qualityLevel"});
}

void ReadVideo(const nlohmann::json& section) {
  ConfigReader reader(section, "video");
  // The duration is set only when Number returns true, so a section without the key leaves it
  // alone.
  if (double seconds = 0; reader.Number("defaultDuration", seconds, 0, 3600)) {
    FullScreenVideo::SetDefaultDuration(seconds);
  }
  reader.WarnUnknownKeys({"defaultDuration"});
}

void ReadAnalytics(const nlohmann::json& section) {
  ConfigReader reader(section, "analytics");
  // Here and below, the flag starts without a value and is read only after Bool returned true, so
  // a missing key never overwrites the current setting.
  if (bool on; reader.Bool("sdkCollectionEnabled", on))
    AnalyticsSdk::SetAnalyticsCollectionEnabled(on);
  if (bool on; reader.Bool("engineEnabled", on)) Analytics::SetEnabled(on);
  if (bool on; reader.Bool("limitUserTracking", on)) Analytics::SetLimitUserTracking(on);
  if (bool on; reader.Bool("deviceStatsEnabled", on)) Analytics::SetDeviceStatsEnabled(on);
  reader.WarnUnknownKeys(
      {"sdkCollectionEnabled", "engineEnabled", "limitUserTracking", "deviceStatsEnabled"});
}

// The screen of the emulated device: its size in pixels (a window keeps the size it has) and the
// insets of its safe area from each edge, as a notched phone reports them.
void ReadScreen(const nlohmann::json& section) {
  ConfigReader reader(section, "screen");
  // Both start from the current size, so a section may give just one of them: at 1280x720, a lone
  // width of 1560 asks for 1560x720.
  std::int64_t width = Screen::width(), height = Screen::height();
  const bool hasWidth = reader.Integer("width", width);
  const bool hasHeight = reader.Integer("height", height);
  if (hasWidth || hasHeight) {
    // The range is checked on the 64-bit values, before they are narrowed to int. The pair stands
    // or falls together: a width of 20000 also discards a good height.
    if (width >= 1 && width <= 16384 && height >= 1 && height <= 16384) {
      Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
    } else {
      reader.Warn(".width and .height must be between 1 and 16384; ignored");
    }
  }
  reader.Object("safeAreaInsets", [](ConfigReader& insets) {
    // Edges left out stay 0 and all four are set in one call, so an object with only "top": 90
    // clears the other three insets. Without the object the insets are not touched.
    double edges[4] = {0, 0, 0, 0};
    const char* names[4] = {"left", "right", "top", "bottom"};
    for (int i = 0; i < 4; ++i) {
      insets.Number(names[i], edges[i]);
      if (edges[i] < 0 || edges[i] > 16384) {
        insets.Warn(std::string(".") + names[i] + " must be between 0 and 16384; ignored");
        // Only the bad edge falls back to 0; the others still apply.
        edges[i] = 0;
      }
    }
    insets.WarnUnknownKeys({"left", "right", "top", "bottom"});
    Screen::SetSafeAreaInsets(static_cast<float>(edges[0]), static_cast<float>(edges[1]),
                              static_cast<float>(edges[2]), static_cast<float>(edges[3]));
  });
  // This list must name the keys read above; a key added there but not here would be reported as
  // unknown.
  reader.WarnUnknownKeys({"width", "height", "safeAreaInsets"});
}

// These are static objects of one source file, so they register from top to bottom, which is also
// the order the sections are applied in. The variable names are built from the line number, so
// each registration needs a line of its own.
NL_SERVICE_CONFIG_SECTION("application", ReadApplication);
NL_SERVICE_CONFIG_SECTION("screen", ReadScreen);
NL_SERVICE_CONFIG_SECTION("device", ReadDevice);
NL_SERVICE_CONFIG_SECTION("video", ReadVideo);
NL_SERVICE_CONFIG_SECTION("analytics", ReadAnalytics);

}  // namespace
}  // namespace engine::detail
