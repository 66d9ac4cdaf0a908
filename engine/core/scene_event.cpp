/*
 * Reads event calls stored as data and carries them out. ReadPersistentCalls turns a list of
 * target, method and argument into PersistentCall values; InvokePersistentCall looks the method's
 * name up in the target's message table and runs it through Lifecycle::Guarded. Names are resolved
 * at each call, so a wrong one shows up only when the event fires.
 */
#include "platform/objects/scene_event.h"

#include "engine/core/lifecycle.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"

namespace engine::detail {

void InvokePersistentCall(const PersistentCall& call, const MessageArg& dynamic) {
  Object* target = call.target.get();
  if (!target) return;  // the target is gone: nothing to call, as with a destroyed listener
  Component* component = dynamic_cast<Component*>(target);
  const MessageTable::Entry* entry = nullptr;
  if (component) {
    entry = component->type().Messages(*component).Find(call.method);
  } else if (auto* object = dynamic_cast<GameObject*>(target)) {
    // The first component that knows the method wins, and the loop stops with `component` still
    // pointing at it, as the call below needs.
    for (int i = 0; i < object->componentCount() && !entry; ++i) {
      component = object->GetComponentAt(i);
      entry = component->type().Messages(*component).Find(call.method);
    }
  }
  if (!entry) {
    Debug::LogError("Scene event: " + target->name() + " has no method " + call.method);
    return;
  }
  // A stored argument beats the one the event passes: with 5 stored and 7 passed, the method gets
  // 5. With none stored it gets 7.
  const MessageArg& argument =
      std::holds_alternative<std::monostate>(call.argument) ? dynamic : call.argument;
  MessageResult result;
  Lifecycle::Guarded(component, [&] { result = entry->invoke(*component, argument); });
  if (!result.called && !result.error.empty()) {
    Debug::LogError("Scene event " + call.method + " on " + target->name() + ": " + result.error);
  }
}

bool ReadPersistentCalls(std::vector<PersistentCall>& calls, const FieldReader& v) {
  if (v.IsNull()) {
    calls.clear();
    return true;
  }
  if (v.kind() != FieldReader::Kind::Array) {
    v.Error("expected a list of calls [{\"target\": \"@Object#Type\", \"method\": \"Name\"}]");
    return false;
  }
  // Filled on the side, so that `calls` changes only when the value is a list. Bad items are
  // reported and left out, and the result is still true.
  std::vector<PersistentCall> read;
  for (size_t i = 0; i < v.Size(); ++i) {
    auto item = v.At(i);
    PersistentCall call;
    Ref<Object> target;
    std::string method;
    if (item->kind() != FieldReader::Kind::Object) {
      item->Error("expected a call {\"target\", \"method\", \"argument\"}");
      continue;
    }
    for (const auto& key : item->Keys()) {
      if (key != "target" && key != "method" && key != "argument")
        item->Error("a call has no key \"" + key + "\"");
    }
    if (auto t = item->Member("target")) FieldTraits<Ref<Object>>::Read(target, *t);
    if (auto m = item->Member("method")) FieldTraits<std::string>::Read(method, *m);
    auto argument = item->Member("argument");
    if (method.empty()) {
      item->Error("a call needs a method");
      continue;
    }
    call.target = target;
    call.method = method;
    if (argument) {
      switch (argument->kind()) {
        case FieldReader::Kind::Bool:
          call.argument = argument->AsBool();
          break;
        case FieldReader::Kind::String:
          call.argument = argument->AsString();
          break;
        case FieldReader::Kind::Number: {
          const double n = argument->AsNumber();
          // Whole numbers are stored as int and the rest as float: 2.0 becomes the int 2, 2.5
          // stays 2.5f.
          if (n == static_cast<double>(static_cast<int>(n))) {
            call.argument = static_cast<int>(n);
          } else {
            call.argument = static_cast<float>(n);
          }
          break;
        }
        default:
          // Only the argument is dropped; the call itself is still added below.
          argument->Error("an argument is a number, a text or true/false");
          break;
      }
    }
    read.push_back(std::move(call));
  }
  calls = std::move(read);
  return true;
}

}  // namespace engine::detail
