/*
 * Converts notifications between JSON and records, and formats them as readable lines. The text
 * and file parsers both end in ParseNotificationRecord, so a record from the game and one from
 * disk pass the same checks. Parsing reports failure through nullopt and `error` rather than by
 * throwing on bad JSON. Each record keeps its whole JSON object beside the parsed members, and
 * that object is what gets written back.
 */
#include "engine/android/notification_records.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace engine::detail {
namespace {

// True for signed and unsigned integers alike. A number written as 7.0 or 1e3 is parsed as
// floating point and so is refused.
bool IsWholeNumber(const nlohmann::json& value) { return value.is_number_integer(); }

// A whole number as int64; unsigned values beyond its range stick at the largest.
std::int64_t AsInt64(const nlohmann::json& value) {
  // The parser stores non-negative integers as unsigned. Without the cap, 18446744073709551615
  // would turn into -1 and pass the id check; capped, it stays far above the int32 limit and is
  // refused.
  if (value.is_number_unsigned()) {
    return static_cast<std::int64_t>(std::min<std::uint64_t>(
        value.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
  }
  return value.get<std::int64_t>();
}

std::string UtcText(std::int64_t milliseconds) {
  // Division drops the milliseconds: 1714564800000 becomes 1714564800, printed as 2024-05-01
  // 12:00:00 UTC.
  const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  std::tm utc{};
  // gmtime_r returns null for a time it cannot express; the raw number is shown then.
  if (!gmtime_r(&seconds, &utc)) return std::to_string(milliseconds) + " ms";
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

}  // namespace

std::optional<NotificationRecord> ParseNotificationRecord(const nlohmann::json& json,
                                                          std::string& error) {
  if (!json.is_object()) {
    error = "a notification is not a JSON object";
    return std::nullopt;
  }
  const auto id = json.find("id");
  // The order matters: the iterator is valid only if the key was found, and AsInt64 needs an
  // integer. The range test makes the later cast to int32 exact, so 2147483648 is refused rather
  // than wrapped.
  if (id == json.end() || !IsWholeNumber(*id) ||
      AsInt64(*id) < std::numeric_limits<std::int32_t>::min() ||
      AsInt64(*id) > std::numeric_limits<std::int32_t>::max()) {
    error = "a notification has no int \"id\"";
    return std::nullopt;
  }
  const auto time = json.find("targetTime");
  if (time == json.end() || !IsWholeNumber(*time)) {
    error = "notification " + id->dump() + " has no whole-number \"targetTime\"";
    return std::nullopt;
  }
  NotificationRecord record;
  record.id = static_cast<std::int32_t>(AsInt64(*id));
  record.targetTime = AsInt64(*time);
  // A missing title is allowed and stays empty, but one of another type, null included, fails the
  // record.
  if (const auto title = json.find("title"); title != json.end()) {
    if (!title->is_string()) {
      error = "notification " + id->dump() + " has a \"title\" that is not text";
      return std::nullopt;
    }
    record.title = title->get<std::string>();
  }
  if (const auto repeat = json.find("repeatRate"); repeat != json.end()) {
    // Zero is valid and means once, the same as leaving the field out.
    if (!IsWholeNumber(*repeat) || AsInt64(*repeat) < 0) {
      error =
          "notification " + id->dump() + " has a \"repeatRate\" that is not a whole number >= 0";
      return std::nullopt;
    }
    record.repeatRate = AsInt64(*repeat);
  }
  // Keeps members that are not parsed here, such as the message, so they survive a load and save.
  record.fields = json;
  return record;
}

std::optional<NotificationRecord> ParseNotificationText(std::string_view text, std::string& error) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  return ParseNotificationRecord(json, error);
}

std::optional<std::vector<NotificationRecord>> ParseNotificationFile(std::string_view text,
                                                                     std::string& error) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  // The key is checked before it is read, because operator[] on a const object requires the key to
  // exist.
  if (!json.is_object() || !json.contains("notifications") || !json["notifications"].is_array()) {
    error = "no array \"notifications\"";
    return std::nullopt;
  }
  std::vector<NotificationRecord> records;
  for (const nlohmann::json& item : json["notifications"]) {
    auto record = ParseNotificationRecord(item, error);
    // One bad record fails the whole file, so the caller never gets a list with entries silently
    // missing.
    if (!record) return std::nullopt;
    records.push_back(std::move(*record));
  }
  return records;
}

std::string WriteNotificationFile(const std::vector<NotificationRecord>& records) {
  nlohmann::json list = nlohmann::json::array();
  // Only `fields` is written. Changing id, title, targetTime or repeatRate on a record alone would
  // be lost on saving.
  for (const NotificationRecord& record : records) list.push_back(record.fields);
  // Replacement characters instead of an exception for text that is not UTF-8.
  return nlohmann::json{{"notifications", list}}.dump(2, ' ', false,
                                                      nlohmann::json::error_handler_t::replace) +
         "\n";
}

std::string DescribeNotifications(const std::vector<NotificationRecord>& records) {
  std::string text;
  for (const NotificationRecord& record : records) {
    if (!text.empty()) text += "\n";
    text +=
        std::to_string(record.id) + ": \"" + record.title + "\" at " + UtcText(record.targetTime);
    // Whole seconds, rounded down: 86400000 prints "every 86400 s" and 1500 prints "every 1 s".
    if (record.repeatRate > 0) text += ", every " + std::to_string(record.repeatRate / 1000) + " s";
  }
  return text;
}

}  // namespace engine::detail
