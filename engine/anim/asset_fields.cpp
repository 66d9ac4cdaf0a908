/*
 * Parses an asset's JSON text into an AssetFile that owns the document and hands out field readers
 * whose reports carry the file and key path. ReadAssetFields fills an item through its field list
 * and reports keys the list does not name. The ReadAsset functions each check one value: a bad one
 * is reported and gives false, and the output is written only after every check has passed, so a
 * failure leaves the caller's value as it was.
 */
#include "engine/anim/asset_fields.h"

#include <cmath>

#include "platform/log.h"

namespace engine::detail {

AssetFile::AssetFile(std::unique_ptr<JsonDocument> document, std::string file)
    : document_(std::move(document)), context_{std::move(file), nullptr, 0} {}

std::unique_ptr<AssetFile> AssetFile::Parse(std::string_view text, const std::string& file) {
  auto document = JsonDocument::Parse(text, file);
  if (!document) return nullptr;
  if (!IsObject(document->root())) {
    Debug::LogError(file + ": expected a JSON object");
    return nullptr;
  }
  return std::unique_ptr<AssetFile>(new AssetFile(std::move(document), file));
}

JsonFieldReader AssetFile::Reader(JsonValue value, std::string key) const {
  return JsonFieldReader(value, context_, "", std::move(key));
}

void AssetFile::Error(std::string_view key, std::string_view what) const {
  // context_ is mutable so that this const method can count the problem.
  ++context_.errors;
  std::string line = context_.file;
  if (!key.empty()) line.append(": ").append(key);
  line.append(": ").append(what);
  Debug::LogError(line);
}

void ReadAssetFields(const FieldReader& item, const std::function<void(FieldVisitor&)>& fields) {
  ReadFields(item, fields, "", UnknownKeys::ReportAtKey);
}

std::string KeyAt(std::string_view parent, std::string_view member) {
  if (parent.empty()) return std::string(member);
  std::string key(parent);
  key.append(".").append(member);
  return key;
}

std::string KeyAt(std::string_view parent, size_t index) { return IndexedKey(parent, index); }

bool ReadAssetNumber(const FieldReader& v, float& out) {
  if (v.kind() != FieldReader::Kind::Number) {
    v.Error("expected a number");
    return false;
  }
  const double number = v.AsNumber();
  // Checked as a double, before narrowing to float; exactly 1e9 in either direction is still
  // accepted.
  if (!std::isfinite(number) || std::fabs(number) > 1e9) {
    v.Error("expected a finite number of reasonable size");
    return false;
  }
  out = static_cast<float>(number);
  return true;
}

bool ReadAssetVector(const FieldReader& v, Vector3& out) {
  if (v.kind() != FieldReader::Kind::Array || v.Size() < 2 || v.Size() > 3) {
    v.Error("expected [x, y] or [x, y, z]");
    return false;
  }
  // A missing third part keeps its default of zero: [1, 2] is read as (1, 2, 0).
  AssetNumber parts[3];
  for (size_t i = 0; i < v.Size(); ++i) {
    if (!FieldTraits<AssetNumber>::Read(parts[i], *v.At(i))) return false;
  }
  out = Vector3(parts[0].value, parts[1].value, parts[2].value);
  return true;
}

bool ReadAssetWholeNumber(const FieldReader& v, int& out) {
  // Anything but a number becomes NAN, so the finite test below rejects it with the same message.
  const double n = v.kind() == FieldReader::Kind::Number ? v.AsNumber() : NAN;
  if (!std::isfinite(n) || std::trunc(n) != n) {
    v.Error("expected a whole number");
    return false;
  }
  // The range is tested before the cast, because converting a double that does not fit an int is
  // undefined. 2147483648 is whole but stops here.
  if (n < -2147483648.0 || n > 2147483647.0) {
    v.Error("expected a 32-bit whole number");
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

bool ReadAssetSortingOrder(const FieldReader& v, int& out) {
  const double n = v.kind() == FieldReader::Kind::Number ? v.AsNumber() : NAN;
  // Written as a negated range because NAN fails both comparisons, so a value that is not a number
  // is rejected here too.
  if (!(n >= -32767.0 && n <= 32767.0) || std::trunc(n) != n) {
    v.Error("expected a whole number in -32767..32767");
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

}  // namespace engine::detail
