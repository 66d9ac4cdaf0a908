/*
 * Moves a bedroom kid and passes messages on to its animator, sprites and sounds. MoveTo starts a
 * tweened walk whose end comes back through OnFinishMove, which either triggers the jump into bed
 * or sends the kid on a second leg up the ladder. The bedroom's go-to-bed event only raises
 * isGoSleep, and RunToBed does nothing until that flag is up. Lying in bed is a separate state,
 * m_inbed, raised by InBed.
 */
#include "game/characters/c_char_g4_rebeka.h"

#include "game/characters/room_sound.h"
#include "game/characters/walk.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace game {

NL_REGISTER_COMPONENT(C_CharG4Rebeka, "custom");

void C_CharG4Rebeka::OnEnable() {
  // Tied to being enabled: an event raised while the kid is disabled is missed, and isGoSleep
  // stays as it was. OnDisable has to remove the same pair of object and method.
  C_GameRebeka_BadRoom::OnGoBed() += NL_BIND(this, &C_CharG4Rebeka::PersonGoSleep);
}

void C_CharG4Rebeka::OnDisable() {
  C_GameRebeka_BadRoom::OnGoBed() -= NL_BIND(this, &C_CharG4Rebeka::PersonGoSleep);
}

// Fetched on waking too, so that a room that talks to the character in its own Start (which may
// run first) finds it.
void C_CharG4Rebeka::Awake() {
  ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void C_CharG4Rebeka::Start() {
  ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  // An InBed that arrives before Start is undone here.
  m_inbed = false;
}

engine::Animator* C_CharG4Rebeka::Anim() {
  // An object without an animator gives null, so the callers test the result; the lookup is tried
  // again on the next call.
  if (!ma_Animator) ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  return ma_Animator.get();
}

void C_CharG4Rebeka::MoveTo(engine::Vector3 pos) {
  KidWalk(transform(), pos, NL_BIND(this, &C_CharG4Rebeka::OnFinishMove));
}

void C_CharG4Rebeka::OnFinishMove() {
  canMove = false;
  // With m_IsPepa and m_goStairs both true the first arrival climbs and the second jumps into bed;
  // with either false the first arrival already jumps.
  if (!m_IsPepa || !m_goStairs) {
    f_SetAnimation("RebbecaJumpToBed");
    return;
  }
  // Cleared before the next MoveTo, or the second arrival would take the ladder branch again and
  // never reach the jump.
  m_goStairs = false;
  canMove = true;
  if (auto* animator = Anim()) animator->SetBool("UpLadder", true);
  C_GameRebeka_BadRoom* room = mc_Game ? mc_Game.get() : C_GameRebeka_BadRoom::instance();
  if (!room) {
    engine::Debug::LogWarning(name() + ": no rabbits' bedroom to climb to");
    return;
  }
  MoveTo(room->m_PeppaGoBad);
}

void C_CharG4Rebeka::f_ItemOn() {
  engine::Debug::Log("on)");
  if (msr_Item) msr_Item->SetEnabled(true);
}

void C_CharG4Rebeka::f_ItemOff() {
  engine::Debug::Log("Off");
  if (msr_Item) msr_Item->SetEnabled(false);
}

void C_CharG4Rebeka::f_ItemOnTheFloorOn() {
  engine::Debug::Log("on)");
  if (msr_ItemOnTeheFloor) msr_ItemOnTeheFloor->SetEnabled(true);
}

void C_CharG4Rebeka::f_ItemOnTheFloorOff() {
  engine::Debug::Log("Off");
  if (msr_ItemOnTeheFloor) msr_ItemOnTeheFloor->SetEnabled(false);
}

void C_CharG4Rebeka::f_ItemInHandsOn() {
  for (auto& item : msr_ItemInHands)
    if (item) item->SetEnabled(true);
}

void C_CharG4Rebeka::f_ItemInHandsOff() {
  for (auto& item : msr_ItemInHands)
    if (item) item->SetEnabled(false);
}

// Multiplies the scale instead of setting it: with an x scale of 0.5, -1 gives -0.5 and a second
// -1 gives 0.5 again, while 1 changes nothing. After a 0 no later call can bring the width back.
void C_CharG4Rebeka::f_Rotate(int index) {
  engine::Vector3 scale = transform()->localScale();
  scale.x *= static_cast<float>(index);
  transform()->SetLocalScale(scale);
}

void C_CharG4Rebeka::f_SetAnimation(const std::string& trigger) {
  if (auto* animator = Anim()) animator->SetTrigger(trigger);
}

void C_CharG4Rebeka::f_PlaySound(int index) { PlayRoomSound(index); }
void C_CharG4Rebeka::f_PlaySiund(int index) { PlayRoomSound(index); }

void C_CharG4Rebeka::f_Reset() {
  if (auto* animator = Anim()) animator->SetInteger("Game", -1);
}

// Nothing in this class switches the collider on again.
void C_CharG4Rebeka::f_BoxColof() {
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void C_CharG4Rebeka::RunToBed() {
  if (isGoSleep) f_SetAnimation("walk");
}

void C_CharG4Rebeka::InBed() { m_inbed = true; }
void C_CharG4Rebeka::f_Load() {}
void C_CharG4Rebeka::PersonGoSleep() { isGoSleep = true; }

void C_CharG4Rebeka::Fields(engine::FieldVisitor& v) {
  v("m_goStairs", m_goStairs);
  v("mc_Game", mc_Game);
  v("msr_Item", msr_Item);
  v("msr_ItemInHands", msr_ItemInHands);
  v("msr_ItemOnTeheFloor", msr_ItemOnTeheFloor);
  v("m_IsPepa", m_IsPepa);
  v("canMove", canMove);
  // m_inBed and m_inbed are two separate fields whose keys differ only in case.
  v("m_inBed", m_inBed);
  v("isGoSleep", isGoSleep);
  v("wantToSleep", wantToSleep);
  v("m_inbed", m_inbed);
  v("currentNumberAnim", currentNumberAnim);
}

void C_CharG4Rebeka::Messages(engine::MessageTable& t) {
  t.Add("f_ItemOn", &C_CharG4Rebeka::f_ItemOn);
  t.Add("f_ItemOff", &C_CharG4Rebeka::f_ItemOff);
  t.Add("f_ItemOnTheFloorOn", &C_CharG4Rebeka::f_ItemOnTheFloorOn);
  t.Add("f_ItemOnTheFloorOff", &C_CharG4Rebeka::f_ItemOnTheFloorOff);
  t.Add("f_ItemInHandsOn", &C_CharG4Rebeka::f_ItemInHandsOn);
  t.Add("f_ItemInHandsOff", &C_CharG4Rebeka::f_ItemInHandsOff);
  t.Add("f_Rotate", &C_CharG4Rebeka::f_Rotate);
  t.Add("f_SetAnimation", &C_CharG4Rebeka::f_SetAnimation);
  t.Add("f_PlaySound", &C_CharG4Rebeka::f_PlaySound);
  t.Add("f_PlaySiund", &C_CharG4Rebeka::f_PlaySiund);
  t.Add("f_Reset", &C_CharG4Rebeka::f_Reset);
  t.Add("f_BoxColof", &C_CharG4Rebeka::f_BoxColof);
  t.Add("RunToBed", &C_CharG4Rebeka::RunToBed);
  t.Add("InBed", &C_CharG4Rebeka::InBed);
  t.Add("f_Load", &C_CharG4Rebeka::f_Load);
  t.Add("PersonGoSleep", &C_CharG4Rebeka::PersonGoSleep);
}

}  // namespace game
