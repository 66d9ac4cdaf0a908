// The immediate-mode GUI's engine side. Each frame, before OnGUI, the recorded controls of the
// last frame are forgotten and the pointer is read once; controls then answer that pointer
// during their call and record what they draw. The overlay drawer above the canvases turns the
// record into quads when a picture is made, so a frame without a picture shapes no text.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_hooks.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_renderer.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace engine {
namespace {

using detail::DrawList;
using detail::DrawQuad;
using detail::TextStyle;

// In GUI pixels of path travelled, not straight distance from the press.
constexpr float kDragThreshold = 10.0f;
// Ids count up from 1 and 0 means no owner, so this value matches no control.
constexpr int kCancelled = -1;  // the press was taken over by a scroll view's drag

GUISkin DefaultSkin() {
  // Our look: soft night-blue plates, light text, a warm press.
  GUISkin skin;
  skin.button.name = "button";
  skin.button.alignment = TextAnchor::MiddleCenter;
  skin.button.background = Color(0.16f, 0.2f, 0.32f, 0.9f);
  skin.button.activeBackground = Color(0.34f, 0.4f, 0.58f, 0.95f);
  skin.button.onBackground = Color(0.3f, 0.46f, 0.4f, 0.95f);
  skin.button.textColor = Color(0.93f, 0.93f, 0.98f, 1.0f);
  // Copies the button as it stands, so the button has to be complete by now; the box below does
  // the same and then gives both its plates one colour, as it never shows a press.
  skin.toggle = skin.button;
  skin.toggle.name = "toggle";
  skin.label.name = "label";
  skin.label.padding = 2.0f;
  skin.label.textColor = Color(0.95f, 0.95f, 0.95f, 1.0f);
  skin.box = skin.button;
  skin.box.name = "box";
  skin.box.alignment = TextAnchor::UpperCenter;
  skin.box.background = Color(0.08f, 0.1f, 0.18f, 0.75f);
  skin.box.activeBackground = skin.box.background;
  skin.horizontalSlider.name = "horizontalslider";
  skin.horizontalSlider.background = Color(0.1f, 0.12f, 0.2f, 0.85f);
  skin.horizontalSliderThumb.name = "horizontalsliderthumb";
  skin.horizontalSliderThumb.background = Color(0.74f, 0.78f, 0.92f, 1.0f);
  skin.horizontalSliderThumb.activeBackground = Color(0.98f, 0.86f, 0.62f, 1.0f);
  return skin;
}

// One thing to draw, in GUI pixels (top left origin).
struct GuiCommand {
  // Already placed: scroll offsets are applied when the command is recorded, not when it is drawn.
  Rect rect;
  Color color;       // the plate; unused for text
  std::string text;  // empty: a plate
  TextStyle style;
  int clip = -1;  // index into GuiState::clips
};

// One per open scroll view, innermost last. Offset and clip already account for the outer views,
// so only the last frame is ever consulted.
struct ScrollFrame {
  Rect clip;       // what the view shows, in GUI pixels
  Vector2 offset;  // added to the rects of the controls inside
  int clipIndex = -1;
};

struct Pointer {
  Vector2 position;  // GUI pixels
  bool down = false;
  bool held = false;
  bool up = false;
};

// Shared by all controls. The commands, clips and scrolls last one frame; the skin, the enabled
// flag, the press, the drag and the line heights carry over.
struct GuiState {
  GUISkin skin = DefaultSkin();
  bool enabled = true;
  Pointer pointer;
  // Ids follow call order, so a held press stays with its control only while the same number of
  // controls is called before it each frame.
  int nextId = 0;
  int activeId = 0;  // the control a held press belongs to
  int draggingScroll = 0;
  Vector2 dragLast;
  float dragTravel = 0.0f;
  std::vector<GuiCommand> commands;
  std::vector<Rect> clips;
  std::vector<ScrollFrame> scrolls;
  std::map<std::pair<std::string, int>, float> lineHeights;  // by font and size
  // The text pictures of the last drawing, alive until it is painted.
  std::vector<std::shared_ptr<const detail::TextImage>> pictures;
};

GuiState& State() {
  static GuiState state;
  return state;
}
NL_STATIC_RESET([] { State() = GuiState(); });

// The first touch takes precedence over the mouse. Input counts y from the bottom and the GUI from
// the top, so on a screen 1080 high an input y of 1000 becomes 80.
Pointer ReadPointer() {
  Pointer p;
  const float height = static_cast<float>(Screen::height());
  if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    p.position = Vector2(t.position.x, height - t.position.y);
    p.down = t.phase == TouchPhase::Began;
    p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    p.held = !p.up;
    return p;
  }
  const Vector3 m = Input::mousePosition();
  p.position = Vector2(m.x, height - m.y);
  p.down = Input::GetMouseButtonDown(0);
  p.up = Input::GetMouseButtonUp(0);
  p.held = Input::GetMouseButton(0);
  return p;
}

