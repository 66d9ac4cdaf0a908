// The diagnostics overlay: frame rate, scene and run time, full-screen ad count, a time-scale
// slider and the captured errors, drawn with the immediate GUI. It lives on the service
// container, so it survives scene changes; its counters start at zero each time it is added.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/gui.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace Kedo {

// The captured errors. Messages arrive on the thread that logged them, so the capture has its
// own lock, and it outlives the overlay while another thread may still be delivering to it.
class CapturedErrors {
 public:
  void Add(const engine::LogMessage& message);
  int32_t errorsCount() const;
  int32_t additionalLine() const;
  std::string errorsList() const;

 private:
  mutable std::mutex mutex_;
  int32_t errorsCount_ = 0;
  int32_t additionalLine_ = 0;
  std::string errorsList_;
};

class TestHelper : public engine::Behaviour {
 public:
  engine::Rect mainBtnRect;
  engine::Rect systemInfoRect;
  engine::Rect errorContentRect;
  engine::Ref<engine::EventSystem> eventSystem;
  engine::GUIStyle btnStyle, labelStyle;
  bool stylesMade = false;
  int32_t interShownCount = 0;
  int32_t lastFPS = 0;
  float nextUpdateTime = 0.0f;
  bool open = true;
  bool openErrorsLog = false;
  bool drag = false;
  bool firstChange = false;
  std::string totalSystemInfo;
  std::string errorContent;
  engine::Vector2 scrollPosition;
  engine::Vector2 startTouch;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;

  int32_t errorsCount() const { return errors_->errorsCount(); }
  int32_t additionalLine() const { return errors_->additionalLine(); }
  std::string errorsList() const { return errors_->errorsList(); }

  // The frame rate of a frame that took `unscaledDeltaTime` (0 for a zero or non-finite time).
  static int32_t FramesPerSecond(float unscaledDeltaTime);
  // " FPS: n" coloured red below 15 and orange below 50.
  static std::string FpsText(int32_t fps);
  // A slider value (0..6) as the time scale: steps of 0.5 from 0 to 3.
  static float TimeScaleFromSlider(float sliderValue);

 private:
  void OnFullscreenAdVisibility(bool visible);
  void DragMainButton();
  void Refresh();
  void OpenErrorsLog();
  void CloseErrorsLog();

  std::shared_ptr<CapturedErrors> errors_ = std::make_shared<CapturedErrors>();
  engine::Delegate<void(const engine::LogMessage&)> logListener_;
};

}  // namespace Kedo
