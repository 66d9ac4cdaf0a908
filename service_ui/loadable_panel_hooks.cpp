// The loadables show their progress in the service message and ask for a connection in the
// warning panel; both live here, above the loadables, so they are plugged into the loadables'
// hooks when this module is linked in.
#include <memory>

#include "scenes/loadables/loadable_hooks.h"
#include "service_ui/panels/service_message.h"
#include "service_ui/warning_panel.h"

namespace Kedo {
namespace {

// The panels are scene objects; the loadables hold these handles, which go quiet once the
// panel has gone.
class LoadingMessage final : public ILoadingMessage {
 public:
  explicit LoadingMessage(ServiceMessage* shown) : shown_(shown) {}
  ILoadingMessage& SetPosition(int anchor) override {
    if (shown_) shown_->SetPosition(anchor);
    return *this;
  }
  ILoadingMessage& SetAlligment(int anchor) override {
    if (shown_) shown_->SetAlligment(anchor);
    return *this;
  }
  ILoadingMessage& SetMessage(const std::string& message) override {
    if (shown_) shown_->SetMessage(message);
    return *this;
  }

 private:
  engine::Ref<ServiceMessage> shown_;
};

class NetworkWarning final : public INetworkWarning {
 public:
  explicit NetworkWarning(WarningPanel* shown) : shown_(shown) {}
  INetworkWarning& SetToggle(const std::string& toggle_message, std::function<void(bool)> on_toggle,
                             bool def_value) override {
    if (shown_) shown_->SetToggle(toggle_message, std::move(on_toggle), def_value);
    return *this;
  }
  INetworkWarning& OnAccept(std::function<void()> on_accept, bool close_on_accept) override {
    if (shown_) shown_->OnAccept(Listener(std::move(on_accept)), close_on_accept);
    return *this;
  }
  INetworkWarning& OnCancel(std::function<void()> on_cancel, bool cloase_on_cancel) override {
    if (shown_) shown_->OnCancel(Listener(std::move(on_cancel)), cloase_on_cancel);
    return *this;
  }
  bool TryGetToggleValue(bool& value) override {
    return shown_ && shown_->TryGetToggleValue(value);
  }
  INetworkWarning& SetEndlessProgress(bool with_rotation) override {
    if (shown_) shown_->SetEndlessProgress(with_rotation);
    return *this;
  }
  void HideMessage() override {
    if (shown_) shown_->HideMessage();
  }

 private:
  static WarningPanel::Action Listener(std::function<void()> action) {
    if (!action) return nullptr;
    return WarningPanel::Action(std::move(action));
  }
  engine::Ref<WarningPanel> shown_;
};

[[maybe_unused]] const bool hooked = [] {
  LoadableHooks::SetServiceMessage(
      [](const std::string& message, float duration) -> std::shared_ptr<ILoadingMessage> {
        ServiceMessage* shown = ServiceMessage::Show(message, duration);
        return shown ? std::make_shared<LoadingMessage>(shown) : nullptr;
      },
      [](float delay) { ServiceMessage::Hide(delay); });
  LoadableHooks::SetWarningPanel([](const std::string& message, bool layer_above_fade,
                                    bool isOrderedView) -> std::shared_ptr<INetworkWarning> {
    return std::make_shared<NetworkWarning>(
        WarningPanel::Show(message, layer_above_fade, isOrderedView));
  });
  return true;
}();

}  // namespace
}  // namespace Kedo
