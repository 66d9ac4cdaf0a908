/*
 * Builds UI objects in code and hands back the component or rect the caller needs next. Objects
 * other than canvases come from the shortest AddObject, which creates and parents them; the longer
 * overloads then place the rect, and the button, toggle, scroll and input builders add their
 * components on top. An instance only remembers one stretched base object to use as a parent,
 * while the builders are static and keep nothing but the shared font. A toggle also gets a
 * ChangeToggle state, which its own value listener keeps alive.
 */
#include "foundation/hidden_menu/canvas_constructor.h"

#include <string>
#include <utility>

#include "foundation/bootstrap/service_canvas.h"
#include "foundation/bootstrap/service_container.h"

namespace Kedo {

using namespace engine;

namespace {

constexpr Color kControlColor(190.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);

// The cast is unchecked, so it is valid only for objects made by CreateWithRect, as both callers
// here do.
RectTransform* RectOf(GameObject* object) {
  return static_cast<RectTransform*>(object->transform());
}

// With the anchors on the parent's corners, the size delta is added to the parent's size, so zero
// means exactly as large as the parent, also after it is resized.
void Stretch(RectTransform* rect) {
  rect->SetAnchorMin(Vector2(0.0f, 0.0f));
  rect->SetAnchorMax(Vector2(1.0f, 1.0f));
  rect->SetSizeDelta(Vector2(0.0f, 0.0f));
  rect->SetAnchoredPosition(Vector2(0.0f, 0.0f));
}

// A full-size child text with the label, for buttons and toggles.
Text* AddCaption(Transform* parent, std::string_view label) {
  Text* text =
      CanvasConstructor::AddText(parent, Vector4(0, 0, 1, 1), Rect(0, 0, 0, 0), 0.5f, 0.5f);
  text->SetText(std::string(label));
  return text;
}

}  // namespace

void CanvasConstructor::ChangeToggle::OnChange(bool isOn) {
  // Only the drawing depends on the flag image; the listeners below are told without it too.
  if (background) {
    RectTransform* flag = background->rectTransform();
    // Moving the anchors is enough because AddToggle gave the flag a zero size delta. In a toggle
    // 200 wide, the flag covers 0 to 100 when on and 100 to 200 when off.
    flag->SetAnchorMin(isOn ? Vector2(0.0f, 0.0f) : Vector2(0.5f, 0.0f));
    flag->SetAnchorMax(isOn ? Vector2(0.5f, 1.0f) : Vector2(1.0f, 1.0f));
    background->SetColor(isOn ? Color(150 / 255.0f, 220 / 255.0f, 160 / 255.0f, 1.0f)
                              : Color(215 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1.0f));
  }
  // Adding to the vector while looping over it could invalidate the iterators. A listener added
  // during this round is first told at the next change.
  const auto listeners = OnChangeEvent;  // a listener may add another
  for (const auto& listener : listeners) listener(*this, isOn);
}

CanvasConstructor::CanvasConstructor(std::string_view nameObj)
    : CanvasConstructor(nameObj, ServiceContainer::canvas()) {}

CanvasConstructor::CanvasConstructor(std::string_view nameObj, RectTransform* canvasRect) {
  RectTransform* rect = nullptr;
  GameObject* object = AddObject(nameObj, canvasRect, rect);
  Stretch(rect);
  baseObject = object;
  baseTran = rect;
}

Font* CanvasConstructor::defaultFont() {
  static Ref<Font> font;
  // Tested on every call, so the font is fetched again whenever the reference turns out empty.
  if (!font) font = Font::GetBuiltin("Arial.ttf");
  return font.get();
}

void CanvasConstructor::CreateEventSystemIfNotExist() { EnsureEventSystem(); }

Canvas* CanvasConstructor::CreateCanvas(std::string_view nameObj, RenderMode renderMode,
                                        RectTransform*& rectTransform) {
  GameObject* object = GameObject::CreateWithRect(std::string(nameObj));
  rectTransform = RectOf(object);
  auto* canvas = object->AddComponent<Canvas>();
  canvas->SetRenderMode(renderMode);
  // The raycaster finds the control under the pointer and the event system delivers the input;
  // without either, the buttons on this canvas would not react.
  object->AddComponent<GraphicRaycaster>();
  auto* scaler = object->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Expand takes the smaller of the two screen-to-reference ratios, so the canvas never gets
  // smaller than the reference. With 700 x 700 on a 1400 x 2100 screen the scale is 2 and the
  // canvas measures 700 x 1050.
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  CreateEventSystemIfNotExist();
  return canvas;
}

RectTransform* CanvasConstructor::CreateCanvas(std::string_view nameObj, RenderMode renderMode,
                                               int sortingOrder) {
  RectTransform* rect = nullptr;
  CreateCanvas(nameObj, renderMode, rect)->SetSortingOrder(sortingOrder);
  return rect;
}

RectTransform* CanvasConstructor::CreateSimpleCanvas() {
  RectTransform* rect = CreateCanvas("SimpleCanvas", RenderMode::ScreenSpaceOverlay, -500);
  // Has an effect only because CreateCanvas chose ScaleWithScreenSize.
  rect->GetComponent<CanvasScaler>()->SetReferenceResolution(Vector2(700.0f, 700.0f));
  return rect;
}

GameObject* CanvasConstructor::AddObject(std::string_view name, Transform* parent,
                                         RectTransform*& rectTran) {
  GameObject* object = GameObject::CreateWithRect(std::string(name));
  rectTran = RectOf(object);
  // False keeps the local values instead of the world placement, so a scaled canvas does not leave
  // the child with a compensating scale.
  rectTran->SetParent(parent, false);
  return object;
}

GameObject* CanvasConstructor::AddObject(std::string_view name, Transform* parent,
                                         RectTransform*& rectTran, Vector4 anchor, Rect rect,
                                         float pivotX, float pivotY) {
  GameObject* object = AddObject(name, parent, rectTran);
  rectTran->SetAnchorMin(Vector2(anchor.x, anchor.y));
  rectTran->SetAnchorMax(Vector2(anchor.z, anchor.w));
  rectTran->SetPivot(Vector2(pivotX, pivotY));
  rectTran->SetAnchoredPosition(Vector2(rect.x, rect.y));
  // Width and height are added to the span between the anchors. With x anchors 0 and 1, width 0
  // gives the parent's full width; with both y anchors at 1, height 40 gives exactly 40.
  rectTran->SetSizeDelta(Vector2(rect.width, rect.height));
  return object;
}

GameObject* CanvasConstructor::AddObject(std::string_view name, Transform* parent, Vector4 anchor,
                                         Rect rect, float pivotX, float pivotY) {
  RectTransform* unused = nullptr;
  return AddObject(name, parent, unused, anchor, rect, pivotX, pivotY);
}

Text* CanvasConstructor::AddText(Transform* parent, Vector4 anchor, Rect rect, float pivotX,
                                 float pivotY) {
  Text* text = AddObject("Text", parent, anchor, rect, pivotX, pivotY)->AddComponent<Text>();
  text->SetFont(defaultFont());
  // Best fit picks the font size from the rect, which is why no builder sets one.
  text->SetResizeTextForBestFit(true);
  text->SetColor(Color::black());
  text->SetAlignment(TextAnchor::MiddleCenter);
  return text;
}

// The height is the text's real height only when both anchors have the same y; otherwise it is
// added to the span between them.
Text* CanvasConstructor::AddText(Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                                 float height) {
  return AddText(parent, Vector4(anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y),
                 Rect(0, 0, 0, height), 0.5f, 0.5f);
}

Text* CanvasConstructor::AddText(std::string_view label, Transform* parent, float height,
                                 float positionY) {
  // The y axis points up, so the distance from the parent's top edge is negated. With the pivot on
  // the top edge, positionY 80 and height 40 cover 80 to 120 below the top.
  Text* text = AddText(parent, Vector4(0, 1, 1, 1), Rect(0, -positionY, 0, height), 0.5f, 1.0f);
  text->SetText(std::string(label));
  return text;
}

RectTransform* CanvasConstructor::AddHorizontal(Transform* parent) {
  RectTransform* rect = nullptr;
  auto* group = AddObject("Horizontal", parent, rect)->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10.0f);
  group->SetPadding(RectOffset{5, 5, 5, 5});
  return rect;
}

