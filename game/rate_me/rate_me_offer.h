// The game's rate-me offer: after the third and the eighth room finished in a run, leaving the
// room goes through the dialogue's scene on the way home.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "services/rate_me/rata_me_base_offer.h"

namespace game {

class RateMeOffer : public Kedo::RataMeBaseOffer {
 public:
  RateMeOffer();

  // The rooms (the living room is not among them: the dialogue comes on leaving a room).
  std::set<std::string> rate_me_after_end;

  std::set<std::string> ScenesList() override { return rate_me_after_end; }
  std::optional<std::string> OfferScene() override { return "RateMeScene"; }
  float Interval(const std::string& current_scene) override {
    return Kedo::RataMeBaseOffer::Interval(current_scene);
  }
  bool CanBeShown(const std::string& current_scene) override;
};

}  // namespace game
