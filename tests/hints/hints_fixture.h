// A small room for the hint chains: a camera, a few tappable items, a stand-in for the room that
// raises the room's hint event on every item tap (as the rooms do for the taps they count), and
// a room's pair of hint controllers with the real star template.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "game/model/c_game_item.h"
#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"
#include "platform/camera.h"
#include "platform/event.h"
#include "platform/input.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace game::testing {

// The room's part in the hints: every tap on an item raises the room's hint event.
class FixtureRoom : public engine::Behaviour {
 public:
  engine::Event<>* hintEvent = nullptr;
  void Update() override {
    if (engine::Input::GetMouseButtonDown(0)) {
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(
              engine::Camera::main()->ScreenPointToRay(engine::Input::mousePosition()), hit, 50) &&
          hit.gameObject()->CompareTag("GameItem"))
        latched_ = true;
    }
    if (engine::Input::GetMouseButtonUp(0) && latched_) {
      latched_ = false;
      if (hintEvent) hintEvent->Invoke();
    }
  }

 private:
  bool latched_ = false;
};

// Counts the showings of the object it is on.
class ShowCounter : public engine::Behaviour {
 public:
  int shows = 0;
  void OnEnable() override { ++shows; }
};

// Where the star goes in every fixture room.
inline const engine::Vector3 kStarTarget(-3, 2, 0);

// Makes `name` the active scene, so that the controllers that choose by scene see it.
inline void EnterScene(const std::string& name) {
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(name));
}

inline void AddCamera() {
  auto* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition(engine::Vector3(0, 0, -10));
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.6f);
}

// A tappable item of `kind`, 1.2 units wide, at `position`.
inline engine::GameObject* AddItem(GameItem kind, engine::Vector3 position) {
  auto* go = engine::GameObject::Create(std::string(engine::EnumName(kind)));
  go->SetTag("GameItem");
  go->transform()->SetPosition(position);
  go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1.2f, 1.2f, 0.2f));
  go->AddComponent<C_GameItem>()->me_ItemType = kind;
  return go;
}

// The items of a fixture room, in a row along the bottom of the view.
inline engine::Vector3 ItemPosition(size_t index) {
  return engine::Vector3(-5.0f + 1.5f * static_cast<float>(index), -2.5f, 0);
}

// A room with its hint pair: `Hints` and `Events` are the room's controllers, `kinds` its items.
template <class Hints, class Events>
struct FixtureRoomScene {
  Hints* hints = nullptr;
  Events* events = nullptr;
  engine::GameObject* star = nullptr;
  ShowCounter* showCounter = nullptr;
  std::vector<GameItem> kinds;

  FixtureRoomScene(engine::Event<>& roomHintEvent, std::vector<GameItem> items)
      : kinds(std::move(items)) {
    AddCamera();
    for (size_t i = 0; i < kinds.size(); ++i) AddItem(kinds[i], ItemPosition(i));
    engine::GameObject::Create("Room")->AddComponent<FixtureRoom>()->hintEvent = &roomHintEvent;

    auto* root = engine::GameObject::Create("Hints");
    auto* target = engine::GameObject::Create("StarTarget");
    target->transform()->SetParent(root->transform());
    target->transform()->SetPosition(kStarTarget);
    auto* prefab = engine::Resources::Load<engine::GameObject>("Hints/Star");
    EXPECT_NE(prefab, nullptr) << "the star template";
    if (prefab) {
      star = engine::Instantiate(prefab, root->transform());
      star->SetActive(false);
      showCounter = star->AddComponent<ShowCounter>();
    }
    hints = root->AddComponent<Hints>();
    hints->star = engine::Ref<engine::GameObject>(star);
    hints->array = {engine::Ref<engine::Transform>(target->transform())};
    events = root->AddComponent<Events>();
  }

  bool StarShown() const { return star && star->activeSelf(); }
  // How often the star has been shown so far.
  int StarShows() const { return showCounter ? showCounter->shows : 0; }

  // Taps the item of `kind` through the camera, as a child would.
  void Tap(engine::testing::World& world, GameItem kind) const {
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] == kind) {
        ASSERT_TRUE(world.TapWorld(ItemPosition(i)));
        return;
      }
    }
    FAIL() << "no " << engine::EnumName(kind) << " in the fixture room";
  }
};

}  // namespace game::testing
