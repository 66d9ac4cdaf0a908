/*
 * Walks a kid to bed in one or two legs and passes its clips' reports on to the room. MoveTo
 * starts a leg and OnFinishMove ends it, either with the jump into bed or by calling MoveTo again
 * for the climb. m_goStairs carries the state between the legs, and mc_Game supplies the climb's
 * target and receives the reports.
 */
#include "game/characters/c_char_g3.h"

#include "game/characters/room_sound.h"
#include "game/characters/walk.h"
#include "platform/log.h"

namespace game {

NL_REGISTER_COMPONENT(C_CharG3, "custom");

// Replaces any animator set earlier; Fields doesn't list this reference.
void C_CharG3::Awake() {
  ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void C_CharG3::OnEnable() { C_Game3_BadRoom::onGoBad() += NL_BIND(this, &C_CharG3::PersonGoSleep); }

void C_CharG3::OnDisable() {
  C_Game3_BadRoom::onGoBad() -= NL_BIND(this, &C_CharG3::PersonGoSleep);
}

void C_CharG3::MoveTo(engine::Vector3 pos) {
  KidWalk(transform(), pos, NL_BIND(this, &C_CharG3::OnFinishMove));
}

void C_CharG3::OnFinishMove() {
  canMove = false;
  // With m_IsPepa and m_goStairs both true, the first finish starts the climb and clears
  // m_goStairs, so the second finish lands here and jumps. Without m_IsPepa the first finish
  // jumps.
  if (!m_IsPepa || !m_goStairs) {
    f_SetAnimation("PeppaJumpToBed");  // both kids use this trigger
    return;
  }
  // At the foot of the ladder: the second leg goes up to the upper bunk.
  m_goStairs = false;
  // Cleared above for the leg just ended and set again here, because MoveTo doesn't touch it.
  canMove = true;
  if (ma_Animator) ma_Animator->SetBool("UpLadder", true);
  if (!mc_Game) {
    engine::Debug::LogWarning(name() + ": no room to climb to (mc_Game is not set)");
    return;
  }
  MoveTo(mc_Game->m_PeppaGoBad);
}

void C_CharG3::f_ItemOn() {
  if (msr_Item) msr_Item->SetEnabled(true);
}

void C_CharG3::f_ItemOff() {
  if (msr_Item) msr_Item->SetEnabled(false);
}

void C_CharG3::f_ItemInHandsOn() {
  for (auto& item : msr_ItemInHands)
    if (item) item->SetEnabled(true);
}

void C_CharG3::f_ItemInHandsOff() {
  for (auto& item : msr_ItemInHands)
    if (item) item->SetEnabled(false);
}

// Relative to the current scale: -1 turns 0.5 into -0.5, and a second -1 restores it. A 0 flattens
// the kid for good, since later factors multiply zero.
void C_CharG3::f_Rotate(int index) {
  engine::Vector3 scale = transform()->localScale();
  scale.x *= static_cast<float>(index);
  transform()->SetLocalScale(scale);
}

void C_CharG3::f_SetAnimation(const std::string& trigger) {
  if (ma_Animator) ma_Animator->SetTrigger(trigger);
}

void C_CharG3::f_PlaySound(int index) { PlayRoomSound(index); }

// Clears "Game" only while it still holds this kid's number: with currentNumberAnim 2, a "Game" of
// 5 stays, so a late clip event can't cancel a newer choice.
void C_CharG3::f_Reset() {
  if (ma_Animator && ma_Animator->GetInteger("Game") == currentNumberAnim)
    ma_Animator->SetInteger("Game", -1);
}

void C_CharG3::f_InBadP() {
  if (mc_Game) mc_Game->InBadP();
}

void C_CharG3::f_InBadG() {
  if (mc_Game) mc_Game->InBadG();
}

// Does nothing until PersonGoSleep has set the flag.
void C_CharG3::RunToBed() {
  if (isGoSleep) f_SetAnimation("run ");
}

void C_CharG3::PersonGoSleep() { isGoSleep = true; }

void C_CharG3::Fields(engine::FieldVisitor& v) {
  v("m_goStairs", m_goStairs);
  v("mc_Game", mc_Game);
  v("msr_Item", msr_Item);
  v("msr_ItemInHands", msr_ItemInHands);
  v("m_IsPepa", m_IsPepa);
  v("canMove", canMove);
  v("m_inBed", m_inBed);
  v("isGoSleep", isGoSleep);
  v("currentNumberAnim", currentNumberAnim);
}

void C_CharG3::Messages(engine::MessageTable& t) {
  t.Add("f_ItemOn", &C_CharG3::f_ItemOn);
  t.Add("f_ItemOff", &C_CharG3::f_ItemOff);
  t.Add("f_ItemInHandsOn", &C_CharG3::f_ItemInHandsOn);
  t.Add("f_ItemInHandsOff", &C_CharG3::f_ItemInHandsOff);
  t.Add("f_Rotate", &C_CharG3::f_Rotate);
  t.Add("f_SetAnimation", &C_CharG3::f_SetAnimation);
  t.Add("f_PlaySound", &C_CharG3::f_PlaySound);
  t.Add("f_Reset", &C_CharG3::f_Reset);
  t.Add("f_InBadP", &C_CharG3::f_InBadP);
  t.Add("f_InBadG", &C_CharG3::f_InBadG);
  t.Add("RunToBed", &C_CharG3::RunToBed);
  t.Add("PersonGoSleep", &C_CharG3::PersonGoSleep);
}

}  // namespace game
