// The lighthouse of the rabbit grandpa (room key 5): the keeper yawns when tapped, plays his
// banjo and answers his phone, grows sleepy after 15 s; the lamp puts him to sleep at any time
// and the evening sky outside turns into the night with its stars.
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

class C_Char;

class C_RGrand : public engine::Behaviour {
 public:
  // Raised on every tap the hint chain counts as activity.
  static engine::Event<>& OnClickRGrand();

  engine::Ref<engine::GameObject> stars;   // the night sky
  engine::Ref<engine::GameObject> ms_sky;  // the evening sky
  engine::Ref<engine::Animator> ma_LightSwitch;
  engine::Ref<engine::GameObject> ms_Dark;
  engine::Ref<C_GameItem> mc_GameItem;  // the item latched by the current press
  engine::Ref<C_Char> mc_RGrand;
  float m_TimeToSleap = 0.0f;  // not used by the room's flow
  float m_Time = 0.0f;
  bool timeSleep = false;  // sleepy: the toys only make him yawn
  bool isLampOn = true;
  bool isOnBed = false;                  // not used
  engine::Ref<engine::GameObject> lamp;  // the lamp's highlight
  engine::Ref<engine::GameObject> phone;
  engine::Ref<engine::GameObject> bonjo;  // the banjo
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::GameObject> btnSettings;
  bool isFirstClick = true;

  // The preference key that remembers the finished lighthouse for the evening.
  static constexpr const char* kRoomKey = "C_RGrand_BadRoom";

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // The taps by item kind.
  void f_ButClick(GameItem item);
  // The back button of the finished room: the good-night phrase again, then the house.
  void Back();
  // Help for a child who does nothing: at 15 s the grandpa is sleepy and the lamp is marked.
  engine::Coroutine AutoSleep();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void ShowFinished();
  void StartPlaying();
  void ShowNight();
  void Grandpa(const char* trigger);
};

}  // namespace game
