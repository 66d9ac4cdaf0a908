// Something that may be shown between two scenes while a transition has darkened the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "platform/objects/enum_names.h"
#include "platform/objects/marked_types.h"

namespace Kedo {

enum class OfferReply : uint8_t {
  Skipped = 0,      // not shown
  ShownNoAds = 1,   // shown; the transition was redirected to the offer's scene
  ShowWithAds = 2,  // shown as a full-screen ad over the dark screen
};

class ISceneOffer {
 public:
  virtual ~ISceneOffer() = default;
  // Nothing to do: never registered.
  virtual bool IsEmpty() = 0;
  // False: removed at the next offer check.
  virtual bool IsValid() = 0;
  // Higher is asked first.
  virtual int priority() = 0;
  virtual OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) = 0;
  virtual std::set<std::string> ScenesList() = 0;
  // The scene the offer shows itself in; nullopt when it has none.
  virtual std::optional<std::string> OfferScene() = 0;
};

}  // namespace Kedo

NL_ENUM_NAMES(Kedo::OfferReply, Skipped, ShownNoAds, ShowWithAds);

// Marks an offer class of the game's module ("custom") for discovery when the registry is built:
//   NL_INITIALIZE_SCENE_OFFER(RateMeOffer);
#define NL_INITIALIZE_SCENE_OFFER(Type) NL_MARK_TYPE(::Kedo::ISceneOffer, Type, "custom")
