// The code modules the framework may search for types at run time, and the lookup itself.
#pragma once

#include <string_view>
#include <vector>

#include "platform/objects/component_type.h"

namespace Kedo {

class UsedAssemblies {
 public:
  static constexpr const char* custom = "custom";  // the game's own code
  static constexpr const char* custom_editor = "custom-editor";
  static constexpr const char* kedo_ads_editor = "kedo-ads-editor";
  static constexpr const char* asset_bundles = "asset-bundles";
  static constexpr const char* asset_bundles_editor = "asset-bundles-editor";
  static constexpr const char* video = "video";

  // Every type of the module; empty for a module the application does not contain.
  static std::vector<const engine::ComponentType*> TryGetTypes(std::string_view assembly_name);
  // The named type (short or namespace-qualified name), or null.
  static const engine::ComponentType* TryGetType(std::string_view assembly_name,
                                                 std::string_view type_name);
};

}  // namespace Kedo
