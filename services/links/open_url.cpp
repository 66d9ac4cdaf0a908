/*
 * Opens a web address when the object is tapped. One component takes its address from its own
 * fields or the store settings, the other from the project settings, by platform and document.
 */
#include "services/links/open_url.h"

#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"
#include "platform/objects/component_type.h"
#include "platform/objects/game_object.h"
#include "services/store/store_settings.h"

namespace Kedo {

NL_REGISTER_COMPONENT(OpenURL, "Kedo");
NL_REGISTER_COMPONENT(OpenPolicyURL, "Kedo");

namespace {
bool OnIOS() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }
}  // namespace

// The iOS override wins on iOS only; with it empty, iOS uses URL like the other platforms.
std::string OpenURL::TargetURL() const {
  if (!overrideForIOS.empty() && OnIOS()) return overrideForIOS;
  return URL.empty() ? StoreSettings::current().makerSite : URL;
}

void OpenURL::Click(engine::PointerEventData&) { engine::Application::OpenURL(TargetURL()); }

void OpenURL::Fields(engine::FieldVisitor& v) {
  PointerClickBase::Fields(v);
  v("URL", URL);
  v("overrideForIOS", overrideForIOS);
}

std::string OpenPolicyURL::ConfiguredURL(bool termsOfUse) {
  const KedoSettingsData& settings = KedoSettings::settings();
  // Every platform other than iOS gets the Android addresses.
  if (OnIOS()) return termsOfUse ? settings.ios_terms_url : settings.ios_policy_url;
  return termsOfUse ? settings.android_terms_url : settings.android_policy_url;
}

void OpenPolicyURL::Start() {
  // Checked once at start, while Click reads the setting afresh and ignores an empty address.
  if (ConfiguredURL(openTermsOfUse).empty()) gameObject()->SetActive(false);
}

void OpenPolicyURL::Click(engine::PointerEventData&) {
  const std::string url = ConfiguredURL(openTermsOfUse);
  if (!url.empty()) engine::Application::OpenURL(url);
}

void OpenPolicyURL::Fields(engine::FieldVisitor& v) {
  PointerClickBase::Fields(v);
  v("openTermsOfUse", openTermsOfUse);
}

}  // namespace Kedo
