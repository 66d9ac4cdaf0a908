/*
 * Connects three widgets to the loader's progress event in the same way: OnEnable first puts the
 * widget in its empty state, then subscribes, and OnDisable unsubscribes. Each OnProgress looks up
 * its component again and does nothing if it is absent.
 */
#include "scenes/loader/loading_widgets.h"

#include <cstdio>

#include "scenes/loader/scene_loader_base.h"

namespace Kedo {

NL_REGISTER_COMPONENT(LoadingIndicator, "Kedo");
NL_REGISTER_COMPONENT(LoadingPercent, "Kedo");
NL_REGISTER_COMPONENT(LoadingProgressRect, "Kedo");

namespace {
// An English device's percent format with one decimal: 0.456 gives "45.6%".
std::string Percent(float p) {
  // The value is not clamped, so 1.0 gives "100.0%". snprintf cuts off anything that would not fit
  // the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(p) * 100.0);
  return text;
}
}  // namespace

void LoadingIndicator::OnEnable() {
  if (auto* image = GetComponent<engine::Image>()) image->SetFillAmount(0.0f);
  SceneLoaderBase::AddOnLoadProgressChange(NL_BIND(this, &LoadingIndicator::OnProgress));
}
void LoadingIndicator::OnDisable() {
  // The listener is found by equality, so the object and method bound here must be the same as in
  // OnEnable.
  SceneLoaderBase::RemoveOnLoadProgressChange(NL_BIND(this, &LoadingIndicator::OnProgress));
}
void LoadingIndicator::OnProgress(float p) {
  if (auto* image = GetComponent<engine::Image>()) image->SetFillAmount(p);
}

void LoadingPercent::OnEnable() {
  if (auto* text = GetComponent<engine::Text>()) text->SetText("");
  SceneLoaderBase::AddOnLoadProgressChange(NL_BIND(this, &LoadingPercent::OnProgress));
}
void LoadingPercent::OnDisable() {
  SceneLoaderBase::RemoveOnLoadProgressChange(NL_BIND(this, &LoadingPercent::OnProgress));
}
void LoadingPercent::OnProgress(float p) {
  if (auto* text = GetComponent<engine::Text>()) text->SetText(Percent(p));
}

void LoadingProgressRect::OnEnable() {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    rect->SetAnchorMax(engine::Vector2(0.0f, 1.0f));
  SceneLoaderBase::AddOnLoadProgressChange(NL_BIND(this, &LoadingProgressRect::OnProgress));
}
void LoadingProgressRect::OnDisable() {
  SceneLoaderBase::RemoveOnLoadProgressChange(NL_BIND(this, &LoadingProgressRect::OnProgress));
}
void LoadingProgressRect::OnProgress(float p) {
  // An object with a plain transform instead of a RectTransform is left alone.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    rect->SetAnchorMax(engine::Vector2(p, 1.0f));
}

}  // namespace Kedo
