// Shared body of the text-table fuzz targets: any bytes give a table or a failed parse with a
// log line, and a parsed table answers lookups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/record_fuzz_types.h"
#include "localization/text/localization_text.h"

namespace fuzzing {

inline void ParseTextTable(const std::uint8_t* data, std::size_t size, Kedo::TextFormat format) {
  Quiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<Kedo::LocalizationText> table;
  if (Kedo::LocalizationText::TryParse(text, format, table, "English")) {
    if (!table) __builtin_trap();  // success always comes with a table
    for (const auto& entry : table->data) (void)table->Get(entry.key, "");
    (void)table->Get("quit_dialogue", "");
  } else if (table) {
    __builtin_trap();  // a failure never leaves a table behind
  }
}

}  // namespace fuzzing