// The enabled flag is not restored here: a SetEnabled(false) lasts into later frames until it is
// set back. Clearing the scrolls keeps a view left open from shifting the next frame's controls.
void BeginFrame() {
  GuiState& s = State();
  s.commands.clear();
  s.clips.clear();
  s.scrolls.clear();
  s.nextId = 0;
  // A press ends in the frame after its release, so the release frame still sees its owner.
  if (!s.pointer.held && !s.pointer.up) s.activeId = 0;
  s.pointer = ReadPointer();
  if (!s.pointer.held && !s.pointer.up) s.activeId = 0;
  // A drag ends on the release frame itself, as scrolling needs the pointer held, whereas a click
  // still needs its owner then.
  if (!s.pointer.held) s.draggingScroll = 0;
}

// The variable exists so that its initialiser registers the hook at static initialisation.
const bool hookRegistered = [] {
  detail::FrameHooks::Set(detail::FrameHook::kImmediateGui, &BeginFrame);
  return true;
}();

Rect Place(Rect r) {
  const GuiState& s = State();
  if (s.scrolls.empty()) return r;
  const Vector2 o = s.scrolls.back().offset;
  return Rect(r.x + o.x, r.y + o.y, r.width, r.height);
}

int CurrentClip() {
  const GuiState& s = State();
  return s.scrolls.empty() ? -1 : s.scrolls.back().clipIndex;
}

// The clip counts as well as the rect, so the part of a control scrolled out of view cannot be
// pressed. Disabled controls are never hit but still draw.
bool Hit(Rect placed) {
  const GuiState& s = State();
  if (!s.enabled || !placed.Contains(s.pointer.position)) return false;
  return s.scrolls.empty() || s.scrolls.back().clip.Contains(s.pointer.position);
}

TextStyle ToTextStyle(const GUIStyle& style) {
  TextStyle t;
  t.font = style.font;
  t.fontSize = style.fontSize;
  t.fontStyle = style.fontStyle;
  t.alignment = style.alignment;
  t.richText = style.richText;
  t.wrap = style.wordWrap;
  t.color = style.textColor;
  return t;
}

// Sizes stop at zero: a width of 10 inset by 8 gives 0, not -6.
Rect Inset(Rect r, float by) {
  return Rect(r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by),
              std::max(0.0f, r.height - 2 * by));
}

void RecordPlate(Rect placed, Color color) {
  // Plates that would not show are dropped, so they are missing from drawnCount too.
  if (color.a <= 0.0f || placed.width <= 0.0f || placed.height <= 0.0f) return;
  // Filled in place: g++ 12 at -O3 takes the empty style of a braced temporary for uninitialised.
  GuiCommand& plate = State().commands.emplace_back();
  plate.rect = placed;
  plate.color = color;
  plate.clip = CurrentClip();
}

void RecordText(Rect placed, std::string_view text, const GUIStyle& style) {
  // An empty text must not be recorded, since DrawGui takes a command without text for a plate.
  if (text.empty()) return;
  GuiCommand c{Inset(placed, style.padding), Color::clear(), std::string(text), ToTextStyle(style),
               CurrentClip()};
  State().commands.push_back(std::move(c));
}

