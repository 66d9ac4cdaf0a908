// The kids' bedroom (room key 1, scene badRoom): two bear kids play with their toys, refuse when
// it is late, climb into their bunk bed, and the lamp switch ends the room once both lie in bed.
// The other rooms follow the same skeleton: a start phrase, taps that make the characters play,
// a bed that sends them to bed, a routine that does it by itself when the child does nothing,
// and the completion phrase that returns to the house.
#pragma once

#include <vector>

#include "game/model/c_enums.h"
#include "game/model/c_game_item.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/ui.h"

namespace game {

class C_CharG3;
class C_SwitchCLick;

class C_Game3_BadRoom : public engine::Behaviour {
 public:
  // Every tap the hint chain counts as activity.
  static engine::Event<>& OnClickMurra();
  // Bedtime: both kids listen (PersonGoSleep).
  static engine::Event<>& onGoBad();

  engine::Ref<engine::GameObject> ms_Dark;  // the dark overlay, shown with the light off
  engine::Ref<C_GameItem> mc_GameItem;      // latched by the current press
  engine::Vector3 m_StairsUpPeppa;          // the foot of the ladder
  engine::Vector3 m_PeppaGoBad;             // on the upper bunk
  engine::Ref<C_CharG3> mc_Peppa;           // the upper-bunk kid
  engine::Ref<C_CharG3> mc_George;          // the other kid
  engine::Vector3 m_GoergeGoBad;            // on the lower bed
  engine::Ref<engine::BoxCollider> m_lamp;  // enabled once both kids are sent to bed
  bool m_TimeToSleep = false;               // 15 s have passed: the kids refuse to play
  bool inbadG = false;                      // the kids' reports that they lie in bed
  bool inBadP = false;
  engine::Vector3 destCam{1.81f, -0.34f, -10.0f};  // kept for scenes; not used
  std::vector<engine::Ref<C_CharG3>> ml_Kids;      // kept for scenes; not used
  float m_time = 0;                                // engine time at the room's start
  bool isLightOn = true;
  bool isClickPerson = false;                         // a kid was tapped once: the toys are out
  std::vector<engine::Ref<engine::GameObject>> toys;  // [0] the teddy, [1] the dinosaur
  std::vector<engine::Ref<engine::GameObject>> beds;  // [0] her bed highlight, [1] his
  engine::Ref<engine::GameObject> switchBase;         // the switch highlight
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::BoxCollider> bedCol;  // the bunk bed's collider
  engine::Ref<engine::GameObject> btnSettings;
  engine::Ref<C_SwitchCLick> switchCLick;  // its click shows the switch off
  int randomAnim = 0;                      // the last random joy

  // The kids' animation events report that the upper-bunk kid / the other kid lies in bed.
  void InBadP();
  void InBadG();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void StartPlaying();
  void ShowFinished();
  void f_ButClick(GameItem item);
  void TapKid(C_CharG3* kid, bool hintEach);
  void RandomJoy(C_CharG3* kid);
  void GoSleepH();
  void GoSleepG();
  void Complete();
  void Back();
  engine::Coroutine AutoBedtime();
};

}  // namespace game
