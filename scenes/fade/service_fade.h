// Darkens and reveals the whole screen during scene transitions. The fade is an agent made from
// the template "FadeScreen" as the first child of the service canvas: a full-screen background,
// a canvas group whose alpha is the fade amount, and the loading interface as its children.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "foundation/bootstrap/agent_object.h"
#include "platform/math.h"
#include "platform/routines.h"

namespace engine {
class CanvasGroup;
class Graphic;
}  // namespace engine

namespace Kedo {

// Views that react to the screen going dark or becoming visible again.
class IFadeCallbackReceiver {
 public:
  virtual ~IFadeCallbackReceiver() = default;
  // A fade towards dark has started.
  virtual void OnScreenBeganToGetDark() = 0;
  // A fade towards transparent has ended and the fade object is hidden.
  virtual void OnScreenBecameFullyVisible() = 0;
  // Whether `other` counts as the same receiver for AddReceiver's duplicate test: the same
  // object unless a receiver says otherwise (the banner lifecycle: the same class).
  virtual bool Equals(const IFadeCallbackReceiver& other) const { return this == &other; }
};

class ServiceFade : public AgentObject<ServiceFade> {
 public:
  static constexpr const char* prefab_path = "FadeScreen";
  using Callback = std::function<void()>;

  // The fade in progress: moves the group's alpha towards its target on real time. The fade
  // service owns the running job and its routine handle; the job holds neither.
  class FadeJob : public engine::Routine {
   public:
    FadeJob(engine::CanvasGroup* group, float target_alpha, float duration, Callback on_done);
    bool MoveNext() override;
    engine::WaitCondition Current() const override { return {}; }

    float multiplier;
    float alpha;
    engine::Ref<engine::CanvasGroup> target;
    Callback callback;

   private:
    void End();
  };

  // Fades to `target_alpha` over `duration` seconds of real time in `background_color` (clear:
  // the template's colour). Null when it ended at once.
  static engine::RoutineHandle FadeScreen(float target_alpha, float duration, Callback callback,
                                          engine::Color background_color = engine::Color::clear());
  // Interrupts a running fade and sets the alpha at once; no show/hide, no receiver event.
  static void SetAlpha(float target_alpha);
  static engine::RoutineHandle SceneTransition(bool open, Callback callback, float fade_time);
  static void ShowLoadingUI();
  static void HideLoadingUI();

  // Adds `receiver` unless an equal one (Equals) is registered already.
  static void AddReceiver(IFadeCallbackReceiver* receiver);
  static void RemoveReceiver(IFadeCallbackReceiver* receiver);
  template <class T>
  static T* FindReceiver() {
    for (IFadeCallbackReceiver* r : receivers()) {
      if (auto* t = dynamic_cast<T*>(r)) return t;
    }
    return nullptr;
  }
  template <class T>
  static void RemoveReceiver() {
    receivers().remove_if([](IFadeCallbackReceiver* r) { return dynamic_cast<T*>(r) != nullptr; });
  }
  static void CallEventBeganToGetDark();
  static void CallEventBecameFullyVisible();

  // The fade in progress, or null.
  static std::shared_ptr<FadeJob> fadeJob();
  // The agent's parts (null without the template).
  engine::CanvasGroup* fade_group() const { return fade_group_.get(); }
  engine::Graphic* background() const { return background_.get(); }
  const engine::Color& default_color() const { return default_color_; }

  void Awake() override;

 private:
  static std::list<IFadeCallbackReceiver*>& receivers();
  static void FinishJob();
  static bool EnsureAgent();

  engine::Ref<engine::CanvasGroup> fade_group_;
  engine::Ref<engine::Graphic> background_;
  std::vector<engine::Ref<engine::GameObject>> children_;
  engine::Color default_color_;
};

}  // namespace Kedo
