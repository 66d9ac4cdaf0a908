// Reading fields from files: the parts of the field traits that need no template.
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/objects/fields.h"

namespace engine {

bool FieldReader::ReadMember(std::string_view key, void* field, const FieldType& type) const {
  auto value = Member(key);
  if (!value) return false;
  type.read(field, *value);
  return true;
}

void FieldReader::ReadElement(size_t index, void* field, const FieldType& type) const {
  type.read(field, *At(index));
}

namespace {
class ReadingVisitor final : public FieldVisitor {
 public:
  explicit ReadingVisitor(const FieldReader& object) : object_(object) {}
  std::vector<const char*> names;
  size_t found = 0;

 protected:
  void Visit(const char* name, void* field, const FieldType& type) override {
    names.push_back(name);
    if (object_.ReadMember(name, field, type)) ++found;
  }

 private:
  const FieldReader& object_;
};
}  // namespace

void ReadFields(const FieldReader& object, const std::function<void(FieldVisitor&)>& listFields,
                std::string_view owner, UnknownKeys unknownKeys) {
  if (object.kind() != FieldReader::Kind::Object) {
    object.Error("expected an object of fields");
    return;
  }
  ReadingVisitor visitor(object);
  listFields(visitor);
  if (visitor.found == object.Size() || object.ignoresUnknownKeys())
    return;  // every key was a field
  const std::vector<std::string> keys = object.Keys();
  for (const std::string& key : keys) {
    bool known = false;
    for (const char* name : visitor.names) known = known || key == name;
    if (known) continue;
    if (unknownKeys == UnknownKeys::ReportAtKey) {
      object.Member(key)->Error("unknown key");
    } else {
      object.Error(std::string(owner) + " has no field \"" + key + "\"");
    }
  }
}

namespace detail {

// Declared here: only ReadNumber needs it (defined with the record readers).
bool ReadNumberText(const FieldReader& v, double& out);

bool ReadNumber(const FieldReader& v, double& out) {
  if (v.scalarsAreText() && v.kind() == FieldReader::Kind::String) return ReadNumberText(v, out);
  if (v.kind() != FieldReader::Kind::Number) {
    v.Error("expected a number");
    return false;
  }
  out = v.AsNumber();
  return true;
}

bool ReadWholeNumber(const FieldReader& v, int digits, bool isSigned, double& out) {
  double n;
  if (!ReadNumber(v, n)) return false;
  // The limits are powers of two, so these comparisons are exact: 2^63 is refused for a 64-bit
  // integer although its largest value rounds up to 2^63 as a double. Checked before any
  // conversion, which would be undefined out of range.
  const double end = std::ldexp(1.0, digits);
  const double lowest = isSigned ? -end : 0.0;
  if (!std::isfinite(n) || std::trunc(n) != n || n < lowest || n >= end) {
    v.Error("expected a whole number in range");
    return false;
  }
  out = n;
  return true;
}

namespace {
// Whether `n` is finite (and, for a float, inside the float range); reports it on `v` if not.
bool CheckFinite(const FieldReader& v, double n, bool toFloat) {
  if (!std::isfinite(n)) {
    v.Error("expected a finite number");
    return false;
  }
  // Numbers that round to the largest float (its own shortest text, "3.4028235e+38", is one of
  // them) are in range; from half a step above it they would round to infinity.
  static const double kFloatEnd = std::ldexp(static_cast<double>((1 << 25) - 1), 103);
  if (toFloat && std::fabs(n) >= kFloatEnd) {
    v.Error("expected a number in the float range");
    return false;
  }
  return true;
}
}  // namespace

bool ReadFiniteNumber(const FieldReader& v, bool toFloat, double& out) {
  double n;
  if (!ReadNumber(v, n) || !CheckFinite(v, n, toFloat)) return false;
  out = n;
  return true;
}

bool ReadFloats(const FieldReader& v, float* out, size_t minCount, size_t maxCount, size_t& count) {
  if (v.kind() != FieldReader::Kind::Array || v.Size() < minCount || v.Size() > maxCount) {
    v.Error(minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                 : "expected a list of " + std::to_string(minCount) + " to " +
                                       std::to_string(maxCount) + " numbers");
    return false;
  }
  count = v.Size();
  for (size_t i = 0; i < count; ++i) {
    auto item = v.At(i);
    if (item->kind() != FieldReader::Kind::Number) {
      item->Error("expected a number");
      return false;
    }
    const double n = item->AsNumber();
    if (!CheckFinite(*item, n, true)) return false;
    out[i] = static_cast<float>(n);
  }
  return true;
}

bool ReadColor(const FieldReader& v, Color& out) {
  if (v.kind() == FieldReader::Kind::String) {
    Color parsed;
    if (TryParseHtmlString(v.AsString(), parsed)) {
      out = parsed;
      return true;
    }
    v.Error("expected a colour such as \"#RRGGBBAA\"");
    return false;
  }
  float values[4] = {0, 0, 0, 1};
  size_t count = 0;
  if (!ReadFloats(v, values, 3, 4, count)) return false;
  out = Color(values[0], values[1], values[2], count == 4 ? values[3] : 1.0f);
  return true;
}

std::vector<std::string_view> SplitEnumNames(const char* text) {
  std::vector<std::string_view> names;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    const size_t assign = item.find('=');
    if (assign != std::string_view::npos) item = item.substr(0, assign);
    while (!item.empty() && std::isspace(static_cast<unsigned char>(item.front())))
      item.remove_prefix(1);
    while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back())))
      item.remove_suffix(1);
    names.push_back(item);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return names;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace detail
}  // namespace engine
