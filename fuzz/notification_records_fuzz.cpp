// Any bytes as the notification plug-in's records file, as one record sent to it, and as the
// come-back reminder's records file ("Items"): each reader accepts a valid list or says why not,
// and what it accepts writes back and reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/notification_records.h"
#include "services/notifications/json_helper.h"
#include "services/notifications/notification_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto records = engine::detail::ParseNotificationFile(text, error)) {
    (void)engine::detail::DescribeNotifications(*records);
    const std::string written = engine::detail::WriteNotificationFile(*records);
    auto again = engine::detail::ParseNotificationFile(written, error);
    if (!again || again->size() != records->size()) std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  (void)engine::detail::ParseNotificationText(text, error);

  std::vector<Kedo::NotificationInfo> infos;
  try {
    infos = Kedo::JsonHelper::FromJson<Kedo::NotificationInfo>(text);
  } catch (const std::exception&) {
    return 0;  // refused with a message, as the reminder logs it
  }
  for (const auto& info : infos) (void)info.ToString();
  const auto again =
      Kedo::JsonHelper::FromJson<Kedo::NotificationInfo>(Kedo::JsonHelper::ToJson(infos));
  if (again.size() != infos.size()) std::abort();
  return 0;
}
