// The scheduled notifications of the simulated notification plug-in, as kept in
// "<persistent data>/native-notifications.json":
//   {"notifications": [{"id": 7, "title": "...", "message": "...", "targetTime": 1714564800000,
//                       "repeatRate": 0, ...the rest of the builder's fields...}]}
// The file is outside input (a person may edit it, a crash may cut it short), so the reader
// checks every record and says what is wrong.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

struct NotificationRecord {
  std::int32_t id = 0;
  std::string title;
  std::int64_t targetTime = 0;  // ms since 1970 UTC
  std::int64_t repeatRate = 0;  // ms, 0 = once
  nlohmann::json fields;        // every field as the game sent it, in its order
};

// One builder record as the game sends it to initNotification; nullopt with `error` when it
// is not a JSON object with an int "id", a whole-number "targetTime" and, if present, a string
// "title" and a non-negative "repeatRate".
std::optional<NotificationRecord> ParseNotificationRecord(const nlohmann::json& json,
                                                          std::string& error);
std::optional<NotificationRecord> ParseNotificationText(std::string_view text, std::string& error);

// The whole file; nullopt with `error` for anything that is not the format above.
std::optional<std::vector<NotificationRecord>> ParseNotificationFile(std::string_view text,
                                                                     std::string& error);
std::string WriteNotificationFile(const std::vector<NotificationRecord>& records);

// "7: \"Come back!\" at 2024-05-01 12:00:00 UTC, every 86400 s", one line per record.
std::string DescribeNotifications(const std::vector<NotificationRecord>& records);

}  // namespace engine::detail