// A press on `placed` makes the control active; true when it is released on it.
bool Press(int id, Rect placed, bool& held) {
  GuiState& s = State();
  // Where controls overlap, the one called last takes the press. A press and release within one
  // frame still count as a click.
  if (s.pointer.down && Hit(placed)) s.activeId = id;
  // Held does not ask whether the pointer is still on the control, which lets a slider follow it
  // off the track; only the release has to hit.
  held = s.activeId == id && s.pointer.held;
  return s.activeId == id && s.pointer.up && Hit(placed);
}

// A label taller than its view: only the lines inside the view, one line height each.
void RecordVisibleLines(Rect placed, std::string_view text, const GUIStyle& style, Rect view) {
  const float lineHeight = style.lineHeight();
  if (lineHeight <= 0.0f) return;
  // Each source line becomes one row, so wrapping is off, and the padding is already part of
  // lineRect.
  GUIStyle line = style;
  line.wordWrap = false;
  line.padding = 0.0f;
  const float top = placed.y + style.padding;
  const int first = std::max(0, static_cast<int>(std::floor((view.y - top) / lineHeight)));
  const int last = static_cast<int>(std::ceil((view.yMax() - top) / lineHeight));
  size_t start = 0;
  // Skips the lines above the view. A start of size() is still a valid empty last line; size() + 1
  // marks the text as used up.
  for (int i = 0; i < first && start <= text.size(); ++i) {
    const size_t end = text.find('\n', start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
  }
  for (int i = first; i <= last && start <= text.size(); ++i) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const Rect lineRect(placed.x + style.padding, top + static_cast<float>(i) * lineHeight,
                        placed.width - 2 * style.padding, lineHeight);
    RecordText(lineRect, text.substr(start, end - start), line);
    start = end + 1;
  }
}

// Only reads the commands, so one record can be drawn several times. The previous drawing's
// pictures are released first, so its list must have been painted by then.
void DrawGui(DrawList& list) {
  GuiState& s = State();
  s.pictures.clear();
  const float height = static_cast<float>(Screen::height());
  auto toScreen = [height](Rect r) {
    return Rect(r.x, height - r.y - r.height, r.width, r.height);
  };
  for (const GuiCommand& c : s.commands) {
    // Each command pushes and pops its own clip, which keeps the list balanced even when its text
    // yields no picture.
    if (c.clip >= 0) list.PushClip(toScreen(s.clips[static_cast<size_t>(c.clip)]));
    const Rect box = toScreen(c.rect);
    if (c.text.empty()) {
      DrawQuad quad;
      quad.target = box;
      quad.color = c.color;
      list.Add(quad);
    } else if (auto picture =
                   detail::TextRenderer::Render(c.text, c.style, Vector2(box.width, box.height));
               picture && picture->texture) {
      DrawQuad quad;
      quad.texture = picture->texture.get();
      quad.source = Rect(0.0f, 0.0f, static_cast<float>(quad.texture->width()),
                         static_cast<float>(quad.texture->height()));
      quad.target = Rect(box.x + picture->placement.x, box.y + picture->placement.y,
                         picture->placement.width, picture->placement.height);
      list.Add(quad);
      // The quad holds only a raw texture pointer; this reference keeps the texture alive until
      // painting.
      s.pictures.push_back(std::move(picture));
    }
    if (c.clip >= 0) list.PopClip();
  }
}

const bool drawerRegistered = [] {
  detail::OverlayDrawers::Add(1000, &DrawGui);  // above every canvas
  return true;
}();

}  // namespace

// Measures a sample once per font and size. The font style is neither measured nor part of the
// key, so bold text gets the same height.
float GUIStyle::lineHeight() const {
  auto& cache = State().lineHeights;
  const auto key = std::make_pair(font, fontSize);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  TextStyle style;
  style.font = font;
  style.fontSize = fontSize;
  style.wrap = false;
  const auto picture = detail::TextRenderer::Render("Ag", style, Vector2(4096.0f, 4096.0f));
  // Without a picture the height is estimated, 20 for a font size of 16, and that estimate is
  // cached as well.
  const float h = picture && picture->texture ? picture->placement.height
                                              : std::ceil(static_cast<float>(fontSize) * 1.2f);
  cache.emplace(key, h);
  return h;
}

