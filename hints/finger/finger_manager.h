// The pool of fingers and the list of tutorials. Init once on the main thread before building a
// tutorial; every hint controller calls it when it wakes, and calling it again is harmless.
#pragma once

#include <vector>

#include "hints/finger/finger.h"
#include "platform/objects.h"

namespace Kedo_Tutorials {

class FingerTutorial;

class FingerManager {
 public:
  static constexpr const char* kFingerPrefabPath = "FingerTutorial/Prefabs/FingerPrefab";

  static inline engine::Ref<engine::GameObject> fingerPrefab;
  static inline std::vector<engine::Ref<Finger>> fingerList;
  // Every tutorial that exists; a tutorial enters on construction and leaves when destroyed.
  static inline std::vector<FingerTutorial*> allTutorials;

  // Loads the finger template and reads the clip lengths from its skeleton.
  static void Init();
  // A pooled finger that no tutorial owns (a new one from the template when there is none).
  // Null, with an error, before Init.
  static Finger* GetAvaliableFinger();
  static void Add(Finger* finger);
  // Stops every tutorial; their fingers go back to the pool.
  static void KillAll();

 private:
  static Finger* CreateNewFinger();
};

}  // namespace Kedo_Tutorials
