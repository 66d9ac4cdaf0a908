// Widgets of the loading interface that follow the transition's load progress.
#pragma once

#include "platform/ui.h"

namespace Kedo {

// An image whose fill amount is the progress.
class LoadingIndicator : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnProgress(float p);
};

// A text showing the progress as a percentage ("45.0%").
class LoadingPercent : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnProgress(float p);
};

// A rectangle whose right anchor is the progress.
class LoadingProgressRect : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnProgress(float p);
};

}  // namespace Kedo
