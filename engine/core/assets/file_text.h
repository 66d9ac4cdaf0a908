// Whole-file reads for asset loaders.
#pragma once

#include <optional>
#include <string>

namespace engine::detail {

// The file's bytes, or nothing (after logging the reason) when it cannot be read.
std::optional<std::string> ReadFileText(const std::string& file);

}  // namespace engine::detail
