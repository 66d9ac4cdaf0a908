/*
 * Keeps the list of component types, each with the module it was registered under, and builds a
 * type's message table on first use. Lookups scan the list in registration order, so the earliest
 * match wins when names collide. The list holds plain pointers, so a registered type must outlive
 * its use.
 */
#include "platform/objects/component_type.h"

#include <algorithm>

#include "platform/objects/component.h"

namespace engine {

const MessageTable& ComponentType::Messages(Component& instance) const {
  // The first instance to ask fills the table for the whole type, so what Messages adds must not
  // depend on the state of that instance.
  std::call_once(messagesOnce_, [&] {
    messages_ = std::make_unique<MessageTable>();
    instance.Messages(*messages_);
  });
  return *messages_;
}

namespace {
struct Registered {
  std::string module;
  const ComponentType* type;
};
// Registrations happen in static initialisers; keep the store function-local.
std::vector<Registered>& Store() {
  static std::vector<Registered> store;
  return store;
}
}  // namespace

void ComponentRegistry::Register(const ComponentType& type, std::string_view module) {
  for (const auto& r : Store()) {
    // Repeating a registration changes nothing, but the same type under another module gets an
    // entry of its own.
    if (r.type == &type && r.module == module) return;
  }
  Store().push_back({std::string(module), &type});
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  for (const auto& r : Store()) {
    if (r.type->name == name || r.type->fullName == name) return r.type;
  }
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view module, std::string_view name) {
  for (const auto& r : Store()) {
    if (r.module == module && (r.type->name == name || r.type->fullName == name)) return r.type;
  }
  return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::TypesOf(std::string_view module) {
  std::vector<const ComponentType*> out;
  for (const auto& r : Store()) {
    if (r.module == module) out.push_back(r.type);
  }
  return out;
}

// Lists each module once, in the order of its first registration.
std::vector<std::string> ComponentRegistry::Modules() {
  std::vector<std::string> out;
  for (const auto& r : Store()) {
    if (std::find(out.begin(), out.end(), r.module) == out.end()) out.push_back(r.module);
  }
  return out;
}

}  // namespace engine
