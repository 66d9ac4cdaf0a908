// Components and behaviours.
//
// Lifecycle (see docs/conventions.md): Awake then OnEnable when a component comes to life on an
// active object, parents before children; Start just before its first Update; OnDisable then
// OnDestroy when it dies, children first. Per-frame callbacks run in creation order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/component_type.h"
#include "platform/objects/fields.h"
#include "platform/objects/messages.h"
#include "platform/objects/object.h"
#include "platform/routines.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {
class Lifecycle;
class FrameLists;
class RoutineScheduler;
class Cloner;
}  // namespace detail

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  // The object's transform (kept here, so that reading it is one load).
  Transform* transform() const { return transform_; }
  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // The saved state of this component: listed for cloning and for scene files.
  virtual void Fields(FieldVisitor& /*visitor*/) {}
  // Methods callable by name.
  virtual void Messages(MessageTable& /*table*/) {}

  const ComponentType& type() const { return *type_; }
  // Destroy() was called and is due: no further callbacks reach this component.
  bool isDying() const { return dying_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class detail::Lifecycle;
  friend class detail::FrameLists;
  friend class detail::Cloner;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // gameObject_->transform(), set with gameObject_
  const ComponentType* type_ = nullptr;
  bool awoken_ = false;
  bool dying_ = false;
  bool destroyed_ = false;  // OnDestroy ran
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  // Start has run (it runs just before the first Update).
  bool hasStarted() const { return started_; }

  // Callbacks. Override only what is needed: the frame skips types that do not override a
  // per-frame callback. Never call these empty base versions from an override.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines run on this behaviour and die with it, and with its object's deactivation.
  // The first step runs at once. On an inactive object nothing starts (an error is logged).
  RoutineHandle StartRoutine(RoutinePtr routine);
  // Starts the routine returned by the method `methodName` of the message table.
  RoutineHandle StartRoutine(std::string_view methodName);
  // Harmless when the routine is not running here.
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutine(const RoutinePtr& routine);
  void StopRoutine(std::string_view methodName);
  void StopAllRoutines();

  // Calls the method `methodName` after `delay` seconds of scaled time (then every
  // `repeatRate` seconds when given).
  void Invoke(std::string_view methodName, float delay);
  void InvokeRepeating(std::string_view methodName, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view methodName);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view methodName) const;

 protected:
  Behaviour() = default;

 private:
  friend class detail::Lifecycle;
  friend class detail::FrameLists;
  friend class detail::RoutineScheduler;
  friend class GameObject;
  uint32_t runningRoutines_ = 0;  // lets deactivation skip the routine list
  uint32_t pendingInvokes_ = 0;
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  uint32_t listIndex_[7] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
};

namespace detail {
// Whether T overrides a callback. An override that is not accessible here counts as one.
#define NL_DETECT_OVERRIDE(Callback, Signature)                  \
  template <class T>                                             \
  constexpr bool Overrides##Callback() {                         \
    if constexpr (requires { &T::Callback; }) {                  \
      return !std::is_same_v<decltype(&T::Callback), Signature>; \
    } else {                                                     \
      return true;                                               \
    }                                                            \
  }
NL_DETECT_OVERRIDE(FixedUpdate, void (Behaviour::*)())
NL_DETECT_OVERRIDE(Update, void (Behaviour::*)())
NL_DETECT_OVERRIDE(LateUpdate, void (Behaviour::*)())
NL_DETECT_OVERRIDE(OnGUI, void (Behaviour::*)())
NL_DETECT_OVERRIDE(OnApplicationPause, void (Behaviour::*)(bool))
NL_DETECT_OVERRIDE(OnApplicationFocus, void (Behaviour::*)(bool))
NL_DETECT_OVERRIDE(OnApplicationQuit, void (Behaviour::*)())
#undef NL_DETECT_OVERRIDE

// Logs the exception being handled by the caller's catch block, as the frame does for every
// callback that throws.
void LogCallbackException();

// The frame's Update for behaviours of one type: from `index` on, for as long as the list holds
// behaviours of exactly `type` (T), each that is active, enabled, not dying and started gets
// T's Update called directly, without the virtual table, so that a short Update costs little
// more than its body. The list is read again at every step (an Update may add to it; removed
// behaviours leave holes). Returns where the run ended.
template <class T>
size_t RunUpdates(const std::vector<Behaviour*>& list, size_t index, const ComponentType& type) {
  for (; index < list.size(); ++index) {
    Behaviour* b = list[index];
    if (!b) continue;
    if (&b->type() != &type) break;
    if (!b->isActiveAndEnabled() || b->isDying() || !b->hasStarted()) continue;
    try {
      static_cast<T*>(b)->T::Update();
    } catch (...) {
      LogCallbackException();
    }
  }
  return index;
}

// Whether T's own Update can be called directly from here (an inaccessible one cannot).
template <class T>
concept DirectUpdate = requires(T* behaviour) {
  behaviour->T::Update();
};

template <class T>
constexpr uint32_t CallbackMaskOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    return (OverridesFixedUpdate<T>() ? kCallFixedUpdate : 0u) |
           (OverridesUpdate<T>() ? kCallUpdate : 0u) |
           (OverridesLateUpdate<T>() ? kCallLateUpdate : 0u) |
           (OverridesOnGUI<T>() ? kCallOnGUI : 0u) |
           (OverridesOnApplicationPause<T>() ? kCallApplicationPause : 0u) |
           (OverridesOnApplicationFocus<T>() ? kCallApplicationFocus : 0u) |
           (OverridesOnApplicationQuit<T>() ? kCallApplicationQuit : 0u);
  }
}

}  // namespace detail

}  // namespace engine
