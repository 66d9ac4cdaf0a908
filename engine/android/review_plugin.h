// The simulated review bridge "com.veroruvuziv.review.AppReviewBridge": launch(listener) ends,
// after a delay and on a thread of its own, with the listener's onComplete() or onFailed().
#pragma once

namespace engine::detail {

class ReviewPlugin {
 public:
  static constexpr const char* kClassName = "com.veroruvuziv.review.AppReviewBridge";
  static constexpr const char* kListenerInterface = "com.veroruvuziv.review.AppReviewListener";

  // How the next flows end: onFailed() when `fails`, else onComplete(); after `delaySeconds`
  // of real time (0.5 s unless set).
  static void Configure(bool fails, double delaySeconds);
  static bool fails();
  static double delaySeconds();
  // launch calls so far in this world.
  static int launchCount();
};

}  // namespace engine::detail
