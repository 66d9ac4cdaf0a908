/*
 * Draws the on-screen diagnostics and gathers logged errors for them. Enabling subscribes a log
 * listener and an ad visibility handler, and disabling removes both. Update lets the pointer drag
 * the button and refreshes the figures about once a second, while OnGUI draws either the button
 * with its panel or, in their place, the error log. Errors pass through a shared, locked store.
 * Opening the log switches the event system off and closing it switches it on again, so the two
 * must stay paired.
 */
#include "devmenu/test_helper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "foundation/pause/audio_core_bridge.h"
#include "foundation/shared/ads_interop.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace Kedo {

using namespace engine;

NL_REGISTER_COMPONENT(TestHelper, "Kedo");

namespace {

constexpr size_t kWrapLength = 55;  // characters per wrapped line of the log
constexpr int kTraceLines = 3;

// The pointer in GUI coordinates (y down): the first finger, else the mouse.
bool PrimaryPointer(Vector2& position, bool& down, bool& held) {
  // Input positions count y upwards from the bottom, so y is flipped: on a screen 1080 high, a
  // touch at y 200 becomes 880.
  const float height = static_cast<float>(Screen::height());
  if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    position = Vector2(t.position.x, height - t.position.y);
    down = t.phase == TouchPhase::Began;
    held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    return true;
  }
  const Vector3 m = Input::mousePosition();
  position = Vector2(m.x, height - m.y);
  down = Input::GetMouseButtonDown(0);
  held = Input::GetMouseButton(0);
  return true;
}

// The log with every line longer than the wrap length cut into pieces of that length (at a
// character boundary), so that it fills exactly the height counted for it: the GUI draws a
// tall log line by line, without wrapping.
std::string CutLongLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / kWrapLength);
  size_t column = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so they neither advance the column
    // nor allow a break before them. A line of 120 characters becomes pieces of 55, 55 and 10; one
    // of exactly 55 stays whole, because the break waits for a 56th character.
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (c != '\n' && column >= kWrapLength && !continuation) {
      out += '\n';
      column = 0;
    }
    out += c;
    column = c == '\n' ? 0 : column + (continuation ? 0 : 1);
  }
  return out;
}

std::string TimeScaleText(float scale) {
  std::ostringstream out;
  out << scale;
  return out.str();
}

}  // namespace

// Plain logs and warnings return before the lock is taken. Other types are counted and appended
// with the first three non-empty lines of their stack trace.
void CapturedErrors::Add(const LogMessage& message) {
  if (message.type == LogType::Warning || message.type == LogType::Log) return;
  std::lock_guard lock(mutex_);
  ++errorsCount_;
  errorsList_ += "-- " + message.message + "\n";
  // Integer division gives the extra rows for a long message: 120 bytes add 2, anything under 55
  // adds none.
  additionalLine_ += static_cast<int32_t>(message.message.size() / kWrapLength);
  std::string_view trace = message.stackTrace;
  int shown = 0;
  while (!trace.empty() && shown < kTraceLines) {
    const size_t end = trace.find('\n');
    const std::string_view line = trace.substr(0, end);
    trace = end == std::string_view::npos ? std::string_view() : trace.substr(end + 1);
    if (line.empty()) continue;
    additionalLine_ += static_cast<int32_t>(line.size() / kWrapLength);
    errorsList_ += " > " + std::string(line) + "\n";
    ++shown;
  }
  errorsList_ += "\n";
}

int32_t CapturedErrors::errorsCount() const {
  std::lock_guard lock(mutex_);
  return errorsCount_;
}

int32_t CapturedErrors::additionalLine() const {
  std::lock_guard lock(mutex_);
  return additionalLine_;
}

// Returns a copy made under the lock, so the caller can read it while other threads add errors.
std::string CapturedErrors::errorsList() const {
  std::lock_guard lock(mutex_);
  return errorsList_;
}

