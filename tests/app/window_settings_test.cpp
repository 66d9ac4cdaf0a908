// A desktop window as players expect it: it opens as the last run left it (the settings file in
// the data folder), F11 switches full screen through the same input path the window feeds, and
// an installed program finds its assets beside itself.
#include "app/window_settings.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/full_screen_key.h"
#include "app/install_layout.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/screen.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& file, const std::string& text) {
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream(file) << text;
}

TEST(WindowSettings, RoundTripInTheDataFolder) {
  engine::testing::World world;
  const std::string file = app::WindowSettingsFile();
  EXPECT_EQ(fs::path(file).parent_path(), fs::path(engine::Application::persistentDataPath()));
  EXPECT_FALSE(app::LoadWindowSettings(file).has_value()) << "a first run has no record";

  ASSERT_TRUE(app::SaveWindowSettings(file, {1280, 600, true}));
  auto loaded = app::LoadWindowSettings(file);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 1280);
  EXPECT_EQ(loaded->height, 600);
  EXPECT_TRUE(loaded->fullScreen);

  // A second save replaces the first and leaves no temporary file behind.
  ASSERT_TRUE(app::SaveWindowSettings(file, {900, 700, false}));
  loaded = app::LoadWindowSettings(file);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 900);
  EXPECT_FALSE(loaded->fullScreen);
  EXPECT_FALSE(fs::exists(file + ".tmp"));

  // A window dragged tiny is remembered at the smallest size the next run takes.
  ASSERT_TRUE(app::SaveWindowSettings(file, {40, 30, false}));
  loaded = app::LoadWindowSettings(file);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, app::kMinWindowSide);
  EXPECT_EQ(loaded->height, app::kMinWindowSide);
}

TEST(WindowSettings, ABrokenRecordOpensTheDefaultWindowWithAWarning) {
  struct Case {
    const char* text;
  };
  const Case cases[] = {
      {""},
      {"not json"},
      {"[1280, 600]"},
      {R"({"width": 1280})"},
      {R"({"width": "1280", "height": 600})"},
      {R"({"width": 0, "height": 600})"},
      {R"({"width": 99999999999, "height": 600})"},
      {R"({"width": 1280.5, "height": 600})"},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    const std::string file = app::WindowSettingsFile();
    WriteFile(file, c.text);
    EXPECT_FALSE(app::LoadWindowSettings(file).has_value()) << c.text;
    EXPECT_TRUE(world.log.Contains(engine::LogType::Warning, "is not a window record")) << c.text;
  }
  // A record with a strange full-screen value keeps the size and opens in a window.
  engine::testing::World world;
  WriteFile(app::WindowSettingsFile(), R"({"width": 800, "height": 600, "fullScreen": "yes"})");
  const auto loaded = app::LoadWindowSettings(app::WindowSettingsFile());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 800);
  EXPECT_FALSE(loaded->fullScreen);
}

TEST(WindowSettings, AnUnwritableFolderIsAWarningNotACrash) {
  engine::testing::World world;
  const std::string file = engine::Application::persistentDataPath() + "/missing/window.json";
  EXPECT_FALSE(app::SaveWindowSettings(file, {800, 600, false}));
  EXPECT_TRUE(world.log.Contains(engine::LogType::Warning, "cannot write"));
}

// The key as SDL delivers it, through the window's input mapping and the engine's frame.
SDL_Event F11Event(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = SDLK_F11;
  event.key.keysym.scancode = SDL_SCANCODE_F11;
  return event;
}

TEST(FullScreenKey, F11FlipsFullScreenOncePerPress) {
  engine::testing::World world;
  engine::Screen::SetFullScreen(false);
  world.RunFrames(1);
  EXPECT_FALSE(app::HandleFullScreenKey()) << "no key, no change";
  EXPECT_FALSE(engine::Screen::fullScreen());

  for (const bool expected : {true, false}) {
    engine::detail::ForwardInputEvent(F11Event(SDL_KEYDOWN), 1560, 720, 1.0f);
    world.RunFrames(1);
    EXPECT_TRUE(app::HandleFullScreenKey());
    EXPECT_EQ(engine::Screen::fullScreen(), expected);
    // Held down, or let go: no further flip.
    world.RunFrames(1);
    EXPECT_FALSE(app::HandleFullScreenKey());
    engine::detail::ForwardInputEvent(F11Event(SDL_KEYUP), 1560, 720, 1.0f);
    world.RunFrames(1);
    EXPECT_FALSE(app::HandleFullScreenKey());
    EXPECT_EQ(engine::Screen::fullScreen(), expected);
  }
}

TEST(InstallLayout, AnInstalledProgramFindsItsAssetsBesideItself) {
  engine::testing::World world;
  const fs::path prefix = fs::path(engine::Application::persistentDataPath()) / "prefix";
  const std::string program = (prefix / "bin" / "nightlight").string();
  EXPECT_FALSE(app::FindInstallLayout(program).has_value()) << "nothing installed yet";
  EXPECT_FALSE(app::FindInstallLayout("").has_value());

  WriteFile((prefix / "share/nightlight/assets/build.json").string(), R"({"scenes": []})");
  const auto layout = app::FindInstallLayout(program);
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(fs::path(layout->assetsDir), prefix / "share/nightlight/assets");
  EXPECT_EQ(fs::path(layout->generatedDir), prefix / "share/nightlight/generated");

  // The test program itself lives in the build tree, which is no installed layout.
  EXPECT_FALSE(app::RunningExecutable().empty());
  EXPECT_FALSE(app::FindInstallLayout(app::RunningExecutable()).has_value());
}

}  // namespace
