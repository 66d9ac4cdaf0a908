// EventSystem: the current system, selection, and the raycast over every raycaster.
#include <algorithm>

#include "engine/ui/ui_registry.h"
#include "platform/camera.h"
#include "platform/ui/events.h"

namespace engine {

NL_REGISTER_COMPONENT(EventSystem, "engine");

using detail::UiRegistry;

EventSystem* EventSystem::current() {
  auto& systems = UiRegistry::eventSystems();
  return systems.empty() ? nullptr : systems.front();
}

void EventSystem::SetCurrent(EventSystem* system) {
  auto& systems = UiRegistry::eventSystems();
  if (!system) {
    systems.clear();
    return;
  }
  if (std::find(systems.begin(), systems.end(), system) == systems.end()) return;
  detail::Remove(systems, system);
  systems.insert(systems.begin(), system);
}

void EventSystem::OnEnable() { detail::AddOnce(UiRegistry::eventSystems(), this); }
void EventSystem::OnDisable() { detail::Remove(UiRegistry::eventSystems(), this); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selected_.get() == object) return;
  GameObject* old = selected_.get();
  selected_ = object;
  detail::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  detail::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

namespace {
// Overlays first (higher sorting order, then drawn later, on top); then what cameras see,
// the camera drawn last first, nearest first.
bool Above(const RaycastResult& a, const RaycastResult& b) {
  const bool aOverlay = a.module->isOverlay(), bOverlay = b.module->isOverlay();
  if (aOverlay != bOverlay) return aOverlay;
  if (aOverlay) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  }
  const Camera* ca = a.module->eventCamera();
  const Camera* cb = b.module->eventCamera();
  if (ca && cb && ca != cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
  return a.distance < b.distance;
}
}  // namespace

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
  results.clear();
  // A copy, as a handler may add or remove a raycaster; kept across calls (main thread only),
  // so that a pointer's frame allocates nothing once warm.
  static std::vector<BaseRaycaster*> raycasters;
  raycasters = UiRegistry::raycasters();
  for (BaseRaycaster* raycaster : raycasters) {
    if (raycaster->isActiveAndEnabled()) raycaster->Raycast(eventData, results);
  }
  // Stable like std::stable_sort, without its scratch buffer: a tap meets a handful of hits.
  for (size_t i = 1; i < results.size(); ++i) {
    for (size_t j = i; j > 0 && Above(results[j], results[j - 1]); --j)
      std::swap(results[j], results[j - 1]);
  }
}

void EventSystem::Process() {
  for (int i = 0; i < gameObject()->componentCount(); ++i) {
    auto* module = dynamic_cast<BaseInputModule*>(gameObject()->GetComponentAt(i));
    if (module && module->isActiveAndEnabled() && !module->isDying()) {
      module->Process(*this);
      return;
    }
  }
}

void EventSystem::Fields(FieldVisitor& v) {
  v("firstSelected", firstSelected_);
  v("pixelDragThreshold", pixelDragThreshold_);
  v("sendNavigationEvents", sendNavigationEvents_);
}

// ---- Raycasters ------------------------------------------------------------------------------

void BaseRaycaster::OnEnable() { detail::AddOnce(UiRegistry::raycasters(), this); }
void BaseRaycaster::OnDisable() { detail::Remove(UiRegistry::raycasters(), this); }

}  // namespace engine
