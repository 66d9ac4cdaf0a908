/*
 * Turns the content of a text table into key/text pairs and looks texts up in them. TryParse fills
 * a fresh table through the reader that fits the format and hands it over only when the whole
 * parse succeeded, so a half-filled table does not reach the caller. Get then scans the pairs from
 * the front, so a lookup costs more the further down its key stands.
 */
#include "localization/text/localization_text.h"

#include <exception>

#include "foundation/diagnostics/kedo_debug.h"
#include "localization/text/csv_reader.h"
#include "platform/objects/enum_names.h"
#include "platform/records.h"

namespace Kedo {
namespace {

// Cuts white space at both ends only: for "  Yes " first is 2 and last is 4, which gives the three
// characters "Yes". Text of nothing but white space becomes empty.
std::string Trimmed(std::string text) {
  const char* spaces = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(spaces);
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(spaces);
  return text.substr(first, last - first + 1);
}

// The spreadsheet: one column per language. A line without a key or without a text in the
// wanted column adds nothing (the lookup falls back to the caller's default for it).
bool ParseSpreadsheet(std::string_view content, LocalizationText& table,
                      std::string_view lang_key) {
  const std::vector<CSVReader::Row> rows = CSVReader::Read(content);
  const std::string column(lang_key);
  // A table without rows fails here too, with the same message; otherwise the first row decides
  // whether the column exists.
  if (rows.empty() || !rows.front().contains(column)) {
    KedoDebugExtensions::Error(KedoDebug::Localization,
                               "LocalizationText: the table has no column " + column);
    return false;
  }
  for (const CSVReader::Row& row : rows) {
    const auto key = row.find("Keys");
    const auto text = row.find(column);
    if (key == row.end() || text == row.end()) continue;
    // Cells may have been read as numbers, so both go through ToText: a float 1.5 is stored as
    // "1.5".
    table.data.push_back(
        {Trimmed(CSVReader::ToText(key->second)), Trimmed(CSVReader::ToText(text->second))});
  }
  return true;
}

}  // namespace

std::string LocalizationText::Get(std::string_view key, std::string_view defVal) const {
  for (const LocalTextData& entry : data) {
    if (entry.key == key) return entry.text;
  }
  if (!defVal.empty()) return std::string(defVal);
  KedoDebugExtensions::Error(KedoDebug::Localization,
                             "Text with key '" + std::string(key) + "'  does not exist .");
  return empty;
}

bool LocalizationText::TryParse(std::string_view content, TextFormat format,
                                std::shared_ptr<LocalizationText>& result,
                                std::string_view lang_key) {
  result.reset();
  auto table = std::make_shared<LocalizationText>();
  bool parsed = false;
  try {
    switch (format) {
      case TextFormat::XmlSingleRoot:
      case TextFormat::XmlSeveralRoot:
        parsed = engine::XmlRecord::FromXmlOverwrite(content, *table);
        break;
      case TextFormat::Obsolete:
        parsed = ParseSpreadsheet(content, *table, lang_key);
        break;
      case TextFormat::JsonSingleRoot:
      case TextFormat::JsonSeveralRoot:
        parsed = engine::JsonRecord::FromJsonOverwrite(content, *table);
        break;
      default:
        KedoDebugExtensions::Error(KedoDebug::Localization,
                                   "LocalizationText: no reader for the format " +
                                       std::to_string(static_cast<int>(format)));
        return false;
    }
  } catch (const std::exception& e) {
    // Also catches the exception the spreadsheet reader throws at its match limit, so such a table
    // becomes an ordinary logged failure.
    KedoDebugExtensions::Exception(KedoDebug::Localization, "LocalizationText: ", e);
    return false;
  }
  if (parsed) result = std::move(table);
  return parsed;
}

}  // namespace Kedo
