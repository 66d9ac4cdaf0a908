// UTF-8 <-> code points for the text field (invalid bytes become U+FFFD).
#pragma once

#include <string>
#include <string_view>

namespace engine::detail {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::detail
