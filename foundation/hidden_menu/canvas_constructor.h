// Builds UI object trees from code: canvases, rows, columns, buttons, toggles, texts, scroll
// views and input fields. The developer menu's windows and its entries are made with it.
//
//   CanvasConstructor window("AccessGate");
//   CanvasConstructor::AddButton(window.baseTran, "Enter", [] { ... });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace Kedo {

class CanvasConstructor {
 public:
  // The state of one toggle made by AddToggle: its flag, caption and toggle.
  class ChangeToggle {
   public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Toggle> toggle;
    // Raised with this state and the new value after the flag has moved.
    std::vector<std::function<void(ChangeToggle&, bool)>> OnChangeEvent;
    // On: the flag fills the left half in green; off: the right half in pink.
    void OnChange(bool isOn);
  };

  // A base object under the service container's canvas.
  explicit CanvasConstructor(std::string_view nameObj);
  // A base object under `canvasRect`, stretched over it.
  CanvasConstructor(std::string_view nameObj, engine::RectTransform* canvasRect);

  engine::Ref<engine::GameObject> baseObject;
  engine::Ref<engine::RectTransform> baseTran;

  // The built-in font, loaded on first need.
  static engine::Font* defaultFont();

  static void CreateEventSystemIfNotExist();
  static engine::Canvas* CreateCanvas(std::string_view nameObj, engine::RenderMode renderMode,
                                      engine::RectTransform*& rectTransform);
  static engine::RectTransform* CreateCanvas(std::string_view nameObj,
                                             engine::RenderMode renderMode, int sortingOrder);
  // "SimpleCanvas": overlay, sorting order -500, reference resolution 700 x 700.
  static engine::RectTransform* CreateSimpleCanvas();

  static engine::GameObject* AddObject(std::string_view name, engine::Transform* parent,
                                       engine::RectTransform*& rectTran);
  // `anchor` is (min x, min y, max x, max y); the rect's position is the anchored position and
  // its size the size delta.
  static engine::GameObject* AddObject(std::string_view name, engine::Transform* parent,
                                       engine::RectTransform*& rectTran, engine::Vector4 anchor,
                                       engine::Rect rect, float pivotX, float pivotY);
  static engine::GameObject* AddObject(std::string_view name, engine::Transform* parent,
                                       engine::Vector4 anchor, engine::Rect rect, float pivotX,
                                       float pivotY);

  static engine::Text* AddText(engine::Transform* parent, engine::Vector4 anchor, engine::Rect rect,
                               float pivotX, float pivotY);
  static engine::Text* AddText(engine::Transform* parent, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, float height);
  static engine::Text* AddText(std::string_view label, engine::Transform* parent, float height,
                               float positionY);

  static engine::RectTransform* AddHorizontal(engine::Transform* parent);
  static engine::RectTransform* AddHorizontal(engine::Transform* parent, float height,
                                              float positionY);
  static engine::RectTransform* AddVertical(engine::Transform* parent);

  static engine::Button* AddButton(engine::Transform* parent, std::string_view label,
                                   std::function<void()> onClick);
  static engine::Toggle* AddToggle(engine::Transform* parent, std::string_view label, bool isOn,
                                   std::function<void(ChangeToggle&, bool)> onChange);
  // A vertical scroll view that is its own viewport; returns its content.
  static engine::RectTransform* AddRectView(engine::Transform* parent, float contentHeight,
                                            engine::RectTransform*& viewTran);
  static engine::InputField* AddInputField(engine::Transform* parent);
};

}  // namespace Kedo
