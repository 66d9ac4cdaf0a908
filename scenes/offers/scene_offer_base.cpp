/*
 * Decides whether an offer may step into a scene change, and brings the game back on course
 * afterwards. TryShow runs the refusal checks, lets OnShow open the offer and then points the
 * loader's target at the offer's scene, if it has one. When the offer is done, OnComplete stamps
 * the time that the next interval check measures from and passes control to the running transition
 * or, without one, to a switch to the suspended scene. The sleepless offers use TryShow only to
 * set the screen's sleep timeout.
 */
#include "scenes/offers/scene_offer_base.h"

#include "foundation/diagnostics/kedo_debug.h"
#include "platform/application.h"
#include "platform/editor.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/type_name.h"
#include "scenes/loader/scene_loader_base.h"
#include "scenes/loader/scenes.h"
#include "scenes/transitions/transition_handler.h"

namespace Kedo {

// When the registry is built, this type is created and asked IsEmpty; that call switches sleeping
// off and returns true, so the offer itself is not registered.
NL_INITIALIZE_SCENE_OFFER(SleeplessSceneOffer);

// ---- SceneOfferBase --------------------------------------------------------------------------

std::string SceneOfferBase::target_scene() { return SceneLoaderBase::GetTargetSceneName(); }

bool SceneOfferBase::IsEmpty() {
  return IsInvalidScenesList(ScenesList()) || IsInvalidOfferScene(OfferScene());
}

bool SceneOfferBase::IsInvalidOfferScene(const std::optional<std::string>& name) {
  if (!name || name->empty() || *name == SceneLoaderBase::none_scene) return true;
  return !SceneExistInBuild(*name);
}

bool SceneOfferBase::SceneExistInBuild(const std::string& name) {
  if (engine::Application::isEditor() && !engine::EditorApplication::isPlaying()) return true;
  const bool exists = engine::SceneManager::CanLoadScene(name);
  if (!exists && engine::Application::isEditor()) {
    KedoDebugExtensions::Error(KedoDebug::SceneLoader,
                               engine::TypeNameOf(typeid(*this)) + ": scene " +
                                   OfferScene().value_or("") +
                                   " in build not found and offer logic is disabled.");
  }
  return exists;
}

bool SceneOfferBase::CanBeShown(const std::string& current_scene) {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
    return false;
  return ScenesList().contains(current_scene);
}

float SceneOfferBase::Interval(const std::string& /*current_scene*/) { return default_interval; }

bool SceneOfferBase::IsDelayShowPassed(const std::string& current_scene) {
  // Strictly later: after a completion at 100 with the default 65, the offer is refused at 165 and
  // allowed just after. The initial lowest float lets the first show through without a wait.
  return engine::Time::time() > last_show_time + Interval(current_scene);
}

OfferReply SceneOfferBase::OnShow(const std::string& /*current_scene*/) {
  return OfferReply::ShownNoAds;
}

void SceneOfferBase::OnComplete() {
  // Stamped before control passes on, so an offer check set off by CompleteOffer already measures
  // from this completion.
  last_show_time = engine::Time::time();
  SceneOfferExtension::CompleteOffer(this);
  OnClose();
}

OfferReply SceneOfferBase::TryShow(const std::string& current_scene, const std::string& target) {
  const std::optional<std::string> offerScene = OfferScene();
  if (offerScene && target == *offerScene) {
    KedoDebugExtensions::Error(KedoDebug::SceneLoader,
                               "You can't call transition to " + *offerScene +
                                   "! You must configure offer handler in CustomSettings "
                                   "scripts.");
    return OfferReply::Skipped;
  }
  // No offer while leaving its own scene, nor, unless allowOnSameScene is set, when a scene
  // reloads itself.
  if ((offerScene && current_scene == *offerScene) ||
      (!allowOnSameScene && current_scene == target)) {
    return OfferReply::Skipped;
  }
  if (!IsDelayShowPassed(current_scene) || !CanBeShown(current_scene)) return OfferReply::Skipped;
  const OfferReply reply = OnShow(current_scene);
  if (reply == OfferReply::Skipped) return OfferReply::Skipped;
  // Only after OnShow accepted, so a refusal leaves the loader's target untouched.
  if (offerScene) SceneLoaderBase::SetTargetScene(*offerScene);
  return reply;
}

// ---- SceneOfferExtension ---------------------------------------------------------------------

void SceneOfferExtension::CompleteOffer(ISceneOffer* offer) {
  if (const auto handler = SceneLoaderBase::GetTransitionHandler()) {
    handler->CompleteOffer(offer);
    return;
  }
  KedoDebugExtensions::Log(KedoDebug::SceneLoader, "Complete Offer and continue load: " +
                                                       SceneLoaderBase::GetSuspendedSceneName());
  SceneLoaderBase::SwitchToScene(SceneLoaderBase::GetSuspendedSceneName(), -1.0f);
}

// ---- Sleepless offers ------------------------------------------------------------------------

void SleeplessSceneBaseOffer::SetNeverSleep(bool neverSleep) {
  engine::Screen::SetSleepTimeout(neverSleep ? engine::SleepTimeout::NeverSleep : 60);
}

bool SleeplessSceneBaseOffer::IsNotSleep(const std::string& scene) {
  return ScenesList().contains(scene);
}

bool SleeplessSceneBaseOffer::IsEmpty() {
  if (IsNeverSleepScreen()) {
    SetNeverSleep(true);  // holds for the whole run, so there is nothing left to do per scene
    return true;
  }
  return ScenesList().empty();
}

bool SleeplessSceneBaseOffer::IsValid() {
  if (!ScenesList().empty()) return true;
  // Lets the screen sleep again before the registry drops this offer, since the offer check will
  // not call its TryShow after that.
  SetNeverSleep(false);
  return false;
}

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& current_scene,
                                            const std::string& target_scene) {
  // A reload of the same scene leaves the timeout alone. The Skipped reply lets offers of lower
  // priority have their turn.
  if (target_scene != current_scene) SetNeverSleep(IsNotSleep(target_scene));
  return OfferReply::Skipped;
}

SleeplessSceneOffer::SleeplessSceneOffer() {
  for (Scenes room :
       {Scenes::LivingRoom, Scenes::lighthouse, Scenes::GiraffParentsRoom, Scenes::GiraffGirlRoom,
        Scenes::GiraffBoyRoom, Scenes::badRoomRebbecaParents, Scenes::badRoomRebbeca,
        Scenes::badRoomParents, Scenes::badRoom, Scenes::aquarium}) {
    // IsNotSleep compares exactly, so scene names must match the enum spelling, case included.
    slepless_scenes.insert(SceneName(room));
  }
}

}  // namespace Kedo
