/*
 * Parses JSON text with simdjson and offers accessors that turn its error codes into empty values.
 * The values are views into memory owned by the document's parser, so the JsonDocument must
 * outlive them and any string view taken from them.
 */
#include "engine/core/assets/json_document.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace engine::detail {

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, const std::string& file) {
  auto document = std::make_unique<JsonDocument>();
  const auto error = document->parser_.parse(text.data(), text.size()).get(document->root_);
  if (!error) return document;
  // The fast parser does not say where: ask the careful one for line and column.
  std::string reason = simdjson::error_message(error);
  try {
    // Runs only after a failure, so its cost does not matter. If this parser accepts the text,
    // simdjson's message stands.
    const auto accepted = nlohmann::json::parse(text);
    (void)accepted;
  } catch (const nlohmann::json::exception& e) {
    reason = e.what();
  }
  Debug::LogError(file + ": malformed JSON: " + reason);
  return nullptr;
}

std::optional<JsonValue> MemberOf(JsonValue object, std::string_view key) {
  simdjson::dom::object members;
  // get() returns an error code, so true means failure: here, that the value is not an object.
  if (object.get(members)) return std::nullopt;
  JsonValue value;
  if (members.at_key(key).get(value)) return std::nullopt;
  return value;
}

std::string_view StringOf(JsonValue v) {
  std::string_view text;
  return v.get(text) ? std::string_view() : text;
}

bool BoolOf(JsonValue v) {
  bool value = false;
  return v.get(value) ? false : value;
}

// Integers are converted too; beyond 2^53 they may be rounded.
double NumberOf(JsonValue v) {
  double value = 0.0;
  return v.get(value) ? 0.0 : value;
}

simdjson::dom::object ObjectOf(JsonValue v) {
  simdjson::dom::object object;
  if (v.get(object)) return {};
  return object;
}

simdjson::dom::array ArrayOf(JsonValue v) {
  simdjson::dom::array array;
  if (v.get(array)) return {};
  return array;
}

size_t SizeOf(JsonValue v) {
  if (v.is_array()) return ArrayOf(v).size();
  if (v.is_object()) return ObjectOf(v).size();
  return 0;
}

}  // namespace engine::detail
