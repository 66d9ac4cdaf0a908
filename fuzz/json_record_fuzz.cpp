// JSON records from outside (text tables, caches, store answers): any bytes give a record or a
// clear log line, never a crash; what is read writes out as JSON that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/record_fuzz_types.h"

namespace {

template <class T>
void ReadAndRoundTrip(std::string_view text) {
  auto record = engine::JsonRecord::FromJson<T>(text);
  if (!record) return;
  const std::string written = engine::JsonRecord::ToJson(*record);
  auto again = engine::JsonRecord::FromJson<T>(written);
  if (!again || engine::JsonRecord::ToJson(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Quiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadAndRoundTrip<fuzzing::LocalizationText>(text);
  ReadAndRoundTrip<fuzzing::Everything>(text);
  if (auto value = engine::Json::Deserialize(text)) (void)engine::Json::Serialize(*value);
  return 0;
}
