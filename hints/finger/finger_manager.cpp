/*
 * Pools finger objects and keeps the list of living tutorials, both in static state shared by the
 * whole game. Init has to run first: it loads the template that later fingers are cloned from and
 * passes its skeleton data to FingerUtils. A request drops dead references, then reuses the first
 * free finger or clones one; marking it as taken is left to the caller.
 */
#include "hints/finger/finger_manager.h"

#include <algorithm>
#include <string>

#include "hints/finger/finger_tutorial.h"
#include "hints/finger/finger_utils.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/static_state.h"

namespace Kedo_Tutorials {

namespace {

NL_STATIC_RESET([] {
  FingerManager::fingerPrefab.Reset();
  FingerManager::fingerList.clear();
  FingerManager::allTutorials.clear();
});

// Each link may be missing; the null that results makes FingerUtils::Init log an error and keep
// its earlier lengths.
const engine::SkeletonData* SkeletonDataOf(engine::GameObject* prefab) {
  auto* skeleton = prefab ? prefab->GetComponent<engine::SkeletonAnimation>() : nullptr;
  engine::SkeletonDataAsset* asset = skeleton ? skeleton->skeletonDataAsset() : nullptr;
  return asset ? asset->GetSkeletonData() : nullptr;
}

}  // namespace

void FingerManager::Init() {
  fingerPrefab = engine::Resources::Load<engine::GameObject>(kFingerPrefabPath);
  if (!fingerPrefab) {
    engine::Debug::LogError(std::string("FingerManager: no finger template at \"") +
                            kFingerPrefabPath + "\"");
  }
  FingerUtils::Init(SkeletonDataOf(fingerPrefab.get()));
}

Finger* FingerManager::GetAvaliableFinger() {
  // Fingers die with the scene they were made in.
  std::erase_if(fingerList, [](const engine::Ref<Finger>& f) { return !f; });
  for (const engine::Ref<Finger>& finger : fingerList) {
    if (finger->isAvaliable()) return finger.get();
  }
  return CreateNewFinger();
}

void FingerManager::Add(Finger* finger) {
  if (!engine::IsAlive(finger)) return;
  const engine::Ref<Finger> ref(finger);
  if (std::find(fingerList.begin(), fingerList.end(), ref) == fingerList.end()) {
    fingerList.push_back(ref);
  }
}

void FingerManager::KillAll() {
  // Stopping touches nothing but the tutorial itself, yet a copy keeps the walk safe anyway.
  const std::vector<FingerTutorial*> tutorials = allTutorials;
  for (FingerTutorial* tutorial : tutorials) {
    // A stopped tutorial stays listed; the search skips copied pointers whose tutorial has been
    // destroyed since the walk began.
    if (std::find(allTutorials.begin(), allTutorials.end(), tutorial) != allTutorials.end()) {
      tutorial->Stop();
    }
  }
}

Finger* FingerManager::CreateNewFinger() {
  if (!fingerPrefab) {
    engine::Debug::LogError(
        "Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread "
        "once");
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(fingerPrefab.get());
  auto* finger = object->GetComponent<Finger>();
  if (!finger) finger = object->AddComponent<Finger>();
  Add(finger);
  // Release leaves the clone free and hidden, overriding whatever state the template has.
  finger->Release();
  return finger;
}

}  // namespace Kedo_Tutorials
