// A parsed JSON file for the readers of scenes, templates and records (simdjson: scenes must
// load within a frame's budget).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// g++ 12 misreads simdjson's inlined temporaries as dangling once optimising.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
#include <simdjson.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace engine::detail {

using JsonValue = simdjson::dom::element;

class JsonDocument {
 public:
  // The document, or null after logging "<file>: malformed JSON: <where and why>".
  static std::unique_ptr<JsonDocument> Parse(std::string_view text, const std::string& file);
  JsonValue root() const { return root_; }

 private:
  simdjson::dom::parser parser_;
  JsonValue root_;
};

// Small accessors that read like the rest of the code.
std::optional<JsonValue> MemberOf(JsonValue object, std::string_view key);
inline bool IsObject(JsonValue v) { return v.is_object(); }
inline bool IsArray(JsonValue v) { return v.is_array(); }
inline bool IsString(JsonValue v) { return v.is_string(); }
// Each of these expects a value of its kind (callers check first); otherwise it gives an empty one.
std::string_view StringOf(JsonValue v);
bool BoolOf(JsonValue v);
double NumberOf(JsonValue v);
simdjson::dom::object ObjectOf(JsonValue v);
simdjson::dom::array ArrayOf(JsonValue v);
size_t SizeOf(JsonValue v);

}  // namespace engine::detail
