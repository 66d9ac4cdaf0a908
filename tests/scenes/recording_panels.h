// Stand-ins for the service message and the warning panel behind the loadables' hooks: every
// call is written down in order ("Show( Please wait..., 0)", "SetPosition(7)", ...), and the
// warning's toggle and buttons can be worked by the test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenes/loadables/loadable_hooks.h"

namespace Kedo::testing {

// Swaps the two loadable hooks for lambdas that write each call as text into `calls` and hand back
// panels that do the same. The panels' setters return themselves, so chained calls are logged in
// the order they were made. Every service message shares one object, while each warning is a new
// one kept in `warning_`, where a test can invoke its stored callbacks. The lambdas and panels
// point back at this object, so it must stay in place and outlive any panel still in use.
class RecordingPanels {
 public:
  // Installs the hooks; the previous ones come back when this goes.
  RecordingPanels() {
    LoadableHooks::SetServiceMessage(
        [this](const std::string& message, float duration) {
          Add("Show(" + message + ", " + Number(duration) + ")");
          return message_;
        },
        [this](float delay) { Add("Hide(" + Number(delay) + ")"); });
    LoadableHooks::SetWarningPanel(
        [this](const std::string& message, bool above_fade, bool ordered) {
          Add("Warning.Show(" + message + ", " + Bool(above_fade) + ", " + Bool(ordered) + ")");
          warning_ = std::make_shared<Warning>(*this);
          return warning_;
        });
  }

  std::vector<std::string> calls;
  // Calls that start with `prefix`.
  int Count(const std::string& prefix) const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so "Show(" does not count a
    // "Warning.Show(" entry.
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  struct Warning : INetworkWarning {
    explicit Warning(RecordingPanels& owner) : owner_(owner) {}
    INetworkWarning& SetToggle(const std::string& text, std::function<void(bool)> on_toggle,
                               bool def_value) override {
      owner_.Add("SetToggle(" + text + ", " + Bool(def_value) + ")");
      // The callback is only stored. A test that works the toggle sets this field and calls
      // `onToggle` itself.
      toggle = def_value;
      // An empty text means a warning without a toggle; TryGetToggleValue then returns false and
      // leaves the caller's value untouched.
      hasToggle = !text.empty();
      onToggle = std::move(on_toggle);
      return *this;
    }
    INetworkWarning& OnAccept(std::function<void()> action, bool close) override {
      // `close` is only written down: running the stored action later does not hide the warning by
      // itself.
      owner_.Add("OnAccept(" + Bool(close) + ")");
      accept = std::move(action);
      return *this;
    }
    INetworkWarning& OnCancel(std::function<void()> action, bool close) override {
      owner_.Add("OnCancel(" + Bool(close) + ")");
      cancel = std::move(action);
      return *this;
    }
    bool TryGetToggleValue(bool& value) override {
      owner_.Add("TryGetToggleValue");
      if (!hasToggle) return false;
      value = toggle;
      return true;
    }
    INetworkWarning& SetEndlessProgress(bool rotation) override {
      owner_.Add("SetEndlessProgress(" + Bool(rotation) + ")");
      return *this;
    }
    void HideMessage() override { owner_.Add("HideMessage"); }

    bool toggle = false;
    bool hasToggle = false;
    std::function<void(bool)> onToggle;
    std::function<void()> accept;
    std::function<void()> cancel;

   private:
    RecordingPanels& owner_;
  };
  // The last warning shown.
  std::shared_ptr<Warning> warning_;

 private:
  struct Message : ILoadingMessage {
    explicit Message(RecordingPanels& owner) : owner_(owner) {}
    ILoadingMessage& SetPosition(int anchor) override {
      owner_.Add("SetPosition(" + std::to_string(anchor) + ")");
      return *this;
    }
    ILoadingMessage& SetAlligment(int anchor) override {
      owner_.Add("SetAlligment(" + std::to_string(anchor) + ")");
      return *this;
    }
    ILoadingMessage& SetMessage(const std::string& message) override {
      owner_.Add("SetMessage(" + message + ")");
      return *this;
    }
    RecordingPanels& owner_;
  };

  void Add(std::string call) { calls.push_back(std::move(call)); }
  static std::string Bool(bool b) { return b ? "true" : "false"; }
  static std::string Number(float f) {
    std::string s = std::to_string(f);
    // std::to_string gives six decimals, so 2.5 arrives as "2.500000" and is cut to "2.5". For 10
    // the stripping stops at the point, leaving "10.", and the next step drops the point without
    // losing the whole number's zero.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  // Members are initialized before the constructor's body runs, so this exists before the new
  // hooks are installed.
  LoadableHooks::Saved saved_;
  std::shared_ptr<Message> message_ = std::make_shared<Message>(*this);
};

}  // namespace Kedo::testing
