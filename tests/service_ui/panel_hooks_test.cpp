// The loadables speak through the real panels: the resource step's download message in the
// service message, and the connection question in the warning panel, worked by taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/scheduling/coroutine_handler.h"
#include "platform/application.h"
#include "platform/ui.h"
#include "scenes/loadables/loadable_object.h"
#include "scenes/loadables/wait_allow_internet.h"
#include "scenes/loader/scene_loader_base.h"
#include "service_ui/panels/service_message.h"
#include "service_ui/warning_panel.h"
#include "tests/service_ui/panels_test_support.h"

namespace Kedo {
namespace {

using engine::NetworkReachability;
using testing::Active;
using testing::ScreenPointOf;

// A download of `size` bytes that takes `frames` frames.
class Download : public LoadableObject {
 public:
  // The frame count must be above zero, since progress() divides by it. The size goes to
  // content_length, from which the message takes its total.
  Download(int frames, int64_t size) : LoadableObject("download"), frames_(frames) {
    content_length = size;
  }
  // Both sides are cast to float because an integer division would stay at 0 until the last frame.
  float progress() override { return static_cast<float>(done_) / static_cast<float>(frames_); }
  int seenWhileLoading = 0;  // frames in which the message showed the bytes

 protected:
  engine::RoutinePtr GetInstruction() override { return Work(); }

 private:
  // Each co_yield gives up one frame, and done_ goes up on the way back in. With 3 frames,
  // progress() reads 0, 1/3, 2/3 and then 1 as the coroutine ends.
  engine::Coroutine Work() {
    for (done_ = 0; done_ < frames_;) {
      co_yield nullptr;
      ++done_;
      // There may be no message yet, so the instance is checked before its text. The search for "
      // Mb " tells the byte count from other texts.
      ServiceMessage* message = ServiceMessage::Instance();
      if (message && Active(message) && message->message->text().find(" Mb ") != std::string::npos)
        ++seenWhileLoading;
    }
  }
  int frames_;
  int done_ = 0;
};

TEST(PanelHooksTest, TheResourceStepShowsItsBytesInTheServiceMessageAndHidesIt) {
  engine::testing::World world(testing::PanelsWorld());
  // 3407872 bytes are 3.25 times 1024 * 1024, the total in the expected text. After the two frames
  // run below, one step of three is done, and a third of 3.25 gives the 1.08.
  auto download = std::make_shared<Download>(3, 3407872);
  SceneLoaderBase::AddLoadable(download);
  auto step = CoroutineHandler::Start(SceneLoaderBase::LoadResourcesAction());
  world.RunFrames(2);

  ServiceMessage* message = ServiceMessage::Instance();
  ASSERT_NE(message, nullptr);
  EXPECT_FALSE(message->is_empty_prefab);
  EXPECT_TRUE(Active(message));
  EXPECT_EQ(message->message->text(), "1.08/3.25 Mb Please wait, the update is downloading.");
  auto* rect = dynamic_cast<engine::RectTransform*>(message->transform());
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.5f, 0.0f)) << "lower centre";
  EXPECT_EQ(rect->pivot(), engine::Vector2(0.5f, 0.0f));
  EXPECT_EQ(message->message->alignment(), engine::TextAnchor::UpperRight);
  EXPECT_EQ(message->transform()->GetSiblingIndex(),
            static_cast<int>(message->transform()->parent()->childCount()) - 1)
      << "the last child of the service canvas";

  // The two seconds are a limit, not a wait: the test goes on as soon as the step is done, and
  // fails if it never is.
  ASSERT_TRUE(world.RunUntil([&] { return step.isDone(); }, 2.0));
  // Two of the three frames are enough, so the test does not depend on whether the message or the
  // download runs first within a frame.
  EXPECT_GE(download->seenWhileLoading, 2);
  EXPECT_FALSE(Active(message)) << "hidden when the step ends";
  EXPECT_EQ(ServiceMessage::Instance(), message) << "kept for the next time";
}

