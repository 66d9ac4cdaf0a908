// The aquarium (room key 3): one fish, its food and a lamp. The fish plays when tapped, eats
// when the food is tapped, grows tired after 20 s and refuses to play; the lamp may be switched
// off at any time, and the room puts itself to sleep 20 s after it started.
#pragma once

#include "game/model/c_game_item.h"
#include "platform/animation.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/ui.h"

namespace game {

class C_Fish;

class C_GameFish : public engine::Behaviour {
 public:
  // Raised on every tap the hint chain counts as activity.
  static engine::Event<>& OnClickFish();

  engine::Ref<C_Fish> mc_Fish;
  engine::Ref<C_GameItem> mc_GamaItemType;  // the item latched by the current press
  engine::Ref<engine::GameObject> ms_LampLight;
  engine::Ref<engine::GameObject> ms_DarkLight;
  engine::Ref<engine::Animator> ma_Lamp;
  float m_Time = 0.0f;
  bool m_TimeToSleep = false;  // the fish is tired: its plays turn into refusals
  bool isLightOn = true;
  engine::Ref<engine::GameObject> lamp;  // the lamp's highlight
  engine::Ref<engine::GameObject> corm;  // the fish food
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::GameObject> btnSettings;
  bool isFirstClick = true;  // the next fish tap is the first

  // The preference key that remembers the finished aquarium for the evening.
  static constexpr const char* kRoomKey = "Fish_BadRoom";

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // The taps by item kind.
  void f_ButClick(GameItem item);
  // The back button of the finished room: the good-night phrase again, then the house.
  void Back();
  // Help for a child who does nothing: the lamp's highlight at 15 s, good night at 20 s.
  engine::Coroutine AutoSleep();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void ShowFinished();
  void StartPlaying();
  void LightOut();
};

}  // namespace game
