/*
 * Looks up component types by module and name, passing the work to the engine's component
 * registry.
 */
#include "foundation/bootstrap/used_assemblies.h"

namespace Kedo {

std::vector<const engine::ComponentType*> UsedAssemblies::TryGetTypes(
    std::string_view assembly_name) {
  return engine::ComponentRegistry::TypesOf(assembly_name);
}

const engine::ComponentType* UsedAssemblies::TryGetType(std::string_view assembly_name,
                                                        std::string_view type_name) {
  // The registry's own lookup goes first; only when it finds nothing are the module's full names
  // compared one by one. An unknown module or name ends in null.
  if (const auto* type = engine::ComponentRegistry::Find(assembly_name, type_name)) return type;
  for (const auto* type : engine::ComponentRegistry::TypesOf(assembly_name)) {
    if (type->fullName == type_name) return type;
  }
  return nullptr;
}

}  // namespace Kedo
