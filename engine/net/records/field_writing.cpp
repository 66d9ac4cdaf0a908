// Writing fields as data, and reading scalars from untyped (XML) text: the parts of the field
// traits that need no template.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/objects/fields.h"

namespace engine {
namespace {

// Writes each listed field as a key and its value, in the order the fields are visited.
class WritingVisitor final : public FieldVisitor {
 public:
  explicit WritingVisitor(FieldWriter& out) : out_(out) {}

 protected:
  void Visit(const char* name, void* field, const FieldType& type) override {
    out_.Key(name);
    if (type.write) {
      type.write(field, out_);
    } else {
      // The key is already out, so a type without a writer still needs a value after it.
      out_.Null();
    }
  }

 private:
  FieldWriter& out_;
};

}  // namespace

void WriteFields(FieldWriter& out, const std::function<void(FieldVisitor&)>& listFields) {
  out.BeginObject();
  WritingVisitor visitor(out);
  listFields(visitor);
  out.EndObject();
}

namespace detail {

// Goes through the shortest text that reads back as the same float. 0.1f cast directly would print
// as 0.10000000149011612; here it becomes "0.1" and then the double 0.1. NaN and infinity are
// passed through.
double WidenForText(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  *written.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

void WriteFloats(FieldWriter& out, std::initializer_list<float> values) {
  out.BeginList();
  for (const float value : values) out.Number(WidenForText(value));
  out.EndList();
}

// std::from_chars takes neither leading blanks nor a plus sign, so both are stepped over first: "
// +2.5 " gives 2.5. The whole remainder must be used, so "2.5x" is an error, as are empty text and
// a number out of range. On failure out keeps its old value.
bool ReadNumberText(const FieldReader& v, double& out) {
  const std::string text = v.AsString();
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r'))
    ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r'))
    --end;
  if (begin < end && *begin == '+') ++begin;
  double value = 0.0;
  const auto parsed = std::from_chars(begin, end, value);
  if (begin == end || parsed.ec != std::errc() || parsed.ptr != end) {
    v.Error("expected a number, not \"" + text + "\"");
    return false;
  }
  out = value;
  return true;
}

// Matches exactly, without trimming or ignoring case: "True" is reported as an error and leaves
// out unchanged.
bool ReadBoolText(const FieldReader& v, bool& out) {
  const std::string text = v.AsString();
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  v.Error("expected true or false, not \"" + text + "\"");
  return false;
}

}  // namespace detail
}  // namespace engine
