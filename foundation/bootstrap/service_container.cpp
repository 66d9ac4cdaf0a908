/*
 * Keeps one persistent object and one canvas under it, both built lazily. Accessors and
 * Instantiate calls pass through CheckContainer or CheckCanvas first, which rebuild whatever is
 * gone, and only then read the shared state. Agents reach their host through here, and their
 * Destroy helper is guarded so that it cannot remove the container.
 */
#include "foundation/bootstrap/service_container.h"

#include "foundation/bootstrap/agent_object.h"
#include "foundation/bootstrap/service_canvas.h"
#include "platform/static_state.h"

namespace Kedo {

namespace {
struct ContainerState {
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::RectTransform> canvas;
};
ContainerState& State() {
  static ContainerState state;
  return state;
}
NL_STATIC_RESET([] { State() = ContainerState(); });
}  // namespace

namespace detail {
void WarnPrefabNotFound(const std::type_info& type, std::string_view path) {
  engine::Debug::LogWarning(engine::TypeNameOf(type) + ": Prefab not found to path " +
                            std::string(path));
}

// Only the container object itself is refused. Its components and children, and a null object, do
// not match and go on to the engine's Destroy.
void DestroyUnlessContainer(engine::Object* object, float delay) {
  if (auto* go = dynamic_cast<engine::GameObject*>(object);
      go && ServiceContainer::IsContainer(go)) {
    engine::Debug::LogError("It is impossible to destroy a service container!");
    return;
  }
  engine::Object::Destroy(object, delay);
}
}  // namespace detail

void ServiceContainer::CheckContainer() {
  ContainerState& state = State();
  if (state.container) return;
  engine::GameObject* container = engine::GameObject::Create("ServiceContainer");
  engine::Object::DontDestroyOnLoad(container);
  state.container = container;
}

// The container must exist first, because the new canvas is parented to it; as its child, the
// canvas survives scene changes too.
void ServiceContainer::CheckCanvas() {
  CheckContainer();
  ContainerState& state = State();
  if (state.canvas) return;
  engine::RectTransform* canvas = CreateServiceCanvas();
  canvas->SetParent(state.container->transform(), false);
  state.canvas = canvas;
}

engine::GameObject* ServiceContainer::gameObject() {
  CheckContainer();
  return State().container.get();
}

engine::RectTransform* ServiceContainer::canvas() {
  CheckCanvas();
  return State().canvas.get();
}

bool ServiceContainer::IsContainer(const engine::GameObject* object) {
  // Without the null test, a null argument would match while no container exists. The state is
  // read directly, so asking does not create a container.
  return object != nullptr && State().container.get() == object;
}

engine::GameObject* ServiceContainer::Instantiate(engine::GameObject* prefab) {
  CheckContainer();
  return engine::Instantiate(prefab, State().container->transform(), false);
}

engine::GameObject* ServiceContainer::InstantiateUI(engine::GameObject* prefab,
                                                    bool add_beginning) {
  CheckCanvas();
  engine::GameObject* view = engine::Instantiate(prefab, State().canvas.get(), false);
  auto* rect = dynamic_cast<engine::RectTransform*>(view->transform());
  auto* prefabRect = dynamic_cast<engine::RectTransform*>(prefab->transform());
  // Puts the copy at the template's own anchored position after parenting; skipped unless both
  // transforms are rectangles.
  if (rect && prefabRect) rect->SetAnchoredPosition(prefabRect->anchoredPosition());
  if (add_beginning) view->transform()->SetAsFirstSibling();
  return view;
}

}  // namespace Kedo
