/*
 * Builds the developer window step by step over several frames and fills it with project facts,
 * buttons and entries taken from HiddenMenuRegistry. Open stores the window in current() and
 * starts Build, which carries a running height in canvas units from the top downwards through
 * text, control lines and blocks. Those three parts need the content made by CreateMainContainer
 * and the sorted list made by FindExtensions. Registered entries are called through Attach, so one
 * that throws is logged and the others still run. CloseWindow runs the closing entries, starts
 * loading the earlier scene and lets go of current().
 */
#include "devmenu/hidden_window.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "devmenu/hidden_information.h"
#include "devmenu/test_helper.h"
#include "foundation/bootstrap/service_container.h"
#include "foundation/diagnostics/catched_exception.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/settings/const_settings.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace Kedo {

using namespace engine;

namespace {

float ScreenWidth() { return static_cast<float>(Screen::width()); }
float ScreenHeight() { return static_cast<float>(Screen::height()); }

// The height of the canvas the window is built on, in canvas units.
float CanvasHeight(RectTransform* parent) {
  if (!parent) return ScreenHeight();
  if (auto* scaler = parent->GetComponent<CanvasScaler>()) {
    // Pixels divided by the scaler's factor give canvas units: 2400 pixels at a factor of 2 are
    // 1200 units.
    const float factor = scaler->FactorFor(Vector2(ScreenWidth(), ScreenHeight()));
    if (factor > 0.0f) return ScreenHeight() / factor;
  }
  // Without a usable scaler the parent's own height serves, and a height of zero falls back to the
  // screen's.
  const float h = parent->rect().height;
  return h > 0.0f ? h : ScreenHeight();
}

Image* AddImage(GameObject* object, Color color) {
  auto* image = object->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

RectTransform* AddRow(RectTransform* lines) {
  RectTransform* row = CanvasConstructor::AddHorizontal(lines);
  row->SetSizeDelta(Vector2(0.0f, HiddenWindow::singleControllLineHeight));
  auto* group = row->GetComponent<HorizontalLayoutGroup>();
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  group->SetChildForceExpandWidth(true);
  group->SetChildForceExpandHeight(true);
  // CreateControllLines adds exactly one line height for a row, so minimum and preferred height
  // are both fixed to that value.
  auto* element = row->gameObject()->AddComponent<LayoutElement>();
  element->SetPreferredHeight(HiddenWindow::singleControllLineHeight);
  element->SetMinHeight(HiddenWindow::singleControllLineHeight);
  return row;
}

}  // namespace

std::shared_ptr<HiddenWindow>& HiddenWindow::current() {
  static std::shared_ptr<HiddenWindow> window;
  return window;
}

HiddenWindow::HiddenWindow(std::string_view back)
    : HiddenWindow(back, CanvasConstructor::CreateSimpleCanvas()) {}

HiddenWindow::HiddenWindow(std::string_view back, RectTransform* parent)
    : CanvasConstructor("HiddenMenu", parent), backToSceneName(back) {
  // Nothing clears this flag again: it stays set after the window closes.
  HiddenInformation::SetOpened();
  // Our origin is the bottom left, so the notch at the top is the top inset.
  const Rect safe = Screen::safeArea();
  const float topInset = std::max(0.0f, ScreenHeight() - safe.yMax());
  // Converts the inset from pixels to canvas units by its share of the screen: 100 of 2000 pixels
  // on a canvas 1000 units high give 50.
  safeAreaTopOffset = CanvasHeight(parent) * (topInset / ScreenHeight());
}

std::shared_ptr<HiddenWindow> HiddenWindow::Open(std::string_view back, RectTransform* parent) {
  auto window =
      parent ? std::make_shared<HiddenWindow>(back, parent) : std::make_shared<HiddenWindow>(back);
  current() = window;
  // Build calls shared_from_this, which needs a shared_ptr that already owns the window, so the
  // constructor could not start it.
  CoroutineHandler::Start(window->Build());
  return window;
}

Coroutine HiddenWindow::Build() {
  // The weak pointer lives in the coroutine's own frame, so alive() can be asked even when the
  // window is gone. After each yield the check must come before any use of a member, because the
  // window may have been closed or its objects destroyed in between.
  const std::weak_ptr<HiddenWindow> weak = shared_from_this();
  auto alive = [&weak] {
    auto self = weak.lock();
    return self && self->baseObject;
  };
  co_yield nullptr;
  if (!alive()) co_return;
  // The content begins below the top inset with a margin of 5 units.
  float height = safeAreaTopOffset + 5.0f;
  CreateMainContainer();
  co_yield nullptr;
  if (!alive()) co_return;
  FindExtensions();
  SetProgress(0.4f);
  co_yield nullptr;
  if (!alive()) co_return;
  height += CreateProjectInfoText(height);
  // The content grows after each part, so what has been built so far can already be scrolled to.
  SetContentHeight(height);
  SetProgress(0.5f);
  co_yield nullptr;
  if (!alive()) co_return;
  height += CreateControllLines(height);
  SetContentHeight(height);
  SetProgress(0.7f);
  co_yield nullptr;
  if (!alive()) co_return;
  // Assigned, not added: the blocks return the new total, while the two parts before return just
  // their own height.
  height = CreateControllBlocks(height);
  SetContentHeight(height);
  // The parent is the "Loading" cover, so removing it takes the progress bar along.
  if (loadProgressRect && loadProgressRect->parent()) {
    Object::Destroy(loadProgressRect->parent()->gameObject());
  }
  loadProgressRect = nullptr;
}

void HiddenWindow::SetContentHeight(float height) {
  // The width is cut by the scrollbar's strip; the height is the running total that Build keeps.
  if (mainContentTran) mainContentTran->SetSizeDelta(Vector2(-rightScrollOffset, height));
}

void HiddenWindow::SetProgress(float right) {
  if (!loadProgressRect) return;
  // Moves just the right edge, given as a fraction of the cover's width: the bar starts at 0.1, so
  // 0.7 makes it span from 10% to 70%.
  loadProgressRect->SetAnchorMax(Vector2(right, loadProgressRect->anchorMax().y));
}

void HiddenWindow::CreateMainContainer() {
  AddImage(baseObject.get(), Color(0.0f, 0.208f, 0.208f, 1.0f));
  RectTransform* view = nullptr;
  RectTransform* content = AddRectView(baseTran.get(), 1000.0f, view);
  const Rect safe = Screen::safeArea();
  // Dividing by the screen width turns the safe area into anchors: a side inset of 100 on 2000
  // pixels gives 0.05. The top inset is left out here because Build adds it to the running height.
  view->SetAnchorMin(Vector2(safe.xMin() / ScreenWidth(), 0.0f));
  view->SetAnchorMax(Vector2(safe.xMax() / ScreenWidth(), 1.0f));
  view->SetSizeDelta(Vector2(0.0f, 0.0f));
  // Half the bar's width to the left, paired with the full width that SetContentHeight takes off,
  // keeps the right strip free for the scrollbar.
  content->SetAnchoredPosition(Vector2(-rightScrollOffset / 2.0f, 0.0f));
  mainContentTran = content;
  mainScrollRect = view->GetComponent<ScrollRect>();

  RectTransform* barRect = nullptr;
  GameObject* bar = AddObject("Scroll", view, barRect, Vector4(1, 0, 1, 1),
                              Rect(0, 0, rightScrollOffset, 0), 1.0f, 0.5f);
  AddImage(bar, Color(1.0f, 1.0f, 1.0f, 0.7f));
  auto* scrollbar = bar->AddComponent<Scrollbar>();
  scrollbar->SetDirection(Scrollbar::Direction::BottomToTop);
  RectTransform* handle = nullptr;
  GameObject* handleObject =
      AddObject("Handle", barRect, handle, Vector4(0, 0, 0, 0), Rect(0, 0, 0, 0), 0.5f, 0.5f);
  scrollbar->SetTargetGraphic(AddImage(handleObject, Color(0.63f, 1.0f, 0.63f, 1.0f)));
  scrollbar->SetHandleRect(handle);
  mainScrollRect->SetVerticalScrollbar(scrollbar);
  mainScrollRect->SetVerticalScrollbarVisibility(ScrollRect::ScrollbarVisibility::AutoHide);

  // A child of the view and not of the content, so the cover stays in place while the content
  // grows beneath it and can be removed by itself.
  GameObject* loading =
      AddObject("Loading", view, Vector4(0, 0, 1, 1), Rect(0, 0, 0, 0), 0.5f, 0.5f);
  AddImage(loading, Color(0.6f, 0.6f, 0.6f, 0.7f));
  RectTransform* progress = nullptr;
  GameObject* progressObject =
      AddObject("Progress", loading->transform(), progress, Vector4(0.1f, 0.5f, 0.2f, 0.5f),
                Rect(0, 0, 0, 70), 0.5f, 0.5f);
  AddImage(progressObject, Color(0.3f, 1.0f, 0.3f, 1.0f));
  loadProgressRect = progress;
}

std::string HiddenWindow::ProjectInfoHeader() {
  return Application::identifier() + ": <b>" + Application::version() + "</b>\n" +
         SystemInfo::engineName() + ": <b>" + SystemInfo::engineVersion() + "</b> Prototype: <b>" +
         ConstSettings::version + "</b>\n" +
         "Core: " + std::to_string(SystemInfo::processorCount()) + "x" +
         std::to_string(SystemInfo::processorFrequency()) + "hz " + SystemInfo::operatingSystem() +
         " RAM: " + std::to_string(SystemInfo::systemMemorySize()) +
         " GPU: " + std::to_string(SystemInfo::graphicsMemorySize()) + "\n";
}

float HiddenWindow::CreateProjectInfoText(float contentHeight) {
  std::string text = ProjectInfoHeader();
  // Entries append to the same string, so their lines are part of the count below.
  AttachExtensions(HiddenMenuExtension::BuildInfo, &text);
  // A final line break would count as one more, empty line. The header alone has three breaks;
  // with the last removed, two remain, which makes three lines and a height of 90.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  const float height = 30.0f * static_cast<float>(lines);
  Text* label = AddText(mainContentTran.get(), Vector4(0, 1, 1, 1),
                        Rect(0, -contentHeight, 0, height), 0.5f, 1.0f);
  label->SetAlignment(TextAnchor::UpperCenter);
  label->SetColor(Color::white());
  label->SetResizeTextMaxSize(30);
  label->gameObject()->AddComponent<Outline>();
  label->SetText(text);
  return height;
}

float HiddenWindow::CreateControllLines(float contentHeight) {
  RectTransform* lines = AddVertical(mainContentTran.get());
  auto* group = lines->GetComponent<VerticalLayoutGroup>();
  group->SetChildControlWidth(true);
  group->SetChildForceExpandWidth(true);
  group->SetChildForceExpandHeight(false);

  // The buttons hold a weak pointer, so they do not keep the window alive and do nothing once it
  // is gone.
  const std::weak_ptr<HiddenWindow> weak = shared_from_this();
  RectTransform* first = AddRow(lines);
  AddButton(first, "Rate app", [weak] {
    if (auto self = weak.lock()) self->OpenRateAppURL();
  });
  // The toggle's starting state is whether the service object has the helper at this moment.
  AddToggle(first, "Test Helper", ServiceContainer::gameObject()->GetComponent<TestHelper>(),
            &HiddenWindow::ToggleTestHelper);
  AddButton(first, "Clear data", [] { Prefs::DeleteAll(); });
  AddButton(first, "Close", [weak] {
    if (auto self = weak.lock()) self->CloseWindow();
  });
  float height = singleControllLineHeight;

  // A landscape screen fits seven utility entries in a row, a portrait one four.
  const int perRow = ScreenWidth() > ScreenHeight() ? 7 : 4;
  int index = 0;
  RectTransform* row = nullptr;
  int rowOfIndex = -1;  // the row made for the current run of indices
  for (const Extension& extension : extensions) {
    if (extension.type != HiddenMenuExtension::Utility) continue;
    // The second test stops a row from being made twice. With four per row, if the entry at index
    // 4 fails, the next one also sees index 4, but rowOfIndex is already 1, so it uses the same
    // row and the height is not added again.
    if (index % perRow == 0 && rowOfIndex != index / perRow) {
      row = AddRow(lines);
      rowOfIndex = index / perRow;
      height += singleControllLineHeight;
    }
    RectTransform* target = row;
    const bool ok = Attach(extension, [&extension, target] {
      std::get<static_cast<size_t>(HiddenMenuExtension::Utility)>(extension.method)(target);
    });
    if (ok) ++index;  // a failed entry leaves its slot to the next
  }

  auto& handlers = HiddenInformation::createGUIHandlers();
  if (!handlers.empty()) {
    try {
      // Iterating over a copy lets a handler change the list while it runs without breaking the
      // loop.
      const auto copy = handlers;
      for (const auto& handler : copy) handler(lines);
      height += singleControllLineHeight * static_cast<float>(copy.size());
    } catch (const std::exception& e) {
      CatchedException::Log("Hidden menu onCreateGUI failed.", e);
    }
  }
  // The returned number counts the entries that succeeded, so a failed line reserves no height.
  height += singleControllLineHeight *
            static_cast<float>(AttachExtensions(HiddenMenuExtension::GUILine, lines));

  // Pivot and anchors sit at the top, so the block hangs down from the given offset; its size is
  // set last because the number of rows is known only now.
  lines->SetPivot(Vector2(0.0f, 1.0f));
  lines->SetAnchorMin(Vector2(0.0f, 1.0f));
  lines->SetAnchorMax(Vector2(1.0f, 1.0f));
  lines->SetSizeDelta(Vector2(0.0f, height));
  lines->SetAnchoredPosition(Vector2(0.0f, -contentHeight));
  return height;
}

float HiddenWindow::CreateControllBlocks(float contentHeight) {
  return AttachBlocks(mainContentTran.get(), contentHeight);
}

void HiddenWindow::FindExtensions() {
  // Emptied first, so a second call would not list entries twice.
  extensions.clear();
  for (const HiddenMenuEntry& entry : HiddenMenuRegistry::Entries()) {
    extensions.push_back(Extension{entry.attribute.type, entry.attribute.priority, entry.routine,
                                   entry.declaringClass, entry.routineName});
  }
  // Higher priorities come first and equal ones keep the registry's order: 5, 10, 10 becomes 10,
  // 10, 5 with both tens in their old sequence.
  std::stable_sort(extensions.begin(), extensions.end(),
                   [](const Extension& a, const Extension& b) { return a.priority > b.priority; });
}

// Returns true only if the call ended normally; the callers use this to count entries, fill slots
// and move the height on.
bool HiddenWindow::Attach(const Extension& extension, const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    CatchedException::Log("Hidden menu attach " + EnumName(extension.type) +
                              " extension failed. Target: " + extension.declaringClass + "." +
                              extension.routineName,
                          e);
  } catch (...) {
    // Thrown values that are not std::exception end up here, and current_exception gives the log
    // something to hold on to.
    CatchedException::Log("Hidden menu attach " + EnumName(extension.type) +
                              " extension failed. Target: " + extension.declaringClass + "." +
                              extension.routineName,
                          std::current_exception());
  }
  return false;
}

