// The spreadsheet reader. Both expressions run through PCRE2, whose matcher keeps its
// backtracking state on the heap and stops at a match limit: a long quoted cell cannot exhaust
// the stack, and a hostile line cannot run for ever.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "localization/text/csv_reader.h"

#include <pcre2.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace Kedo {
namespace {

// Backtracking one search may do: a line with tens of thousands of quote pairs still splits.
constexpr uint32_t kMatchLimit = 100'000;
constexpr uint32_t kDepthLimit = 100'000;
constexpr uint32_t kHeapLimitKiB = 64 * 1024;

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct MatchContextDeleter {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

// Byte mode, not UTF: the expressions only name ASCII characters, and outside text that is not
// valid UTF-8 must still be split rather than refused.
std::unique_ptr<pcre2_code, CodeDeleter> Compile(const char* pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0,
                                   &error, &offset, nullptr);
  if (!code) throw std::logic_error(std::string("CSVReader: bad expression ") + pattern);
  return std::unique_ptr<pcre2_code, CodeDeleter>(code);
}

const pcre2_code* Compiled(const char* pattern) {
  // The two expressions of the reader, compiled once; others (tests) are compiled per call.
  static const auto lines = Compile(CSVReader::LINE_SPLIT_RE);
  static const auto cells = Compile(CSVReader::SPLIT_RE);
  if (pattern == CSVReader::LINE_SPLIT_RE) return lines.get();
  if (pattern == CSVReader::SPLIT_RE) return cells.get();
  return nullptr;
}

pcre2_match_context* Limits() {
  static const std::unique_ptr<pcre2_match_context, MatchContextDeleter> context = [] {
    pcre2_match_context* c = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(c, kMatchLimit);
    pcre2_set_depth_limit(c, kDepthLimit);
    pcre2_set_heap_limit(c, kHeapLimitKiB);
    return std::unique_ptr<pcre2_match_context, MatchContextDeleter>(c);
  }();
  return context.get();
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The cell without its surrounding quotes and with every backslash removed.
std::string CleanCell(std::string_view cell) {
  while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
  std::string out;
  out.reserve(cell.size());
  for (char c : cell) {
    if (c != '\\') out.push_back(c);
  }
  return out;
}

// Optional spaces around, an optional sign, then `parse` must take the rest whole.
template <class T, class Parse>
bool ReadNumber(std::string_view text, T& out, Parse parse) {
  text = TrimSpaces(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Words such as "inf" or "nan" stay text: only digits or a decimal point may start a number.
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return false;
  return parse(text, negative, out);
}

bool ReadInt(std::string_view text, int& out) {
  return ReadNumber(text, out, [](std::string_view digits, bool negative, int& value) {
    long long magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    const long long signed_value = negative ? -magnitude : magnitude;
    if (signed_value < INT32_MIN || signed_value > INT32_MAX) return false;
    value = static_cast<int>(signed_value);
    return true;
  });
}

bool ReadFloat(std::string_view text, float& out) {
  return ReadNumber(text, out, [](std::string_view digits, bool negative, float& value) {
    float magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                              magnitude, std::chars_format::general);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    if (!std::isfinite(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
  });
}

CSVReader::Value ToValue(std::string cell) {
  int integer = 0;
  if (ReadInt(cell, integer)) return integer;
  float number = 0;
  if (ReadFloat(cell, number)) return number;
  return cell;
}

}  // namespace

std::vector<std::string_view> CSVReader::Split(std::string_view text, const char* pattern) {
  std::unique_ptr<pcre2_code, CodeDeleter> own;
  const pcre2_code* code = Compiled(pattern);
  if (!code) {
    own = Compile(pattern);
    code = own.get();
  }
  const std::unique_ptr<pcre2_match_data, MatchDataDeleter> match(
      pcre2_match_data_create_from_pattern(code, nullptr));
  std::vector<std::string_view> pieces;
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  PCRE2_SIZE start = 0;
  PCRE2_SIZE search = 0;
  while (search <= text.size()) {
    const int rc = pcre2_match(code, subject, text.size(), search, 0, match.get(), Limits());
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) {
      PCRE2_UCHAR message[120];
      pcre2_get_error_message(rc, message, sizeof message);
      throw std::runtime_error(std::string("CSVReader: cannot split a line: ") +
                               reinterpret_cast<const char*>(message));
    }
    const PCRE2_SIZE* range = pcre2_get_ovector_pointer(match.get());
    pieces.push_back(text.substr(start, range[0] - start));
    start = range[1];
    // Neither expression matches empty text; guard anyway so a match always moves on.
    search = range[1] > range[0] ? range[1] : range[1] + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view data) {
  std::vector<Row> rows;
  const std::vector<std::string_view> lines = Split(data, LINE_SPLIT_RE);
  if (lines.size() < 2) return rows;
  const std::vector<std::string_view> header = Split(lines[0], SPLIT_RE);
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string_view> cells;
    try {
      cells = Split(lines[i], SPLIT_RE);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(std::string(e.what()) + " (line " + std::to_string(i + 1) + ")");
    }
    if (cells.empty() || cells[0].empty()) continue;
    Row row;
    for (size_t j = 0; j < cells.size() && j < header.size(); ++j) {
      row[std::string(header[j])] = ToValue(CleanCell(cells[j]));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CSVReader::ToText(const Value& value) {
  if (const int* integer = std::get_if<int>(&value)) return std::to_string(*integer);
  if (const float* number = std::get_if<float>(&value)) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
    return std::string(buffer, result.ptr);
  }
  return std::get<std::string>(value);
}

}  // namespace Kedo
