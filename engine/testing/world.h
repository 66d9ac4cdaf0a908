// A headless engine for tests: deterministic frames, log capture and a clean process state.
//
//   engine::testing::World world;
//   auto* go = engine::GameObject::Create("Lamp");
//   world.RunFrames(3);
//   EXPECT_TRUE(world.log.Contains("switched off"));
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene.h"

namespace engine::testing {

struct WorldOptions {
  // The start scene: loaded from its file when it is in the build, else a new empty scene.
  std::string sceneName = "TestScene";
  double frameStep = 1.0 / 60.0;  // every frame lasts exactly this long
  bool runStartupHooks = true;
  bool editor = false;                                      // Application::isEditor()
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;  // the platform emulated
  bool echoLog = false;                                     // also print the log to stderr
  std::string assetsDir;                                    // empty: the source tree's assets/
  // Empty: the build tree's generated assets (music, voices, test tones). A test with assets of
  // its own that must not see the game's generated sounds points this at its own folder.
  std::string generatedAssetsDir;
  // Empty: a fresh temporary folder each, removed with the world. A test that restarts the game
  // passes the same folder to two worlds.
  std::string dataDir;
  std::string cacheDir;
};

// Every message logged while the world lives.
class LogCapture {
 public:
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  int Count(std::string_view text) const;
  std::vector<LogMessage> messages() const;
  // All messages, one per line, for failure output.
  std::string Dump() const;
  void Clear();

 private:
  friend class World;
  void Add(const LogMessage& message);
  mutable std::mutex mutex_;
  std::vector<LogMessage> messages_;
};

class Monkey;

// What a monkey run met.
struct MonkeyRun {
  int frames = 0;          // frames run
  std::string fault;       // the first error, exception or assertion line; empty: none
  int faultFrame = -1;     // the frame it came in
  std::string lastAction;  // the monkey's last step before it
  bool clean() const { return fault.empty(); }
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void RunFrames(int frames = 1);
  // Runs frames until at least `seconds` of unscaled time have passed.
  void RunFor(double seconds);
  // Runs frames until `predicate` holds (checked after each frame) or the timeout (unscaled
  // seconds) runs out. Returns whether it held.
  bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);

  // Delivered to behaviours in the next frame, as the backend would.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  // Scripted input, as a finger or key would give it. A tap presses in the next frame and
  // releases in the one after; these run both frames.
  void TapScreen(Vector2 screenPoint, int finger = 0);
  // Taps the screen point of a world position, seen through the main camera; false (with an
  // error) without one.
  bool TapWorld(Vector3 worldPoint);
  // Taps the centre of the named object ("Room/Lamp"): its 3D or 2D collider, else its position.
  bool TapObject(std::string_view path);
  void PressKey(KeyCode key);
  // Several fingers (0, 1, ...) pressed at `points` in one frame and lifted in the next.
  void TapWithFingers(const std::vector<Vector2>& points);
  // The halves of a tap, for tests that look in between; each runs one frame.
  void PressScreen(Vector2 screenPoint, int finger = 0);
  void ReleaseScreen(Vector2 screenPoint, int finger = 0);

  // Runs `frames` frames with `monkey` playing before each; stops after the frame that logged
  // the first error, exception or assertion line.
  MonkeyRun RunMonkey(Monkey& monkey, int frames);

  // Runs one frame that draws a picture (the off-screen software renderer, Screen-sized) and
  // returns its pixels; Picture::At(x, y) reads them with the origin at the bottom left.
  detail::Picture Capture();
  // The same picture written as a PNG file; false (with an error logged) when it cannot be.
  bool Screenshot(const std::string& path);

  Scene startScene() const { return startScene_; }
  Engine& engine() { return *engine_; }
  double frameStep() const { return options_.frameStep; }
  // A fresh folder under the system's temporary folder, removed with the world.
  std::string MakeTemporaryFolder();

  LogCapture log;

 private:
  WorldOptions options_;
  std::vector<std::string> temporaryFolders_;
  std::unique_ptr<Engine> engine_;
  Scene startScene_;
};

}  // namespace engine::testing