RectTransform* CanvasConstructor::AddHorizontal(Transform* parent, float height, float positionY) {
  // Pins the row to the parent's top edge at full width, measured downwards like the labelled
  // AddText, so rows and labels can be stacked with one running offset.
  RectTransform* rect = AddHorizontal(parent);
  rect->SetPivot(Vector2(0.5f, 1.0f));
  rect->SetAnchorMin(Vector2(0.0f, 1.0f));
  rect->SetAnchorMax(Vector2(1.0f, 1.0f));
  rect->SetAnchoredPosition(Vector2(0.0f, -positionY));
  rect->SetSizeDelta(Vector2(0.0f, height));
  return rect;
}

RectTransform* CanvasConstructor::AddVertical(Transform* parent) {
  RectTransform* rect = nullptr;
  AddObject("Vertical", parent, rect)->AddComponent<VerticalLayoutGroup>();
  return rect;
}

// The button's own rect keeps its defaults, so its place and size are left to a layout group on
// the parent or to the caller.
Button* CanvasConstructor::AddButton(Transform* parent, std::string_view label,
                                     std::function<void()> onClick) {
  RectTransform* rect = nullptr;
  GameObject* object = AddObject("Button", parent, rect);
  auto* image = object->AddComponent<Image>();
  image->SetColor(kControlColor);
  auto* button = object->AddComponent<Button>();
  button->SetTargetGraphic(image);
  AddCaption(rect, label);
  // An empty function is not added, since calling one throws.
  if (onClick) button->onClick().AddListener(std::move(onClick));
  return button;
}

