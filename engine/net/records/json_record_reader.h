// FieldReader over an nlohmann::json value, for data records: unknown members are skipped and
// every problem is collected with its key path.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/records/record_text_checks.h"
#include "platform/objects/fields.h"

namespace engine::detail {

// A light view that owns only its path. The document and the error list are held by reference, so
// both must outlive this reader and the readers made from it.
class JsonRecordReader final : public FieldReader {
 public:
  JsonRecordReader(const nlohmann::json& value, RecordErrors& errors, std::string path)
      : value_(value), errors_(errors), path_(std::move(path)) {}

  Kind kind() const override;
  // These getters do not convert or report: the string "1" gives false here and 0.0 from AsNumber.
  // Callers that must tell a mismatch from a real default check kind() first.
  bool AsBool() const override { return value_.is_boolean() && value_.get<bool>(); }
  double AsNumber() const override { return value_.is_number() ? value_.get<double>() : 0.0; }
  std::string AsString() const override {
    return value_.is_string() ? value_.get<std::string>() : std::string();
  }
  size_t Size() const override {
    return value_.is_array() || value_.is_object() ? value_.size() : 0;
  }
  std::unique_ptr<FieldReader> At(size_t index) const override;
  std::vector<std::string> Keys() const override;
  std::unique_ptr<FieldReader> Member(std::string_view key) const override;
  void Error(std::string_view message) const override;
  Object* Resolve(std::string_view, bool (*)(Object*), const std::string&) const override;
  bool ignoresUnknownKeys() const override { return true; }

 private:
  const nlohmann::json& value_;
  RecordErrors& errors_;
  // Where the value sits in the document, such as "items[2].name"; empty at the root.
  std::string path_;
};

}  // namespace engine::detail
