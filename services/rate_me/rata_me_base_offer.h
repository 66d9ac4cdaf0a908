// The base of the application's rate-me offer: between two scenes, diverts the transition to the
// dialogue's scene and lets it go on once the dialogue has closed. Only mobile platforms (and the
// editor) show it.
#pragma once

#include <string>

#include "scenes/offers/scene_offer_base.h"

namespace Kedo {

class RataMeBaseOffer : public SceneOfferBase {
 public:
  static constexpr const char* limits_warning =
      "Rate me dialogue display limits exceeded. Clear Player prefs to reset limits.";

  RataMeBaseOffer() { allowOnSameScene = true; }
  ~RataMeBaseOffer() override;

  int priority() override { return 50; }
  bool IsEmpty() override;
  bool CanBeShown(const std::string& current_scene) override;
  OfferReply OnShow(const std::string& current_scene) override;
  void OnCloseDialog(bool positive);

  [[deprecated("Deprecated! Use override CanBeShown() instead.")]] virtual bool ExtraConditions(
      const std::string& current_scene, const std::string& target_scene);
  [[deprecated(
      "Deprecated! Use override CanBeShown() instead. Will be deleted in the "
      "future.")]] virtual bool
  IsCanBeShown(const std::string& current_scene);
  [[deprecated("Deprecated! Use override OnShow() instead.")]] virtual void OnShowDialog(
      const std::string& current_scene, const std::string& target_scene);
};

}  // namespace Kedo