TEST(PanelHooksTest, TheWiFiRecommendationAcceptedByTapsKeepsTheToggle) {
  // Both answers get a world of their own, so the setting saved by the first pass does not decide
  // the second.
  for (const bool leaveToggleOn : {true, false}) {
    SCOPED_TRACE(leaveToggleOn ? "toggle left on" : "toggle switched off");
    engine::testing::World world(testing::PanelsWorld());
    engine::Application::SetInternetReachability(
        NetworkReachability::ReachableViaCarrierDataNetwork);
    // The question needs this combination: a mobile connection while the Wi-Fi only setting is on.
    // The wait started next finds the conflict and opens the panel.
    NetworkReachabilityHandler::SetIsUseWiFiOnly(true);
    auto wait = CoroutineHandler::Start(NetworkReachabilityHandler::WaitAllowLoading());
    world.RunFrames(2);

    WarningPanel* question = WarningPanel::current();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->warning_text->text(), "Recommended to use WiFi only");
    ASSERT_TRUE(Active(question->toggle.get()));
    EXPECT_TRUE(question->toggle->isOn());
    EXPECT_EQ(question->toggle_text->text(), "Using WiFi only");
    EXPECT_TRUE(Active(question->cancel_button.get()));
    EXPECT_EQ(question->transform()->GetSiblingIndex(),
              static_cast<int>(question->transform()->parent()->childCount()) - 1)
        << "above the fade";

    // A tap flips the toggle, which starts switched on, so the pass that leaves it alone must not
    // touch it.
    if (!leaveToggleOn) world.TapScreen(ScreenPointOf(question->toggle.get()));
    EXPECT_EQ(question->toggle->isOn(), leaveToggleOn);
    // Accepting closes the panel and stores the toggle's state as the new setting, whichever way
    // it stands.
    world.TapScreen(ScreenPointOf(question->accept_button.get()));
    EXPECT_TRUE(question->disposed);
    EXPECT_EQ(NetworkReachabilityHandler::isUseWiFiOnly(), leaveToggleOn);

    world.RunFrames(3);
    // With the setting off, the mobile connection is good enough and the wait ends. With it on,
    // the wait goes on after the question is answered, until the local network appears below.
    EXPECT_EQ(wait.isDone(), !leaveToggleOn) << "with Wi-Fi only it waits for Wi-Fi";
    if (leaveToggleOn) {
      engine::Application::SetInternetReachability(
          NetworkReachability::ReachableViaLocalAreaNetwork);
      world.RunFrames(1);
      EXPECT_TRUE(wait.isDone());
    }
  }
}

TEST(PanelHooksTest, OfflineTheWaitShowsATurningIndicatorUntilTheConnectionIsBack) {
  engine::testing::World world(testing::PanelsWorld());
  engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
  auto wait = CoroutineHandler::Start(NetworkReachabilityHandler::WaitAllowLoading());
  world.RunFrames(3);
  // Held as a Ref rather than a plain pointer because the panel is destroyed during this test, and
  // the last check relies on the reference turning false.
  engine::Ref<WarningPanel> panel = WarningPanel::current();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->warning_text->text(), "Waiting for network connection");
  EXPECT_TRUE(Active(panel->process_indicator.get()));
  EXPECT_TRUE(panel->endless_process_enabled);
  EXPECT_FALSE(Active(panel->accept_button.get())) << "nothing to tap: it waits";

  engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  world.RunFrames(1);
  EXPECT_TRUE(wait.isDone());
  // The panel is marked disposed in the same frame that ends the wait, but its object lives a
  // little longer; it is gone after the 0.6 seconds run next.
  EXPECT_TRUE(panel->disposed);
  world.RunFor(0.6);
  EXPECT_FALSE(panel);
}

}  // namespace
}  // namespace Kedo
