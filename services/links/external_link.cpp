// The deprecated link types are still registered and implemented here; the warning is off
// before the first include, since clang reports a template's use at the template's own line.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "services/links/external_link.h"

#include "platform/objects/component_type.h"
#include "platform/objects/game_object.h"
#include "service_ui/ordered_views/ordered_views_manager.h"

namespace Kedo {

NL_REGISTER_COMPONENT(ExternalLinkComponent, "Kedo");

void ExternalLinkComponent::Show(bool visible) {
  if (visible) {
    OnExternalLinkShow.Invoke();
  } else {
    OnExternalLinkHide.Invoke();
  }
}

void ExternalLinkComponent::OnEnable() {
  OrderedViewsManager::AddView(this, is_static ? static_order : 0);
}

void ExternalLinkComponent::OnDisable() { OrderedViewsManager::RemoveView(this); }

void ExternalLinkComponent::Fields(engine::FieldVisitor& v) {
  v("is_static", is_static);
  v("OnExternalLinkHide", OnExternalLinkHide);
  v("OnExternalLinkShow", OnExternalLinkShow);
}

}  // namespace Kedo