int32_t TestHelper::FramesPerSecond(float unscaledDeltaTime) {
  // The negated comparison rejects NaN along with zero and negative times.
  if (!(unscaledDeltaTime > 0.0f) || !std::isfinite(unscaledDeltaTime)) return 0;
  // A frame of 0.016 s gives about 62.5, floored to 62. The cap comes before the cast because
  // converting a double beyond the int range is undefined.
  const double fps = std::floor(1.0 / static_cast<double>(unscaledDeltaTime));
  return fps >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(fps);
}

std::string TestHelper::FpsText(int32_t fps) {
  std::string text;
  if (fps < 15) {
    text = "<color=red>";
  } else if (fps < 50) {
    text = "<color=orange>";
  }
  text += " FPS: " + std::to_string(fps);
  if (fps < 50) text += "</color>";
  return text;
}

// Each whole slider unit is half a step of scale: 3.7 is floored to 3 and gives 1.5.
float TestHelper::TimeScaleFromSlider(float sliderValue) {
  return std::floor(std::clamp(sliderValue, 0.0f, 6.0f)) * 0.5f;
}

void TestHelper::OnEnable() {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  mainBtnRect = Rect(w * 0.01f, h * 0.5f, std::max(w, h) * 0.065f, std::min(w, h) * 0.06f);
  systemInfoRect = Rect(5.0f, 0.0f, w * 0.5f, h * 0.5f);
  // The listener captures the shared store and not the overlay, so a message delivered late still
  // has a live target. The delegate is kept as a member for OnDisable to remove.
  std::shared_ptr<CapturedErrors> errors = errors_;
  logListener_ = [errors](const LogMessage& message) { errors->Add(message); };
  Debug::logMessageReceived().Add(logListener_);
  Ads::AdsInterop::OnFullscreenAdVisibilityChanged() +=
      NL_BIND(this, &TestHelper::OnFullscreenAdVisibility);
}

void TestHelper::OnDisable() {
  Debug::logMessageReceived().Remove(logListener_);
  Ads::AdsInterop::OnFullscreenAdVisibilityChanged() -=
      NL_BIND(this, &TestHelper::OnFullscreenAdVisibility);
  // Gives the event system back when the overlay is disabled with the log still open.
  if (openErrorsLog) CloseErrorsLog();
}

void TestHelper::OnFullscreenAdVisibility(bool visible) {
  if (visible) ++interShownCount;
}

void TestHelper::Update() {
  DragMainButton();
  // Unscaled time keeps the refresh running at time scale 0.
  if (Time::unscaledTime() > nextUpdateTime) Refresh();
}

void TestHelper::DragMainButton() {
  Vector2 pointer;
  bool down = false, held = false;
  PrimaryPointer(pointer, down, held);
  if (down && mainBtnRect.Contains(pointer)) {
    // Keeps the offset from pointer to button centre, so that the button does not jump when
    // grabbed: centre (100, 500) pressed at (90, 505) stores (10, -5).
    startTouch = mainBtnRect.center() - pointer;
    drag = true;
  }
  if (drag && held) {
    const Vector2 centre = pointer + startTouch;
    mainBtnRect.x = centre.x - mainBtnRect.width / 2.0f;
    mainBtnRect.y = centre.y - mainBtnRect.height / 2.0f;
  }
  if (!held) drag = false;
}

void TestHelper::Refresh() {
  nextUpdateTime = Time::unscaledTime() + 1.0f;
  // The rate is that of the single frame running the refresh, not an average. It is updated even
  // while the panel is hidden, because the button then shows it.
  lastFPS = FramesPerSecond(Time::unscaledDeltaTime());
  if (!open) return;
  const int runSeconds = static_cast<int>(Time::unscaledTime());
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02d:%02d", runSeconds / 60, runSeconds % 60);
  totalSystemInfo = "Scene: <b>" + SceneManager::GetActiveScene().name() +
                    "</b> : " + std::to_string(static_cast<int>(Time::timeSinceLevelLoad())) +
                    " sec" + "\nInter count " + std::to_string(interShownCount) +
                    "\nTime: " + clock + FpsText(lastFPS);
}

