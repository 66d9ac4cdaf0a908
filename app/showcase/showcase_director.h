// The showcase's little night: a tone when it starts, the moon rising, a shooting star on a
// curved path, a bed that breathes, and a chime once the moon is up. The scene wires every
// sprite and sound to it, so the file decides what moves where; a missing one is skipped with a
// warning rather than stopping the rest of the show.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/objects.h"
#include "platform/resources.h"

namespace showcase {

class ShowcaseDirector final : public engine::Behaviour {
 public:
  engine::AssetRef<engine::AudioClip> tone;   // played once when the show starts
  engine::AssetRef<engine::AudioClip> chime;  // played over it when the moon is up

  engine::Ref<engine::GameObject> moon;
  engine::Vector3 moonRiseTo;
  float moonRiseSeconds = 2.5f;

  engine::Ref<engine::GameObject> shootingStar;
  std::vector<engine::Vector3> starPath;  // world points after the star's own start
  float starPathSeconds = 3.0f;           // one flight; it flies again and again

  engine::Ref<engine::GameObject> bed;
  float bedBreathScale = 1.2f;    // the largest scale, as a factor of the bed's own
  float bedBreathSeconds = 0.8f;  // one way; it breathes in and out for ever

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void PlayTone();
  void RiseMoon();
  void FlyShootingStar();
  void BreatheBed();
  void OnMoonUp();
  engine::AudioSource* Speaker();
};

}  // namespace showcase
