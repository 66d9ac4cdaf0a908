// The scene loader's registry of scene offers and the offer check of a transition.
#include <algorithm>

#include "foundation/bootstrap/used_assemblies.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "platform/type_name.h"
#include "scenes/loader/loader_state.h"

namespace Kedo {

using detail::Loader;
using detail::LogScene;
using detail::SceneLogOn;

namespace {
std::string Describe(ISceneOffer& offer) {
  return engine::TypeNameOf(typeid(offer)) + ":" + offer.OfferScene().value_or("");
}

// Stable, so offers of equal priority keep their order of registration. CheckAllOffers walks the
// list from the back: after adding 10, 80 and a second 80, the second 80 is asked first, then the
// first 80, then 10.
void SortByPriority(std::vector<std::shared_ptr<ISceneOffer>>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
}

std::vector<std::shared_ptr<ISceneOffer>>& Registry() {
  auto& loader = Loader();
  // Only a registry that was never built is initialised; one that was built and came out empty is
  // kept as it is.
  if (!loader.offers_list) SceneLoaderBase::InitializeSceneOffers();
  return *loader.offers_list;
}

// Ends a check: stores the previous scene (unless it is an offer's) and replies.
OfferReply Finish(const std::string& current_scene, OfferReply reply) {
  SceneLoaderBase::TrySetPreviousSceneName(current_scene);
  return reply;
}
}  // namespace

void SceneLoaderBase::InitializeSceneOffers() {
  auto& loader = Loader();
  // Starts a fresh list, so a repeated call drops offers registered through AddOffer. It has to
  // come before the loop: an offer whose constructor reaches Registry would otherwise start the
  // initialisation again.
  loader.offers_list.emplace();
  loader.offers_list->reserve(4);
  for (const auto& entry : engine::MarkedTypes<ISceneOffer>::InModule(UsedAssemblies::custom)) {
    // An offer type that fails to construct is logged and left out; the others are still
    // registered.
    try {
      std::shared_ptr<ISceneOffer> offer = entry.create();
      if (!offer) {
        KedoDebugExtensions::Error(KedoDebug::SceneLoader,
                                   "Offer " + entry.fullName + " are not ISceneOffer");
        continue;
      }
      if (!offer->IsEmpty()) loader.offers_list->push_back(std::move(offer));
    } catch (const std::exception& e) {
      KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "create offer", e);
    }
  }
  SortByPriority(*loader.offers_list);
  LogScene("Initialize Scene Offers count: " + std::to_string(loader.offers_list->size()));
}

const std::vector<std::shared_ptr<ISceneOffer>>& SceneLoaderBase::offers() { return Registry(); }

void SceneLoaderBase::AddOffer(std::shared_ptr<ISceneOffer> offer) {
  if (!offer || offer->IsEmpty()) return;
  auto& list = Registry();
  // Compares pointers, so the same object is not listed twice, but two instances of one class can
  // be.
  if (std::find(list.begin(), list.end(), offer) != list.end()) return;
  list.push_back(offer);
  SortByPriority(list);
  if (SceneLogOn()) LogScene("Add Scene Offer: " + Describe(*offer));
}

void SceneLoaderBase::RemoveOffer(const std::shared_ptr<ISceneOffer>& offer) {
  auto& loader = Loader();
  if (!offer || !loader.offers_list) return;
  if (SceneLogOn()) LogScene("Remove Scene Offer: " + Describe(*offer));
  auto& list = *loader.offers_list;
  list.erase(std::remove(list.begin(), list.end(), offer), list.end());
}

void SceneLoaderBase::RemoveOffersWhere(const std::function<bool(const ISceneOffer&)>& match) {
  auto& loader = Loader();
  if (!loader.offers_list) return;
  auto& list = *loader.offers_list;
  // Backwards, because an erase shifts only the entries behind i, which have been visited already.
  for (size_t i = list.size(); i-- > 0;) {
    if (!match(*list[i])) continue;
    if (SceneLogOn()) LogScene("Remove Scene Offer: " + Describe(*list[i]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool SceneLoaderBase::TrySetPreviousSceneName(const std::string& scene) {
  for (const auto& offer : Registry()) {
    // An offer without a scene returns nullopt, which equals no string, so it does not block the
    // store.
    if (offer->OfferScene() == scene) return false;
  }
  Loader().previous_scene = scene;
  return true;
}

OfferReply SceneLoaderBase::CheckAllOffers(std::string current_scene, std::string target_scene) {
  auto& list = Registry();
  auto& loader = Loader();
  if (list.empty()) {
    LogScene("Check Scene Offers skipped, offers not found");
    loader.suspended_scene.clear();
    TrySetPreviousSceneName(current_scene);
    LogScene("All Offers are checked and skipped");
    return OfferReply::Skipped;
  }
  LogScene("Check Scene Offers found: " + std::to_string(list.size()));
  // Highest priority first. If the offer at index 3 of 4 removes two others, the size is 2, so
  // index 2 is passed over and the check resumes at 1.
  for (size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;                      // an offer removed others meanwhile
    const std::shared_ptr<ISceneOffer> offer = list[i];  // the list may change under TryShow
    if (!offer->IsValid()) {
      if (SceneLogOn()) LogScene("Check Scene Offers removed invalid: " + Describe(*offer));
      list.erase(std::find(list.begin(), list.end(), offer));
      continue;
    }
    // Stays Skipped when TryShow throws, so the next offer gets its turn.
    OfferReply reply = OfferReply::Skipped;
    try {
      reply = offer->TryShow(current_scene, target_scene);
    } catch (const std::exception& e) {
      KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "offer", e);
    }
    if (reply == OfferReply::ShownNoAds) {
      if (SceneLogOn())
        LogScene("Scene Offer redirect to " + GetTargetSceneName() + ": " + Describe(*offer));
      // The offer may have changed the loader's target by now; target_scene is this call's own
      // copy and still holds the original destination, which SceneOfferExtension::CompleteOffer
      // switches to when no transition is running.
      loader.suspended_scene = target_scene;
      return Finish(current_scene, reply);
    }
    if (reply == OfferReply::ShowWithAds) {
      // No scene is held back here, so a name left from an earlier redirect must not survive.
      loader.suspended_scene.clear();
      if (SceneLogOn()) LogScene("Scene Offer Shown with Ads: " + Describe(*offer));
      return Finish(current_scene, reply);
    }
  }
  loader.suspended_scene.clear();
  TrySetPreviousSceneName(current_scene);
  LogScene("All Offers are checked and skipped");
  return OfferReply::Skipped;
}

}  // namespace Kedo
