/*
 * Runs a short scripted scene made of tweens and two sounds. Start launches the parts
 * independently, so one that lacks its object returns early and the others still run. The moon's
 * tween is the only one that ends, and its completion triggers the chime; the star and the bed
 * loop until OnDestroy kills the tweens on their transforms.
 */
#include "app/showcase/showcase_director.h"

#include <string>

#include "platform/log.h"
#include "platform/tween.h"

namespace showcase {

using namespace engine;
using namespace engine::tween;

namespace {

// A sprite the scene forgot to wire is worth a line in the log, not a broken show.
bool Wired(const Ref<GameObject>& object, const char* field) {
  // Callers must return on false, before they touch the object's transform.
  if (object) return true;
  Debug::LogWarning(std::string("ShowcaseDirector: no object in '") + field +
                    "'; that part of the show is skipped");
  return false;
}

}  // namespace

void ShowcaseDirector::Start() {
  PlayTone();
  RiseMoon();
  FlyShootingStar();
  BreatheBed();
}

// The loops run for ever, so they end with the show even when the sprites outlive it.
void ShowcaseDirector::OnDestroy() {
  for (const Ref<GameObject>& object : {moon, shootingStar, bed}) {
    // A sprite may already be gone when the show ends, so each reference is tested before its
    // transform is used.
    if (object) Tweens::Kill(object->transform());
  }
}

void ShowcaseDirector::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("tone", tone);
  v("chime", chime);
  v("moon", moon);
  v("moonRiseTo", moonRiseTo);
  v("moonRiseSeconds", moonRiseSeconds);
  v("shootingStar", shootingStar);
  v("starPath", starPath);
  v("starPathSeconds", starPathSeconds);
  v("bed", bed);
  v("bedBreathScale", bedBreathScale);
  v("bedBreathSeconds", bedBreathSeconds);
}

// The tone and the chime share this one source, which is added on first use if the object has
// none.
AudioSource* ShowcaseDirector::Speaker() {
  auto* source = GetComponent<AudioSource>();
  return source ? source : gameObject()->AddComponent<AudioSource>();
}

void ShowcaseDirector::PlayTone() {
  if (!tone) {
    Debug::LogWarning("ShowcaseDirector: no tone to play: '" + tone.path() + "'");
    return;
  }
  AudioSource* speaker = Speaker();
  speaker->SetClip(tone.get());
  speaker->Play();
}

void ShowcaseDirector::RiseMoon() {
  if (!Wired(moon, "moon")) return;
  DOMove(moon->transform(), moonRiseTo, moonRiseSeconds)
      .SetEase(Ease::OutSine)
      .OnComplete(NL_BIND(this, &ShowcaseDirector::OnMoonUp));
}

void ShowcaseDirector::FlyShootingStar() {
  // An empty path skips the flight without a warning, since only a missing object is logged.
  if (!Wired(shootingStar, "shootingStar") || starPath.empty()) return;
  DOPath(shootingStar->transform(), starPath, starPathSeconds, PathType::CatmullRom,
         PathMode::Ignore)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
}

void ShowcaseDirector::BreatheBed() {
  if (!Wired(bed, "bed")) return;
  // The target is worked out once, from the scale at the start: a bed at 1 grows to 1.2 in 0.8
  // seconds, and Yoyo brings it back in another 0.8.
  DOScale(bed->transform(), bed->transform()->localScale() * bedBreathScale, bedBreathSeconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

void ShowcaseDirector::OnMoonUp() {
  if (chime) Speaker()->PlayOneShot(chime.get());
}

NL_REGISTER_COMPONENT(ShowcaseDirector, "test");

}  // namespace showcase
