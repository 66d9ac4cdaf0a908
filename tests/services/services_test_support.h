// Shared pieces of the services tests: analytics files read back, a recording sink.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/analytics_fields.h"
#include "services/analytics/analytics_manager.h"

namespace Kedo::testing {

inline std::vector<nlohmann::ordered_json> JsonLines(const std::string& path) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
  }
  return lines;
}

// Every event a sink got, as "name fields-as-text".
struct RecordedEvents {
  static std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
  }
  static void Sink(std::string_view name, const AnalyticsFields& fields) {
    events().push_back(std::string(name) + " " + AnalyticsManager::ConvertFieldsToString(fields));
  }
};

}  // namespace Kedo::testing