void TestHelper::OnGUI() {
  if (!stylesMade) {
    btnStyle = GUI::skin().GetStyle("Button");
    labelStyle = GUI::skin().GetStyle("label");
    btnStyle.fontSize = labelStyle.fontSize = static_cast<int>(mainBtnRect.height / 2.0f);
    stylesMade = true;
  }
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (openErrorsLog) {
    scrollPosition =
        GUI::BeginScrollView(Rect(5.0f, 0.0f, w - 15.0f, h), scrollPosition, errorContentRect);
    const Rect closeArea(errorContentRect.x, errorContentRect.y, errorContentRect.width - 20.0f,
                         errorContentRect.height);
    GUIStyle plain = btnStyle;
    plain.background = plain.activeBackground = Color(0.0f, 0.0f, 0.0f, 0.55f);
    // The button covers nearly the whole text, so a click on the log closes it. The scroll view
    // has to be ended on this path too, to match its BeginScrollView.
    if (GUI::Button(closeArea, "", plain)) {
      GUI::EndScrollView();
      CloseErrorsLog();
      return;
    }
    GUI::Label(errorContentRect, errorContent, labelStyle);
    GUI::EndScrollView();
    return;
  }
  const bool toggled =
      GUI::Toggle(mainBtnRect, open, open ? "Hide" : std::to_string(lastFPS), btnStyle);
  if (toggled != open) {
    open = toggled;
    // The text is not rebuilt while the panel is hidden, so it is renewed at once rather than at
    // the next timed refresh.
    if (open) Refresh();
  }
  if (open) {
    GUI::Label(systemInfoRect, totalSystemInfo, labelStyle);
    const Rect sliderRect(mainBtnRect.x + 1.1f * mainBtnRect.width, mainBtnRect.y,
                          3.0f * mainBtnRect.width, mainBtnRect.height);
    const float shown = Time::timeScale() * 2.0f;
    const float moved = GUI::HorizontalSlider(sliderRect, shown, 0.0f, 6.0f);
    if (moved != shown) {
      const float scale = TimeScaleFromSlider(moved);
      // Moves within one half step change nothing: at scale 1 the slider stands at 2, and 2.6
      // floors back to 1.
      if (scale != Time::timeScale()) {
        Time::SetTimeScale(scale);
        if (!firstChange) {
          firstChange = true;
          AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
        }
      }
    }
    GUI::Label(
        Rect(sliderRect.x, sliderRect.y - mainBtnRect.height, sliderRect.width, mainBtnRect.height),
        "<b>Scale x" + TimeScaleText(Time::timeScale()) + "</b>", labelStyle);
  }
  if (errorsCount() > 0) {
    const Rect errorsRect(mainBtnRect.x, mainBtnRect.yMax() + 3.0f, mainBtnRect.width * 2.0f,
                          mainBtnRect.height);
    if (GUI::Button(errorsRect, "ERRORS: " + std::to_string(errorsCount()), btnStyle)) {
      OpenErrorsLog();
    }
  }
}

// Shows a snapshot, so errors caught while the log is open appear at its next opening. Newlines
// are counted before the cut, because additionalLine is the separate count for long lines.
void TestHelper::OpenErrorsLog() {
  const std::string all = errorsList();
  const int lines = static_cast<int>(std::count(all.begin(), all.end(), '\n'));
  errorContent = CutLongLines(all);
  Debug::Log("Font size = " + std::to_string(labelStyle.fontSize) + " lines " +
             std::to_string(lines));
  const float w = static_cast<float>(Screen::width());
  errorContentRect = Rect(0.0f, 0.0f, w * 0.95f,
                          labelStyle.lineHeight() * static_cast<float>(lines + additionalLine()));
  scrollPosition = Vector2(0.0f, errorContentRect.height);  // clamped to the bottom
  // The reference is kept so that CloseErrorsLog enables the same event system that was disabled
  // here.
  eventSystem = EventSystem::current();
  if (eventSystem) eventSystem->SetEnabled(false);
  openErrorsLog = true;
}

void TestHelper::CloseErrorsLog() {
  openErrorsLog = false;
  errorContent.clear();
  if (eventSystem) eventSystem->SetEnabled(true);
  eventSystem = nullptr;
}

}  // namespace Kedo
