/*
 * Polls the connection state and shows or hides the covering object to match. OnEnable applies the
 * state at once and starts the repeating call, OnDisable ends it, and the handle in action also
 * tells the press handler whether polling runs.
 */
#include "scenes/loadables/no_internet_plug.h"

#include "foundation/scheduling/delayed_call_handler.h"
#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"

namespace Kedo {
namespace {

bool Offline() {
  return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

}  // namespace

NL_REGISTER_COMPONENT(NoInternetPlug, "Kedo");

void NoInternetPlug::OnEnable() {
  // Leaving here keeps action empty, so presses are ignored as well and the plug is not touched.
  if (forAssetBundlesOnly && !KedoSettings::AllowedAssetBundles()) return;
  Refresh();
  action = DelayedCallHandler::InvokeRepeating(
      this, [this] { Refresh(); }, refresh_rate);
}

void NoInternetPlug::OnDisable() {
  DelayedCallHandler::StopDelayedCall(action);
  action = {};
}

void NoInternetPlug::OnPointerDown(engine::PointerEventData&) {
  if (!action || !Offline()) return;
  if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(gameObject());
}

void NoInternetPlug::Fields(engine::FieldVisitor& v) {
  v("plug", plug);
  v("forAssetBundlesOnly", forAssetBundlesOnly);
}

void NoInternetPlug::Refresh() {
  if (plug) plug->SetActive(Offline());
}

}  // namespace Kedo
