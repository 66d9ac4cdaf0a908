// The sink that forwards analytics events to the analytics SDK. Screen views are sampled: a
// remote setting n lets one run in n (on average) send them, so big audiences cost less.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/analytics/analytics_fields.h"

namespace Kedo {

class AnalyticsServiceLog {
 public:
  // The remote setting's key; its first letter is the Cyrillic capital Es (U+0421), as stored.
  static constexpr const char* reduce_factor_key = "\xD0\xA1uttingScreenViewEvent";
  static constexpr int32_t screenViewReduceFactor = 10;
  static constexpr const char* screen_class = "game.scene";
  static constexpr std::size_t value_limit = 100;

  static bool collectScreenView();

  // The start-up entry point (after the first scene).
  static void Subscribe();
  static void Log(std::string_view event_name, const AnalyticsFields& fields);
  // Draws the screen-view switch again from the remote setting.
  static void ComputeSampling();
};

}  // namespace Kedo
