// The one-operation contract of a view that competes for the screen with other overlay views.
#pragma once

namespace Kedo {

class IOrderedView {
 public:
  virtual ~IOrderedView() = default;
  // The manager shows (true) or hides (false) the view. Called only when the visibility the
  // manager last told the view changes, and once with false, forced, when the view is added
  // below the top order.
  virtual void OnVisibilityChanged(bool visible) = 0;
};

}  // namespace Kedo
