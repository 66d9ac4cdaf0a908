// The platform's review flow: a please-wait panel while the native review bridge runs, the
// store page when it fails. The bridge answers on a thread of its own; everything its listener
// does happens on the next frame, on the main thread.
//
//   InAppReview::Launch([] { RateMeModule::OnReviewCompleted(); });
#pragma once

#include <functional>
#include <memory>

#include "platform/android.h"
#include "platform/objects/object.h"

namespace Kedo {

class WarningPanel;

class InAppReview {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* bridge_class = "com.veroruvuziv.review.AppReviewBridge";

  // Starts the flow; `callback` (may be empty) runs once it has ended, successful or not.
  static void Launch(Callback callback);
  // The app's store page (the editor only logs the address).
  static void OpenBrowser();
};

// The listener "com.veroruvuziv.review.AppReviewListener" handed to the bridge's "launch".
class InAppReviewAndroid : public engine::AndroidJavaProxy,
                           public std::enable_shared_from_this<InAppReviewAndroid> {
 public:
  static constexpr const char* nativePackage = "com.veroruvuziv.review.";

  InAppReviewAndroid(InAppReview::Callback callback, WarningPanel* progressPanel);

  // Any thread: the store page, then as onComplete, all on the next frame.
  void onFailed();
  // Any thread: on the next frame the panel closes and the callback runs.
  void onComplete();

 private:
  // Main thread only (the next-frame queue).
  void HidePanel();

  const InAppReview::Callback callback_;
  engine::Ref<WarningPanel> progressPanel_;
};

}  // namespace Kedo
