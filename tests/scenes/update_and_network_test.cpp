// The update loadable over the update bridge, engine operations as loadables, waiting for an
// allowed connection, and the plug that covers a control while offline.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/android/app_update_plugin.h"
#include "engine/android/java_class_registry.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/loadables/in_app_update_loadable.h"
#include "scenes/loadables/in_app_update_platform.h"
#include "scenes/loadables/load_resources.h"
#include "scenes/loadables/loadable_async_operation.h"
#include "scenes/loadables/no_internet_plug.h"
#include "scenes/loadables/wait_allow_internet.h"
#include "scenes/loader/scene_loader_base.h"
#include "tests/scenes/recording_panels.h"
#include "tests/scenes/scenes_test_support.h"

namespace Kedo {
namespace {

using engine::NetworkReachability;
using engine::detail::AppUpdatePlugin;

// The update bridge on an Android device whose plug-in never answers by itself: the tests answer
// through the listener, as the plug-in's thread would.
class InAppUpdateTest : public ::testing::Test {
 protected:
  // The world is built before this body runs, so its own start-up still happens on the desktop and
  // leaves the update unregistered. The switch to Android affects what the tests do afterwards.
  InAppUpdateTest() : world(testing::TransitionWorld()) {
    LoadableHooks::SetCurrentLanguage(nullptr);  // English, whatever the desktop speaks
    KedoSettings::settings().scene_loader_debug = true;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::detail::AppUpdateSettings silent;
    // A million seconds is over eleven days of game time, far beyond what any test here runs, so
    // an answer can come through Answer alone.
    silent.delaySeconds = 1e6;
    AppUpdatePlugin::Configure(silent);
  }
  // Registers the update loadable as the start-up entry point does and starts the step.
  void StartStep() {
    // Needs the Android platform set by the constructor; elsewhere Init registers nothing and the
    // lookup below finds nothing.
    InAppUpdate::Init();
    update = SceneLoaderBase::FindLoadable<InAppUpdateLoadable>();
    ASSERT_TRUE(update);
    // Kept in the fixture because the loadable drops its own pointer on a skip, while Answer still
    // has to reach the bridge.
    platform = update->platform();
    // The routine runs up to its first wait inside this call, so the version check has been
    // requested before any frame passes.
    step = CoroutineHandler::Start(SceneLoaderBase::LoadResourcesAction());
  }
  void Answer(const std::string& method, engine::JavaArgs args = {}) {
    // Calls the bridge by method name, the way the plug-in does, so a misspelt name in a test
    // would not reach the handler it means.
    platform->Invoke(method, args);
  }
  // Declared first, hence destroyed last: the hooks are restored after the world and the panels
  // are gone.
  LoadableHooks::Saved savedHooks;
  engine::testing::World world;
  testing::RecordingPanels panels;  // after savedHooks: its hooks go first
  std::shared_ptr<InAppUpdateLoadable> update;
  std::shared_ptr<InAppUpdatePlatform> platform;
  engine::RoutineHandle step;
};

TEST_F(InAppUpdateTest, ASkipInTheFirstFrameShowsNothing) {
  StartStep();
  EXPECT_EQ(AppUpdatePlugin::checkCount(), 1) << "the check starts with the step";
  // Answered before a single frame has run. The panel appears a frame later, in the download test,
  // so here it must never be touched.
  Answer("onSkippedAppUpdate");
  EXPECT_TRUE(update->isDone());
  EXPECT_EQ(update->platform(), nullptr) << "a skip forgets the bridge";
  // RunUntil gives up after one second of game time and returns false, so a step that hangs fails
  // the test instead of blocking it.
  ASSERT_TRUE(world.RunUntil([&] { return step.isDone(); }, 1.0));
  EXPECT_TRUE(panels.calls.empty());
}

TEST_F(InAppUpdateTest, ADownloadShowsItsBytesUntilTheFlowEnds) {
  StartStep();
  // This one frame without an answer is what brings the panel up, in contrast to the skip in the
  // first frame.
  world.RunFrames(1);
  const std::string wait = " Please wait, the update is downloading.";
  // The whole list is compared, so the order counts too: the panel is shown and placed before its
  // first message is set.
  EXPECT_EQ(panels.calls,
            (std::vector<std::string>{"Show(" + wait + ", 0)", "SetPosition(7)", "SetAlligment(2)",
                                      "SetMessage(..." + wait + ")"}))
      << "\"...\" until the size is known";
  // The sizes are bytes and the text counts 1048576 bytes to the Mb: 3407872 is 3.25 and 1703936
  // is exactly 1.625, printed with two decimals as 1.62. Their ratio is the progress of 0.5.
  Answer("onBeginLoadAppUpdate", {engine::JavaValue(std::int64_t{3407872})});
  Answer("onLoadProgressAppUpdated", {engine::JavaValue(std::int64_t{1703936})});
  world.RunFrames(1);
  // Checked with ASSERT because back() on an empty vector is undefined.
  ASSERT_FALSE(panels.calls.empty());
  EXPECT_EQ(panels.calls.back(), "SetMessage(1.62/3.25 Mb" + wait + ")");
  EXPECT_FLOAT_EQ(update->progress(), 0.5f);
  EXPECT_FALSE(step.isDone()) << "the transition waits for the plug-in";
  Answer("onSkippedAppUpdate");
  ASSERT_TRUE(world.RunUntil([&] { return step.isDone(); }, 1.0));
  // Hiding comes last, after the final message, so no text is set on a panel that is already
  // closed.
  EXPECT_EQ(panels.calls.back(), "Hide(0)");
}

TEST_F(InAppUpdateTest, ABridgeThatFailsIsLoggedAndEndsTheWait) {
  // Must be set before the step starts, since the bridge class is needed as soon as the check
  // begins.
  engine::detail::JavaClassRegistry::SetFailure(InAppUpdatePlatform::bridge_class,
                                                engine::detail::PluginFailure::ClassMissing);
  StartStep();
  // Done without any answer: a failed bridge must release the transition, because no answer will
  // ever come from it.
  EXPECT_TRUE(update->isDone());
  ASSERT_TRUE(world.RunUntil([&] { return step.isDone(); }, 1.0));
  EXPECT_TRUE(world.log.Contains("Check app version"));
  EXPECT_TRUE(panels.calls.empty());
}

TEST_F(InAppUpdateTest, OnlyAnAndroidDeviceRegistersTheUpdate) {
  struct Case {
    engine::RuntimePlatform platform;
    bool editor;
    bool registered;
  };
  // The table separates the two conditions: Android outside the editor registers, Android inside
  // the editor does not, and neither do the Linux and iPhone players.
  for (const Case& c : {Case{engine::RuntimePlatform::Android, false, true},
                        Case{engine::RuntimePlatform::Android, true, false},
                        Case{engine::RuntimePlatform::LinuxPlayer, false, false},
                        Case{engine::RuntimePlatform::IPhonePlayer, false, false}}) {
    // Without this the registration from the first row would still be there, and the later rows
    // would find it although Init did nothing for them.
    SceneLoaderBase::RemoveLoadable(InAppUpdateLoadable::update_identifier);
    engine::Application::SetPlatform(c.platform);
    engine::Application::SetIsEditor(c.editor);
    InAppUpdate::Init();
    EXPECT_EQ(SceneLoaderBase::FindLoadable<InAppUpdateLoadable>() != nullptr, c.registered);
  }
}

TEST(InAppUpdateStartTest, TheFirstTransitionWaitsForTheUpdate) {
  // The entry point itself runs before the start scene loads, so this start is on the desktop:
  // the update registered by hand stands for an Android start.
  engine::testing::World world(testing::TransitionWorld("InitScene"));
  // Proves that the desktop start registered nothing, so what holds the transition below is the
  // update added by hand.
  EXPECT_EQ(SceneLoaderBase::FindLoadable<InAppUpdateLoadable>(), nullptr);
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  engine::detail::AppUpdateSettings silent;
  silent.delaySeconds = 1e6;
  AppUpdatePlugin::Configure(silent);
  // Registered after the world is built but before time runs, so the first transition finds it in
  // the list when it gathers what to wait for.
  InAppUpdate::Init();
  auto update = SceneLoaderBase::FindLoadable<InAppUpdateLoadable>();
  ASSERT_TRUE(update);
  // Nothing answers during these two seconds, so the scene must still be the first one, and the
  // check must have been requested once, not once per frame.
  world.RunFor(2.0);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "InitScene") << "held while dark";
  EXPECT_EQ(AppUpdatePlugin::checkCount(), 1);
  // The skip marks the loadable as done, which lets the held transition go on to the menu.
  update->platform()->Invoke("onSkippedAppUpdate", {});
  ASSERT_TRUE(
      world.RunUntil([] { return SceneLoaderBase::GetCurrentSceneName() == "MainMenu"; }, 3.0));
}

// ---- Engine operations -----------------------------------------------------------------------

TEST(LoadableAsyncOperationTest, WrapsAnOperationAndCallsBackOnCompletion) {
  engine::testing::World world(testing::TransitionWorld());
  auto load = engine::SceneManager::LoadSceneAsync("Garden", engine::LoadSceneMode::Additive);
  int calls = 0;
  engine::AsyncOperation* seen = nullptr;
  // The callback receives the raw operation, so the test can compare it with the one it started.
  auto loadable = LoadableExtensions::OnComplete(load, [&](engine::AsyncOperation* op) {
    ++calls;
    seen = op;
  });
  // The identifier is the operation's number as decimal text, which keeps loadables for different
  // operations apart in the loader's list.
  EXPECT_EQ(loadable->identifier(), std::to_string(load->id()));
  EXPECT_EQ(loadable->GetProgressBytesString(), "");
  EXPECT_FALSE(loadable->isDone());
  // Puts the loadable in the loader's list; it is the sole entry, since this world starts with
  // none.
  loadable->LoadForNextScene();
  EXPECT_EQ(SceneLoaderBase::loadables().size(), 1u);
  ASSERT_TRUE(world.RunUntil([&] { return loadable->isDone(); }, 2.0));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, load.get());

