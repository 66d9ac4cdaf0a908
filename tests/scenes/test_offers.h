// Offers for tests: a room offer shown in a scene of its own, and an ad offer shown over the dark
// screen. Each counts how often it was asked and shown.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "foundation/shared/ads_interop.h"
#include "scenes/loader/scene_loader_base.h"
#include "scenes/offers/scene_offer_base.h"

namespace Kedo::testing {

class RoomOffer : public SceneOfferBase {
 public:
  RoomOffer(int priority, std::optional<std::string> scene, std::set<std::string> after)
      : priority_(priority), scene_(std::move(scene)), after_(std::move(after)) {}

  int priority() override { return priority_; }
  std::optional<std::string> OfferScene() override { return scene_; }
  std::set<std::string> ScenesList() override { return after_; }
  bool IsValid() override { return valid; }
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override {
    ++asked;
    return SceneOfferBase::TryShow(current_scene, target_scene);
  }
  OfferReply OnShow(const std::string& /*current_scene*/) override {
    ++shown;
    return reply;
  }
  int OnClose() override {
    ++closed;
    return 0;
  }

  bool valid = true;
  OfferReply reply = OfferReply::ShownNoAds;
  int asked = 0;
  int shown = 0;
  int closed = 0;

 private:
  int priority_;
  std::optional<std::string> scene_;
  std::set<std::string> after_;
};

// Starts a full-screen ad when asked; the test closes it.
class AdOffer : public ISceneOffer {
 public:
  bool IsEmpty() override { return false; }
  bool IsValid() override { return true; }
  int priority() override { return -300; }
  std::set<std::string> ScenesList() override { return {}; }
  std::optional<std::string> OfferScene() override { return std::nullopt; }
  OfferReply TryShow(const std::string&, const std::string&) override {
    ++shown;
    Ads::AdsInterop::SetIsFullscreenAdVisible(true);
    return OfferReply::ShowWithAds;
  }
  int shown = 0;
};

template <class T, class... Args>
std::shared_ptr<T> Register(Args&&... args) {
  auto offer = std::make_shared<T>(std::forward<Args>(args)...);
  SceneLoaderBase::AddOffer(offer);
  return offer;
}

}  // namespace Kedo::testing
