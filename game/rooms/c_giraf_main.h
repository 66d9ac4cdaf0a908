// The giraffe boy's and the giraffe girl's rooms (room keys 8 and 9), chosen by the active
// scene. One giraffe plays with its plane and its rocking horse, grows sleepy at 15 s, goes to
// bed by a tap on the bed or by itself at 20 s, and the lamp ends the room once it lies in bed.
#pragma once

#include <string>

#include "game/model/c_enums.h"
#include "game/model/c_game_item.h"
#include "game/rooms/room_input.h"
#include "platform/animation.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/routines.h"
#include "platform/ui.h"

namespace game {

class C_Giraf;

class C_GirafMain : public engine::Behaviour {
 public:
  // Every tap the hint chain counts as activity.
  static engine::Event<>& OnClickBoy();
  // Bedtime: the giraffe listens (its PersonGoSleep).
  static engine::Event<>& OnGoBed();
  // The room's controller while its scene is loaded (set when it wakes), else null.
  static C_GirafMain* instance();

  engine::Ref<engine::Animator> ma_Light;
  engine::Ref<C_Giraf> mc_Giraf;
  engine::Ref<engine::GameObject> ms_Dark;
  engine::Ref<C_GameItem> mc_GameItem;
  engine::Vector3 ms_Dest;  // where the giraffe walks before its jump into bed
  float m_Time = 0.0f;
  float m_TimeToSleep = 0.0f;  // kept for the scenes; the timings are the routine's
  engine::Ref<engine::BoxCollider> ms_BoxBed;
  engine::Ref<engine::BoxCollider> ms_Lamp;
  bool inbed = false;  // the giraffe was sent to bed
  bool sleep = false;  // sleepy since 15 s: toy taps refuse
  bool isLampOn = true;
  int randomAnim = 0;
  engine::Ref<engine::GameObject> aircraftHelper;  // the plane on the floor
  engine::Ref<engine::GameObject> horsun;          // the rocking horse on the floor
  engine::Ref<engine::GameObject> bed;             // bed highlight
  engine::Ref<engine::GameObject> switchL;         // lamp highlight
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::GameObject> odeyalko;  // the blanket
  engine::Ref<engine::GameObject> btnSettings;
  engine::Ref<engine::GameObject> dark;
  engine::Ref<engine::SpriteRenderer> aircraft;
  bool isFirstClick = true;
  bool rotateLock = true;  // the automatic routine may still mirror the girl

  // The preference key of the active scene's room, and whether that scene is the girl's.
  static const char* RoomKey();
  static bool IsGirlRoom();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  void f_ButClick(GameItem item);
  void Back();

 private:
  void ShowFinished();
  void StartPlaying();
  void TapGiraffe();
  void PlayRandomJoy();
  void SendToBed();
  engine::Coroutine GoToBedByItself();
  void Show(const engine::Ref<engine::GameObject>& object, bool on);
};

}  // namespace game
