/*
 * Guards the JSON parser against text that is too large or too deeply nested, and turns collected
 * problems into one log line.
 */
#include "engine/net/records/record_text_checks.h"

#include "platform/log.h"
#include "platform/records.h"

namespace engine::detail {

std::optional<std::string> RefuseOversizedText(std::string_view text) {
  if (text.size() <= RecordLimits::kMaxBytes) return std::nullopt;
  return "too large: " + std::to_string(text.size()) + " bytes, the limit is " +
         std::to_string(RecordLimits::kMaxBytes);
}

// Counts open brackets without parsing. Those inside strings are ignored, so {"a":"[["} has depth
// 1.
std::optional<std::string> RefuseOversizedJson(std::string_view text) {
  if (auto refused = RefuseOversizedText(text)) return refused;
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > RecordLimits::kMaxDepth) {
        return "nested deeper than " + std::to_string(RecordLimits::kMaxDepth) + " levels";
      }
    } else if (c == ']' || c == '}') {
      // Unbalanced text may take this below zero; it is left for the parser to reject.
      --depth;
    }
  }
  return std::nullopt;
}

// Shows the first message and counts the rest, so three messages end in "(and 2 more)". It returns
// false so that callers can return its result directly.
bool RecordErrors::Fail(std::string* error) const {
  std::string line =
      format + " " + typeName + ": " + (messages.empty() ? "unknown error" : messages.front());
  if (messages.size() > 1) line += " (and " + std::to_string(messages.size() - 1) + " more)";
  Debug::LogError(line);
  if (error) *error = line;
  return false;
}

}  // namespace engine::detail
