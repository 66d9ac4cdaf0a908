// One language's text table: key/text pairs in file order, read from JSON, XML or the older
// spreadsheet format.
//
//   std::shared_ptr<LocalizationText> table;
//   if (LocalizationText::TryParse(body, TextFormat::JsonSingleRoot, table, "English"))
//     caption = table->Get("quit_dialogue", "");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/settings/language.h"
#include "foundation/settings/settings_types.h"
#include "platform/objects/fields.h"

namespace Kedo {

struct LocalTextData {
  std::string key;
  std::string text;

  void Fields(engine::FieldVisitor& v) {
    v("key", key);
    v("text", text);
  }
};

class LocalizationText {
 public:
  // What a lookup gives when neither the table nor the caller has a text.
  static constexpr const char* empty = "####";

  std::vector<LocalTextData> data;
  // Set by whoever loaded the table; not part of the file.
  Language loaded_lang = Language::None;

  void Fields(engine::FieldVisitor& v) { v("data", data); }

  // The text of the first entry whose key is `key` (exact, case-sensitive). A missing key gives
  // `defVal` when it is not empty, else "####" and an error line.
  std::string Get(std::string_view key, std::string_view defVal) const;

  // Reads `content` in `format`. `lang_key` names the spreadsheet column to take (a language's
  // enumeration name). On success `result` holds the new table; on failure it is null and the
  // reason is logged. Never throws on any input.
  static bool TryParse(std::string_view content, TextFormat format,
                       std::shared_ptr<LocalizationText>& result, std::string_view lang_key);
};

}  // namespace Kedo
