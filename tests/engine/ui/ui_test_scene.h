// Small builders for user-interface tests: a canvas with an event system, and rectangles on it.
#pragma once

#include "platform/objects.h"
#include "platform/ui.h"

namespace engine::uitest {

// An overlay canvas (with a raycaster) and a current event system with its input module.
inline Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
  GameObject* go = GameObject::CreateWithRect(name);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  go->AddComponent<GraphicRaycaster>();
  if (!EventSystem::current()) {
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>()->SetForceModuleActive(true);
  }
  return canvas;
}

// A child rectangle placed by anchors, anchored position and size delta (pivot in the middle).
inline RectTransform* MakeRect(const char* name, Transform* parent, Vector2 anchorMin,
                               Vector2 anchorMax, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::CreateWithRect(name);
  auto* rect = static_cast<RectTransform*>(go->transform());
  rect->SetParent(parent, false);
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

// A centred image of `size` at `position` from the parent's centre.
inline Image* MakeImage(const char* name, Transform* parent, Vector2 position, Vector2 size) {
  RectTransform* rect = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  return rect->gameObject()->AddComponent<Image>();
}

}  // namespace engine::uitest
