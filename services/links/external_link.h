// Views that lead out of the app. The ordered views decide which of them may show.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/scene_event.h"
#include "service_ui/ordered_views/i_ordered_view.h"

namespace Kedo {

class [[deprecated("Deprecated. Use IOrderedView instead!")]] IExternalLink {
 public:
  virtual ~IExternalLink() = default;
};

class [[deprecated("Deprecated. Use IOrderedView instead!")]] IExternalLinkView {
 public:
  virtual ~IExternalLinkView() = default;
  virtual bool IsStatic() = 0;
  virtual void Show(bool visible) = 0;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// Better use Ordered Game Object instead: joins the ordered views while enabled (a static link
// below every other view), and reports each show and hide to its authored event lists.
class [[deprecated("Better use Ordered Game Object instead.")]] ExternalLinkComponent
    : public engine::Behaviour,
      public IOrderedView,
      public IExternalLinkView {
 public:
  static constexpr int static_order = -100;

  bool is_static = false;
  engine::SceneEvent<> OnExternalLinkHide;
  engine::SceneEvent<> OnExternalLinkShow;

  bool IsStatic() override { return is_static; }
  void Show(bool visible) override;
  void OnVisibilityChanged(bool visible) override { Show(visible); }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor & v) override;
};

// Kept for old callers: links are ordered views now, so these do nothing.
class ExternalLinksManager {
 public:
  [[deprecated("Deprecated! Use OrderedViewManager instead.")]] static void AddLink(
      IExternalLink*) {}
  [[deprecated("Deprecated! Use OrderedViewManager instead.")]] static void DeleteLink(
      IExternalLink*) {}
};

#pragma GCC diagnostic pop

}  // namespace Kedo
