// The parents' bedrooms (room keys 2 and 6: the bears' and the rabbits'), chosen by the active
// scene. Mum and dad play, read in bed, are sent to bed by a tap on the bed or by the room's
// routine after 20 s, and the lamp ends the room once both report lying in bed. A finished room
// shows them asleep but stays lit, and they still answer taps.
#pragma once

#include <string>

#include "game/model/c_enums.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/ui.h"

namespace game {

class C_Char;
class C_GameItem;
class C_SwitchCLick;

class C_MainGame4 : public engine::Behaviour {
 public:
  // Where the camera glides once the parents are sent to bed, and how fast.
  static constexpr engine::Vector3 kCameraBedView{-2.64f, -1.3f, -10.0f};
  static constexpr float kCameraSpeed = 4.0f;
  // Where the parents lie in a finished room.
  static constexpr engine::Vector3 kMamaAsleep{0.3f, -3.3f, 0.0f};
  static constexpr engine::Vector3 kPapaAsleep{1.0f, -3.7f, 0.0f};

  // Raised on the taps the hint chain counts as activity.
  static engine::Event<>& OnClickPapa();
  // Bedtime announcement; every adult listens.
  static engine::Event<>& OnGoBed();

  engine::Ref<engine::BoxCollider> m_Bedl;  // the bed's collider
  engine::Ref<engine::BoxCollider> m_Lamp;  // the lamp's collider, on once both are sent
  engine::Ref<engine::GameObject> ms_Dark;
  engine::Ref<C_GameItem> mc_GameItem;  // the item latched by the current press
  engine::Ref<C_Char> mc_Mama;
  engine::Ref<C_Char> mc_Papa;
  engine::Vector3 m_PapaDest;
  engine::Vector3 m_MamaDest;
  bool islampOn = true;
  float m_TimeToSleap = 0;              // kept for the scenes; the routine's waits are fixed
  float m_Time = 0;                     // engine time at which the room started
  bool timeSleep = false;               // 20 s have passed: the rabbits' acts turn sleepy
  bool m_StartTimer = false;            // the camera glides towards the bed
  engine::Ref<engine::GameObject> bed;  // the bed highlight
  engine::Ref<engine::GameObject> switchLight;  // the switch highlight
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::GameObject> btnSettings;
  engine::Ref<C_SwitchCLick> switchCLick;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // The back button of a finished room: the phrase again, then the house.
  void Back();
  // The pending greeting: mum's "start".
  void f_StartMama();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  bool IsBearsRoom() const;
  std::string RoomKey() const;
  void ShowFinished();
  void StartUnfinished();
  void MoveCamera();
  void f_ButClick(GameItem item);
  void TapLamp();
  void TapBear(C_Char* who, int askSound, const char* wantToBed, const char* startRead,
               const char* stopRead, int refuseSound, const char* refuse);
  void TapRabbit(C_Char* who, const char* wantToBed, const char* act1, const char* act2);
  void TapBed();
  // Both parents walk to bed; the camera follows.
  void GoSleep();
  void PutTapBoxesInBed();
  void SleepMama();
  void SleepPapa();
  void SleepBoth();
  engine::Coroutine AutoBedtime();
};

}  // namespace game