Toggle* CanvasConstructor::AddToggle(Transform* parent, std::string_view label, bool isOn,
                                     std::function<void(ChangeToggle&, bool)> onChange) {
  RectTransform* rect = nullptr;
  GameObject* object = AddObject("Toggle", parent, rect);
  object->AddComponent<Image>()->SetColor(kControlColor);
  auto* toggle = object->AddComponent<Toggle>();
  RectTransform* flagRect = nullptr;
  // Created before the caption, because later siblings are drawn over earlier ones and the label
  // must stay readable on the flag.
  AddObject("Flag", rect, flagRect);
  flagRect->SetSizeDelta(Vector2(0.0f, 0.0f));
  auto* flag = flagRect->gameObject()->AddComponent<Image>();
  Text* text = AddCaption(rect, label);
  // Shared so that the listener lambda below can own it; it must outlive this call to serve later
  // changes.
  auto state = std::make_shared<ChangeToggle>();
  state->background = flag;
  state->label = text;
  state->toggle = toggle;
  toggle->SetTargetGraphic(flag);
  text->SetText(std::string(label));
  // Sets the value silently; the flag is moved and coloured by the direct OnChange call below,
  // which also gives it its first anchors.
  toggle->SetIsOnWithoutNotify(isOn);
  toggle->onValueChanged().AddListener([state](bool on) { state->OnChange(on); });
  state->OnChange(isOn);  // shows the start state before the caller listens
  if (onChange) state->OnChangeEvent.push_back(std::move(onChange));
  return toggle;
}

RectTransform* CanvasConstructor::AddRectView(Transform* parent, float contentHeight,
                                              RectTransform*& viewTran) {
  GameObject* view = AddObject("RectView", parent, viewTran);
  // Only the pivot is set here; the caller places and sizes the view through viewTran.
  viewTran->SetPivot(Vector2(0.5f, 1.0f));
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  scroll->SetViewport(viewTran);
  // Mask clips the children to the graphic on its own object, so this image is needed for clipping
  // as well as for the background.
  view->AddComponent<Image>()->SetColor(Color(0.8f, 0.8f, 0.8f, 0.3f));
  view->AddComponent<Mask>();
  RectTransform* content = nullptr;
  AddObject("Content", viewTran, content);
  // Hangs the content from the view's top edge, so scrolling starts at the first line. Content
  // 1000 high in a view 400 high can scroll by 600.
  content->SetPivot(Vector2(0.5f, 1.0f));
  content->SetAnchorMin(Vector2(0.0f, 1.0f));
  content->SetAnchorMax(Vector2(1.0f, 1.0f));
  content->SetSizeDelta(Vector2(0.0f, contentHeight));
  scroll->SetContent(content);
  return content;
}

InputField* CanvasConstructor::AddInputField(Transform* parent) {
  RectTransform* rect = nullptr;
  GameObject* object = AddObject("InputField", parent, rect);
  object->AddComponent<Image>();
  auto* field = object->AddComponent<InputField>();
  Text* text = AddCaption(rect, "");
  // Typed markup such as a bold tag stays visible as plain characters.
  text->SetSupportRichText(false);
  field->SetTextComponent(text);
  return field;
}

}  // namespace Kedo
