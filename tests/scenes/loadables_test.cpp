// What must be ready before the next scene: the transition's resource step runs the waiting
// loadables in order, nested routines included, reports progress, and shows the byte count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/settings/kedo_settings.h"
#include "scenes/loadables/load_resources.h"
#include "scenes/loadables/loadable_object.h"
#include "scenes/loader/scene_loader_base.h"
#include "tests/scenes/recording_panels.h"
#include "tests/scenes/scenes_test_support.h"

namespace Kedo {
namespace {

using engine::Coroutine;
using engine::LogType;
namespace Wait = engine::Wait;

// A loadable whose work is a few frames, written down in `trace`.
class FramesLoadable : public LoadableObject {
 public:
  // The trace is kept by reference so that several loadables write into one list. The vector must
  // outlive every loadable and its running routine.
  FramesLoadable(std::string id, int frames, std::vector<std::string>& trace)
      : LoadableObject(std::move(id)), frames_(frames), trace_(trace) {}
  // Zero frames would divide by zero, so that case reports complete at once.
  float progress() override { return frames_ ? static_cast<float>(done_) / frames_ : 1.0f; }
  int starts = 0;
  // The step's done_percent when the work started.
  float doneAtStart = -1.0f;
  // Set by RunStep for loadables created through Make. While it is null, doneAtStart keeps its -1,
  // which is not a possible share.
  LoadResources* step = nullptr;

 protected:
  engine::RoutinePtr GetInstruction() override { return Work(); }

