// Run-time information about component types, and the registry of types by module and name.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/objects/messages.h"

namespace engine {

class Component;
class Behaviour;

// Per-frame callbacks a behaviour type overrides; the frame only visits those that do.
enum CallbackBits : uint32_t {
  kCallFixedUpdate = 1u << 0,
  kCallUpdate = 1u << 1,
  kCallLateUpdate = 1u << 2,
  kCallOnGUI = 1u << 3,
  kCallApplicationPause = 1u << 4,
  kCallApplicationFocus = 1u << 5,
  kCallApplicationQuit = 1u << 6,
};

struct ComponentType {
  std::string name;      // class name without namespace ("C_GameItem")
  std::string fullName;  // namespace-qualified with "." ("Kedo.Fade.ServiceFade")
  const std::type_info* info = nullptr;
  Component* (*create)() = nullptr;  // null for abstract types
  uint32_t callbacks = 0;
  bool isBehaviour = false;
  // Calls Update directly on a run of behaviours of this type in the frame's list (null when
  // the type's Update can only be reached through the virtual table); see RunUpdates.
  size_t (*updateRun)(const std::vector<Behaviour*>& list, size_t index,
                      const ComponentType& type) = nullptr;

  // The methods callable by name, collected once from an instance's Messages().
  const MessageTable& Messages(Component& instance) const;

 private:
  mutable std::once_flag messagesOnce_;
  mutable std::unique_ptr<MessageTable> messages_;
};

// Types by module and name. Game code registers with the module "custom".
class ComponentRegistry {
 public:
  static void Register(const ComponentType& type, std::string_view module);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::string_view module, std::string_view name);
  static std::vector<const ComponentType*> TypesOf(std::string_view module);
  static std::vector<std::string> Modules();
};

template <class T>
const ComponentType& ComponentTypeOf();

namespace detail {
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* module) {
    ComponentRegistry::Register(ComponentTypeOf<T>(), module);
  }
};
}  // namespace detail

}  // namespace engine

#define NL_COMPONENT_CONCAT2(a, b) a##b
#define NL_COMPONENT_CONCAT(a, b) NL_COMPONENT_CONCAT2(a, b)
// Registers a component type by its class name in `module` (a string such as "custom").
#define NL_REGISTER_COMPONENT(Type, module)                                    \
  static const ::engine::detail::ComponentRegistrar<Type> NL_COMPONENT_CONCAT( \
      nl_component_registrar_, __LINE__) {                                     \
    module                                                                     \
  }
