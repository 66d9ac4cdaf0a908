// spreadsheet text tables: never a crash, a hang or a table from a failed parse.
#include "fuzz/text_table_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::ParseTextTable(data, size, Kedo::TextFormat::Obsolete);
  return 0;
}
