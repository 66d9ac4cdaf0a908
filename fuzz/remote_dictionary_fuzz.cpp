// A remote value read as a dictionary (RemoteConfig::GetDictionary): an object or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/records.h"

namespace {
std::size_t Walk(const engine::JsonData& value, int depth) {
  if (depth > 200) __builtin_trap();
  std::size_t count = 1;
  if (value.kind() == engine::JsonData::Kind::List) {
    for (const auto& item : value.list()) count += Walk(item, depth + 1);
  } else if (value.kind() == engine::JsonData::Kind::Dictionary) {
    for (const auto& [key, member] : value.dictionary()) count += Walk(member, depth + 1);
  }
  return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto dictionary = engine::Json::DeserializeObject(text);
  if (!dictionary) return 0;
  std::size_t count = 0;
  for (const auto& [key, value] : *dictionary) count += Walk(value, 1);
  if (count > size + 1) __builtin_trap();  // every value takes at least one byte
  return 0;
}
