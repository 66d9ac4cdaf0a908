// The immediate-mode GUI: controls called from Behaviour::OnGUI answer this frame's pointer
// during the call and are drawn in call order above every canvas (window and pictures alike).
//
// Coordinates are GUI pixels: origin at the top left of the screen, y downwards.
//
//   void OnGUI() override {
//     if (GUI::Button(Rect(10, 10, 120, 40), "Hide")) open_ = false;
//     scale_ = GUI::HorizontalSlider(Rect(140, 10, 300, 40), scale_, 0.0f, 6.0f);
//   }
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/text.h"

namespace engine {

// How one kind of control looks. Copy a skin's style and change it for a control of your own.
struct GUIStyle {
  std::string name;
  std::string font = "Arial.ttf";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = true;
  bool richText = true;
  Color textColor = Color::white();
  // The control's plate: normal, under a held pointer, and for a toggle that is on. A clear
  // colour draws no plate.
  Color background = Color::clear();
  Color activeBackground = Color::clear();
  Color onBackground = Color::clear();
  float padding = 4.0f;  // between the plate's edge and the text, on every side

  // The height of one line of text in this style, in pixels.
  float lineHeight() const;
};

// The styles every control uses by default: "button", "toggle", "label", "box", and the
// slider's "horizontalslider" (its track) and "horizontalsliderthumb".
struct GUISkin {
  GUIStyle button;
  GUIStyle toggle;
  GUIStyle label;
  GUIStyle box;
  GUIStyle horizontalSlider;
  GUIStyle horizontalSliderThumb;
  // The style of that name (as above, case-insensitive); the label style for other names.
  const GUIStyle& GetStyle(std::string_view name) const;
};

class GUI {
 public:
  // The skin controls use when no style is given. Changing it changes every later control.
  static GUISkin& skin();

  // A plate with a caption; true in the call where a press that began on it is released on it.
  static bool Button(Rect position, std::string_view text);
  static bool Button(Rect position, std::string_view text, const GUIStyle& style);
  // A button that flips `value` when clicked; returns the new value.
  static bool Toggle(Rect position, bool value, std::string_view text);
  static bool Toggle(Rect position, bool value, std::string_view text, const GUIStyle& style);
  // Text (rich text: <b>, <i>, <color=…>, <size=n>). A label taller than what its scroll view
  // shows draws only the lines in view, each `style.lineHeight()` high and unwrapped.
  static void Label(Rect position, std::string_view text);
  static void Label(Rect position, std::string_view text, const GUIStyle& style);
  // A plate (the "box" style).
  static void Box(Rect position, std::string_view text = {});
  // A track with a thumb; pressing on it and moving sets the value, clamped to the range.
  static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue);

  // Controls between the two calls are placed in `viewRect` scrolled by `scrollPosition` and cut
  // to `position`. Dragging inside it (or the wheel-less mouse) scrolls; returns the new
  // position, clamped so the view stays inside `viewRect`. A drag past 10 pixels cancels the
  // press on the control under it.
  static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect);
  static void EndScrollView();

  // Whether controls react to the pointer (they still draw when false).
  static bool enabled();
  static void SetEnabled(bool enabled);
  // The number of controls drawn this frame so far (tests and diagnostics).
  static int drawnCount();
};

}  // namespace engine
