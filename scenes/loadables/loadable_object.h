// The usual base of a loadable: work described by one routine (GetInstruction) that can run at
// once in the background (LoadAsync), be left to the next transition (LoadForNextScene), start
// at once unless the game is still in its start scene (LoadOnZeroScene), or wait as an offer for
// the transition to one of its scenes (SetNecessaryFor).
//
//   class LoadTexts : public LoadableObject {
//    public:
//     LoadTexts() : LoadableObject("https://example.org/texts.json") {}
//     float progress() override { return request ? request->progress() : 0.0f; }
//     engine::RoutinePtr GetInstruction() override { return Download(); }
//   };
//   std::make_shared<LoadTexts>()->LoadOnZeroScene();
//
// Objects are held by std::shared_ptr (the loader and the offers keep them).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/routines.h"
#include "scenes/loadables/loadable.h"
#include "scenes/offers/scene_offer.h"

namespace Kedo {

class LoadableObject : public ILoadable,
                       public ISceneOffer,
                       public std::enable_shared_from_this<LoadableObject> {
 public:
  static constexpr uint8_t modeNotLoad = 0;
  static constexpr uint8_t modeLoadAsync = 1;
  static constexpr uint8_t modeLoadForNextScene = 2;
  static constexpr int offer_priority = 40;

  // Wraps a given routine as the instruction; its progress is a moving placeholder.
  class LoadableEnumerator;
  // Continues until the loadable is done.
  class WaitUntilDone;

  explicit LoadableObject(std::string identifier);

  // ---- Loading -------------------------------------------------------------------------------
  // Registers with the loader; an error when already done.
  void LoadForNextScene();
  void Preload() { LoadForNextScene(); }
  void SetNecessaryAll() { LoadForNextScene(); }
  // Starts the work now on the persistent runner, unless done or already started.
  void LoadAsync();
  // Starts now unless the current scene is the start scene, and registers with the loader: in
  // the start scene the first transition does the work.
  void LoadOnZeroScene();
  // Needed before the given scenes (all scenes when empty).
  void SetNecessaryFor(std::set<std::string> necessary_for_scenes);
  void ClearNecessaryAll();
  // The identifier is an absolute https address.
  bool IsValidURL() const;

  // ---- ILoadable -----------------------------------------------------------------------------
  std::string identifier() override { return identifier_; }
  bool isDone() override { return isDone_; }
  std::string GetProgressBytesString() override;
  // Enumerated by the loader: the work, or a wait for the work already running.
  engine::RoutinePtr GetEnumerator() override;
  void Dispose() override { isDone_ = true; }

  // ---- ISceneOffer ---------------------------------------------------------------------------
  bool IsEmpty() override { return false; }
  bool IsValid() override { return !isDone_ && dependent_scenes.has_value(); }
  int priority() override { return offer_priority; }
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  std::set<std::string> ScenesList() override {
    return dependent_scenes.value_or(std::set<std::string>{});
  }
  std::optional<std::string> OfferScene() override { return std::nullopt; }

  // "1.5/3.25 Mb": both counts in the unit of the total, rounded to two decimals.
  static std::string BytesToString(double current, double total);

  uint8_t loadMode = modeNotLoad;
  bool loadPrepared = false;
  // Scenes before which it must be loaded (all when empty); nullopt: none given.
  std::optional<std::set<std::string>> dependent_scenes;
  // Total size in bytes; 0: no size given.
  int64_t content_length = 0;

 protected:
  // The routine that does the work.
  virtual engine::RoutinePtr GetInstruction() = 0;
  void SetDone(bool done) { isDone_ = done; }

 private:
  engine::RoutinePtr DefaultLoader();
  std::shared_ptr<LoadableObject> Self() { return shared_from_this(); }

  std::string identifier_;
  bool isDone_ = false;
};

class LoadableObject::LoadableEnumerator : public LoadableObject {
 public:
  LoadableEnumerator(std::string identifier, engine::RoutinePtr instruction);
  // (scaled game time x 0.3) modulo 1.
  float progress() override;

 protected:
  engine::RoutinePtr GetInstruction() override { return instruction_; }

 private:
  engine::RoutinePtr instruction_;
};

class LoadableObject::WaitUntilDone : public engine::Routine {
 public:
  explicit WaitUntilDone(std::shared_ptr<ILoadable> loadable) : loadable_(std::move(loadable)) {}
  bool MoveNext() override { return loadable_ && !loadable_->isDone(); }
  engine::WaitCondition Current() const override { return {}; }

 private:
  std::shared_ptr<ILoadable> loadable_;
};

}  // namespace Kedo
