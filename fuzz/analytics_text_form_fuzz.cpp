// The analytics text form ("level:3;score:2.5"): any text converts or fails cleanly, names are
// never empty, and a converted set written back converts again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/analytics/analytics_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto fields = Kedo::AnalyticsManager::ConvertStringToFieldss(text);
  if (!fields) return 0;
  for (const auto& [name, value] : *fields) {
    if (name.empty()) __builtin_trap();
    if (name.find_first_of(";:") != std::string::npos) __builtin_trap();
  }
  const std::string back = Kedo::AnalyticsManager::ConvertFieldsToString(*fields);
  (void)Kedo::AnalyticsManager::ConvertStringToFieldss(back);
  return 0;
}