// The name is lowered but the stored names are not, so a style renamed with capitals is not found.
// Unknown names get the label style.
const GUIStyle& GUISkin::GetStyle(std::string_view name) const {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const GUIStyle* s :
       {&button, &toggle, &label, &box, &horizontalSlider, &horizontalSliderThumb}) {
    if (s->name == lower) return *s;
  }
  return label;
}

GUISkin& GUI::skin() { return State().skin; }
bool GUI::enabled() { return State().enabled; }
void GUI::SetEnabled(bool enabled) { State().enabled = enabled; }
// Counts plates and texts separately: a button with a visible plate and a caption adds two.
int GUI::drawnCount() { return static_cast<int>(State().commands.size()); }

bool GUI::Button(Rect position, std::string_view text) {
  return Button(position, text, skin().button);
}

// The press is settled before recording, so the plate shows it in the same frame. The plate goes
// first because commands are drawn in order.
bool GUI::Button(Rect position, std::string_view text, const GUIStyle& style) {
  const int id = ++State().nextId;
  const Rect placed = Place(position);
  bool held = false;
  const bool clicked = Press(id, placed, held);
  RecordPlate(placed, held ? style.activeBackground : style.background);
  RecordText(placed, text, style);
  return clicked;
}

bool GUI::Toggle(Rect position, bool value, std::string_view text) {
  return Toggle(position, value, text, skin().toggle);
}

bool GUI::Toggle(Rect position, bool value, std::string_view text, const GUIStyle& style) {
  const int id = ++State().nextId;
  const Rect placed = Place(position);
  bool held = false;
  // The value flips on release, and the plate below already shows the new state.
  if (Press(id, placed, held)) value = !value;
  RecordPlate(placed,
              held ? style.activeBackground : (value ? style.onBackground : style.background));
  RecordText(placed, text, style);
  return value;
}

void GUI::Label(Rect position, std::string_view text) { Label(position, text, skin().label); }

void GUI::Label(Rect position, std::string_view text, const GUIStyle& style) {
  ++State().nextId;
  const Rect placed = Place(position);
  RecordPlate(placed, style.background);
  const GuiState& s = State();
  const Rect view = s.scrolls.empty() ? Rect(0.0f, 0.0f, static_cast<float>(Screen::width()),
                                             static_cast<float>(Screen::height()))
                                      : s.scrolls.back().clip;
  // The line-by-line path breaks only at newlines, so a label tall enough to take it loses its
  // word wrapping. In return, the text pictures cover just the rows in view.
  if (placed.height > view.height || placed.height > 4096.0f) {
    RecordVisibleLines(placed, text, style, view);
  } else {
    RecordText(placed, text, style);
  }
}

void GUI::Box(Rect position, std::string_view text) {
  ++State().nextId;
  const Rect placed = Place(position);
  RecordPlate(placed, skin().box.background);
  RecordText(placed, text, skin().box);
}

