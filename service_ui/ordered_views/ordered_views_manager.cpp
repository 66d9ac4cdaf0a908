#include "service_ui/ordered_views/ordered_views_manager.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/diagnostics/catched_exception.h"
#include "foundation/shared/ads_interop.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "platform/type_name.h"

namespace Kedo {

// [SECTION] State
namespace {
struct ManagerState {
  bool started = false;
  bool global_visible = true;
  std::shared_ptr<ViewNode> topNode;
  // Moves on with every change of the list or of global_visible, so a walk notices that a view
  // changed things from inside its callback and starts again.
  uint64_t version = 0;
};
ManagerState& State() {
  static ManagerState state;
  return state;
}

void ClearList() {
  // Unlinked one by one: a long chain of owners must not free itself recursively.
  std::shared_ptr<ViewNode> node = std::move(State().topNode);
  while (node) node = std::move(node->low);
}
NL_STATIC_RESET([] {
  ClearList();
  State() = ManagerState();
});

void OnFullscreenAdVisibilityChanged(bool visible) { OrderedViewsManager::SetVisibility(!visible); }

// The static set-up on first use: follow the full-screen ad. An ad already on screen counts
// from the start, so a view registered during it is not shown over it.
ManagerState& Started() {
  ManagerState& s = State();
  if (!s.started) {
    s.started = true;
    s.global_visible = !Ads::AdsInterop::isFullscreenAdVisible();
    Ads::AdsInterop::OnFullscreenAdVisibilityChanged() += &OnFullscreenAdVisibilityChanged;
  }
  return s;
}

// [SECTION] The list
bool IsLost(const ViewNode& node) { return !node.weakVal; }

void WarnLost(const ViewNode& node) {
  engine::Debug::LogWarning(
      "Ordered Views: The view with order " + std::to_string(node.order) +
      " was removed from memory before `this.RemoveView()` was called.\nPlease check if you "
      "forgot to call `this.RemoveView()` in the view's life cycle.");
}

// Takes `node` out of the list; returns whether it was the top entry.
bool Unlink(const std::shared_ptr<ViewNode>& node) {
  if (node->removed) return false;
  ManagerState& s = State();
  const bool wasTop = s.topNode == node;
  std::shared_ptr<ViewNode> high = node->high.lock();
  if (high) {
    high->low = node->low;
  } else if (wasTop) {
    s.topNode = node->low;
  }
  if (node->low) node->low->high = node->high;
  node->removed = true;
  node->low.reset();
  node->high.reset();
  ++s.version;
  return wasTop;
}

// Puts `node` above `below` (null: `node` becomes the only entry).
void LinkAbove(const std::shared_ptr<ViewNode>& node, const std::shared_ptr<ViewNode>& below) {
  ManagerState& s = State();
  if (below) {
    node->high = below->high;
    node->low = below;
    if (std::shared_ptr<ViewNode> high = below->high.lock()) {
      high->low = node;
    } else {
      s.topNode = node;
    }
    below->high = node;
  } else {
    s.topNode = node;
  }
  ++s.version;
}

void LinkBelow(const std::shared_ptr<ViewNode>& node, const std::shared_ptr<ViewNode>& above) {
  node->high = above;
  above->low = node;
  ++State().version;
}

// Tells the view of `node` its visibility; false when the view is gone or its callback threw.
// A view never told is always told: registered while everything is hidden, it must hide too.
bool TryVisibilityChange(ViewNode& node, bool visible, bool force) {
  IOrderedView* view = node.weakVal.get();
  if (!view) return false;
  if (!force && node.told && node.visible == visible) return true;
  node.visible = visible;
  node.told = true;
  try {
    view->OnVisibilityChanged(visible);
  } catch (...) {
    CatchedException::Log("Ordered View", std::current_exception());
    return false;
  }
  return true;
}

// Removes every lost entry; returns whether one of them was the top. `found` is set to the
// entry of `view` when there is one.
bool RemoveLostEntries(const IOrderedView* view, std::shared_ptr<ViewNode>& found) {
  bool topLost = false;
  for (std::shared_ptr<ViewNode> node = State().topNode; node;) {
    std::shared_ptr<ViewNode> next = node->low;
    if (IsLost(*node)) {
      WarnLost(*node);
      topLost |= Unlink(node);
    } else if (!found && node->weakVal.get() == view) {
      found = node;
    }
    node = next;
  }
  return topLost;
}

std::string LowOrderMessage(int order) {
  IOrderedView* top = State().topNode ? State().topNode->weakVal.get() : nullptr;
  if (!top) throw std::logic_error("the top view is gone");
  return "Ordered Views: You added new View with low order and call hide.\nYour order: " +
         std::to_string(order) + " < top order: " + std::to_string(State().topNode->order) +
         " of " + engine::TypeNameOf(typeid(*top));
}

// [SECTION] Registration
// `told`: the visibility the view was last told when it moves, unknown (nullopt) when new.
void Register(IOrderedView* view, int order, std::optional<bool> told);

// `view` is registered already: it stays, or moves to the wanted order.
void Reregister(const std::shared_ptr<ViewNode>& entry, int order, int wanted, bool topLost) {
  const ManagerState& s = State();
  const bool hasTopOrder = s.topNode && entry->order == s.topNode->order;
  if (entry->order == wanted || (order == 0 && hasTopOrder)) {
    if (topLost) OrderedViewsManager::Refresh();
    return;
  }
  const engine::Ref<IOrderedView> view = entry->weakVal;
  const bool wasTop = Unlink(entry);
  if (wasTop || topLost) OrderedViewsManager::Refresh();
  // The view keeps the visibility it was told, so it is not told the same again.
  const std::optional<bool> told =
      entry->told ? std::optional<bool>(entry->visible) : std::optional<bool>();
  if (IOrderedView* alive = view.get()) Register(alive, order, told);
}

void Register(IOrderedView* view, int order, std::optional<bool> told) {
  ManagerState& s = State();
  auto entry = std::make_shared<ViewNode>();
  entry->weakVal = view;
  entry->told = told.has_value();
  entry->visible = told.value_or(false);
  if (!s.topNode) {
    entry->order = order == 0 ? 1 : order;
    LinkAbove(entry, nullptr);
    OrderedViewsManager::Refresh();
    return;
  }
  const int wanted = order == 0 ? s.topNode->order + 1 : order;
  std::shared_ptr<ViewNode> existing;
  const bool topLost = RemoveLostEntries(view, existing);
  if (existing) {
    Reregister(existing, order, wanted, topLost);
    return;
  }
  if (!s.topNode) {  // every entry was lost
    entry->order = order == 0 ? 1 : order;
    LinkAbove(entry, nullptr);
    OrderedViewsManager::Refresh();
    return;
  }
  entry->order = wanted;
  std::shared_ptr<ViewNode> bottom;
  for (std::shared_ptr<ViewNode> node = s.topNode; node; node = node->low) {
    if (node->order <= wanted) {
      LinkAbove(entry, node);
      break;
    }
    bottom = node;
  }
  if (!entry->high.lock() && s.topNode != entry) LinkBelow(entry, bottom);

  if (s.topNode == entry) {
    OrderedViewsManager::Refresh();
    return;
  }
  if (topLost) OrderedViewsManager::Refresh();
  if (entry->removed) return;  // a view told during that refresh took it out
  try {
    engine::Debug::Log(LowOrderMessage(entry->order));
  } catch (...) {
    CatchedException::Log("Ordered Views", std::current_exception());
  }
  if (!TryVisibilityChange(*entry, false, true)) Unlink(entry);
}

}  // namespace

// [SECTION] Operations
void OrderedViewsManager::AddView(IOrderedView* view, int order) {
  Started();
  if (!view) {
    engine::Debug::LogError("Ordered Views: You trying add is NULL");
    return;
  }
  if (!engine::Ref<IOrderedView>(view)) {
    engine::Debug::LogError(
        "Ordered Views: a view must be an engine object (a component) to be held weakly");
    return;
  }
  Register(view, order, std::nullopt);
}

void OrderedViewsManager::RemoveView(IOrderedView* view) {
  Started();
  if (!view) {
    engine::Debug::LogError("Ordered Views: You trying remove is NULL view");
    return;
  }
  bool topRemoved = false;
  for (std::shared_ptr<ViewNode> node = State().topNode; node;) {
    std::shared_ptr<ViewNode> next = node->low;
    if (IsLost(*node)) {
      WarnLost(*node);
      topRemoved |= Unlink(node);
    } else if (node->weakVal.get() == view) {
      topRemoved |= Unlink(node);
    }
    node = next;
  }
  if (topRemoved) Refresh();
}

void OrderedViewsManager::SetVisibility(bool visible) {
  ManagerState& s = Started();
  if (s.global_visible == visible) return;
  s.global_visible = visible;
  ++s.version;
  Refresh();
}

bool OrderedViewsManager::IsVisibilityAny() {
  const ManagerState& s = Started();
  return s.global_visible && s.topNode != nullptr;
}

bool OrderedViewsManager::globalVisible() { return Started().global_visible; }

int OrderedViewsManager::GetNextOrder() {
  const ManagerState& s = Started();
  return s.topNode ? s.topNode->order + 1 : 1;
}

void OrderedViewsManager::Refresh(bool simple) {
  ManagerState& s = Started();
  bool again = true;
  while (again) {
    again = false;
    if (!s.topNode) return;
    const int topOrder = s.topNode->order;
    bool pastHidden = false;
    int hiddenOrder = 0;
    for (std::shared_ptr<ViewNode> node = s.topNode; node;) {
      std::shared_ptr<ViewNode> next = node->low;
      if (IsLost(*node)) {
        WarnLost(*node);
        if (Unlink(node)) {
          again = true;  // the top went: start over with the new top order
          break;
        }
        node = next;
        continue;
      }
      const bool shouldShow = s.global_visible && node->order == topOrder;
      if (simple && s.global_visible && !shouldShow) {
        if (!pastHidden) {
          pastHidden = true;
          hiddenOrder = node->order;
        } else if (node->order != hiddenOrder) {
          break;  // only the top group and the one right below it
        }
      }
      const uint64_t before = s.version;
      const bool told = TryVisibilityChange(*node, shouldShow, false);
      const bool viewChangedList = s.version != before;
      if (!told) Unlink(node);
      if (viewChangedList || (!told && shouldShow)) {
        again = true;  // the top group may be different now
        break;
      }
      node = next;
    }
  }
}

std::shared_ptr<ViewNode> OrderedViewsManager::topNode() { return Started().topNode; }

std::shared_ptr<ViewNode> OrderedViewsManager::first() {
  std::shared_ptr<ViewNode> node = Started().topNode;
  while (node && node->low) node = node->low;
  return node;
}

int OrderedViewsManager::count() {
  int n = 0;
  for (std::shared_ptr<ViewNode> node = Started().topNode; node; node = node->low) ++n;
  return n;
}

}  // namespace Kedo
