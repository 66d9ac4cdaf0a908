// The named values of one analytics event, in the order they were added; a name occurs once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Kedo {

// A field value: null, text, a 32-bit integer, a float, or another value a caller passes on
// (64-bit integer, double, boolean).
using AnalyticsValue =
    std::variant<std::monostate, std::string, int32_t, float, int64_t, double, bool>;

class AnalyticsFields {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsFields() = default;
  AnalyticsFields(std::initializer_list<Entry> entries);

  // False (and nothing added) when `name` is already there.
  bool Add(std::string name, AnalyticsValue value);
  const AnalyticsValue* Find(std::string_view name) const;
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// The value as text: numbers by their shortest form, null as empty, booleans as True/False.
std::string AnalyticsValueText(const AnalyticsValue& value);

}  // namespace Kedo
