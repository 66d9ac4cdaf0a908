// Agents: singleton components on the service container, created on first use.
//
//   class NextFrameCall : public AgentObject<NextFrameCall> { ... };
//   NextFrameCall::CheckAgent();             // a bare component on the container
//   ServiceFade::CheckUIAgent("FadeScreen", true);   // from a template, under the canvas
//
// The first component of a type that wakes becomes the agent; any later one removes itself.
// A subclass that overrides Awake or OnDestroy calls AgentObject<T>'s first.
#pragma once

#include <string>
#include <string_view>

#include "foundation/bootstrap/service_container.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/resources.h"
#include "platform/type_name.h"

namespace Kedo {

namespace detail {
// Logs "<type>: Prefab not found to path <path>".
void WarnPrefabNotFound(const std::type_info& type, std::string_view path);
// Destroys unless `object` is the service container (then logs why not).
void DestroyUnlessContainer(engine::Object* object, float delay);
}  // namespace detail

template <class T>
class AgentObject : public engine::Behaviour {
 public:
  // The live agent, or null. Never creates one.
  static T* Instance() { return agent_.get(); }

  static void Destroy(engine::Object* obj) { Destroy(obj, 0.0f); }
  static void Destroy(engine::Object* obj, float delay) {
    detail::DestroyUnlessContainer(obj, delay);
  }

 protected:
  // A bare component on the container when there is no agent.
  static void CheckAgent() {
    if (!agent_) ServiceContainer::AddComponent<T>();
  }
  // An instance of the template at `prefab_path` under the container; false (and a warning)
  // when the template is missing.
  static bool CheckAgent(std::string_view prefab_path) {
    if (agent_) return true;
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(prefab_path);
    if (!prefab) {
      detail::WarnPrefabNotFound(typeid(T), prefab_path);
      return false;
    }
    ServiceContainer::Instantiate(prefab);
    return true;
  }
  static bool CheckUIAgent(std::string_view prefab_path, bool add_beginning) {
    if (agent_) return true;
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(prefab_path);
    if (!prefab) {
      detail::WarnPrefabNotFound(typeid(T), prefab_path);
      return false;
    }
    ServiceContainer::InstantiateUI(prefab, add_beginning);
    return true;
  }

  void Awake() override {
    if (agent_ && agent_.get() != this) {
      engine::Object::Destroy(this);  // the component only; its object stays
      return;
    }
    agent_ = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (agent_.get() == this) agent_ = nullptr;
  }

 private:
  static inline engine::Ref<T> agent_;
};

}  // namespace Kedo
