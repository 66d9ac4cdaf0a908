/*
 * Holds the process-wide advertising state and tells listeners when it changes. The public calls
 * reach it through Initialised, so the first of them runs the set-up for all types. The choice of
 * enabled types is kept in the preferences, while muting and fullscreen visibility live in memory.
 */
#include "foundation/shared/ads_interop.h"

#include "foundation/scheduling/next_frame_call.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/static_state.h"

namespace Kedo::Ads {

namespace {
struct InteropState {
  bool initialised = false;
  AdTypeFlags enabledAdsFlags = AdTypeFlags::None;
  AdTypeFlags supportedAds = AdTypeFlags::None;
  bool muteSoundsField = false;
  bool fullscreenAdVisibleField = false;
  SafeEvent<void(AdTypeFlags)> enabledAdsChange;
  SafeEvent<void(bool)> mutedSoundsChange;
  SafeEvent<void(bool)> fullscreenAdVisibilityChanged;
};
InteropState& State() {
  static InteropState state;
  return state;
}
// The reset also drops the listeners and the initialised flag, so the next use runs the set-up
// again.
NL_STATIC_RESET([] { State() = InteropState(); });

// The class's first use initialises it for every ad type, as its static set-up would.
InteropState& Initialised() {
  InteropState& s = State();
  if (!s.initialised) {
    // The flag is set before the call because InitAndGetAd itself calls Initialised; the other
    // order would recurse without end.
    s.initialised = true;
    AdsInterop::InitAndGetAd(AdTypeFlags::Everything, AdTypeFlags::None);
  }
  return s;
}
}  // namespace

AdTypeFlags AdsInterop::InitAndGetAd(AdTypeFlags supported, AdTypeFlags /*minimumAds*/) {
  // The class's own set-up for every type comes first, also when this is its first use.
  InteropState& s = Initialised();
  // This must precede SetEnabledAds, which masks its argument with the supported types.
  s.supportedAds = supported;
  AdTypeFlags result;
  if (engine::Prefs::HasKey(enabledAdTypesInPrefs)) {
    // The stored number serves only as on or off: anything but 0 enables all types supported now,
    // even if fewer were stored.
    result = engine::Prefs::GetInt(enabledAdTypesInPrefs) != 0 ? supported : AdTypeFlags::None;
  } else {
    result = s.enabledAdsFlags != AdTypeFlags::None ? s.enabledAdsFlags : supported;
  }
  if (s.enabledAdsFlags != AdTypeFlags::None) {
    SetEnabledAds(result);
  } else {
    // Coming from None, the value is set directly, with no preference written and no listener
    // called.
    s.enabledAdsFlags = result;
  }
  return result;
}

AdTypeFlags AdsInterop::enabledAds() { return Initialised().enabledAdsFlags; }
AdTypeFlags AdsInterop::supportedAds() { return Initialised().supportedAds; }

void AdsInterop::SetEnabledAds(AdTypeFlags value) {
  InteropState& s = Initialised();
  value = value & s.supportedAds;
  // The comparison follows the masking, so a request that differs only in unsupported types writes
  // nothing and calls nobody.
  if (value == s.enabledAdsFlags) return;
  engine::Prefs::SetInt(enabledAdTypesInPrefs, static_cast<int>(value));
  NextFrameCall::SavePrefs();
  // The field changes before the event, so a listener that asks enabledAds gets the new value.
  s.enabledAdsFlags = value;
  s.enabledAdsChange.Invoke(value);
}

bool AdsInterop::muteSounds() { return Initialised().muteSoundsField; }

void AdsInterop::SetMuteSounds(bool mute) {
  InteropState& s = Initialised();
  if (s.muteSoundsField == mute) return;
  s.muteSoundsField = mute;
  s.mutedSoundsChange.Invoke(mute);
}

bool AdsInterop::isFullscreenAdVisible() { return Initialised().fullscreenAdVisibleField; }

void AdsInterop::SetIsFullscreenAdVisible(bool visible) {
  InteropState& s = Initialised();
  // Unlike SetMuteSounds, this has no equality test: listeners are called even when the value
  // stays the same.
  s.fullscreenAdVisibleField = visible;
  s.fullscreenAdVisibilityChanged.Invoke(visible);
}

bool AdsInterop::AllowAdditionalAd() {
  return enabledAds() != AdTypeFlags::None &&
         (engine::Application::isEditor() || engine::Application::isMobilePlatform());
}

// The reference lets callers add and remove listeners on the shared event; changes to a copy would
// not reach it.
SafeEvent<void(AdTypeFlags)>& AdsInterop::OnEnabledAdsChanged() {
  return Initialised().enabledAdsChange;
}
SafeEvent<void(bool)>& AdsInterop::OnMuteSoundsChanged() { return Initialised().mutedSoundsChange; }
SafeEvent<void(bool)>& AdsInterop::OnFullscreenAdVisibilityChanged() {
  return Initialised().fullscreenAdVisibilityChanged;
}

}  // namespace Kedo::Ads
