// The sidecar that tells the video stand-in how long a clip lasts: "<video>.json" holding
// {"duration": seconds}. The stand-in decodes no video, so this is all it knows of one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

// The duration in seconds (finite, 0..3600), or nullopt with `error` saying why not.
std::optional<double> ParseVideoSidecar(std::string_view text, std::string& error);

}  // namespace engine::detail