int HiddenWindow::AttachExtensions(HiddenMenuExtension kind, std::string* text) {
  int done = 0;
  for (const Extension& extension : extensions) {
    // This overload serves BuildInfo alone; any other kind leaves the text as it is and returns 0.
    if (extension.type != kind || kind != HiddenMenuExtension::BuildInfo) continue;
    if (Attach(extension, [&] { std::get<0>(extension.method)(*text); })) ++done;
  }
  return done;
}

int HiddenWindow::AttachExtensions(HiddenMenuExtension kind, RectTransform* container) {
  int done = 0;
  for (const Extension& extension : extensions) {
    if (extension.type != kind) continue;
    bool ok = false;
    // The number in each std::get picks the signature that belongs to the kind, so the order of
    // the alternatives and these numbers must change together.
    if (kind == HiddenMenuExtension::Utility) {
      ok = Attach(extension, [&] { std::get<1>(extension.method)(container); });
    } else if (kind == HiddenMenuExtension::GUILine) {
      ok = Attach(extension, [&] { std::get<2>(extension.method)(container); });
    } else if (kind == HiddenMenuExtension::OnClosed) {
      // Closing entries take no argument, which is why the container may be null for them.
      ok = Attach(extension, [&] { std::get<4>(extension.method)(); });
    }
    if (ok) ++done;
  }
  return done;
}

