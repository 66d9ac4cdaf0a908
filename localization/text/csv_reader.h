// Reader of the older spreadsheet text tables: comma-separated lines, the first naming the
// columns, quoted cells may hold commas.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Kedo {

class CSVReader {
 public:
  // Any of the four line-break forms.
  static constexpr const char* LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
  // A comma followed by an even number of double quotes up to the end of the line: a comma
  // outside quoted text.
  static constexpr const char* SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";

  // A cell: a 32-bit integer, a float, or text.
  using Value = std::variant<int, float, std::string>;
  using Row = std::unordered_map<std::string, Value>;

  // Every line after the header that has a first cell, as column name -> value. Fewer than two
  // lines give no rows. A line too complex for the splitter's match limit throws
  // std::runtime_error (naming the line), so a hostile table is refused rather than stalling.
  static std::vector<Row> Read(std::string_view data);

  // The cell as text: integers in decimal, floats in their shortest form ("1.5").
  static std::string ToText(const Value& value);

  // Splits `text` at every match of `pattern` (pieces between matches, empty ones included).
  // Throws std::runtime_error when the match limit is reached.
  static std::vector<std::string_view> Split(std::string_view text, const char* pattern);
};

}  // namespace Kedo
