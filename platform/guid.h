// Random identifiers (version 4 GUIDs) from the system's secure random source, so two devices
// never make the same one even when the engine's own random source is seeded alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Guid {
 public:
  // The all-zero identifier.
  Guid() = default;
  static Guid NewGuid();
  // Reads "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (either letter case); nothing otherwise.
  static std::optional<Guid> TryParse(std::string_view text);

  // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case, 36 characters.
  std::string ToString() const;
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
  bool operator==(const Guid&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
