// Any bytes as the notification plug-in's records file, and as one record sent to it: the
// reader accepts a valid list or says why not, and what it accepts writes back and reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/android/notification_records.h"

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
  return 0;
}
