/*
 * Keeps a list of named methods, each with its parameter kind and invoker, and words the failure
 * for an argument of the wrong kind. Push fills the list and Find searches it from the front,
 * which is enough because Push never lets a name appear twice.
 */
#include "platform/objects/messages.h"

namespace engine {

namespace {
// The case numbers are positions among the alternatives of MessageArg, so reordering those
// alternatives means reordering these cases.
const char* KindOf(const MessageArg& a) {
  switch (a.index()) {
    case 0:
      return "none";
    case 1:
      return "int";
    case 2:
      return "float";
    case 3:
      return "string";
    case 4:
      return "bool";
    default:
      return "object";
  }
}
}  // namespace

MessageResult MessageTable::Mismatch(const char* expected, const MessageArg& given) {
  return MessageResult{
      false, nullptr,
      std::string("the method takes ") + expected + " but was given " + KindOf(given)};
}

void MessageTable::Push(const char* name, const char* parameter, Invoker invoke) {
  // A derived type may list a method again: the last one listed wins, as an override would.
  for (auto& e : entries_) {
    if (e.name == name) {
      e.parameter = parameter;
      e.invoke = std::move(invoke);
      return;
    }
  }
  entries_.push_back({name, parameter, std::move(invoke)});
}

// The pointer leads into entries_: do not keep it across a Push, which may overwrite the entry.
const MessageTable::Entry* MessageTable::Find(std::string_view name) const {
  for (const auto& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace engine
