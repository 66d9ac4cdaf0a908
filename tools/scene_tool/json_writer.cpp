/*
 * Formats JSON by recursion, with the layout depending on what each value contains. Maps and lists
 * that hold other maps or lists are spread over lines, while everything else stays on one line.
 */
#include "tools/scene_tool/json_writer.h"

#include <algorithm>

namespace scenetool {
namespace {

using Json = nlohmann::ordered_json;

bool IsFlat(const Json& list) {
  return std::none_of(list.begin(), list.end(),
                      [](const Json& item) { return item.is_structured(); });
}

// The caller has already written the indent and key, so only the lines after the first are
// indented here. At depth 0, {"position": [0, 1]} puts the key after one blank and the closing
// brace after none.
void Write(const Json& value, int depth, std::string& out) {
  const std::string inner(static_cast<size_t>(depth + 1), ' ');
  if (value.is_object() && !value.empty()) {
    out += "{\n";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out += ",\n";
      first = false;
      out += inner + Json(key).dump() + ": ";
      Write(item, depth + 1, out);
    }
    out += "\n" + std::string(static_cast<size_t>(depth), ' ') + "}";
  } else if (value.is_array() && !value.empty() && !IsFlat(value)) {
    out += "[\n";
    for (size_t i = 0; i < value.size(); ++i) {
      if (i) out += ",\n";
      out += inner;
      Write(value[i], depth + 1, out);
    }
    out += "\n" + std::string(static_cast<size_t>(depth), ' ') + "]";
  } else if (value.is_array()) {
    // Empty lists also end up here and give "[]"; an empty map falls through to dump and gives
    // "{}".
    out += "[";
    for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
    out += "]";
  } else {
    out += value.dump();
  }
}

}  // namespace

std::string WriteJson(const Json& value) {
  std::string out;
  Write(value, 0, out);
  return out + "\n";
}

}  // namespace scenetool