  // Without an operation: disposed at once, no identifier, called back at once.
  auto none = std::make_shared<LoadableAsyncOperation>(nullptr);
  EXPECT_TRUE(none->isDone());
  EXPECT_EQ(none->identifier(), "");
  // At this point seen still holds the first operation, so finding it null afterwards proves that
  // the callback ran at once and was given no operation.
  none->OnComplete([&](engine::AsyncOperation* op) { seen = op; });
  EXPECT_EQ(seen, nullptr);
  // A missing operation is accepted but a missing callback is an error, even when there is nothing
  // to wait for.
  EXPECT_THROW(none->OnComplete(nullptr), engine::ArgumentNullException);

  // As a routine it runs while the operation does; disposing ends it, reset revives it.
  auto other = std::make_shared<LoadableAsyncOperation>(
      engine::SceneManager::LoadSceneAsync("OfferRoom", engine::LoadSceneMode::Additive));
  // No frame runs from here to the end, so the operation cannot finish in between and the changing
  // results come from Dispose and Reset alone.
  EXPECT_TRUE(other->MoveNext());
  other->Dispose();
  EXPECT_FALSE(other->MoveNext());
  other->Reset();
  EXPECT_TRUE(other->MoveNext());
}

// ---- Waiting for a connection ----------------------------------------------------------------

