/*
 * Wraps the hand's skeleton and visibility for the tutorial that holds it. Ocupy and Release flip
 * the ownership flag the pool checks, Pause and Resume work through the skeleton's time scale, and
 * gestures start their clips through FingerUtils.
 */
#include "hints/finger/finger.h"

#include "hints/finger/finger_utils.h"

namespace Kedo_Tutorials {

NL_REGISTER_COMPONENT(Finger, "Kedo");

void Finger::Awake() {
  // A finger made in code has nobody to wire its skeleton.
  if (!skeleton) skeleton = GetComponent<engine::SkeletonAnimation>();
}

void Finger::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("skeleton", skeleton);
  v("avaliable", avaliable);
}

void Finger::Show() { gameObject()->SetActive(true); }

void Finger::Hide() { gameObject()->SetActive(false); }

void Finger::Ocupy() { avaliable = false; }

void Finger::Release() {
  avaliable = true;
  Hide();
}

void Finger::Pause() {
  if (skeleton) skeleton->SetTimeScale(0.0f);
}

void Finger::Resume() {
  if (skeleton) skeleton->SetTimeScale(1.0f);
}

void Finger::SetAnimation(FingerAnimations anim, FingerAnimations anim2, bool loop) {
  SetAnimation(ClipName(anim), ClipName(anim2), loop);
}

void Finger::SetAnimation(std::string_view anim, std::string_view anim2, bool loop) {
  // The literal None maps to no second clip, matching what ClipName gives the enum overload.
  if (anim2 == "None") anim2 = {};
  FingerUtils::SetSpineAnimation(skeleton.get(), anim, anim2, false, 0.0f, 0.0f, loop);
}

}  // namespace Kedo_Tutorials
