// Hexadecimal digits: the one encoder of bytes as text (digests, ids, colours, percent-escapes)
// and its digit reader.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::Hex {

enum class Case { Lower, Upper };

// Appends the two digits of `byte`.
void AppendByte(std::string& out, std::uint8_t byte, Case letters = Case::Lower);
// Two digits per byte, in order.
std::string Encode(std::span<const std::uint8_t> bytes, Case letters = Case::Lower);
// Percent-escapes every byte but the unreserved characters (letters, digits, "-_.~"), with
// upper-case digits: a value to put inside an address's query.
std::string PercentEncode(std::string_view text);
// The value of one digit (either case), or -1 for any other character.
int DigitValue(char c);

}  // namespace engine::Hex
