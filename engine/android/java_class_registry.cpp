/*
 * Keeps one table from dotted class name to factory, shared class object and failure switch, all
 * behind one mutex. Registration fills in the factory, the first lookup runs it and keeps the
 * object, and a reset drops objects and switches but leaves the factories, so the next lookup
 * builds afresh. The mutex is not recursive, so nothing that runs under it may call back into the
 * registry.
 */
#include "engine/android/java_class_registry.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/static_state.h"

namespace engine::detail {
namespace {

// An entry can exist without a factory, because SetFailure creates one for an unregistered name.
struct Entry {
  JavaClassRegistry::Factory factory;
  std::shared_ptr<SimulatedJavaClass> made;  // dropped between test worlds
  PluginFailure failure = PluginFailure::None;
};

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

// Built on first use: registrars in other files run during static initialisation.
std::map<std::string, Entry>& Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}

void ResetClasses() {
  // Declared before the lock, so it is destroyed after it: destructors of the class objects then
  // run with the mutex free.
  std::vector<std::shared_ptr<SimulatedJavaClass>> dropped;  // freed after the lock
  std::lock_guard lock(Mutex());
  for (auto& [name, entry] : Entries()) {
    dropped.push_back(std::move(entry.made));
    entry.failure = PluginFailure::None;
  }
}
NL_STATIC_RESET(ResetClasses);

}  // namespace

void JavaClassRegistry::Register(const std::string& name, Factory factory) {
  std::lock_guard lock(Mutex());
  Entries()[DottedClassName(name)].factory = std::move(factory);
}

std::shared_ptr<SimulatedJavaClass> JavaClassRegistry::GetOrMake(const std::string& name) {
  std::lock_guard lock(Mutex());
  const auto found = Entries().find(DottedClassName(name));
  // An entry made only by SetFailure has no factory and counts as unregistered; calling it would
  // throw std::bad_function_call.
  if (found == Entries().end() || !found->second.factory) return nullptr;
  Entry& entry = found->second;
  // The factory runs under the lock, so two threads cannot both build the class, but its
  // constructor must not use the registry.
  if (!entry.made) entry.made = entry.factory();
  return entry.made;
}

std::shared_ptr<SimulatedJavaClass> JavaClassRegistry::Find(const std::string& name) {
  // failure() and GetOrMake each take the mutex themselves, so Find must not hold it.
  if (failure(name) == PluginFailure::ClassMissing) return nullptr;
  return GetOrMake(name);
}

void JavaClassRegistry::SetFailure(const std::string& name, PluginFailure value) {
  std::lock_guard lock(Mutex());
  Entries()[DottedClassName(name)].failure = value;
}

PluginFailure JavaClassRegistry::failure(const std::string& name) {
  std::lock_guard lock(Mutex());
  const auto found = Entries().find(DottedClassName(name));
  return found == Entries().end() ? PluginFailure::None : found->second.failure;
}

bool JavaClassRegistry::ParseFailure(const std::string& text, PluginFailure& value) {
  static const std::map<std::string, PluginFailure> kNames = {
      {"none", PluginFailure::None},
      {"classMissing", PluginFailure::ClassMissing},
      {"callThrows", PluginFailure::CallThrows}};
  const auto found = kNames.find(text);
  if (found == kNames.end()) return false;
  // Written only on a match, so a rejected text leaves the caller's value alone.
  value = found->second;
  return true;
}

}  // namespace engine::detail
