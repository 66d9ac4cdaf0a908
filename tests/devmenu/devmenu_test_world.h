// A world on the developer-menu fixtures (the scene "Room", the menu settings record) and the
// pieces the tests build on it.
#pragma once

#include <string>

#include "engine/testing/world.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "platform/objects.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace Kedo::devmenutest {

inline engine::testing::WorldOptions RoomWorld() {
  engine::testing::WorldOptions o;
  o.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/devmenu";
  o.sceneName = "Room";
  return o;
}

// A child of `parent` at `pivotPosition` from its bottom-left corner, `size` big.
inline engine::RectTransform* Place(engine::GameObject* object, engine::Transform* parent,
                                    engine::Vector2 position, engine::Vector2 size) {
  auto* rect = static_cast<engine::RectTransform*>(object->transform());
  rect->SetParent(parent, false);
  rect->SetAnchorMin(engine::Vector2(0, 0));
  rect->SetAnchorMax(engine::Vector2(0, 0));
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

// An overlay canvas with an event system, and a 100x100 image at the bottom left.
inline engine::GameObject* MakeTapArea(const char* name) {
  using namespace engine;
  GameObject* canvasObject = GameObject::CreateWithRect("Canvas");
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  if (!EventSystem::current()) {
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>()->SetForceModuleActive(true);
  }
  GameObject* area = GameObject::CreateWithRect(name);
  Place(area, canvasObject->transform(), Vector2(50, 50), Vector2(100, 100));
  area->AddComponent<Image>();
  return area;
}

// Extension entries a test adds (the registry holds only these while the scope lives).
template <HiddenMenuExtension K>
void AddEntry(typename HiddenMenuRoutineOf<K>::type routine, int priority, const char* name) {
  HiddenMenuRoutine r;
  r.template emplace<static_cast<size_t>(K)>(routine);
  HiddenMenuRegistry::Add(HiddenMenuEntry{{K, priority}, r, "Tests.Entries", name});
}

}  // namespace Kedo::devmenutest