float HiddenWindow::AttachBlocks(RectTransform* content, float height) {
  for (const Extension& extension : extensions) {
    if (extension.type != HiddenMenuExtension::GUIBlock) continue;
    float next = height;
    // A block receives the current height and returns where the next one starts: given 400 it may
    // return 550. If it throws, the height stays at 400 and the next block takes that place.
    if (Attach(extension, [&] { next = std::get<3>(extension.method)(content, height); }))
      height = next;
  }
  return height;
}

void HiddenWindow::CloseWindow() {
  // The cast selects the overload, since a bare nullptr would fit both pointer types.
  AttachExtensions(HiddenMenuExtension::OnClosed, static_cast<RectTransform*>(nullptr));
  AsyncOperationPtr load = SceneManager::LoadSceneAsync(backToSceneName);
  if (load) {
    // The callback captures nothing of the window, so it can run after the window is gone.
    load->OnCompleted([](AsyncOperation&) { CanvasConstructor::CreateEventSystemIfNotExist(); });
  }
  // Kept last because it may drop a reference that keeps this window alive.
  if (current().get() == this) current().reset();
}

void HiddenWindow::ToggleTestHelper(ChangeToggle&, bool enabled) {
  GameObject* container = ServiceContainer::gameObject();
  auto* helper = container->GetComponent<TestHelper>();
  // Both tests compare the wish with what is there, so repeating a state neither adds a second
  // helper nor destroys a missing one.
  if (enabled && !helper) {
    container->AddComponent<TestHelper>();
  } else if (!enabled && helper) {
    Object::Destroy(helper);
  }
}

void HiddenWindow::OpenRateAppURL() { HiddenMenuRegistry::LaunchRateApp(); }

}  // namespace Kedo
