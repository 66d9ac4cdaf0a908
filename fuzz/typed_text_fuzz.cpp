// Feeds arbitrary bytes as typed text through the text field's decoding and every character
// validation: no crash, the result is valid UTF-8 again, and an integer field keeps only digits
// after an optional leading minus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/utf8.h"
#include "platform/ui/input_field.h"

namespace {
using engine::InputField;

std::u32string Filter(InputField::CharacterValidation validation, std::u32string_view typed) {
  std::u32string kept;
  for (char32_t c : typed) {
    if (char32_t accepted = InputField::Validate(validation, kept, kept.size(), c))
      kept.push_back(accepted);
  }
  return kept;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u32string typed = engine::detail::typeset::DecodeUtf8(bytes);
  const std::string again = engine::detail::typeset::EncodeUtf8(typed);
  if (engine::detail::typeset::DecodeUtf8(again) != typed) std::abort();
  for (int v = 0; v <= static_cast<int>(InputField::CharacterValidation::EmailAddress); ++v) {
    const auto validation = static_cast<InputField::CharacterValidation>(v);
    const std::u32string kept = Filter(validation, typed);
    if (validation != InputField::CharacterValidation::Integer) continue;
    for (size_t i = 0; i < kept.size(); ++i) {
      const bool digit = kept[i] >= U'0' && kept[i] <= U'9';
      if (!digit && !(i == 0 && kept[i] == U'-')) std::abort();
    }
  }
  return 0;
}
