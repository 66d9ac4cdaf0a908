// JSON records: writing through FieldWriter into nlohmann::ordered_json (declaration order),
// reading through JsonRecordReader.
#include <cmath>
#include <vector>

#include "engine/net/records/json_record_reader.h"
#include "engine/net/records/record_text_checks.h"
#include "platform/records.h"

namespace engine {
namespace {

using Ordered = nlohmann::ordered_json;

// Builds the document value by value; containers wait on a stack until they are closed.
class JsonBuilder final : public FieldWriter {
 public:
  Ordered Take() { return std::move(root_); }

  void Null() override { Put(nullptr); }
  void Bool(bool value) override { Put(value); }
  void Integer(long long value) override { Put(static_cast<std::int64_t>(value)); }
  void Unsigned(unsigned long long value) override { Put(static_cast<std::uint64_t>(value)); }
  // JSON has no NaN or infinity; such a value is written as null, as the platform utility does
  // for numbers it cannot represent.
  void Number(double value) override {
    if (std::isfinite(value)) {
      Put(value);
    } else {
      Put(nullptr);
    }
  }
  void String(std::string_view value) override { Put(std::string(value)); }
  void BeginList() override { open_.push_back({Ordered::array(), key_}); }
  void EndList() override { Close(); }
  void BeginObject() override { open_.push_back({Ordered::object(), key_}); }
  void Key(std::string_view name) override { key_ = std::string(name); }
  void EndObject() override { Close(); }

 private:
  struct Open {
    Ordered value;
    std::string key;  // where it goes in its parent
  };

  void Put(Ordered value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (open_.back().value.is_array()) {
      open_.back().value.push_back(std::move(value));
    } else {
      open_.back().value[key_] = std::move(value);
    }
  }
  void Close() {
    Open done = std::move(open_.back());
    open_.pop_back();
    key_ = done.key;
    Put(std::move(done.value));
  }

  Ordered root_;
  std::vector<Open> open_;
  std::string key_;
};

}  // namespace

std::string JsonRecord::Write(const ListFields& fields, bool prettyPrint) {
  JsonBuilder builder;
  WriteFields(builder, fields);
  // Bytes that are not UTF-8 become U+FFFD instead of failing the whole record.
  return builder.Take().dump(prettyPrint ? 4 : -1, ' ', false,
                             nlohmann::json::error_handler_t::replace);
}

bool JsonRecord::Read(std::string_view json, const ListFields& fields, std::string_view typeName,
                      std::string* error) {
  detail::RecordErrors errors{"JSON record", std::string(typeName), {}};
  if (auto refused = detail::RefuseOversizedJson(json)) {
    errors.messages.push_back(*refused);
    return errors.Fail(error);
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json.begin(), json.end());
  } catch (const nlohmann::json::exception& failure) {
    errors.messages.push_back(std::string("malformed JSON: ") + failure.what());
    return errors.Fail(error);
  }
  if (!document.is_object()) {
    errors.messages.push_back("expected a JSON object");
    return errors.Fail(error);
  }
  const detail::JsonRecordReader reader(document, errors, "");
  ReadFields(reader, fields, typeName);
  return errors.Finish(error);
}

}  // namespace engine
