/*
 * Holds a scene transition while the rate-me dialogue is open. CanBeShown checks the limits and
 * conditions, OnShow claims the dialogue and subscribes to its closing, and OnCloseDialog
 * unsubscribes and completes the offer.
 */
#include "services/rate_me/rata_me_base_offer.h"

#include "foundation/diagnostics/kedo_debug.h"
#include "platform/application.h"
#include "platform/log.h"
#include "services/rate_me/rate_me_module.h"

namespace Kedo {

// An offer destroyed with the dialogue still open would otherwise leave a handler bound to a dead
// object.
RataMeBaseOffer::~RataMeBaseOffer() {
  RateMeModule::OnCloseDialogue() -= NL_BIND(this, &RataMeBaseOffer::OnCloseDialog);
}

bool RataMeBaseOffer::IsEmpty() {
  if (engine::Application::isMobilePlatform() || engine::Application::isEditor())
    return SceneOfferBase::IsEmpty();
  return true;
}

// The deprecated hooks stay callable for offers that still override them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

bool RataMeBaseOffer::CanBeShown(const std::string& current_scene) {
  if (!RateMeModule::IsValidEvaluation()) {
    engine::Debug::LogWarning(limits_warning);
    return false;
  }
  // The hooks run only after the base class agrees. They return true by default, so an override
  // can only narrow the choice.
  return SceneOfferBase::CanBeShown(current_scene) &&
         ExtraConditions(current_scene, target_scene()) && IsCanBeShown(current_scene);
}

OfferReply RataMeBaseOffer::OnShow(const std::string& current_scene) {
  // Claimed before subscribing, so a refusal leaves nothing to undo.
  if (!RateMeModule::SetDialogueState(RateMeModule::DialogState::ShowWithScene))
    return OfferReply::Skipped;
  // Subscribed before the hook and the base class run, so a close during either is heard.
  RateMeModule::OnCloseDialogue() += NL_BIND(this, &RataMeBaseOffer::OnCloseDialog);
  OnShowDialog(current_scene, target_scene());
  return SceneOfferBase::OnShow(current_scene);
}

#pragma GCC diagnostic pop

void RataMeBaseOffer::OnCloseDialog(bool /*positive*/) {
  // Removed first, so that a later show doesn't add a second subscription and complete twice.
  RateMeModule::OnCloseDialogue() -= NL_BIND(this, &RataMeBaseOffer::OnCloseDialog);
  OnComplete();
}

bool RataMeBaseOffer::ExtraConditions(const std::string& /*current_scene*/,
                                      const std::string& /*target_scene*/) {
  return true;
}

bool RataMeBaseOffer::IsCanBeShown(const std::string& /*current_scene*/) { return true; }

void RataMeBaseOffer::OnShowDialog(const std::string& /*current_scene*/,
                                   const std::string& /*target_scene*/) {}

}  // namespace Kedo
