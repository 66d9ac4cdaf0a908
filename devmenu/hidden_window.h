// The developer window: build and device facts, the built-in controls and every registered
// extension entry, built over five frames behind a loading bar on a dark-teal scroll view.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/hidden_menu/canvas_constructor.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "platform/routines.h"

namespace Kedo {

class HiddenWindow : public CanvasConstructor, public std::enable_shared_from_this<HiddenWindow> {
 public:
  static constexpr float rightScrollOffset = 25.0f;
  static constexpr float singleControllLineHeight = 70.0f;

  // One discovered entry.
  struct Extension {
    HiddenMenuExtension type;
    int32_t priority;
    HiddenMenuRoutine method;
    std::string declaringClass;
    std::string routineName;
  };

  // Builds on a new simple canvas, or under `parent`; the build starts with Open().
  explicit HiddenWindow(std::string_view backToSceneName);
  HiddenWindow(std::string_view backToSceneName, engine::RectTransform* parent);
  virtual ~HiddenWindow() = default;

  // Makes the window (the one the menu keeps) and starts its five-frame build.
  static std::shared_ptr<HiddenWindow> Open(std::string_view backToSceneName,
                                            engine::RectTransform* parent = nullptr);
  static std::shared_ptr<HiddenWindow>& current();

  std::string backToSceneName;
  float safeAreaTopOffset = 0.0f;
  engine::Ref<engine::RectTransform> mainContentTran;
  engine::Ref<engine::RectTransform> loadProgressRect;
  engine::Ref<engine::ScrollRect> mainScrollRect;
  std::vector<Extension> extensions;

  void CreateMainContainer();
  float CreateProjectInfoText(float contentHeight);
  float CreateControllLines(float contentHeight);
  float CreateControllBlocks(float contentHeight);
  void FindExtensions();
  // Runs every entry of `kind` with the arguments; returns how many succeeded. A failure is
  // logged as "Hidden menu attach <kind> extension failed. Target: <class>.<routine>".
  int AttachExtensions(HiddenMenuExtension kind, std::string* text);
  int AttachExtensions(HiddenMenuExtension kind, engine::RectTransform* container);
  float AttachBlocks(engine::RectTransform* content, float height);
  void CloseWindow();
  static void ToggleTestHelper(ChangeToggle& toggle, bool enabled);
  void OpenRateAppURL();

  // The lines of the project information before the entries' lines.
  static std::string ProjectInfoHeader();

 private:
  engine::Coroutine Build();
  void SetContentHeight(float height);
  void SetProgress(float right);
  bool Attach(const Extension& extension, const std::function<void()>& call);
};

}  // namespace Kedo
