// The cache file name of a downloaded text table: whatever the address and version hold, the
// name stays one plain file inside the cache folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "localization/text/cached_text_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte says where the address ends and the version begins.
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t cut = std::min<std::size_t>(data[0], rest.size());
  const std::string name = Kedo::CachedTextName::For(rest.substr(0, cut), rest.substr(cut));

  if (name.empty() || name.size() > Kedo::CachedTextName::kMaxLength) __builtin_trap();
  if (name == "." || name == "..") __builtin_trap();
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) __builtin_trap();
  const std::filesystem::path folder = "/cache/CachedText";
  const std::filesystem::path joined = (folder / name).lexically_normal();
  if (joined.parent_path() != folder || joined.filename() != name) __builtin_trap();
  return 0;
}
