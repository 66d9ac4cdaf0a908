// A world on the transitions fixture (InitScene, MainMenu, Garden, OfferRoom and a FadeScreen
// template), started in a scene of the test's choice.
#pragma once

#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/fade/service_fade.h"
#include "scenes/loader/scene_loader_base.h"

namespace Kedo::testing {

inline engine::testing::WorldOptions TransitionWorld(std::string startScene = "MainMenu") {
  engine::testing::WorldOptions options;
  options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/transitions";
  options.sceneName = std::move(startScene);
  return options;
}

inline float FadeAlpha() {
  ServiceFade* fade = ServiceFade::Instance();
  return fade && fade->fade_group() ? fade->fade_group()->alpha() : 0.0f;
}

inline bool FadeShown() {
  ServiceFade* fade = ServiceFade::Instance();
  return fade && fade->gameObject()->activeSelf();
}

// Everything the loader reports, frame by frame.
struct TransitionProbe {
  std::vector<float> progress;
  int obscuredFrame = -1;
  void OnProgress(float p) { progress.push_back(p); }
  void OnObscured() { obscuredFrame = engine::Time::frameCount(); }
  void Attach() {
    SceneLoaderBase::AddOnLoadProgressChange(NL_BIND(this, &TransitionProbe::OnProgress));
    SceneLoaderBase::AddOnScreenObscured(NL_BIND(this, &TransitionProbe::OnObscured));
  }
};

}  // namespace Kedo::testing
