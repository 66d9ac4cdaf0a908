/*
 * Runs the engine without a window for tests: the constructor resets the process-wide state,
 * applies the options, creates the engine on a fixed-step clock and opens the start scene.
 * Everything else is built on running whole frames: input and pause or focus events are queued
 * first, and the next frame delivers them. Time is therefore counted in frames, not read from the
 * wall clock. The log capture fills from the engine's log event, under a mutex because messages
 * may come from other threads.
 */
#include "engine/testing/world.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/input/input_backend.h"
#include "engine/render/picture_target.h"
#include "engine/testing/monkey.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/objects/game_object.h"
#include "platform/physics.h"
#include "platform/physics2d.h"
#include "platform/resources.h"
#include "platform/static_state.h"

namespace engine::testing {

// ---- LogCapture ------------------------------------------------------------------------------

void LogCapture::Add(const LogMessage& message) {
  std::lock_guard lock(mutex_);
  messages_.push_back(message);
}

// Takes no lock itself: Count does, and locking the same mutex twice on one thread is not allowed.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogType type, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& m : messages_) {
    if (m.type == type && m.message.find(text) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // Counts messages, not occurrences: one that holds the text twice adds 1. An empty text matches
  // every message.
  for (const auto& m : messages_) n += m.message.find(text) != std::string::npos ? 1 : 0;
  return n;
}

std::vector<LogMessage> LogCapture::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::string LogCapture::Dump() const {
  // Indexed by the numeric value of LogType, so the order here must follow the enum.
  static const char* kNames[] = {"Error", "Assert", "Warning", "Log", "Exception"};
  std::lock_guard lock(mutex_);
  std::string out;
  for (const auto& m : messages_) {
    out += std::string("[") + kNames[static_cast<int>(m.type)] + "] " + m.message + "\n";
  }
  return out;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

// ---- World -----------------------------------------------------------------------------------

World::World(WorldOptions options) : options_(std::move(options)) {
  // Must come first, so that the listener and settings below are made on the fresh state and not
  // wiped with the old one.
  StaticState::ResetAll();
  Debug::SetStderrEnabled(options_.echoLog);
  Debug::logMessageReceived().Add([this](const LogMessage& m) { log.Add(m); });
  Application::SetIsEditor(options_.editor);
  Application::SetPlatform(options_.platform);
  Application::SetDataPath(options_.assetsDir);
  Resources::SetGeneratedAssetsPath(options_.generatedAssetsDir);
  // Only a folder made here is remembered for deletion; one passed in the options survives the
  // world, which lets a second world pick up its data.
  Application::SetPersistentDataPath(options_.dataDir.empty() ? MakeTemporaryFolder()
                                                              : options_.dataDir);
  Application::SetTemporaryCachePath(options_.cacheDir.empty() ? MakeTemporaryFolder()
                                                               : options_.cacheDir);

  engine_ = std::make_unique<Engine>(std::make_unique<FixedStepClock>(options_.frameStep));
  // Kept as a callable because Boot has to run it itself among the startup hooks; without hooks it
  // is called directly.
  auto loadStartScene = [this] {
    // A scene of the build loads from its file; any other name is a fresh empty scene.
    if (SceneManager::CanLoadScene(options_.sceneName)) {
      SceneManager::LoadScene(options_.sceneName);
      startScene_ = SceneManager::GetActiveScene();
    } else {
      startScene_ = SceneManager::CreateScene(options_.sceneName);
      SceneManager::SetActiveScene(startScene_);
    }
  };
  if (options_.runStartupHooks) {
    engine_->Boot(loadStartScene);
  } else {
    loadStartScene();
  }
}

World::~World() {
  // The engine goes explicitly first. As a member it would otherwise be destroyed only after this
  // body, when the static state had been reset and its folders deleted.
  engine_.reset();
  StaticState::ResetAll();
  // With an error code, a folder that cannot be removed does not throw out of the destructor.
  std::error_code ignored;
  for (const auto& folder : temporaryFolders_) std::filesystem::remove_all(folder, ignored);
}

std::string World::MakeTemporaryFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "nightlight-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place. On failure the shared temporary folder
  // itself is returned, and it is deliberately not recorded, or the destructor would delete it
  // whole.
  if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path().string();
  temporaryFolders_.push_back(pattern);
  return pattern;
}

void World::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame();
}

