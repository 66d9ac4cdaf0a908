// The in-memory form of the preference store.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine::detail {

using PrefValue = std::variant<int, float, std::string>;
// Ordered, so that saves write their rows in a repeatable order.
using PrefValues = std::map<std::string, PrefValue, std::less<>>;
using PrefKeys = std::set<std::string, std::less<>>;

}  // namespace engine::detail