float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue) {
  GuiState& s = State();
  const int id = ++s.nextId;
  const Rect placed = Place(position);
  bool held = false;
  // The click result is ignored; the value follows the pointer for as long as the press is held.
  Press(id, placed, held);
  // A height of 30 gives a thumb of 18 and a height of 10 the minimum of 12, but never more than
  // the slider's width. The travel stays at least 1 because it is divided by.
  const float thumbWidth = std::min(placed.width, std::max(12.0f, placed.height * 0.6f));
  const float travel = std::max(1.0f, placed.width - thumbWidth);
  if (held && rightValue != leftValue) {
    // Half a thumb is taken off so the thumb centres on the pointer. With x 100, width 218 and
    // height 30 the travel is 200, so a pointer at 159 gives 0.25, or 2.5 on a 0 to 10 slider.
    const float t =
        std::clamp((s.pointer.position.x - placed.x - thumbWidth * 0.5f) / travel, 0.0f, 1.0f);
    value = leftValue + t * (rightValue - leftValue);
  }
  // The left value may be the larger one, so the bounds are sorted first. This also pulls an
  // out-of-range incoming value into range without a press.
  const float lo = std::min(leftValue, rightValue), hi = std::max(leftValue, rightValue);
  value = std::clamp(value, lo, hi);
  const float t = rightValue == leftValue ? 0.0f : (value - leftValue) / (rightValue - leftValue);
  const GUIStyle& track = s.skin.horizontalSlider;
  const GUIStyle& thumb = s.skin.horizontalSliderThumb;
  RecordPlate(Rect(placed.x, placed.y + placed.height * 0.35f, placed.width, placed.height * 0.3f),
              track.background);
  RecordPlate(Rect(placed.x + t * travel, placed.y, thumbWidth, placed.height),
              held ? thumb.activeBackground : thumb.background);
  return value;
}

// The position is not stored here: the caller passes the returned one in again next frame.
// Controls up to the matching EndScrollView are shifted and clipped.
Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect) {
  GuiState& s = State();
  const int id = ++s.nextId;
  const Rect placed = Place(position);
  // A press inside nested views reaches each of them in turn; the inner one is called later and so
  // takes the drag.
  if (s.pointer.down && Hit(placed)) {
    s.draggingScroll = id;
    s.dragLast = s.pointer.position;
    s.dragTravel = 0.0f;
  }
  if (s.draggingScroll == id && s.pointer.held) {
    const Vector2 delta = s.pointer.position - s.dragLast;
    s.dragLast = s.pointer.position;
    s.dragTravel += std::abs(delta.x) + std::abs(delta.y);
    // Travel before the threshold is not made up: steps of 4, 4 and 4 scroll by the last 4 alone.
    if (s.dragTravel > kDragThreshold) {
      // Controls inside have higher ids than their view. As the view is called first, the press is
      // gone before they could report a click this frame.
      if (s.activeId > id) s.activeId = kCancelled;  // a control inside loses its press
      scrollPosition -= delta;
    }
  }
  // Content 1000 high in a view of 400 scrolls up to 600; content that fits stays at 0.
  const Vector2 maxScroll(std::max(0.0f, viewRect.width - position.width),
                          std::max(0.0f, viewRect.height - position.height));
  scrollPosition.x = std::clamp(scrollPosition.x, 0.0f, maxScroll.x);
  scrollPosition.y = std::clamp(scrollPosition.y, 0.0f, maxScroll.y);
  Rect clip = placed;
  if (!s.scrolls.empty()) {
    const Rect outer = s.scrolls.back().clip;
    clip =
        Rect::MinMaxRect(std::max(clip.xMin(), outer.xMin()), std::max(clip.yMin(), outer.yMin()),
                         std::min(clip.xMax(), outer.xMax()), std::min(clip.yMax(), outer.yMax()));
    // Views that do not overlap give negative sizes, which are turned into an empty clip.
    if (clip.width < 0.0f || clip.height < 0.0f) clip = Rect(clip.x, clip.y, 0.0f, 0.0f);
  }
  // Clips stay for the whole frame, unlike the scroll frames, because recorded commands refer to
  // them by index.
  s.clips.push_back(clip);
  ScrollFrame frame;
  frame.clip = clip;
  // With the view placed at y 100, content starting at 0 and a scroll of 50, the offset is 50, so
  // a control at y 60 lands at 110.
  frame.offset =
      Vector2(placed.x - viewRect.x - scrollPosition.x, placed.y - viewRect.y - scrollPosition.y);
  frame.clipIndex = static_cast<int>(s.clips.size()) - 1;
  s.scrolls.push_back(frame);
  return scrollPosition;
}

void GUI::EndScrollView() {
  GuiState& s = State();
  // A call without an open view does nothing.
  if (!s.scrolls.empty()) s.scrolls.pop_back();
}

}  // namespace engine
