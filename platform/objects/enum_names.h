// Names of enumeration values, for scene files (which name values, not numbers) and log lines.
//
//   enum class ClearFlags { Skybox, SolidColor };
//   NL_ENUM_NAMES(ClearFlags, Skybox, SolidColor);   // at namespace scope, outside any namespace
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class E>
struct EnumNames;  // specialised by NL_ENUM_NAMES

namespace detail {
// Splits the stringised list "A, B = 3, C" into names, once per enumeration.
std::vector<std::string_view> SplitEnumNames(const char* text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
}  // namespace detail

template <class E>
concept NamedEnum = requires {
  EnumNames<E>::Values();
  EnumNames<E>::Text();
};

template <NamedEnum E>
const std::vector<std::string_view>& EnumValueNames() {
  static const std::vector<std::string_view> names = detail::SplitEnumNames(EnumNames<E>::Text());
  return names;
}

// The name of a value; the number as text when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
  const auto values = EnumNames<E>::Values();
  const auto& names = EnumValueNames<E>();
  for (size_t i = 0; i < values.size() && i < names.size(); ++i) {
    if (values[i] == value) return std::string(names[i]);
  }
  return std::to_string(static_cast<long long>(value));
}

// The value with this name (exactly, or ignoring ASCII case when asked).
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
  const auto values = EnumNames<E>::Values();
  const auto& names = EnumValueNames<E>();
  for (size_t i = 0; i < values.size() && i < names.size(); ++i) {
    if (names[i] == name || (ignoreCase && detail::EqualsIgnoringCase(names[i], name)))
      return values[i];
  }
  return std::nullopt;
}

}  // namespace engine

#define NL_ENUM_NAMES(E, ...)                                    \
  template <>                                                    \
  struct engine::EnumNames<E> {                                  \
    static std::span<const E> Values() {                         \
      static const auto values = [] {                            \
        using enum E;                                            \
        return std::array{__VA_ARGS__};                          \
      }();                                                       \
      return values;                                             \
    }                                                            \
    static constexpr const char* Text() { return #__VA_ARGS__; } \
  }