void World::RunFor(double seconds) {
  // Rounds up to whole frames: at 1/60 s a frame, 0.11 s is 6.6 and runs 7. The small subtraction
  // absorbs rounding error, so a quotient of 6.0000000001 still runs 6 and not 7.
  const int frames = static_cast<int>(std::ceil(seconds / options_.frameStep - 1e-9));
  RunFrames(frames);
}

bool World::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
  const int limit = static_cast<int>(std::ceil(timeoutSeconds / options_.frameStep));
  // A frame runs before the first check, even if the predicate already holds. With a timeout of 0
  // no frame runs and the predicate is asked just once, below.
  for (int i = 0; i < limit; ++i) {
    engine_->RunFrame();
    if (predicate()) return true;
  }
  return predicate();
}

void World::SendApplicationPause(bool paused) { engine_->PostApplicationPause(paused); }

void World::PressScreen(Vector2 screenPoint, int finger) {
  detail::InputBackend::PointerDown(finger, screenPoint);
  RunFrames(1);
}

void World::ReleaseScreen(Vector2 screenPoint, int finger) {
  detail::InputBackend::PointerUp(finger, screenPoint);
  RunFrames(1);
}

void World::TapScreen(Vector2 screenPoint, int finger) {
  // Press and release each run a frame, so the game sees the finger down for one frame before it
  // lifts.
  PressScreen(screenPoint, finger);
  ReleaseScreen(screenPoint, finger);
}

bool World::TapWorld(Vector3 worldPoint) {
  Camera* camera = Camera::main();
  if (!camera) {
    Debug::LogError("TapWorld: there is no main camera (a camera on an object tagged MainCamera)");
    return false;
  }
  const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  TapScreen(Vector2(screen.x, screen.y));
  return true;
}

bool World::TapObject(std::string_view path) {
  GameObject* target = GameObject::Find(path);
  if (!target) {
    Debug::LogError("TapObject: no active object " + std::string(path));
    return false;
  }
  Vector3 point = target->transform()->position();
  // A 3D collider wins over a 2D one. The pivot is only the last resort, as it may lie away from
  // the visible shape.
  if (auto* box = target->GetComponent<Collider>()) {
    point = box->bounds().center;
  } else if (auto* box2d = target->GetComponent<Collider2D>()) {
    const Vector3 centre = box2d->bounds().center;
    // A 2D collider gives only the x and y; the depth stays the object's own.
    point = Vector3(centre.x, centre.y, point.z);
  }
  return TapWorld(point);
}

void World::TapWithFingers(const std::vector<Vector2>& points) {
  for (size_t i = 0; i < points.size(); ++i)
    detail::InputBackend::PointerDown(static_cast<int>(i), points[i]);
  RunFrames(1);
  for (size_t i = 0; i < points.size(); ++i)
    detail::InputBackend::PointerUp(static_cast<int>(i), points[i]);
  RunFrames(1);
}

void World::PressKey(KeyCode key) {
  // Unlike a tap, both events are queued before the first of the two frames.
  detail::InputBackend::KeyDown(key);
  detail::InputBackend::KeyUp(key);
  RunFrames(2);
}

detail::Picture World::Capture() {
  detail::Picture picture;
  // The callback writes to a local by reference, so it has to be served within the one frame
  // below. If nothing is drawn, the picture stays empty, which Screenshot tests for.
  detail::Pictures::Request([&picture](const detail::Picture& drawn) { picture = drawn; });
  RunFrames(1);
  return picture;
}

bool World::Screenshot(const std::string& path) {
  const detail::Picture picture = Capture();
  if (picture.empty()) {
    Debug::LogError("Screenshot: no picture was drawn for " + path);
    return false;
  }
  return picture.SavePng(path);
}

MonkeyRun World::RunMonkey(Monkey& monkey, int frames) {
  MonkeyRun run;
  // Starts listening here, so errors logged before the run do not count. The loop asks it before
  // each frame, which ends the run right after the faulty one.
  const FirstFault fault;
  while (run.frames < frames && !fault.met()) {
    monkey.BeforeFrame(*engine_);
    // Copied before the frame runs, so it holds the latest step taken before a fault. In quiet
    // frames that step may be many frames old.
    run.lastAction = monkey.lastAction();
    engine_->RunFrame();
    ++run.frames;
  }
  run.fault = fault.message();
  run.faultFrame = fault.frame();
  return run;
}

void World::SendApplicationFocus(bool focused) { engine_->PostApplicationFocus(focused); }

}  // namespace engine::testing
