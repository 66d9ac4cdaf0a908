// The giraffe parents' attic (room key 10). Mum and dad giraffe grow sleepy every
// `m_TimeToSleep` seconds, go to bed by a tap on the bed or by themselves at 20 s (their walk
// into bed is animated), play in bed, and the lamp ends the room once both lie in bed.
#pragma once

#include "game/model/c_enums.h"
#include "game/model/c_game_item.h"
#include "platform/animation.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/ui.h"

namespace game {

class C_Giraf;

class C_GirafPArents : public engine::Behaviour {
 public:
  // Every tap the hint chain counts as activity.
  static engine::Event<>& OnClickDad();
  // Bedtime of the parents (nobody listens to it).
  static engine::Event<>& OnGoBed();

  // The preference key of the room.
  static constexpr const char* kRoomKey = "GirafParents_BadRoom";

  engine::Ref<engine::Animator> ma_Light;
  engine::Ref<C_Giraf> mc_Papa;
  engine::Ref<C_Giraf> mc_Mama;
  engine::Ref<engine::GameObject> ms_bed;  // kept for the scene; the flow uses `bed`
  engine::Ref<engine::BoxCollider> ms_lightSwitcher;
  float m_TimeToSleep = 12.0f;  // period of the sleepy signal, set in the scene
  float m_Time = 0.0f;
  engine::Ref<C_GameItem> mc_GameItem;
  bool sleep = false;
  bool inbed = false;
  bool isLampOn = true;
  engine::Ref<engine::GameObject> bed;   // bed highlight
  engine::Ref<engine::GameObject> lamp;  // lamp highlight
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::GameObject> dark;
  engine::Ref<engine::GameObject> btnSettings;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

  void f_ButClick(GameItem item);
  void Back();

 private:
  void ShowFinished();
  void StartPlaying();
  void TapParent(C_Giraf& parent, const char* inBedAnimation);
  void SendBothToBed();
  engine::Coroutine GoToBedByThemselves();
  void Show(const engine::Ref<engine::GameObject>& object, bool on);
};

}  // namespace game
