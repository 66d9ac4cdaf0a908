// Scenes: named sets of root game objects, and the scene manager's core.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"

namespace engine {

class GameObject;

// A value handle of a scene. Invalid by default and once the scene is unloaded.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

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

class SceneManager {
 public:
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
