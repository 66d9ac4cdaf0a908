/*
 * Converts a notification record to a line of text, to JSON and back. Writing uses one template
 * for both JSON kinds. Reading passes each number through WholeNumber, so a damaged record throws
 * instead of loading with altered values. The fields are filled one after another, so after a
 * throw the earlier ones already hold new values and the record should be dropped.
 */
#include "services/notifications/notification_info.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Kedo {

std::string NotificationInfo::ToString() const {
  return "title:" + title + ", targetTime:" + std::to_string(targetTime) +
         ", id:" + std::to_string(id) + ", day:" + std::string(engine::DayOfWeekName(day)) +
         ", hour:" + std::to_string(hour) + ", minute:" + std::to_string(minute) +
         ", second:" + std::to_string(second) + ", isCreated:" + (isCreated ? "True" : "False") +
         ", ";
}

namespace {
// The order of these assignments is the order of keys in ordered_json, which keeps insertion
// order; plain json sorts its keys by name.
template <class Json>
void Write(Json& json, const NotificationInfo& info) {
  json["title"] = info.title;
  json["targetTime"] = info.targetTime;
  json["id"] = info.id;
  json["day"] = static_cast<int>(info.day);
  json["hour"] = info.hour;
  json["minute"] = info.minute;
  json["second"] = info.second;
  json["isCreated"] = info.isCreated;
}

// A whole number that fits T; a fraction or a number too large is refused, never cut.
template <class T>
T WholeNumber(const nlohmann::json& json, const char* key) {
  const nlohmann::json& value = json.at(key);
  // A number written as 5.0 is parsed as floating point, so it is refused too.
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      // Compared as unsigned, so a huge value can't turn negative first. For a 32-bit id,
      // 3000000000 exceeds 2147483647 and falls through to the throw.
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
        return static_cast<T>(number);
      }
    } else {
      const auto number = value.get<std::int64_t>();
      if (number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max()) {
        return static_cast<T>(number);
      }
    }
  }
  throw std::invalid_argument(std::string(key) + " is not a whole number in range");
}
}  // namespace

void to_json(nlohmann::json& json, const NotificationInfo& info) { Write(json, info); }
void to_json(nlohmann::ordered_json& json, const NotificationInfo& info) { Write(json, info); }

void from_json(const nlohmann::json& json, NotificationInfo& info) {
  json.at("title").get_to(info.title);
  info.targetTime = WholeNumber<std::int64_t>(json, "targetTime");
  info.id = WholeNumber<std::int32_t>(json, "id");
  const int day = WholeNumber<std::int32_t>(json, "day");
  // Checked before the cast, so that no value without a weekday gets into the enum: 7 throws.
  if (day < 0 || day > 6) throw std::out_of_range("day " + std::to_string(day) + " is not 0..6");
  info.day = static_cast<engine::DayOfWeek>(day);
  info.hour = WholeNumber<std::int32_t>(json, "hour");
  info.minute = WholeNumber<std::int32_t>(json, "minute");
  info.second = WholeNumber<std::int32_t>(json, "second");
  json.at("isCreated").get_to(info.isCreated);
}

}  // namespace Kedo
