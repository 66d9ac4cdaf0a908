// Worlds and small helpers for the service panel tests: the game's own assets (the real
// templates and text tables), taps on user-interface objects, and a dialogue panel put
// together in code.
#pragma once

#include <string>

#include "engine/testing/world.h"
#include "foundation/bootstrap/service_container.h"
#include "platform/objects/game_object.h"
#include "platform/ui.h"
#include "service_ui/panels/dialogue_panel.h"

namespace Kedo::testing {

// The game's assets in an empty scene.
inline engine::testing::WorldOptions PanelsWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "TestScene";
  return options;
}

// Without the panel templates (the transitions fixture has none).
inline engine::testing::WorldOptions NoTemplatesWorld() {
  engine::testing::WorldOptions options;
  options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/transitions";
  options.sceneName = "MainMenu";
  return options;
}

// The screen point of a centred user-interface object (overlay canvases place their objects
// in screen pixels).
inline engine::Vector2 ScreenPointOf(const engine::Component* part) {
  const engine::Vector3 p = part->transform()->position();
  return engine::Vector2(p.x, p.y);
}

inline bool Active(const engine::Component* part) {
  return part && part->gameObject()->activeInHierarchy();
}
inline bool Active(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

// A dialogue panel on the service canvas: a full-screen blocker and a body in the middle.
inline DialoguePanel* MakeDialogue(bool contains_external_links, bool disable_on_overlap_view) {
  engine::GameObject* root = engine::GameObject::CreateWithRect("Dialogue");
  root->SetActive(false);
  root->transform()->SetParent(ServiceContainer::canvas(), false);
  auto* rootRect = dynamic_cast<engine::RectTransform*>(root->transform());
  rootRect->SetAnchorMin(engine::Vector2(0, 0));
  rootRect->SetAnchorMax(engine::Vector2(1, 1));
  rootRect->SetSizeDelta(engine::Vector2(0, 0));

  engine::GameObject* blocker = engine::GameObject::CreateWithRect("Blocker");
  blocker->transform()->SetParent(root->transform(), false);
  auto* blockerRect = dynamic_cast<engine::RectTransform*>(blocker->transform());
  blockerRect->SetAnchorMin(engine::Vector2(0, 0));
  blockerRect->SetAnchorMax(engine::Vector2(1, 1));
  blockerRect->SetSizeDelta(engine::Vector2(0, 0));
  blocker->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.5f));

  engine::GameObject* body = engine::GameObject::CreateWithRect("Body");
  body->transform()->SetParent(root->transform(), false);
  dynamic_cast<engine::RectTransform*>(body->transform())->SetSizeDelta(engine::Vector2(200, 100));
  body->AddComponent<engine::Image>();

  auto* dialogue = root->AddComponent<DialoguePanel>();
  dialogue->pannel = body->transform();
  dialogue->blocker = blocker;
  dialogue->contains_external_links = contains_external_links;
  dialogue->disable_on_overlap_view = disable_on_overlap_view;
  root->SetActive(true);
  return dialogue;
}

}  // namespace Kedo::testing