class WaitAllowInternetTest : public ::testing::Test {
 protected:
  // Every hook starts out empty, so a test sees a panel only if it creates RecordingPanels itself,
  // and the language falls back to English.
  WaitAllowInternetTest() : world(testing::TransitionWorld()) { LoadableHooks::ClearAll(); }
  void Reach(NetworkReachability r) { engine::Application::SetInternetReachability(r); }
  LoadableHooks::Saved savedHooks;
  engine::testing::World world;
};

TEST_F(WaitAllowInternetTest, OnMobileDataTheAcceptedToggleKeepsWaitingForWiFi) {
  testing::RecordingPanels panels;
  Reach(NetworkReachability::ReachableViaCarrierDataNetwork);
  // With this setting on, mobile data does not count as an allowed connection, so the wait has to
  // ask the player.
  NetworkReachabilityHandler::SetIsUseWiFiOnly(true);
  auto wait = CoroutineHandler::Start(NetworkReachabilityHandler::WaitAllowLoading());
  world.RunFrames(2);
  // The toggle and both button handlers are set after the panel is shown, in this order; the
  // toggle shows the current setting.
  EXPECT_EQ(panels.calls,
            (std::vector<std::string>{"Warning.Show(Recommended to use WiFi only, true, true)",
                                      "SetToggle(Using WiFi only, true)", "OnAccept(true)",
                                      "OnCancel(true)"}));
  // Plays the player's press. Accepting with the toggle on keeps the setting, so the mobile
  // connection still does not satisfy the wait.
  panels.warning_->accept();  // the toggle left on
  EXPECT_TRUE(NetworkReachabilityHandler::isUseWiFiOnly());
  world.RunFrames(3);
  EXPECT_FALSE(wait.isDone()) << "now waiting for Wi-Fi";
  // The question is put once: three more frames on mobile data must not bring the warning up
  // again.
  EXPECT_EQ(panels.Count("Warning.Show"), 1);

  Reach(NetworkReachability::ReachableViaLocalAreaNetwork);
  world.RunFrames(1);
  // One frame on Wi-Fi is enough, as the connection is looked at every frame, and the panel is
  // hidden when the wait ends.
  EXPECT_TRUE(wait.isDone());
  EXPECT_EQ(panels.calls.back(), "HideMessage");
}

