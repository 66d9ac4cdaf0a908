#include "services/rate_me/in_app_review.h"

#include <exception>
#include <string>
#include <utility>

#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "foundation/scheduling/next_frame_call.h"
#include "foundation/settings/const_settings.h"
#include "platform/application.h"
#include "service_ui/warning_panel.h"

namespace Kedo {

void InAppReview::Launch(Callback callback) {
  if (engine::Application::isEditor()) {
    OpenBrowser();
    if (callback) callback();
    return;
  }
  WarningPanel* panel = WarningPanel::ShowPleaseWait(true, true);
  auto listener = std::make_shared<InAppReviewAndroid>(std::move(callback), panel);
  // The review bridge is Android's: anywhere else (an iPhone, the desktop) calling it can only
  // throw and log an error in front of a family. The flow goes where a failed review goes, the
  // store page, without one.
  if (engine::Application::platform() != engine::RuntimePlatform::Android) {
    listener->onFailed();
    return;
  }
  try {
    engine::AndroidJavaClass(bridge_class).CallStatic("launch", listener);
  } catch (const std::exception& e) {
    KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "Launch In-App review failed", e);
    listener->onFailed();
  }
}

namespace {
// The developer menu's "Rate app" runs the review flow, with nothing to do after it.
const bool rateAppWired = [] {
  HiddenMenuRegistry::SetRateAppLauncher([] { InAppReview::Launch(nullptr); });
  return true;
}();
}  // namespace

void InAppReview::OpenBrowser() {
  // On an iPhone the store page is known once the store lookup has told the app its track id;
  // before that (offline since the first start) there is no page to open, and that is no fault.
  if (ConstSettings::GetApplicationAlias().size() < 2) {
    KedoDebugExtensions::Warning(KedoDebug::SceneLoader,
                                 "Open URL: the store page is not known yet");
    return;
  }
  const std::string url = ConstSettings::GetApplicationMarketURL();
  if (engine::Application::isEditor()) {
    KedoDebugExtensions::Warning(KedoDebug::SceneLoader, "Open URL: " + url);
    return;
  }
  if (url.size() > 1) engine::Application::OpenURL(url);
}

InAppReviewAndroid::InAppReviewAndroid(InAppReview::Callback callback, WarningPanel* progressPanel)
    : AndroidJavaProxy(std::string(nativePackage) + "AppReviewListener"),
      callback_(std::move(callback)),
      progressPanel_(progressPanel) {
  Bind("onComplete", [this](const engine::JavaArgs&) { onComplete(); });
  Bind("onFailed", [this](const engine::JavaArgs&) { onFailed(); });
}

void InAppReviewAndroid::onFailed() {
  NextFrameCall::Add([] { InAppReview::OpenBrowser(); });
  onComplete();
}

void InAppReviewAndroid::onComplete() {
  // The listener stays alive until the main thread has run it; the callback is only read here.
  NextFrameCall::Add([self = shared_from_this()] { self->HidePanel(); });
  if (callback_) NextFrameCall::Add([callback = callback_] { callback(); });
}

void InAppReviewAndroid::HidePanel() {
  if (WarningPanel* panel = progressPanel_.get()) panel->HideMessage();
}

}  // namespace Kedo
