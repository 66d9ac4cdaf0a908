// Readable names of C++ types, as log lines and delegates show them.
//
// Names use "." between namespaces and classes ("Kedo.Fade.ServiceFade"), inside template
// arguments too ("Kedo.AgentObject<Kedo.Fade.ServiceFade>"), so that a log line reads the same
// whichever compiler built the program.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

namespace detail {
// The demangled name of `type` with "::" turned into "." and "> >" closed up to ">>".
std::string DottedTypeName(const std::type_info& type);
// The last "."-separated segment of a dotted name that lies outside any brackets.
std::string LastTypeNameSegment(const std::string& dottedName);
}  // namespace detail

// The namespace-qualified name of T, computed once.
template <class T>
const std::string& TypeName() {
  static const std::string name = detail::DottedTypeName(typeid(T));
  return name;
}

// T's name without its namespaces or enclosing classes ("AgentObject<Kedo.Fade.ServiceFade>").
template <class T>
const std::string& ShortTypeName() {
  static const std::string name = detail::LastTypeNameSegment(TypeName<T>());
  return name;
}

// The namespace-qualified name of a dynamic type (`TypeNameOf(typeid(*object))`). Cached;
// safe from any thread.
std::string TypeNameOf(const std::type_info& type);

// The short name of a dynamic type. Cached; safe from any thread.
std::string ShortTypeNameOf(const std::type_info& type);

}  // namespace engine
