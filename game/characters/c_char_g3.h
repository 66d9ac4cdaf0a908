// The bear kids of the kids' bedroom. The room tells a kid what to play and where to walk; the
// kid walks by itself (the upper-bunk kid climbs the ladder on a second leg), and its clips'
// events show and hide its toys, play the room's sounds and report that it lies in bed.
#pragma once

#include <string>
#include <vector>

#include "game/rooms/c_game3_bad_room.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/rendering.h"

namespace game {

class C_CharG3 : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> ma_Animator;  // the own object's, fetched when it wakes
  bool m_goStairs = true;  // the next finished walk is the one to the foot of the ladder
  engine::Ref<C_Game3_BadRoom> mc_Game;
  engine::Ref<engine::SpriteRenderer> msr_Item;  // the toy shown in bed
  std::vector<engine::Ref<engine::SpriteRenderer>> msr_ItemInHands;
  bool m_IsPepa = false;      // sleeps on the upper bunk and climbs the ladder
  bool canMove = false;       // a walk is under way
  bool m_inBed = false;       // the room has sent this kid to bed
  bool isGoSleep = false;     // bedtime has been announced
  int currentNumberAnim = 0;  // the value of "Game" that this kid's reset clears

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Called by the room.
  void MoveTo(engine::Vector3 pos);
  void f_ItemOn();
  void f_ItemOff();
  void f_ItemInHandsOn();
  void f_ItemInHandsOff();
  // Multiplies the local x scale by `index`: -1 mirrors the kid, 1 keeps it.
  void f_Rotate(int index);
  void f_SetAnimation(const std::string& trigger);

  // Called by the clips' events.
  void f_PlaySound(int index);
  void f_Reset();
  void f_InBadP();
  void f_InBadG();
  void RunToBed();
  // The room's bedtime announcement.
  void PersonGoSleep();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void OnFinishMove();
};

}  // namespace game
