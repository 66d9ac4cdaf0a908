// The scene offer that shows an interstitial over the dark screen of a transition. Asked last
// (every offer with a higher priority, rate-me among them, goes first); never in the scenes the
// application lists, nor when leaving the start scene.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "scenes/offers/scene_offer.h"

namespace Kedo::Ads {

class InterstitialAdsBaseOffer : public ISceneOffer {
 public:
  static constexpr int kPriority = -300;

  int priority() override { return kPriority; }
  bool IsEmpty() override { return false; }
  bool IsValid() override { return true; }
  // The ad is shown over the running transition: no scene is loaded for it.
  std::optional<std::string> OfferScene() override { return std::nullopt; }
  // The scenes whose exit never shows an interstitial.
  std::set<std::string> ScenesList() override = 0;

  // ShowWithAds when the ads manager took an interstitial, else Skipped.
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  virtual bool CanBeShown(const std::string& current_scene);
  virtual void OnShow(const std::string& /*current_scene*/) {}
};

}  // namespace Kedo::Ads
