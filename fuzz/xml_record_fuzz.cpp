// XML records from outside (text tables): any bytes give a record or a clear log line, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/record_fuzz_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Quiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto table = engine::XmlRecord::FromXml<fuzzing::LocalizationText>(text)) {
    (void)engine::JsonRecord::ToJson(*table);
  }
  fuzzing::Everything everything;
  if (engine::XmlRecord::FromXmlOverwrite(text, everything))
    (void)engine::JsonRecord::ToJson(everything);
  return 0;
}
