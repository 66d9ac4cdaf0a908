// Free-form JSON values: a document read into JsonData (nlohmann::json's parser), and back.
#include <cmath>

#include "engine/net/records/record_text_checks.h"
#include "nlohmann/json.hpp"
#include "platform/records.h"

namespace engine {
namespace {

// Copies a parsed tree by recursion, one call per nesting level. Deserialize checks the depth
// before parsing, which bounds the stack used here.
JsonData Convert(const nlohmann::ordered_json& value) {
  using V = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case V::boolean:
      return JsonData::FromBool(value.get<bool>());
    case V::number_integer:
      return JsonData::FromInteger(value.get<std::int64_t>());
    // The parser gives non-negative integers this type, so 42 arrives here and becomes an Integer.
    // 9223372036854775808 is one past INT64_MAX and becomes a Double, which may lose low digits
    // for other values of that size.
    case V::number_unsigned: {
      const auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(INT64_MAX))
        return JsonData::FromInteger(static_cast<std::int64_t>(number));
      return JsonData::FromDouble(static_cast<double>(number));
    }
    case V::number_float:
      return JsonData::FromDouble(value.get<double>());
    case V::string:
      return JsonData::FromString(value.get<std::string>());
    case V::array: {
      JsonData::List items;
      items.reserve(value.size());
      for (const auto& item : value) items.push_back(Convert(item));
      return JsonData::FromList(std::move(items));
    }
    case V::object: {
      JsonData::Dictionary members;
      members.reserve(value.size());
      for (const auto& item : value.items())
        members.emplace_back(item.key(), Convert(item.value()));
      return JsonData::FromDictionary(std::move(members));
    }
    // JSON null ends up here as a default-constructed value.
    default:
      return {};
  }
}

// The reverse of Convert, also recursive. Non-finite doubles turn into null because JSON has no
// way to write them.
nlohmann::ordered_json Back(const JsonData& value) {
  switch (value.kind()) {
    case JsonData::Kind::Bool:
      return value.boolValue();
    case JsonData::Kind::Integer:
      return value.integerValue();
    case JsonData::Kind::Double:
      return std::isfinite(value.doubleValue()) ? nlohmann::ordered_json(value.doubleValue())
                                                : nullptr;
    case JsonData::Kind::String:
      return value.stringValue();
    case JsonData::Kind::List: {
      auto items = nlohmann::ordered_json::array();
      for (const auto& item : value.list()) items.push_back(Back(item));
      return items;
    }
    case JsonData::Kind::Dictionary: {
      auto members = nlohmann::ordered_json::object();
      // A Dictionary is a list of pairs and may repeat a name; the last value then wins, in the
      // position of the first.
      for (const auto& [key, item] : value.dictionary()) members[key] = Back(item);
      return members;
    }
    default:
      return nullptr;
  }
}

}  // namespace

JsonData JsonData::FromBool(bool value) {
  JsonData data;
  data.kind_ = Kind::Bool;
  // A bool shares the integer field, and kind_ tells the two apart.
  data.integer_ = value ? 1 : 0;
  return data;
}
JsonData JsonData::FromInteger(std::int64_t value) {
  JsonData data;
  data.kind_ = Kind::Integer;
  data.integer_ = value;
  return data;
}
JsonData JsonData::FromDouble(double value) {
  JsonData data;
  data.kind_ = Kind::Double;
  data.double_ = value;
  return data;
}
JsonData JsonData::FromString(std::string value) {
  JsonData data;
  data.kind_ = Kind::String;
  data.string_ = std::move(value);
  return data;
}
JsonData JsonData::FromList(List items) {
  JsonData data;
  data.kind_ = Kind::List;
  data.list_ = std::move(items);
  return data;
}
JsonData JsonData::FromDictionary(Dictionary members) {
  JsonData data;
  data.kind_ = Kind::Dictionary;
  data.dictionary_ = std::move(members);
  return data;
}

// Integers are widened, and beyond 2^53 they may round: 9007199254740993 gives 9007199254740992.
// Other kinds, Bool included, give 0.0.
double JsonData::doubleValue() const {
  if (kind_ == Kind::Double) return double_;
  return kind_ == Kind::Integer ? static_cast<double>(integer_) : 0.0;
}

// A value of another kind yields a shared empty string, static so that the reference stays valid
// after the return. list() and dictionary() work the same way.
const std::string& JsonData::stringValue() const {
  static const std::string empty;
  return kind_ == Kind::String ? string_ : empty;
}

const JsonData::List& JsonData::list() const {
  static const List empty;
  return kind_ == Kind::List ? list_ : empty;
}

const JsonData::Dictionary& JsonData::dictionary() const {
  static const Dictionary empty;
  return kind_ == Kind::Dictionary ? dictionary_ : empty;
}

// Searches in order and returns the first match. On a value that is no dictionary it finds
// nothing, since dictionary() is then empty. The pointer refers into this value and must not
// outlive it.
const JsonData* JsonData::Find(std::string_view key) const {
  for (const auto& [name, value] : dictionary()) {
    if (name == key) return &value;
  }
  return nullptr;
}

// Size and depth are checked before the parser sees the text. The text "null" succeeds and returns
// a null value, whereas nullopt means failure, with the reason logged and copied to error when
// that is given.
std::optional<JsonData> Json::Deserialize(std::string_view json, std::string* error) {
  detail::RecordErrors errors{"JSON", "text", {}};
  if (auto refused = detail::RefuseOversizedJson(json)) {
    errors.messages.push_back(*refused);
    errors.Fail(error);
    return std::nullopt;
  }
  try {
    return Convert(nlohmann::ordered_json::parse(json.begin(), json.end()));
  } catch (const nlohmann::json::exception& failure) {
    // The reported line reads "JSON text: malformed JSON: " followed by the parser's own message.
    errors.messages.push_back(std::string("malformed JSON: ") + failure.what());
    errors.Fail(error);
    return std::nullopt;
  }
}

std::optional<JsonData::Dictionary> Json::DeserializeObject(std::string_view json,
                                                            std::string* error) {
  auto value = Deserialize(json, error);
  // Deserialize has already reported this failure, so reporting again would log it twice.
  if (!value) return std::nullopt;
  if (value->kind() != JsonData::Kind::Dictionary) {
    detail::RecordErrors errors{"JSON", "text", {"expected a JSON object"}};
    errors.Fail(error);
    return std::nullopt;
  }
  return value->dictionary();
}

// An indent of -1 puts everything on one line. Bytes that are not valid UTF-8 are replaced, where
// the default handler would throw.
std::string Json::Serialize(const JsonData& value) {
  return Back(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
