// The arbiter of the overlay views: only the views of the highest registered order are visible,
// every other registered view is told to hide, and is told to show again when the views above
// it go away. While a full-screen ad is on screen every view is hidden.
//
//   OrderedViewsManager::AddView(this, 0);   // on top of everything registered now
//   OrderedViewsManager::RemoveView(this);   // when closed or destroyed
//
// Views are held weakly (engine::Ref), so a view must be an engine object (a component). A view
// that vanished without RemoveView is dropped with a warning at the next walk of the list.
// Main thread only.
#pragma once

#include <memory>

#include "platform/objects/object.h"
#include "service_ui/ordered_views/i_ordered_view.h"

namespace Kedo {

// One registration. The list runs from the highest order (`high` end) to the lowest.
struct ViewNode {
  std::weak_ptr<ViewNode> high;   // next higher (or equal) order
  int order = 0;                  // larger = higher
  std::shared_ptr<ViewNode> low;  // next lower (or equal) order
  engine::Ref<IOrderedView> weakVal;
  bool visible = false;  // the visibility last told to the view
  bool told = false;     // the view was told once (until then its visibility is unknown)
  bool removed = false;  // unlinked from the list
};

class OrderedViewsManager {
 public:
  // Registers `view` with `order`, or moves it there; 0 means above everything registered now.
  static void AddView(IOrderedView* view, int order);
  // Unregisters `view`; the view itself is not called.
  static void RemoveView(IOrderedView* view);
  // Shows (true) or hides (false) every registered view; on a change the views are told.
  static void SetVisibility(bool visible);
  // Views may be visible and at least one is registered.
  static bool IsVisibilityAny();
  static bool globalVisible();
  // The top order + 1, or 1 when nothing is registered.
  static int GetNextOrder();
  // Recomputes and tells visibility. `simple` stops below the group under the top group.
  static void Refresh(bool simple = false);

  // List access for tools: the top entry (also `last`) and the lowest entry; null when empty.
  static std::shared_ptr<ViewNode> topNode();
  static std::shared_ptr<ViewNode> first();
  static std::shared_ptr<ViewNode> last() { return topNode(); }
  // The number of entries (lost ones included until a walk finds them).
  static int count();
};

}  // namespace Kedo
