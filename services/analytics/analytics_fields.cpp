/*
 * Keeps event fields in a plain list, where Add looks a name up before appending so that order and
 * uniqueness both hold, and renders single values as text.
 */
#include "services/analytics/analytics_fields.h"

#include <charconv>

namespace Kedo {

// Add's result is ignored, so of two entries with the same name the first one stays.
AnalyticsFields::AnalyticsFields(std::initializer_list<Entry> entries) {
  for (const auto& [name, value] : entries) Add(name, value);
}

bool AnalyticsFields::Add(std::string name, AnalyticsValue value) {
  if (Find(name) != nullptr) return false;
  entries_.emplace_back(std::move(name), std::move(value));
  return true;
}

// A linear search. The pointer refers into the list and may dangle after the next Add, which can
// move the entries.
const AnalyticsValue* AnalyticsFields::Find(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.first == name) return &entry.second;
  }
  return nullptr;
}

namespace {
template <class T>
std::string Shortest(T value) {
  // The shortest form of a float or double fits easily in 64 characters. to_chars writes no
  // terminator, so the length comes from result.ptr: 0.1f gives "0.1".
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string AnalyticsValueText(const AnalyticsValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int32_t number) const { return std::to_string(number); }
    std::string operator()(int64_t number) const { return std::to_string(number); }
    std::string operator()(float number) const { return Shortest(number); }
    std::string operator()(double number) const { return Shortest(number); }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace Kedo