 private:
  Coroutine Work() {
    ++starts;
    if (step) doneAtStart = step->done_percent;
    trace_.push_back(identifier() + " start");
    // The count rises only after the yield returns, so progress covers finished frames. With 3
    // frames the loadable reports 0, 1/3 and 2/3 while it waits, and 1 only when the routine goes
    // on to its end.
    for (done_ = 0; done_ < frames_;) {
      co_yield nullptr;
      ++done_;
    }
    trace_.push_back(identifier() + " end");
  }
  int frames_;
  int done_ = 0;
  std::vector<std::string>& trace_;
};

// Runs the resource step in a small world with clean hooks. savedHooks is declared before world,
// so it captures the hooks before the constructor clears them and is destroyed after the world is
// gone.
class LoadablesTest : public ::testing::Test {
 protected:
  LoadablesTest() : world(testing::TransitionWorld()) {
    LoadableHooks::ClearAll();
    // The tests look for the loader's log lines, so its debug output is switched on.
    KedoSettings::settings().scene_loader_debug = true;
  }
  // Runs the resource step on the persistent runner until it ends.
  std::shared_ptr<LoadResources> RunStep(double seconds = 5.0) {
    // The action is null when nothing waits, and casting a null pointer gives null again, so the
    // check below covers that case. The static cast relies on the action really being a
    // LoadResources.
    auto step = std::static_pointer_cast<LoadResources>(SceneLoaderBase::LoadResourcesAction());
    if (!step) return nullptr;
    // Has to happen before the start, or a loadable that begins in the first frame would find no
    // step to read its share from.
    for (auto* l : loadables) l->step = step.get();
    auto handle = CoroutineHandler::Start(step);
    EXPECT_TRUE(world.RunUntil([&] { return handle.isDone(); }, seconds));
    return step;
  }
  // Only notes the loadable for RunStep; the test itself still has to hand it to the loader. The
  // list holds plain pointers, so the test must keep the returned shared pointer alive until the
  // step has ended.
  std::shared_ptr<FramesLoadable> Make(std::string id, int frames) {
    auto l = std::make_shared<FramesLoadable>(std::move(id), frames, trace);
    loadables.push_back(l.get());
    return l;
  }
  LoadableHooks::Saved savedHooks;
  engine::testing::World world;
  std::vector<std::string> trace;
  std::vector<FramesLoadable*> loadables;
};

TEST_F(LoadablesTest, ThreeLoadablesWithTheMiddleOneDoneRunTheFirstThenTheThird) {
  auto first = Make("first", 3);
  auto middle = Make("middle", 3);
  auto third = Make("third", 3);
  for (auto& l : {first, middle, third}) SceneLoaderBase::AddLoadable(l);
  middle->Dispose();  // done before the step starts, but still listed
  ASSERT_EQ(SceneLoaderBase::loadables().size(), 3u);

  ASSERT_TRUE(RunStep());
  EXPECT_EQ(trace,
            (std::vector<std::string>{"first start", "first end", "third start", "third end"}));
  EXPECT_FLOAT_EQ(first->doneAtStart, 0.0f);
  // The disposed middle one counts as done, so the third starts with two of three finished: 2/3,
  // not 1/2. The total stays 3, as the logged count shows.
  EXPECT_FLOAT_EQ(third->doneAtStart, 2.0f / 3.0f);
  EXPECT_EQ(middle->starts, 0);
  EXPECT_TRUE(SceneLoaderBase::loadables().empty()) << "a finished step clears the list";
  EXPECT_TRUE(world.log.Contains("Load resources for scene count: 3"));
  EXPECT_TRUE(world.log.Contains("Load resources for scene: first"));
  EXPECT_FALSE(world.log.Contains("Load resources for scene: middle"));
  EXPECT_TRUE(world.log.Contains("Load resources for scene done!"));
}

TEST_F(LoadablesTest, NothingWaitingGivesNoStepAndClearsTheList) {
  auto done = Make("done", 1);
  SceneLoaderBase::AddLoadable(done);
  done->Dispose();
  // The question itself clears the list when everything in it is done, which the next line checks.
  // In the test above, a disposed loadable was still listed before the step began.
  EXPECT_FALSE(SceneLoaderBase::IsResourcesAreWaiting());
  EXPECT_TRUE(SceneLoaderBase::loadables().empty());
  EXPECT_EQ(SceneLoaderBase::LoadResourcesAction(), nullptr);
  EXPECT_TRUE(world.log.Contains("Not found waiting respurces for target scene"));
}

// A routine tree two levels deep with one routine that throws, written down in `trace`.
Coroutine Inner(std::vector<std::string>& trace) {
  trace.push_back("inner 1");
  co_yield nullptr;
  trace.push_back("inner 2");
}
// Yielding a routine suspends the parent until the child has ended, so "middle 2" may only follow
// "inner 2". The end-of-frame wait checks that a timed wait inside a nested routine also resumes
// the right level.
Coroutine Middle(std::vector<std::string>& trace) {
  trace.push_back("middle 1");
  co_yield Inner(trace);
  trace.push_back("middle 2");
  co_yield Wait::EndOfFrame();
  trace.push_back("middle 3");
}
// Throws after one frame, when it is being resumed by the runner and no longer by its first start.
// Its parent is expected to go on with "outer 3" all the same.
Coroutine Broken(std::vector<std::string>& trace) {
  trace.push_back("broken");
  co_yield nullptr;
  throw std::runtime_error("disk full");
}
// Both parameters are references kept in the coroutine's frame, so their owner must live until the
// routine ends. `done` is set as the very last act and therefore shows that the whole tree ran.
Coroutine Outer(std::vector<std::string>& trace, bool& done) {
  trace.push_back("outer 1");
  co_yield Middle(trace);
  trace.push_back("outer 2");
  co_yield Broken(trace);
  trace.push_back("outer 3");
  done = true;
}

// The tree as a plain loadable (the loader's own stack runs it) and as a LoadableObject (its
// default loader runs it).
class PlainNested : public ILoadable {
 public:
  explicit PlainNested(std::vector<std::string>& trace) : trace_(trace) {}
  std::string identifier() override { return "plain"; }
  bool isDone() override { return done_; }
  float progress() override { return 0.5f; }
  std::string GetProgressBytesString() override { return {}; }
  // Hands out its own done_ flag, so isDone() turns true when Outer reaches its last line. Dispose
  // sets the same flag without running anything.
  engine::RoutinePtr GetEnumerator() override { return Outer(trace_, done_); }
  void Dispose() override { done_ = true; }

 private:
  std::vector<std::string>& trace_;
  bool done_ = false;
};

// Here isDone() comes from the base class. finished_ only gives Outer a flag to write to and is
// not what the test asks about.
class ObjectNested : public LoadableObject {
 public:
  explicit ObjectNested(std::vector<std::string>& trace)
      : LoadableObject("object"), trace_(trace) {}
  float progress() override { return 0.5f; }

