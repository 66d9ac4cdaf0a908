// The rabbit kids' bedroom (room key 7, preference "Rebeka_BadRoom"): the rabbit girl sleeps on
// the upper bunk and climbs its ladder, her brother sleeps below. A dinosaur and a carrot lie on
// the floor. The brother's bed sends him alone (the camera zooms out); the girl's bed, or the
// room itself 20 s after its start, sends both. The lamp ends the room once both lie in bed.
#pragma once

#include "game/menu/c_switch_click.h"
#include "game/model/c_game_item.h"
#include "platform/animation.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/ui/selectable.h"

namespace game {

// The kids include this header for the room they walk in.
class C_CharG4Rebeka;

class C_GameRebeka_BadRoom : public engine::Behaviour {
 public:
  // Every tap the hint chain counts as activity.
  static engine::Event<>& OnClickRebeca();
  // Bedtime: the rabbit kids listen with PersonGoSleep.
  static engine::Event<>& OnGoBed();
  // The room's controller while its scene is loaded (set when it wakes), else null.
  static C_GameRebeka_BadRoom* instance();

  static constexpr const char* kPrefKey = "Rebeka_BadRoom";

  engine::Ref<engine::GameObject> ms_Dark;
  engine::Ref<C_GameItem> mc_GameItem;  // latched by the current press
  engine::Ref<engine::Animator> ma_AnimatorCam;
  engine::Vector3 m_StairsUpPeppa;  // the foot of the ladder
  engine::Vector3 m_PeppaGoBad;     // the upper bunk
  engine::Vector3 m_GoergeGoBad;    // the lower bed
  engine::Ref<C_CharG4Rebeka> mc_Peppa;
  engine::Ref<C_CharG4Rebeka> mc_George;
  float m_TimeToSleep = 0.0f;  // kept for the scene; this room has no refusal timer
  float m_Time = 0.0f;
  bool isLampOn = true;
  int randomAnim = 0;
  engine::Ref<engine::GameObject> dino;    // the brother's dinosaur on the floor
  engine::Ref<engine::GameObject> carrot;  // the girl's carrot on the floor
  engine::Ref<engine::GameObject> bedUp;
  engine::Ref<engine::GameObject> bedDown;
  engine::Ref<engine::GameObject> switchLight;
  engine::Ref<engine::BoxCollider> bedBoxCol;
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::GameObject> btnSettings;
  engine::Ref<C_SwitchCLick> switchCLick;
  bool isFirstClick = true;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Handles a released tap on an item.
  void f_ButClick(GameItem item);
  // Both kids to bed: the girl to the ladder now, her brother a second later.
  void GoSleepRebeca();
  // The brother alone to the lower bed; the camera shows the whole room.
  void GoSleepBro();
  // Invoked a second after GoSleepRebeca.
  void GoSleepGeorgeLater();
  // The back button of the finished room: the phrase again, then home.
  void Back();
  engine::Coroutine AutoGoSleep();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void ShowFinished();
  void StartPlaying();
  void SleepPoseAfterStart();
  void PlayRandomJoy(C_CharG4Rebeka* kid);
  void ShowToysOnFirstClick();
  static void SetActive(const engine::Ref<engine::GameObject>& go, bool on);
};

}  // namespace game