TEST_F(WaitAllowInternetTest, CancellingAllowsMobileData) {
  testing::RecordingPanels panels;
  Reach(NetworkReachability::ReachableViaCarrierDataNetwork);
  NetworkReachabilityHandler::SetIsUseWiFiOnly(true);
  auto wait = CoroutineHandler::Start(NetworkReachabilityHandler::WaitAllowLoading());
  world.RunFrames(2);
  // The next line goes through this pointer, so the test stops here if the warning was never
  // shown.
  ASSERT_TRUE(panels.warning_);
  // Cancelling switches the Wi-Fi-only setting off. The same mobile connection is then allowed, so
  // the wait ends on the next frame with no change of network.
  panels.warning_->cancel();
  world.RunFrames(1);
  EXPECT_FALSE(NetworkReachabilityHandler::isUseWiFiOnly());
  EXPECT_TRUE(wait.isDone());
}

TEST_F(WaitAllowInternetTest, OfflineItShowsAnEndlessProgressInTheCurrentLanguage) {
  // The panels are made anew in each pass, so the second language is compared against an empty
  // call list. The first pass sets no language and gets English.
  for (bool russian : {false, true}) {
    testing::RecordingPanels panels;
    if (russian) LoadableHooks::SetCurrentLanguage([] { return Language::Russian; });
    Reach(NetworkReachability::NotReachable);
    // The wait asks this through the lambda as it runs. Turning it false ends the wait although
    // the device is still offline.
    bool stillWait = true;
    auto wait = CoroutineHandler::Start(
        NetworkReachabilityHandler::WaitAllowLoading([&] { return stillWait; }, nullptr));
    world.RunFrames(3);
    const std::string text =
        russian ? "Ожидание сетевого подключения" : "Waiting for network connection";
    // Offline there is nothing to choose, so unlike on mobile data no toggle and no buttons are
    // set, just the endless progress.
    EXPECT_EQ(panels.calls, (std::vector<std::string>{"Warning.Show(" + text + ", true, true)",
                                                      "SetEndlessProgress(true)"}));
    EXPECT_EQ(NetworkReachabilityHandler::LangTextWaitNetworcConnection(), text);
    stillWait = false;
    world.RunFrames(1);
    EXPECT_TRUE(wait.isDone()) << "the caller stopped waiting";
    EXPECT_EQ(panels.calls.back(), "HideMessage");
  }
}

TEST_F(WaitAllowInternetTest, WithoutThePanelHookItWaitsQuietly) {
  Reach(NetworkReachability::NotReachable);
  auto wait = CoroutineHandler::Start(NetworkReachabilityHandler::WaitAllowLoading());
  world.RunFrames(5);
  EXPECT_FALSE(wait.isDone());
  // Without a panel the wait still follows the network: it held for five frames offline and ends
  // one frame after mobile data appears.
  Reach(NetworkReachability::ReachableViaCarrierDataNetwork);
  world.RunFrames(1);
  EXPECT_TRUE(wait.isDone());
}

// ---- The plug --------------------------------------------------------------------------------

TEST(NoInternetPlugTest, CoversTheControlExactlyWhileOffline) {
  engine::testing::World world(testing::TransitionWorld());
  engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
  auto* control = engine::GameObject::Create("Control");
  auto* cover = engine::GameObject::Create("Cover");
  cover->SetActive(false);
  auto* plug = control->AddComponent<NoInternetPlug>();
  plug->plug = cover;
  // The component was added to an active object, so it was enabled before its cover was assigned.
  // Switching the object off and on enables it again with the field set.
  control->SetActive(false);
  control->SetActive(true);
  EXPECT_TRUE(cover->activeSelf()) << "refreshed when enabled";

  engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  world.RunFor(0.5);
  EXPECT_TRUE(cover->activeSelf()) << "refreshed once a second";
  // Together with the half second above this makes 1.1 seconds, just past the one-second refresh,
  // so the cover goes away now and not earlier.
  world.RunFor(0.6);
  EXPECT_FALSE(cover->activeSelf());

  // A press while offline takes the selection, so the control under the plug stays unselected.
  auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::PointerEventData press;
  plug->OnPointerDown(press);
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "online: nothing to cover";
  engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
  // The same press as before, now offline: the network is read at the moment of the press, without
  // waiting for the next refresh.
  plug->OnPointerDown(press);
  EXPECT_EQ(events->currentSelectedGameObject(), control);

  control->SetActive(false);
  // The device is offline since the last press, so a refresh in these 1.5 seconds would have shown
  // the cover. It stays hidden because disabling stops the refreshing.
  world.RunFor(1.5);
  EXPECT_FALSE(cover->activeSelf()) << "no refresh while disabled";
}

}  // namespace
}  // namespace Kedo
