// Reads "<path>.skeleton.json": the parts of a figure and its clips.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/skeleton.h"

namespace engine::detail {

// Problems are reported with the file and key and the faulty item left out; null when the file
// is not a JSON object.
std::unique_ptr<SkeletonData> ParseSkeletonText(std::string_view text, const std::string& file);

}  // namespace engine::detail
