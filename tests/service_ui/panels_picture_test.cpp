// The panels as a player sees them, in English and in Russian, on a notched 19.5:9 phone and on
// a 4:3 tablet: the quit question, the Wi-Fi question, the no-connection picture, the pause
// panel and the download message. The pictures go to $NIGHTLIGHT_TEST_PICTURES when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "foundation/bootstrap/service_container.h"
#include "foundation/pause/pause_manager.h"
#include "localization/localization_manager.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "service_ui/panels/pause_panel.h"
#include "service_ui/panels/quit_menu.h"
#include "service_ui/panels/service_message.h"
#include "service_ui/warning_panel.h"
#include "tests/service_ui/panels_test_support.h"

namespace Kedo {
namespace {

// Sizes and insets are in screen pixels, for devices held sideways. There is no top inset; the
// test passes 0 for it.
struct Device {
  const char* name;
  int width, height;
  float left, right, bottom;  // safe-area insets
};

// What to look at, and the control whose colour proves it is drawn.
struct Shot {
  const char* name;
  // Opens the panel in the given world and returns the control to sample. A null result skips the
  // colour check, and the picture is still taken.
  std::function<const engine::Component*(engine::testing::World&)> show;
  bool teal;  // the control is one of the soft green buttons (else the dark bubble)
};

// Green must lead red by more than 40, so a white icon fails, as does the backdrop, whose green of
// 26 is not above its red of 20 plus 40.
bool Teal(const engine::detail::Rgba8& p) { return p.g > p.r + 40 && p.g > 120; }
// Blue must lead red but stay below 140, so white letters do not count as the bubble behind them.
bool Bubble(const engine::detail::Rgba8& p) { return p.b > p.r + 30 && p.b < 140; }

// Built once and shared by all the worlds. The functions capture nothing and create their panels
// anew on each call, so no pointer from an earlier world is kept.
const std::vector<Shot>& Shots() {
  static const std::vector<Shot> shots = {
      {"quit",
       [](engine::testing::World& world) -> const engine::Component* {
         // The menu gets a frame before Escape is pressed, and its panel is read after the key,
         // which is what opens it.
         auto* menu = engine::GameObject::Create("Title")->AddComponent<QuitMenu>();
         world.RunFrames(1);
         world.PressKey(engine::KeyCode::Escape);
         return menu->panel->accept_button.get();
       },
       true},
      {"wifi",
       [](engine::testing::World&) -> const engine::Component* {
         const bool ru = LocalizationManager::GetLanguage() == Language::Russian;
         // The texts follow the language the test has set before calling show. The callbacks are
         // null because nothing is tapped here.
         WarningPanel* shown = WarningPanel::Show(
             ru ? "Рекомендуется использовать только сеть WiFi" : "Recommended to use WiFi only",
             true, true);
         shown->SetToggle(ru ? "Использовать WiFi сеть" : "Using WiFi only", nullptr, true)
             .OnAccept(nullptr, true)
             .OnCancel(nullptr, true);
         return shown->accept_button.get();
       },
       true},
      {"update",
       [](engine::testing::World&) -> const engine::Component* {
         return WarningPanel::ShowUpdateApplication()->accept_button.get();
       },
       true},
      {"nointernet",
       [](engine::testing::World&) -> const engine::Component* {
         WarningPanel* shown = WarningPanel::ShowNoConnection(true, true);
         // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
         // function has to return a pointer. The sprite check stands in for the colour check,
         // which the null result skips.
         EXPECT_NE(shown->image->sprite(), nullptr);
         return nullptr;
       },
       true},
      {"pause",
       [](engine::testing::World&) -> const engine::Component* {
         auto* prefab = engine::Resources::Load<engine::GameObject>("UI/PausePanel");
         auto* pause = engine::Instantiate(prefab, ServiceContainer::canvas(), false)
                           ->GetComponent<PausePanel>();
         // Placed behind the other children of the service canvas. The pause is set after the
         // panel exists, and that is what brings up the part holding the Resume button.
         pause->transform()->SetAsFirstSibling();
         PauseManager::SetPause(true);
         return pause->pannel->Find("Resume");
       },
       true},
      {"message",
       [](engine::testing::World&) -> const engine::Component* {
         const bool ru = LocalizationManager::GetLanguage() == Language::Russian;
         // Opened empty, then placed, aligned and filled through the chained setters. The text
         // itself is the control, so the samples fall on the bubble around its letters.
         ServiceMessage* shown = ServiceMessage::Show("", 0.0f);
         shown->SetPosition(7).SetAlligment(2).SetMessage(
             ru ? "1.62/3.25 Mb Пожалуйста, подождите, скачивается обновление."
                : "1.62/3.25 Mb Please wait, the update is downloading.");
         return shown->message.get();
       },
       false},
  };
  return shots;
}

// A night sky behind the panels: the camera's deep blue and the moon.
void Backdrop() {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  // Set back along z, so that the moon at z 0 lies in front of the camera rather than on it.
  camera->transform()->SetPosition(engine::Vector3(0, 0, -10));
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(3.6f);
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  // The colour takes floats from 0 to 1. Dividing by 255.0f matters: with an integer 255 all three
  // channels would come out as 0.
  cam->SetBackgroundColor(engine::Color(0x14 / 255.0f, 0x1A / 255.0f, 0x3A / 255.0f, 1.0f));
  engine::GameObject* moon = engine::GameObject::Create("Moon");
  moon->transform()->SetPosition(engine::Vector3(-4.5f, 1.8f, 0));
  moon->AddComponent<engine::SpriteRenderer>()->SetSprite(
      engine::Resources::Load<engine::Sprite>("Sprites/moon"));
}

TEST(PanelsPictureTest, EveryPanelOnAPhoneAndATabletInEnglishAndRussian) {
  // 2340 by 1080 is 19.5:9 and 2048 by 1536 is 4:3. Two devices, two languages and six shots make
  // 24 pictures.
  const std::vector<Device> devices = {{"phone_19.5x9", 2340, 1080, 132, 60, 54},
                                       {"tablet_4x3", 2048, 1536, 0, 0, 0}};
  // Null when the variable is not set. The panels are still drawn and checked then, and just the
  // files are left out.
  const char* dir = std::getenv("NIGHTLIGHT_TEST_PICTURES");
  for (const Device& d : devices) {
    for (const Language lang : {Language::English, Language::Russian}) {
      for (const Shot& shot : Shots()) {
        SCOPED_TRACE(std::string(d.name) + " " + shot.name);
        engine::testing::WorldOptions options = testing::PanelsWorld();
        // A new world for each shot keeps an open panel or a pause from one picture out of the
        // next.
        engine::testing::World world(options);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // Screen size, insets and language are all set before the panel opens, so it is laid out
        // for this device from the start.
        engine::Screen::SetSize(d.width, d.height);
        engine::Screen::SetSafeAreaInsets(d.left, d.right, 0, d.bottom);
        Backdrop();
        LocalizationManager::SetLanguage(lang);
        world.RunFrames(2);
        const engine::Component* control = shot.show(world);
        world.RunFor(0.45);  // the opening animations are over
        const engine::detail::Picture picture = world.Capture();
        // Stops the test on a wrong size, because the sample positions below are computed for this
        // screen.
        ASSERT_EQ(picture.width, d.width);
        if (control) {
          // Across the middle of the control (the centre may be its white icon).
          const engine::Vector2 at = testing::ScreenPointOf(control);
          const auto* rect = dynamic_cast<const engine::RectTransform*>(control->transform());
          // Half the control's width in screen pixels. A width of 300 at scale 2 gives 300, so the
          // samples sit 210 and 105 pixels to either side of the centre, and on it.
          const float half = rect->rect().width * rect->lossyScale().x * 0.5f;
          bool drawn = false;
          // One matching sample is enough, since an icon or a letter may cover some of them. The
          // factors stay below 1, which keeps the samples inside the control's edges.
          for (const float f : {-0.7f, -0.35f, 0.0f, 0.35f, 0.7f}) {
            const auto pixel =
                picture.At(static_cast<int>(at.x + f * half), static_cast<int>(at.y));
            drawn = drawn || (shot.teal ? Teal(pixel) : Bubble(pixel));
          }
          EXPECT_TRUE(drawn);
        }
        EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
        if (dir) {
          // Does nothing when the folder is already there, so it can run for each shot.
          std::filesystem::create_directories(dir);
          // Shot, device and language together make the name unique, for example
          // panel-quit-phone_19.5x9-en.png, so no picture overwrites another from the same run.
          const std::string name = std::string(dir) + "/panel-" + shot.name + "-" + d.name + "-" +
                                   (lang == Language::Russian ? "ru" : "en") + ".png";
          EXPECT_TRUE(world.Screenshot(name));
        }
      }
    }
  }
}

}  // namespace
}  // namespace Kedo
