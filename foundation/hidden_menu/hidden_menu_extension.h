// The developer menu's extension contract. A subsystem adds an entry to the hidden menu with a
// free, file-local routine of the shape its kind requires and one line beside it:
//
//   static void AddDebugToggleToHiddenMenu(engine::RectTransform* row) { ... }
//   HIDDEN_MENU_EXTENSION(Kedo::KedoDebugExtensions, AddDebugToggleToHiddenMenu,
//                         HiddenMenuExtension::Utility, 100);
//
// The line registers the entry at start-up; the menu reads the registry each time it opens and
// runs the entries of a kind by priority, highest first. The contract lives in the foundation so
// that every module can contribute beside its own classes without building on the menu.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/objects/enum_names.h"

namespace engine {
class RectTransform;
}

namespace Kedo {

enum class HiddenMenuExtension : int32_t {
  BuildInfo = 0,  // void(std::string& text): appends lines to the project information
  Utility = 1,    // void(RectTransform* row): adds one button or toggle to a row
  GUILine = 2,    // void(RectTransform* lines): adds one full control line (70 high)
  GUIBlock = 3,   // float(RectTransform* content, float height): a block below; the new height
  OnClosed = 4,   // void(): the window closes, before the previous scene is loaded
};

// The tag of one entry: its kind and priority (higher runs first).
struct HiddenMenuExtensionAttribute {
  HiddenMenuExtension type = HiddenMenuExtension::BuildInfo;
  int32_t priority = 0;
};

using BuildInfoRoutine = void (*)(std::string& text);
using UtilityRoutine = void (*)(engine::RectTransform* row);
using GUILineRoutine = void (*)(engine::RectTransform* lines);
using GUIBlockRoutine = float (*)(engine::RectTransform* content, float height);
using OnClosedRoutine = void (*)();
// Indexed by the kind.
using HiddenMenuRoutine = std::variant<BuildInfoRoutine, UtilityRoutine, GUILineRoutine,
                                       GUIBlockRoutine, OnClosedRoutine>;

// One registered entry; the class and routine names go into the failure message.
struct HiddenMenuEntry {
  HiddenMenuExtensionAttribute attribute;
  HiddenMenuRoutine routine;
  std::string declaringClass;
  std::string routineName;
};

class HiddenMenuRegistry {
 public:
  // Adds an entry (start-up registration; tests may add their own).
  static void Add(HiddenMenuEntry entry);
  // Every entry, in registration order.
  static std::vector<HiddenMenuEntry> Entries();

  // What the window's "Rate app" launches (program wiring: the rate-me module sets it from a
  // static initialiser); unset, the button does nothing.
  using RateAppLauncher = void (*)();
  static void SetRateAppLauncher(RateAppLauncher launcher);
  static void LaunchRateApp();

  // For tests: while it lives, the registry holds only what the test adds.
  class Scoped {
   public:
    Scoped();
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

   private:
    std::vector<HiddenMenuEntry> saved_;
  };
};

// The routine type each kind requires, checked where the entry is registered.
template <HiddenMenuExtension K>
struct HiddenMenuRoutineOf;
template <>
struct HiddenMenuRoutineOf<HiddenMenuExtension::BuildInfo> {
  using type = BuildInfoRoutine;
};
template <>
struct HiddenMenuRoutineOf<HiddenMenuExtension::Utility> {
  using type = UtilityRoutine;
};
template <>
struct HiddenMenuRoutineOf<HiddenMenuExtension::GUILine> {
  using type = GUILineRoutine;
};
template <>
struct HiddenMenuRoutineOf<HiddenMenuExtension::GUIBlock> {
  using type = GUIBlockRoutine;
};
template <>
struct HiddenMenuRoutineOf<HiddenMenuExtension::OnClosed> {
  using type = OnClosedRoutine;
};

template <HiddenMenuExtension K>
struct HiddenMenuRegistrar {
  HiddenMenuRegistrar(typename HiddenMenuRoutineOf<K>::type routine, int32_t priority,
                      std::string_view declaringClass, std::string_view routineName) {
    HiddenMenuRoutine r;
    r.template emplace<static_cast<size_t>(K)>(routine);  // the index is the kind
    HiddenMenuRegistry::Add(
        HiddenMenuEntry{{K, priority}, r, std::string(declaringClass), std::string(routineName)});
  }
};

}  // namespace Kedo

NL_ENUM_NAMES(Kedo::HiddenMenuExtension, BuildInfo, Utility, GUILine, GUIBlock, OnClosed);

#define NL_HIDDEN_MENU_CONCAT_INNER(a, b) a##b
#define NL_HIDDEN_MENU_CONCAT(a, b) NL_HIDDEN_MENU_CONCAT_INNER(a, b)

// Registers `Routine` (declared static in this file) as an entry of `Kind` with `Priority`;
// `Class` is the class it belongs to, named in the failure message.
#define HIDDEN_MENU_EXTENSION(Class, Routine, Kind, Priority)                   \
  static const ::Kedo::HiddenMenuRegistrar<::Kedo::Kind> NL_HIDDEN_MENU_CONCAT( \
      nl_hidden_menu_entry_, __LINE__) {                                        \
    &Routine, Priority, #Class, #Routine                                        \
  }
