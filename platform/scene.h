// Scenes: named sets of root game objects, and the scene manager's core.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/async_operation.h"
#include "platform/event.h"

namespace engine {

class GameObject;

// A value handle of a scene. Invalid by default and once the scene is unloaded.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  // A loaded scene. An unloaded one still knows its name.
  bool IsValid() const;
  int handle() const { return handle_; }
  const std::string& name() const;
  const std::string& path() const;
  // Position in the build's scene list, or -1.
  int buildIndex() const;
  bool isLoaded() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

 private:
  int handle_ = 0;
};

enum class LoadSceneMode { Single, Additive };

// Scenes of the build (assets/build.json, index 0 the start scene) load from
// assets/scenes/<name>.scene.json. A load advances in phase 9 of the frame: in headless runs it
// reaches 0.9 after two frames and then activates in the first phase 9 in which it is allowed
// to: in single mode the old scenes are torn down first, then the new scene's objects wake, then
// the active-scene-changed event fires; their Start comes in the next frame.
class SceneManager {
 public:
  // Null (with an error) when the scene is not in the build.
  static AsyncOperationPtr LoadSceneAsync(std::string_view name,
                                          LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadSceneAsync(int buildIndex,
                                          LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once when no frame is running; during a frame the load completes in its phase 9.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Tears the scene down over two frames. Null (with an error) for a scene that is not loaded
  // or the last loaded scene.
  static AsyncOperationPtr UnloadSceneAsync(Scene scene);
  static AsyncOperationPtr UnloadSceneAsync(std::string_view name);
  // Unloads the scene without waiting for frames: at once when no frame is running, else at the
  // frame's next safe point (after OnGUI, before the picture), so the caller's handler finishes
  // first; nothing of the scene may be touched after that. False (with an error) for a scene
  // that is not loaded or the last loaded scene.
  static bool UnloadScene(Scene scene);
  // Whether a scene of that name is in the build.
  static bool CanLoadScene(std::string_view name);
  static int sceneCountInBuildSettings();
  static std::string GetSceneNameByBuildIndex(int buildIndex);
  // -1 when not in the build.
  static int GetBuildIndexByName(std::string_view name);
  static Scene GetSceneByBuildIndex(int buildIndex);

  // The scene new objects belong to.
  static Scene GetActiveScene();
  // False (with an error) for an invalid or unloaded scene.
  static bool SetActiveScene(Scene scene);
  // A new empty scene, loaded; the active scene does not change.
  static Scene CreateScene(std::string_view name);
  static Scene GetSceneByName(std::string_view name);
  // Loaded scenes, not counting the persistent one.
  static int sceneCount();
  static Scene GetSceneAt(int index);
  // Moves a root object into another scene.
  static void MoveGameObjectToScene(GameObject* object, Scene scene);
  // Raised with the previous and the new active scene.
  static Event<Scene, Scene>& activeSceneChanged();
};

}  // namespace engine
