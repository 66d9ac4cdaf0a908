// Canvases (the roots of user-interface trees), their scalers and canvas groups.
//
//   auto* go = GameObject::CreateWithRect("Menu");
//   auto* canvas = go->AddComponent<Canvas>();           // screen-space overlay
//   go->AddComponent<CanvasScaler>()->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
//   go->AddComponent<GraphicRaycaster>();                 // lets its graphics take taps
//
// An overlay canvas covers the screen: its rectangle is the screen in canvas units (pixels over
// the scale factor) and world positions below it are screen pixels.
#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/enum_names.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  // Only screen-space overlay is drawn; the other modes are drawn as overlays too.
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  // Canvases draw (and take taps) in ascending sorting order; equal orders in creation order.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas with an override sorts on its own; otherwise it is part of its root.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  // Canvas units to screen pixels (set by a CanvasScaler, else 1).
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  bool isRootCanvas() const;
  // The canvas that sorts this one: itself when root or overriding, else the enclosing one.
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
};

// Sets its canvas's scale factor each frame from the screen size.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  static constexpr Vector2 kDefaultReferenceResolution{800.0f, 600.0f};

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  const Vector2& referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
  // 0 matches the width, 1 the height, in between a blend (MatchWidthOrHeight only).
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
  // The factor of ConstantPixelSize.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

  // The scale factor this scaler gives for a screen of `screen` pixels.
  float FactorFor(Vector2 screen) const;

  void Fields(FieldVisitor& v) override;

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_ = kDefaultReferenceResolution;
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

// Fades, locks and hides a whole branch: alpha multiplies every graphic below it.
class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // False: the selectables below are not interactable.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // False: the graphics below let taps through.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  // True: groups above this one do not count.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // What the enabled groups on `object` and above say.
  static float AlphaOf(const class GameObject* object);
  static bool InteractableOf(const class GameObject* object);
  static bool BlocksRaycastsOf(const class GameObject* object);

  void Fields(FieldVisitor& v) override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine

NL_ENUM_NAMES(engine::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
NL_ENUM_NAMES(engine::CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize,
              ConstantPhysicalSize);
NL_ENUM_NAMES(engine::CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
