// Types marked for discovery at run time (scene offers, developer-menu extensions...): each
// marked class registers itself next to its definition, with the module it belongs to, and
// the code that looks for them creates instances through the registry.
//
//   NL_MARK_TYPE(Kedo::ISceneOffer, RateMeOffer, "custom");
//   for (auto& entry : MarkedTypes<Kedo::ISceneOffer>::InModule("custom"))
//   offers.push_back(entry.create());
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/type_name.h"

namespace engine {

template <class Base>
class MarkedTypes {
 public:
  struct Entry {
    std::string module;
    std::string name;      // class name without namespaces
    std::string fullName;  // namespace-qualified with "."
    std::function<std::shared_ptr<Base>()> create;
  };

  static void Register(Entry entry) { Entries().push_back(std::move(entry)); }
  // In registration order.
  static const std::vector<Entry>& All() { return Entries(); }
  static std::vector<Entry> InModule(std::string_view module) {
    std::vector<Entry> out;
    for (const auto& e : Entries()) {
      if (e.module == module) out.push_back(e);
    }
    return out;
  }
  static const Entry* Find(std::string_view module, std::string_view name) {
    for (const auto& e : Entries()) {
      if (e.module == module && (e.name == name || e.fullName == name)) return &e;
    }
    return nullptr;
  }

 private:
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
};

namespace detail {
template <class Base, class T>
struct MarkedTypeRegistrar {
  explicit MarkedTypeRegistrar(const char* module) {
    MarkedTypes<Base>::Register(
        {module, ShortTypeName<T>(), TypeName<T>(), [] { return std::make_shared<T>(); }});
  }
};
}  // namespace detail

}  // namespace engine

#define NL_MARK_CONCAT2(a, b) a##b
#define NL_MARK_CONCAT(a, b) NL_MARK_CONCAT2(a, b)
#define NL_MARK_TYPE(Base, Type, module)                                                         \
  static const ::engine::detail::MarkedTypeRegistrar<Base, Type> NL_MARK_CONCAT(nl_marked_type_, \
                                                                                __LINE__) {      \
    module                                                                                       \
  }
