// Writes JSON the way the asset files are kept: one key per line, indented by one blank, and a
// list of plain values (a position, a colour) on one line.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace scenetool {

// The text of `value`, ending in a newline.
std::string WriteJson(const nlohmann::ordered_json& value);

}  // namespace scenetool
