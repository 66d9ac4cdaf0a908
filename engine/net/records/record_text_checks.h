// Checks made before a record text is parsed, so that outside input cannot exhaust memory or
// the stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// Why `text` is refused ("too large: ...", "nested deeper than ..."), or nothing.
std::optional<std::string> RefuseOversizedText(std::string_view text);
// The same for JSON, which also counts the nesting of arrays and objects outside strings.
std::optional<std::string> RefuseOversizedJson(std::string_view text);

// Collects what went wrong while reading one record and reports it as one log line.
struct RecordErrors {
  std::string format;  // "JSON record", "XML record"
  std::string typeName;
  std::vector<std::string> messages;

  // Logs "<format> <type>: <first message>[ (and N more)]", stores it in `error`; false.
  bool Fail(std::string* error) const;
  bool Finish(std::string* error) const { return messages.empty() ? true : Fail(error); }
};

}  // namespace engine::detail
