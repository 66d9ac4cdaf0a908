// Makes any scene object an ordered view: enabling the object registers it on top of the views
// registered now, disabling or destroying it unregisters it, and the manager shows and hides it
// by activating and deactivating the object (without that counting as the object's own choice).
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/scene_event.h"
#include "service_ui/ordered_views/i_ordered_view.h"

namespace Kedo {

class OrderedGameObject : public engine::Behaviour, public IOrderedView {
 public:
  // Kept for the scenes that set it; registration always asks for the top (order 0).
  int order = 0;
  // The next enable or disable comes from the manager and must not register or unregister.
  bool ignoreNext = false;
  engine::SceneEvent<> OnShown;
  engine::SceneEvent<> OnHide;

  void OnVisibilityChanged(bool visible) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Kedo
