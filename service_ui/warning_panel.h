// The warning panel of the service views. Only the no-connection warning that the scene loader
// shows when even the first scene cannot be loaded is here so far.
#pragma once

namespace Kedo {

class WarningPanel {
 public:
  // The "no internet" warning, above the fade when `layer_above_fade`, as an ordered view when
  // `isOrderedView`.
  static void ShowNoConnection(bool layer_above_fade, bool isOrderedView);
  // How often it was asked for (the panel itself comes with the service views).
  static int noConnectionRequests();
};

}  // namespace Kedo
