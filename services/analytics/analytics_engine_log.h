// The sink that forwards analytics events to the engine's own analytics service.
#pragma once

#include <string_view>

#include "services/analytics/analytics_fields.h"

namespace Kedo {

class AnalyticsEngineLog {
 public:
  // The start-up entry point (before the first scene).
  static void Subscrbe();
  static void Log(std::string_view event_name, const AnalyticsFields& fields);
};

}  // namespace Kedo
