// A record of a scheduled notification, as the come-back reminder's records file keeps it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/datetime.h"

namespace Kedo {

struct NotificationInfo {
  std::string title;
  std::int64_t targetTime = 0;  // ms since 1970 UTC
  std::int32_t id = 0;
  engine::DayOfWeek day = engine::DayOfWeek::Sunday;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  bool isCreated = false;

  // "title:..., targetTime:..., id:..., day:Monday, hour:..., minute:..., second:...,
  // isCreated:True, "
  std::string ToString() const;
};

// Field names as keys; the day as its number (0 = Sunday). from_json throws for a missing field,
// a value of another type, or a day outside 0..6.
void to_json(nlohmann::json& json, const NotificationInfo& info);
void to_json(nlohmann::ordered_json& json, const NotificationInfo& info);
void from_json(const nlohmann::json& json, NotificationInfo& info);

}  // namespace Kedo
