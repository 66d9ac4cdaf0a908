/*
 * Reads a whole file into one string in binary mode, so bytes and line endings arrive unchanged.
 */
#include "engine/core/assets/file_text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace engine::detail {

std::optional<std::string> ReadFileText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError("Cannot read " + file + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream buffer;
  // For an empty file this sets failbit on `buffer`, not `in`; the result is an empty string.
  buffer << in.rdbuf();
  if (in.bad()) {
    Debug::LogError("Cannot read " + file + ": read error");
    return std::nullopt;
  }
  return std::move(buffer).str();
}

}  // namespace engine::detail
