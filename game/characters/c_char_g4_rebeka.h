// The rabbit kids of the rabbits' bedroom: the bear kids' ways, with a toy lying on the floor, a
// collider they switch off themselves and their own report that they lie in bed.
#pragma once

#include <string>
#include <vector>

#include "game/rooms/c_game_rebeka_bad_room.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/rendering.h"
#include "platform/tween.h"

namespace game {

class C_CharG4Rebeka : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> ma_Animator;  // the own object's, fetched when it wakes and starts
  bool m_goStairs = true;
  // The room whose bed points the ladder leg uses; the loaded room's when not set.
  engine::Ref<C_GameRebeka_BadRoom> mc_Game;
  engine::Ref<engine::SpriteRenderer> msr_Item;
  std::vector<engine::Ref<engine::SpriteRenderer>> msr_ItemInHands;
  engine::Ref<engine::SpriteRenderer> msr_ItemOnTeheFloor;  // the toy lying on the floor
  bool m_IsPepa = false;
  bool canMove = false;
  bool m_inBed = false;  // sent to bed
  bool isGoSleep = false;
  bool wantToSleep = false;  // nothing sets it
  bool m_inbed = false;      // lies in bed (the room's lamp waits for it)
  int currentNumberAnim = 0;

  void OnEnable() override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void MoveTo(engine::Vector3 pos);
  void f_ItemOn();
  void f_ItemOff();
  void f_ItemOnTheFloorOn();
  void f_ItemOnTheFloorOff();
  void f_ItemInHandsOn();
  void f_ItemInHandsOff();
  void f_Rotate(int index);
  void f_SetAnimation(const std::string& trigger);

  void f_PlaySound(int index);
  void f_PlaySiund(int index);
  void f_Reset();
  void f_BoxColof();
  void RunToBed();
  void InBed();
  void f_Load();
  void PersonGoSleep();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void OnFinishMove();
  // The animator, fetched now when the room talks to the kid before it has started.
  engine::Animator* Anim();
};

}  // namespace game
