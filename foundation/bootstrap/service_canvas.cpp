/*
 * Assembles the overlay canvas for service views from code and makes sure input events can reach
 * it.
 */
#include "foundation/bootstrap/service_canvas.h"

#include "platform/ui.h"

namespace Kedo {

engine::RectTransform* CreateServiceCanvas() {
  engine::GameObject* object = engine::GameObject::CreateWithRect("ServiceCanvas");
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(32766);  // one below the highest: over every scene canvas
  object->AddComponent<engine::GraphicRaycaster>();
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  // The raycaster only finds what is under the pointer; an event system has to drive it.
  EnsureEventSystem();
  // The cast relies on CreateWithRect having given the object a rectangle transform.
  return static_cast<engine::RectTransform*>(object->transform());
}

void EnsureEventSystem() {
  // Makes repeated calls harmless and leaves an event system supplied by a scene in charge.
  if (engine::EventSystem::current()) return;
  engine::GameObject* object = engine::GameObject::Create("EventSystem");
  object->AddComponent<engine::EventSystem>();
  object->AddComponent<engine::StandaloneInputModule>()->SetForceModuleActive(true);
}

}  // namespace Kedo
