// The service config's "android" section: the simulated locale, the plug-ins' failures, delays
// and outcomes, and the intent that "opened" the app.
#include <cstdint>

#include "engine/android/app_update_plugin.h"
#include "engine/android/java_class_registry.h"
#include "engine/android/locale_settings.h"
#include "engine/android/notification_plugin.h"
#include "engine/android/review_plugin.h"
#include "engine/sdk/config_reader.h"
#include "engine/sdk/service_config.h"

namespace engine::detail {
namespace {

// The longest simulated wait: an hour.
constexpr double kMaxSeconds = 3600;

// Entries are handled one by one, so a bad value costs a warning and the rest still apply. The
// is_string test must come first, because get<std::string> throws on other JSON types.
void ReadFailures(ConfigReader& reader) {
  for (const auto& [className, value] : reader.json().items()) {
    PluginFailure failure;
    if (!value.is_string() || !JavaClassRegistry::ParseFailure(value.get<std::string>(), failure)) {
      reader.Warn("." + className +
                  " must be \"none\", \"classMissing\" or \"callThrows\"; ignored");
      continue;
    }
    JavaClassRegistry::SetFailure(className, failure);
  }
}

// The current settings serve as starting values, so whatever the reader leaves untouched is
// configured again unchanged.
void ReadReview(ConfigReader& reader) {
  bool fails = ReviewPlugin::fails();
  double delay = ReviewPlugin::delaySeconds();
  reader.Bool("fails", fails);
  reader.Number("delaySeconds", delay, 0, kMaxSeconds);
  ReviewPlugin::Configure(fails, delay);
  reader.WarnUnknownKeys({"fails", "delaySeconds"});
}

// The step count is read through a 64-bit copy, as the reader's Integer is also used for
// totalBytes; its range of 1 to 1000 fits the int it is cast back to.
void ReadAppUpdate(ConfigReader& reader) {
  AppUpdateSettings s = AppUpdatePlugin::settings();
  std::int64_t steps = s.progressSteps;
  reader.Bool("updateAvailable", s.updateAvailable);
  reader.Integer("totalBytes", s.totalBytes, 1, INT64_MAX);
  reader.Integer("progressSteps", steps, 1, 1000);
  reader.Number("delaySeconds", s.delaySeconds, 0, kMaxSeconds);
  reader.Number("stepSeconds", s.stepSeconds, 0, kMaxSeconds);
  s.progressSteps = static_cast<int>(steps);
  AppUpdatePlugin::Configure(s);
  reader.WarnUnknownKeys(
      {"updateAvailable", "totalBytes", "progressSteps", "delaySeconds", "stepSeconds"});
}

// Unlike the review and update readers, this one starts from empty strings and passes both on in
// one call, whichever keys are present.
void ReadLocale(ConfigReader& reader) {
  std::string language, display;
  reader.String("language", language);
  reader.String("displayLanguage", display);
  LocaleSettings::SetDefault(language, display);
  reader.WarnUnknownKeys({"language", "displayLanguage"});
}

void ReadAndroid(const nlohmann::json& section) {
  ConfigReader reader(section, "android");
  reader.Object("failures", ReadFailures);
  reader.Object("review", ReadReview);
  reader.Object("appUpdate", ReadAppUpdate);
  reader.Object("locale", ReadLocale);
  // The launch intent is replaced only when the reader reports that it got a string.
  if (std::string intent; reader.String("launchIntent", intent))
    NotificationPlugin::SetLaunchIntent(intent);
  // This list has to name the keys read above; a new key must be added in both places.
  reader.WarnUnknownKeys({"failures", "review", "appUpdate", "locale", "launchIntent"});
}

NL_SERVICE_CONFIG_SECTION("android", ReadAndroid);

}  // namespace
}  // namespace engine::detail