 protected:
  engine::RoutinePtr GetInstruction() override { return Outer(trace_, finished_); }

 private:
  std::vector<std::string>& trace_;
  bool finished_ = false;
};

TEST_F(LoadablesTest, NestedRoutinesRunInOrderBeforeTheirParentGoesOn) {
  for (bool plain : {true, false}) {
    // Trace and log are shared by both rounds; without clearing, the second comparison would fail
    // on old entries and the log checks could pass on old lines.
    trace.clear();
    world.log.Clear();
    std::shared_ptr<ILoadable> loadable;
    if (plain)
      loadable = std::make_shared<PlainNested>(trace);
    else
      loadable = std::make_shared<ObjectNested>(trace);
    SceneLoaderBase::AddLoadable(loadable);
    ASSERT_TRUE(RunStep());
    // The exact order shows a depth-first run: each child finishes before its parent's next entry,
    // and the exception ends only "broken".
    EXPECT_EQ(trace,
              (std::vector<std::string>{"outer 1", "middle 1", "inner 1", "inner 2", "middle 2",
                                        "middle 3", "outer 2", "broken", "outer 3"}))
        << (plain ? "plain" : "object");
    EXPECT_TRUE(loadable->isDone());
    EXPECT_TRUE(world.log.Contains("Loadable"));
    // The exception's text has to reach the log, as the step itself still finishes normally.
    EXPECT_TRUE(world.log.Contains("disk full"));
  }
}

TEST_F(LoadablesTest, ProgressMovesAtMostOnePerSecondTowardsTheShareOfTheLoadables) {
  testing::TransitionProbe probe;
  // Attached before the step starts, so that the first progress values are recorded too.
  probe.Attach();
  auto a = Make("a", 30);
  auto b = Make("b", 30);
  SceneLoaderBase::AddLoadable(a);
  SceneLoaderBase::AddLoadable(b);
  ASSERT_TRUE(RunStep());
  ASSERT_FALSE(probe.progress.empty());
  EXPECT_TRUE(std::is_sorted(probe.progress.begin(), probe.progress.end()));
  // At one per second and 60 frames a second, a frame may add at most 1/60, about 0.0167. The
  // extra 1e-5 leaves room for float rounding. The loop starts at 1 because each value is compared
  // with the one before it.
  for (size_t i = 1; i < probe.progress.size(); ++i)
    EXPECT_LE(probe.progress[i] - probe.progress[i - 1], 1.0f / 60.0f + 1e-5f);
  // The second half starts at 0.5 (b's share) and b's last report is 29/30 of its half.
  EXPECT_NEAR(probe.progress.back(), 0.5f + 0.5f * 29.0f / 30.0f, 0.02f);
}

TEST_F(LoadablesTest, TheStepEndsWhenEveryLoadableIsRemovedWhileItRuns) {
  auto endless = Make("endless", 1'000'000);
  SceneLoaderBase::AddLoadable(endless);
  // Started by hand because RunStep waits for the end, and this test has to act in the middle of
  // the run.
  auto step = std::static_pointer_cast<LoadResources>(SceneLoaderBase::LoadResourcesAction());
  auto handle = CoroutineHandler::Start(step);
  world.RunFrames(5);
  ASSERT_FALSE(handle.isDone());
  SceneLoaderBase::RemoveLoadable("endless");
  EXPECT_TRUE(endless->isDone()) << "removing disposes";
  // A million frames would take hours at 60 a second, so ending within one second can only come
  // from the removal.
  EXPECT_TRUE(world.RunUntil([&] { return handle.isDone(); }, 1.0));
}

// ---- The byte message ------------------------------------------------------------------------

class SizedLoadable : public FramesLoadable {
 public:
  // Sets content_length, which makes the step show the byte message; a plain FramesLoadable leaves
  // it alone and shows none.
  SizedLoadable(int frames, int64_t size, std::vector<std::string>& trace)
      : FramesLoadable("sized", frames, trace) {
    content_length = size;
  }
};

TEST_F(LoadablesTest, ALoadableWithASizeShowsTheBytesAndTheMessageHidesAtTheEnd) {
  testing::RecordingPanels panels;
  // 3407872 bytes are 3.25 * 1048576, so the total reads "3.25 Mb". With two frames the loadable
  // reports 0 and then 1/2, which is 1.625 Mb and rounds to the even "1.62". The full amount is
  // never shown: the work ends and the message is hidden.
  auto sized = std::make_shared<SizedLoadable>(2, 3407872, trace);
  SceneLoaderBase::AddLoadable(sized);
  ASSERT_TRUE(RunStep());
  const std::string wait = " Please wait, the update is downloading.";
  EXPECT_EQ(panels.calls,
            (std::vector<std::string>{"Show(" + wait + ", 0)", "SetPosition(7)", "SetAlligment(2)",
                                      "SetMessage(0/3.25 Mb" + wait + ")",
                                      "SetMessage(1.62/3.25 Mb" + wait + ")", "Hide(0)"}));
}

TEST_F(LoadablesTest, ALoadableWithNoSizeNeverShowsTheMessage) {
  testing::RecordingPanels panels;
  auto unsized = Make("unsized", 5);
  SceneLoaderBase::AddLoadable(unsized);
  ASSERT_TRUE(RunStep());
  EXPECT_TRUE(panels.calls.empty());
  EXPECT_EQ(unsized->GetProgressBytesString(), "");
}

TEST_F(LoadablesTest, TheMessageSpeaksTheCurrentLanguageAndNeedsItsHooks) {
  struct Case {
    bool languageHook;
    Language language;
    bool panelHooks;
    const char* message;
  };
  const Case cases[] = {
      {false, Language::Russian, true, " Please wait, the update is downloading."},
      {true, Language::Russian, true, " Пожалуйста, подождите, скачивается обновление."},
      {true, Language::French, true, " Please wait, the update is downloading."},
      {true, Language::Russian, false, " Пожалуйста, подождите, скачивается обновление."},
  };
  for (const Case& c : cases) {
    // Removes the hooks of the previous case. It must come before the panels are created and the
    // language hook is set, or it would clear those as well.
    LoadableHooks::ClearAll();
    std::optional<testing::RecordingPanels> panels;
    if (c.panelHooks) panels.emplace();
    if (c.languageHook) LoadableHooks::SetCurrentLanguage([&] { return c.language; });
    // One frame and 2048 bytes give a single report at progress 0, which is why the only expected
    // text is "0/2 Kb".
    auto sized = std::make_shared<SizedLoadable>(1, 2048, trace);
    SceneLoaderBase::AddLoadable(sized);
    auto step = RunStep();
    ASSERT_TRUE(step);
    // The text is chosen even when no panel hooks exist to show it. A missing language hook and a
    // language without its own text, French here, both give the English one.
    EXPECT_EQ(step->loading_message, c.message);
    if (panels) {
      EXPECT_EQ(panels->Count("Show(" + std::string(c.message)), 1);
      EXPECT_EQ(panels->Count("SetMessage(0/2 Kb" + std::string(c.message)), 1);
    }
    EXPECT_EQ(step->service_mes, nullptr);
  }
}

TEST(BytesToStringTest, CountsInTheUnitOfTheTotalWithTwoDecimals) {
  struct Case {
    double current, total;
    const char* text;
  };
  // The total alone picks the unit and the current value follows it: 1536 bytes of 3.25 Mb are
  // about 0.0015 Mb and print as "0". Trailing zeros are dropped, so half a Kb is "0.5" and not
  // "0.50".
  const Case cases[] = {
      {1536, 3407872, "0/3.25 Mb"},
      {512, 1000, "512/1000 b"},
      {0, 0, "0/0 b"},
      {1023, 1023, "1023/1023 b"},
      {512, 1024, "0.5/1 Kb"},
      {1048576 * 1.5, 1048576 * 3.25, "1.5/3.25 Mb"},
      {1048576, 1048576, "1/1 Mb"},  // exactly 1024^2 is Mb, not 1024 Kb
      {5, 1024.0 * 1024 * 1024 * 2, "0/2 Gb"},
      // Halves go to the even neighbour: 0.125 and 0.375 Kb
      {128, 1024, "0.12/1 Kb"},
      {384, 1024, "0.38/1 Kb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadableObject::BytesToString(c.current, c.total), c.text)
        << c.current << " of " << c.total;
  }
}

// ---- Start-up -------------------------------------------------------------------------------

TEST(LoadOnZeroSceneTest, InTheStartSceneTheFirstTransitionDoesTheWork) {
  struct Case {
    const char* startScene;
    bool startsAtOnce;
  };
  // In "InitScene" the work is put off until the first transition; in any other start scene, such
  // as "Garden", it begins inside LoadOnZeroScene itself, before a single frame has run.
  for (const Case c : {Case{"InitScene", false}, Case{"Garden", true}}) {
    engine::testing::World world(testing::TransitionWorld(c.startScene));
    std::vector<std::string> trace;
    auto loadable = std::make_shared<FramesLoadable>("texts", 3, trace);
    loadable->LoadOnZeroScene();
    EXPECT_EQ(loadable->starts, c.startsAtOnce ? 1 : 0) << c.startScene;
    EXPECT_EQ(SceneLoaderBase::loadables().size(), 1u) << "registered in any case";
    if (!c.startsAtOnce) {
      // The switch from the start scene to the first scene waits for it while dark.
      int doneFrame = -1;
      int sceneFrame = -1;
      engine::SceneManager::activeSceneChanged() +=
          [&](engine::Scene, engine::Scene) { sceneFrame = engine::Time::frameCount(); };
      ASSERT_TRUE(world.RunUntil(
          [&] {
            // Notes only the first frame in which the loadable is done; without the test for -1
            // the number would move on with each later frame.
            if (doneFrame < 0 && loadable->isDone()) doneFrame = engine::Time::frameCount();
            return SceneLoaderBase::GetCurrentSceneName() == "MainMenu";
          },
          5.0));
      EXPECT_GE(doneFrame, 0);
      // Strictly less: the work must be over in a frame before the scene changes. If no change was
      // seen, sceneFrame is still -1 and the check fails, as it should.
      EXPECT_LT(doneFrame, sceneFrame);
    } else {
      // Three frames of work and one to spare, since the routine began before the first of them.
      world.RunFrames(4);
    }
    EXPECT_EQ(loadable->starts, 1) << "the work runs once";
    EXPECT_TRUE(loadable->isDone());
  }
}

TEST(LoadableObjectTest, ADoneObjectRefusesToBeLoadedAgain) {
  engine::testing::World world(testing::TransitionWorld());
  std::vector<std::string> trace;
  auto loadable = std::make_shared<FramesLoadable>("texts", 1, trace);
  loadable->LoadAsync();
  // The single frame of work needs one resume to finish, so the object is done before the two
  // calls that must be refused.
  world.RunFrames(2);
  ASSERT_TRUE(loadable->isDone());
  loadable->LoadForNextScene();
  loadable->LoadOnZeroScene();
  EXPECT_TRUE(world.log.Contains(
      LogType::Error, "LoadableObject already loaded, but you try call LoadForNextScene()."));
  EXPECT_TRUE(world.log.Contains(
      LogType::Error, "LoadableObject already loaded, but you try call LoadOnZeroScene()."));
  // A refused call must not leave the object in the list either, or the next transition would find
  // it there.
  EXPECT_TRUE(SceneLoaderBase::loadables().empty());
}

// ---- As an offer: needed before some scenes only --------------------------------------------

TEST(LoadableOfferTest, NeededBeforeOneSceneItLoadsInTheTransitionToThatScene) {
  engine::testing::World world(testing::TransitionWorld());
  std::vector<std::string> trace;
  auto loadable = std::make_shared<FramesLoadable>("garden map", 2, trace);
  loadable->SetNecessaryFor({"Garden"});
  EXPECT_TRUE(SceneLoaderBase::loadables().empty()) << "waits as an offer";
  EXPECT_TRUE(loadable->IsValid());
  EXPECT_EQ(SceneLoaderBase::FindOffer<FramesLoadable>(), loadable);

  auto idle = [] { return !SceneLoaderBase::IsLoadingLevel(); };
  // A visit to a scene outside the list comes first, to show that a transition passes the offer by
  // and keeps it for later.
  SceneLoaderBase::SwitchToScene("OfferRoom");
  ASSERT_TRUE(world.RunUntil(idle, 5.0));
  EXPECT_EQ(loadable->starts, 0) << "not needed there";

  SceneLoaderBase::SwitchToScene("Garden");
  ASSERT_TRUE(world.RunUntil(idle, 5.0));
  EXPECT_EQ(loadable->starts, 1);
  EXPECT_TRUE(loadable->isDone());
  // When the offer is taken up, the object switches to the mode of a loadable for the next scene,
  // as if that had been asked for directly.
  EXPECT_EQ(loadable->loadMode, LoadableObject::modeLoadForNextScene);
  EXPECT_FALSE(loadable->IsValid()) << "done: the next offer check drops it";
}

TEST(LoadableOfferTest, NeededWhileATransitionRunsItJoinsThatTransition) {
  engine::testing::World world(testing::TransitionWorld());
  std::vector<std::string> trace;
  auto early = std::make_shared<FramesLoadable>("early", 2, trace);
  early->SetNecessaryFor({"Garden"});  // an offer first
  SceneLoaderBase::SwitchToScene("Garden");
  // Two frames in, the transition is running but has not yet taken up its offers, so `early` is
  // still one of them.
  world.RunFrames(2);
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  auto late = std::make_shared<FramesLoadable>("late", 2, trace);
  late->SetNecessaryFor({});  // every scene, this one included
  // The one entry is `late`, which joined directly because a transition was already under way.
  EXPECT_EQ(SceneLoaderBase::loadables().size(), 1u);
  // Calling it again during the transition to a listed scene turns the offer into a registered
  // loadable. The search below goes by type, so null means that neither object is left as an
  // offer.
  early->SetNecessaryFor({"Garden", "Playroom"});
  EXPECT_EQ(SceneLoaderBase::FindOffer<FramesLoadable>(), nullptr)
      << "registered as a loadable now, so no longer an offer";
  ASSERT_TRUE(world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 5.0));
  EXPECT_TRUE(early->isDone());
  EXPECT_TRUE(late->isDone());
  EXPECT_EQ(early->starts, 1) << "registered twice, loaded once";
}

TEST(LoadableOfferTest, ClearNecessaryAllForgetsTheObjectEverywhere) {
  engine::testing::World world(testing::TransitionWorld());
  std::vector<std::string> trace;
  auto loadable = std::make_shared<FramesLoadable>("texts", 2, trace);
  loadable->SetNecessaryFor({"Garden"});
  loadable->ClearNecessaryAll();
  EXPECT_EQ(SceneLoaderBase::FindOffer<FramesLoadable>(), nullptr);
  // The optional must be without a value, not hold an empty list: an empty list means every scene,
  // as the test above uses it.
  EXPECT_FALSE(loadable->dependent_scenes.has_value());
  SceneLoaderBase::SwitchToScene("Garden");
  ASSERT_TRUE(world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 5.0));
  // The transition to the very scene it was meant for has ended, so neither the offers nor the
  // loadables still knew the object.
  EXPECT_EQ(loadable->starts, 0);
}

TEST(LoadableObjectTest, AnIdentifierIsAValidAddressOnlyWhenItIsAbsoluteHttps) {
  engine::testing::World world(testing::TransitionWorld());
  std::vector<std::string> trace;
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/LanguageText/Textenglish.json", true},
      {"http://example.org/texts.json", false},
      {"/LanguageText/Textenglish", false},
      {"https://exa mple.org/", false},
      {"Update application version", false},
      {"", false},
  };
  // The temporary loadable is never started; only its identifier matters. The scheme must be https
  // with a host, and a space in the host makes the address invalid, so ordinary names such as an
  // update's title are not taken for downloads.
  for (auto [id, valid] : cases) EXPECT_EQ(FramesLoadable(id, 1, trace).IsValidURL(), valid) << id;
}

}  // namespace
}  // namespace Kedo
