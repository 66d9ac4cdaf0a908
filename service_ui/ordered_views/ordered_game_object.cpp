#include "service_ui/ordered_views/ordered_game_object.h"

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "service_ui/ordered_views/ordered_views_manager.h"

namespace Kedo {

NL_REGISTER_COMPONENT(OrderedGameObject, "Kedo");

namespace {
// Whether activating (or deactivating) `object` will reach `self`'s OnEnable (OnDisable): only
// when the object's own flag changes under an active parent.
bool ActivationReaches(const engine::Behaviour& self, const engine::GameObject& object,
                       bool active) {
  if (!self.enabled() || object.activeSelf() == active) return false;
  const engine::Transform* parent = object.transform()->parent();
  return !parent || parent->gameObject()->activeInHierarchy();
}
}  // namespace

void OrderedGameObject::OnVisibilityChanged(bool visible) {
  engine::GameObject* object = gameObject();
  // A flag set for an activation that calls nobody would swallow the object's next own enable
  // or disable, which then would not register or unregister.
  if (ActivationReaches(*this, *object, visible)) ignoreNext = true;
  object->SetActive(visible);
  if (visible) {
    OnShown.Invoke();
  } else {
    OnHide.Invoke();
  }
}

void OrderedGameObject::OnEnable() {
  if (ignoreNext) {
    ignoreNext = false;
    return;
  }
  OrderedViewsManager::AddView(this, 0);
}

void OrderedGameObject::OnDisable() {
  if (ignoreNext) {
    ignoreNext = false;
    return;
  }
  OrderedViewsManager::RemoveView(this);
}

void OrderedGameObject::OnDestroy() { OrderedViewsManager::RemoveView(this); }

void OrderedGameObject::Fields(engine::FieldVisitor& v) {
  v("order", order);
  v("OnShown", OnShown);
  v("OnHide", OnHide);
}

}  // namespace Kedo
