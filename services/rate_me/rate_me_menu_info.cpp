/*
 * Writes one line of developer-menu text about the offer registered under a fixed module and class
 * name. The offer is looked up by those names, obtained through its entry's create() and asked for
 * its scenes and interval. A missing, an empty and a usable offer each get their own wording, and
 * the macro at the end hooks the function into the menu.
 */
#include "services/rate_me/rate_me_menu_info.h"

#include <limits>
#include <memory>

#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "platform/objects/marked_types.h"
#include "scenes/offers/scene_offer_base.h"

namespace Kedo {

namespace {
// The game's offer is marked with NL_INITIALIZE_SCENE_OFFER in the module "custom".
constexpr const char* kOfferModule = "custom";
constexpr const char* kOfferClass = "RateMeOffer";
}  // namespace

void AddRateMeInfoToHiddenMenu(std::string& infoBuilder) {
  infoBuilder += "Rate Me ";
  const auto* entry = engine::MarkedTypes<ISceneOffer>::Find(kOfferModule, kOfferClass);
  std::shared_ptr<ISceneOffer> offer = entry ? entry->create() : nullptr;
  if (!offer) {
    infoBuilder += "is <b>not defined!</b>";
  } else if (offer->IsEmpty()) {
    infoBuilder += "is <b>disabled!</b>";
  } else {
    infoBuilder += "after: <b>";
    for (const std::string& scene : offer->ScenesList()) infoBuilder += scene + " ";
    infoBuilder += "</b>scenes. ";
    auto* paced = dynamic_cast<SceneOfferBase*>(offer.get());
    // An offer that is not a SceneOfferBase has no Interval() to ask, so it gets the float
    // maximum, which the next test reads as once per session.
    const float interval =
        paced ? paced->Interval(SceneOfferBase::target_scene()) : std::numeric_limits<float>::max();
    if (interval == std::numeric_limits<float>::max()) {
      infoBuilder += "<b>Once per session</b>";
    } else {
      // The cast drops the fraction, so 90.5 prints as 90. The float maximum would not fit in a
      // long long and has to be caught above.
      infoBuilder +=
          "With interval: <b>" + std::to_string(static_cast<long long>(interval)) + "</b> sec";
    }
  }
  infoBuilder += "\n";
}

HIDDEN_MENU_EXTENSION(Kedo::RataMeBaseOffer, AddRateMeInfoToHiddenMenu,
                      HiddenMenuExtension::BuildInfo, 0);

}  // namespace Kedo
