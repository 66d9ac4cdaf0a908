/*
 * Forwards a component's calls to the owner of the state: names and tags to the game object,
 * enabling to Lifecycle, coroutines and delayed calls to RoutineScheduler. Starting or invoking a
 * method by name first looks it up in the type's message table; an unknown name is logged and
 * nothing is scheduled.
 */
#include "platform/objects/component.h"

#include "engine/core/lifecycle.h"
#include "engine/core/routine_scheduler.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"

namespace engine {

const std::string& Component::name() const {
  // Static, so that the returned reference stays valid when there is no game object.
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::SetName(std::string name) {
  if (gameObject_) gameObject_->SetName(std::move(name));
}

// Needs an attached game object: unlike name(), the tag methods dereference gameObject_ without a
// check.
const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

// Call it only from within a catch block. It rethrows the current exception to learn its type, and
// a bare throw with no exception in flight ends the program.
void detail::LogCallbackException() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

void Behaviour::SetEnabled(bool enabled) { detail::Lifecycle::SetEnabled(this, enabled); }

RoutineHandle Behaviour::StartRoutine(RoutinePtr routine) {
  return detail::RoutineScheduler::Start(this, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string_view methodName) {
  const auto* entry = type().Messages(*this).Find(methodName);
  if (!entry) {
    Debug::LogError("Coroutine '" + std::string(methodName) +
                    "' couldn't be started: " + type().fullName + " has no such method.");
    return {};
  }
  MessageResult result;
  // The method has to run to hand over its routine, so whatever else it did stands even when it
  // turns out to return none.
  detail::Lifecycle::Guarded(this, [&] { result = entry->invoke(*this, MessageArg{}); });
  if (!result.routine) {
    Debug::LogError("Coroutine '" + std::string(methodName) +
                    "' couldn't be started: the method of " + type().fullName +
                    " returns no routine.");
    return {};
  }
  return detail::RoutineScheduler::Start(this, std::move(result.routine), std::string(methodName));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  detail::RoutineScheduler::Stop(this, handle);
}

void Behaviour::StopRoutine(const RoutinePtr& routine) {
  detail::RoutineScheduler::Stop(this, routine);
}

void Behaviour::StopRoutine(std::string_view methodName) {
  detail::RoutineScheduler::StopByName(this, methodName);
}

void Behaviour::StopAllRoutines() { detail::RoutineScheduler::StopAllOf(this); }

void Behaviour::Invoke(std::string_view methodName, float delay) {
  // A repeat rate of zero marks a call that happens once.
  InvokeRepeating(methodName, delay, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view methodName, float delay, float repeatRate) {
  if (!type().Messages(*this).Find(methodName)) {
    Debug::LogError("Trying to Invoke method: " + type().name + "." + std::string(methodName) +
                    " couldn't be called.");
    return;
  }
  detail::RoutineScheduler::AddInvoke(this, methodName, delay, repeatRate);
}

void Behaviour::CancelInvoke() { detail::RoutineScheduler::CancelInvokes(this, {}); }

void Behaviour::CancelInvoke(std::string_view methodName) {
  // CancelInvokes takes an empty name to mean all invokes of this behaviour, so an empty name from
  // the caller must stop here or it would cancel everything.
  if (methodName.empty()) return;
  detail::RoutineScheduler::CancelInvokes(this, methodName);
}

bool Behaviour::IsInvoking() const { return detail::RoutineScheduler::IsInvoking(this, {}); }

bool Behaviour::IsInvoking(std::string_view methodName) const {
  // An empty name would ask about any pending invoke, so it is answered with false before the
  // scheduler sees it.
  return !methodName.empty() && detail::RoutineScheduler::IsInvoking(this, methodName);
}

}  // namespace engine
