// The engine's scenes: their data, the active scene and the persistent scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace engine {
class GameObject;

namespace detail {

struct SceneData {
  int handle = 0;
  std::string name;
  std::string path;
  int buildIndex = -1;
  bool loaded = true;
  bool persistent = false;  // the scene of DontDestroyOnLoad objects
  double loadTime = 0.0;    // scaled time when it was loaded
  std::vector<GameObject*> roots;
};

class SceneRegistry {
 public:
  static SceneData* Create(std::string_view name, std::string path = {}, int buildIndex = -1);
  static SceneData* Find(int handle);
  static SceneData* Active();
  // Makes a scene active and raises the change event.
  static bool SetActive(SceneData* scene);
  // Sets the active scene without raising the event (used while tearing down).
  static void SetActiveQuietly(SceneData* scene);
  static SceneData* Persistent();
  // Loaded scenes in load order, without the persistent one.
  static const std::vector<SceneData*>& Loaded();
  // Destroys every object of the scene and forgets it. If it was active, the first remaining
  // loaded scene becomes active.
  static void Unload(SceneData* scene);
  // Destroys everything, the persistent scene included (engine shutdown).
  static void UnloadAll();

  static void AddRoot(SceneData* scene, GameObject* object);
  static void RemoveRoot(SceneData* scene, GameObject* object);
  static Event<Scene, Scene>& ActiveChanged();
};

}  // namespace detail
}  // namespace engine
