// Which overlay views may be on screen: the rules of the ordered-views manager, the views that
// vanish or fail, the full-screen ad, and the ready-made ordered scene object.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "foundation/shared/ads_interop.h"
#include "platform/objects/game_object.h"
#include "platform/scene.h"
#include "platform/type_name.h"
#include "service_ui/ordered_views/ordered_game_object.h"
#include "service_ui/ordered_views/ordered_views_manager.h"

namespace Kedo::views_test {

// Writes down what it is told: "+" shown, "-" hidden.
class TestView : public engine::Behaviour, public IOrderedView {
 public:
  // The string is not reset between checks, so each expectation covers the view's whole history; a
  // doubled mark such as "+--" means it was told the same thing twice.
  std::string told;
  // Runs after the mark is written, so a view that throws or removes itself here still has that
  // call in its record. Left empty, the view just records.
  std::function<void(TestView&, bool)> react;

  void OnVisibilityChanged(bool visible) override {
    told += visible ? '+' : '-';
    if (react) react(*this, visible);
  }
};
NL_REGISTER_COMPONENT(TestView, "test");

// Gives each view an object of its own, so a test can destroy one view through its gameObject()
// without touching the others. The callers set up their World first.
TestView* MakeView(const std::string& name) {
  return engine::GameObject::Create(name)->AddComponent<TestView>();
}

// The order 2 is part of the expected text: tests using this constant must lose the second view
// added with order 0 to an empty list, since the first gets 1 and the second 2.
constexpr const char* kLostWarning =
    "Ordered Views: The view with order 2 was removed from memory before `this.RemoveView()` was "
    "called.\nPlease check if you forgot to call `this.RemoveView()` in the view's life cycle.";

// One step of a script: 'a' AddView(view, order), 'r' RemoveView(view), 'h' / 's'
// SetVisibility(false / true), 'f' / 'c' a full-screen ad opens / closes.
struct Step {
  // An unlisted letter falls into the default branch of the switch and acts as an ad closing, so a
  // mistyped op does not fail by itself.
  char op;
  // Stays blank for the steps that concern no single view. An 'a' or 'r' step must name one, or
  // the lookup with at() throws.
  char view = ' ';
  // Zero asks for the next order above the current top, so on an empty list two such views get 1
  // and 2. Other values, negative ones included, are used as they are.
  int order = 0;
};

struct Script {
  const char* name;
  std::vector<Step> steps;
  // The keys also decide which views are created, so a view that should hear nothing still needs
  // an entry with an empty string, as B has in the last script.
  std::map<char, std::string> told;  // per view, everything it was told
};

TEST(OrderedViewsTest, OnlyTheTopGroupIsVisible) {
  // Traced for the static link: L shows at -100, A takes 1 and hides L, B takes 2 and hides A.
  // Removing the hidden A tells nobody anything; removing B brings L back, giving "+-+". A view
  // being removed is not told "-", which is why B ends with just "+".
  const std::vector<Script> scripts = {
      {"a newer view hides the older one until it goes",
       {{'a', 'A', 0}, {'a', 'B', 0}, {'r', 'B'}},
       {{'A', "+-+"}, {'B', "+"}}},
      {"equal orders are visible together",
       {{'a', 'A', 5}, {'a', 'B', 5}},
       {{'A', "+"}, {'B', "+"}}},
      {"a view added below the top is told hidden at once",
       {{'a', 'A', 3}, {'a', 'C', 1}},
       {{'A', "+"}, {'C', "-"}}},
      {"a static link shows once everything above it is gone",
       {{'a', 'L', -100}, {'a', 'A', 0}, {'a', 'B', 0}, {'r', 'A'}, {'r', 'B'}},
       {{'L', "+-+"}, {'A', "+-"}, {'B', "+"}}},
      {"the nearest lower group comes up, not the lowest",
       {{'a', 'A', 2}, {'a', 'C', -200}, {'a', 'D', -100}, {'r', 'A'}},
       {{'A', "+"}, {'C', "-"}, {'D', "-+"}}},
      {"adding a view of the top group again changes nothing",
       {{'a', 'A', 0}, {'a', 'A', 0}, {'a', 'B', 1}, {'a', 'B', 0}},
       {{'A', "+"}, {'B', "+"}}},
      {"adding a lower view again with order 0 brings it to the top",
       {{'a', 'A', 0}, {'a', 'B', 0}, {'a', 'A', 0}},
       {{'A', "+-+"}, {'B', "+-"}}},
      {"moving the top view down shows the next group and hides the moved view",
       {{'a', 'A', 0}, {'a', 'B', 0}, {'a', 'B', -5}},
       {{'A', "+-+"}, {'B', "+-"}}},
      {"removing the top while everything is hidden shows the next group only later",
       {{'a', 'A', 0}, {'a', 'B', 0}, {'h'}, {'r', 'B'}, {'s'}},
       {{'A', "+-+"}, {'B', "+-"}}},
      {"a full-screen ad hides every view and its end shows the top group again",
       {{'a', 'A', 5}, {'a', 'B', 5}, {'a', 'C', 1}, {'f'}, {'c'}},
       {{'A', "+-+"}, {'B', "+-+"}, {'C', "-"}}},
      {"a view registered during a full-screen ad hides until it closes",
       {{'a', 'A', 0}, {'f'}, {'a', 'B', 0}, {'c'}},
       {{'A', "+-"}, {'B', "-+"}}},
      {"removing an unknown view is harmless",
       {{'a', 'A', 0}, {'r', 'B'}},
       {{'A', "+"}, {'B', ""}}},
  };
  // The manager is reached through static calls, so each script gets a new world and starts from
  // an empty list with the next order at 1.
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    engine::testing::World world;
    std::map<char, TestView*> views;
    // Creating a view does not register it; it joins the list at its first 'a' step.
    for (const auto& [name, told] : script.told) views[name] = MakeView(std::string(1, name));
    for (const Step& step : script.steps) {
      switch (step.op) {
        case 'a':
          // Looking up with at() makes a script that names an undeclared view throw, where
          // operator[] would quietly pass a null view.
          OrderedViewsManager::AddView(views.at(step.view), step.order);
          break;
        case 'r':
          OrderedViewsManager::RemoveView(views.at(step.view));
          break;
        case 'h':
        case 's':
          OrderedViewsManager::SetVisibility(step.op == 's');
          break;
        default:
          Ads::AdsInterop::SetIsFullscreenAdVisible(step.op == 'f');
      }
    }
    for (const auto& [name, told] : script.told) EXPECT_EQ(views[name]->told, told) << name;
  }
}

TEST(OrderedViewsTest, OrdersAndTheListFollowTheRegistrations) {
  engine::testing::World world;
  // The next order is one above the top: 1 for an empty list, 3 once the top is 2. The view at -7
  // has no influence on it.
  EXPECT_EQ(OrderedViewsManager::GetNextOrder(), 1);
  EXPECT_FALSE(OrderedViewsManager::IsVisibilityAny());
  TestView* a = MakeView("A");
  TestView* b = MakeView("B");
  TestView* c = MakeView("C");
  OrderedViewsManager::AddView(a, 0);   // 1
  OrderedViewsManager::AddView(b, 0);   // 2
  OrderedViewsManager::AddView(c, -7);  // at the bottom
  EXPECT_EQ(OrderedViewsManager::GetNextOrder(), 3);
  EXPECT_TRUE(OrderedViewsManager::IsVisibilityAny());
  ASSERT_EQ(OrderedViewsManager::count(), 3);
  // The list now reads 2 (b), 1 (a), -7 (c). Going down follows low directly, while going up needs
  // high.lock(), because the upward link is weak and so does not keep the neighbour alive.
  EXPECT_EQ(OrderedViewsManager::topNode()->weakVal.get(), b);
  EXPECT_EQ(OrderedViewsManager::topNode()->low->weakVal.get(), a);
  EXPECT_EQ(OrderedViewsManager::first()->weakVal.get(), c);
  EXPECT_EQ(OrderedViewsManager::first()->high.lock()->weakVal.get(), a);
  EXPECT_TRUE(world.log.Contains(engine::LogType::Log,
                                 "Ordered Views: You added new View with low order and call "
                                 "hide.\nYour order: -7 < top order: 2 of " +
                                     engine::TypeName<TestView>()));
  // The views stay registered; the switch alone makes IsVisibilityAny() false, just as an empty
  // list did at the start of the test.
  OrderedViewsManager::SetVisibility(false);
  EXPECT_FALSE(OrderedViewsManager::IsVisibilityAny());
}

TEST(OrderedViewsTest, AViewGoneWithoutRemoveViewIsDroppedWithAWarning) {
  engine::testing::World world;
  TestView* a = MakeView("A");
  TestView* b = MakeView("B");
  OrderedViewsManager::AddView(a, 0);
  OrderedViewsManager::AddView(b, 0);
  engine::Object::Destroy(b->gameObject());
  // Destroy() needs a frame to take effect, unlike the DestroyImmediate() used in the next test.
  world.RunFrames(1);
  EXPECT_EQ(a->told, "+-");  // nobody walked the list yet
  // The walk finds B's weak reference empty, drops its node and logs the warning. A is then the
  // top group and is told "shown" a second time.
  OrderedViewsManager::Refresh();
  EXPECT_EQ(a->told, "+-+");
  EXPECT_EQ(OrderedViewsManager::count(), 1);
  EXPECT_TRUE(world.log.Contains(engine::LogType::Warning, kLostWarning));
  // Exactly one warning: the node goes away with it, so a later walk has nothing left to report.
  EXPECT_EQ(world.log.Count("was removed from memory"), 1);
}

TEST(OrderedViewsTest, EveryWalkOfTheListDropsLostViews) {
  // C is not registered when it is passed to RemoveView(), which shows that even a removal that
  // finds nothing to remove still cleans the list on its way.
  const std::vector<std::pair<const char*, std::function<void(TestView*)>>> walks = {
      {"adding another view", [](TestView* c) { OrderedViewsManager::AddView(c, 0); }},
      {"removing another view", [](TestView* c) { OrderedViewsManager::RemoveView(c); }},
      {"a full-screen ad", [](TestView*) { Ads::AdsInterop::SetIsFullscreenAdVisible(true); }},
  };
  for (const auto& [name, walk] : walks) {
    SCOPED_TRACE(name);
    engine::testing::World world;
    TestView* a = MakeView("A");
    TestView* b = MakeView("B");
    OrderedViewsManager::AddView(a, 0);
    OrderedViewsManager::AddView(b, 0);
    engine::Object::DestroyImmediate(b->gameObject());
    walk(MakeView("C"));
    EXPECT_TRUE(world.log.Contains(engine::LogType::Warning, kLostWarning));
    // A is still registered in all three cases, so the loop has at least one node to look at.
    for (auto node = OrderedViewsManager::topNode(); node; node = node->low) {
      EXPECT_TRUE(node->weakVal);
    }
  }
}

TEST(OrderedViewsTest, AViewThatThrowsIsLoggedAndDropped) {
  engine::testing::World world;
  TestView* a = MakeView("A");
  TestView* b = MakeView("B");
  // TestView writes its mark before it calls react, so the failed call still shows up as "+" in
  // the record.
  b->react = [](TestView&, bool) { throw std::runtime_error("panel broke"); };
  OrderedViewsManager::AddView(a, 0);
  OrderedViewsManager::AddView(b, 0);
  // B takes order 2 and is told "shown" before A is told "hidden". When B throws, its node is
  // dropped and A is the top group again without having heard anything.
  EXPECT_EQ(b->told, "+");
  EXPECT_EQ(a->told, "+");  // the top group went before A was hidden
  EXPECT_EQ(OrderedViewsManager::count(), 1);
  EXPECT_TRUE(world.log.Contains(engine::LogType::Exception,
                                 "Ordered View std.runtime_error - panel broke"))
      << world.log.Dump();

  TestView* low = MakeView("Low");
  low->react = b->react;
  // Order -1 lies below A's order 1, so the view is told "hidden" as it is added. It throws there
  // and is dropped, and the count stays at 1.
  OrderedViewsManager::AddView(low, -1);  // the forced hide fails too
  EXPECT_EQ(OrderedViewsManager::count(), 1);
}

TEST(OrderedViewsTest, ViewsMayChangeTheListWhileTheyAreTold) {
  engine::testing::World world;
  // A panel that closes for good when something covers it.
  TestView* panel = MakeView("Panel");
  // The removal happens inside the manager's own notification, so the manager must cope with a
  // node leaving the list while it is telling views.
  panel->react = [](TestView& self, bool visible) {
    if (!visible) OrderedViewsManager::RemoveView(&self);
  };
  TestView* below = MakeView("Below");
  TestView* top = MakeView("Top");
  OrderedViewsManager::AddView(below, 1);
  OrderedViewsManager::AddView(panel, 2);
  OrderedViewsManager::AddView(top, 3);
  // Adding Top at 3 hides Panel, which removes itself during that very call. Below and Top remain,
  // so removing Top brings Below back and Panel hears nothing more.
  EXPECT_EQ(panel->told, "+-");
  EXPECT_EQ(OrderedViewsManager::count(), 2);
  OrderedViewsManager::RemoveView(top);
  EXPECT_EQ(below->told, "+-+");
  EXPECT_EQ(panel->told, "+-");

  // A view that, once shown, takes the top view away: the list settles on what is left.
  TestView* bully = MakeView("Bully");
  TestView* victim = MakeView("Victim");
  // Order 10 puts the victim above Below, whose record grows to "+-+-" here. The bully then joins
  // the same group at 10.
  OrderedViewsManager::AddView(victim, 10);
  bully->react = [victim](TestView&, bool visible) {
    if (visible) OrderedViewsManager::RemoveView(victim);
  };
  OrderedViewsManager::AddView(bully, 10);
  // Below and the bully are left. The bully still holds the top group after the victim goes, so
  // Below stays hidden and gets no further mark.
  EXPECT_EQ(OrderedViewsManager::count(), 2);
  EXPECT_EQ(bully->told, "+");
  EXPECT_EQ(below->told, "+-+-");
}

TEST(OrderedViewsTest, NullViewsAreRefused) {
  engine::testing::World world;
  // A null view is reported as an error and otherwise ignored: nothing throws and the list stays
  // empty.
  OrderedViewsManager::AddView(nullptr, 0);
  OrderedViewsManager::RemoveView(nullptr);
  EXPECT_TRUE(world.log.Contains(engine::LogType::Error, "Ordered Views: You trying add is NULL"));
  EXPECT_TRUE(
      world.log.Contains(engine::LogType::Error, "Ordered Views: You trying remove is NULL view"));
  EXPECT_EQ(OrderedViewsManager::count(), 0);
}

// An ordered scene object registers when enabled and leaves when disabled or destroyed, but not
// when the manager itself shows or hides it.
TEST(OrderedViewsTest, AnOrderedGameObjectFollowsItsOwnActivationOnly) {
  engine::testing::World world;
  engine::GameObject* first = engine::GameObject::Create("First");
  // The object is active, so adding the component registers it right away, without running a
  // frame.
  auto* firstView = first->AddComponent<OrderedGameObject>();
  EXPECT_EQ(OrderedViewsManager::count(), 1);
  // Told "shown" while it already was: that must not swallow its own next disable.
  first->SetActive(false);
  EXPECT_EQ(OrderedViewsManager::count(), 0);
  first->SetActive(true);
  EXPECT_EQ(OrderedViewsManager::count(), 1);

  // The listeners are attached after the first registration, so the counters start from here. They
  // refer to these locals, and the first object is destroyed before the test ends, while the
  // counters still exist.
  int shown = 0, hidden = 0;
  firstView->OnShown.AddListener([&] { ++shown; });
  firstView->OnHide.AddListener([&] { ++hidden; });
  engine::GameObject* second = engine::GameObject::Create("Second");
  // The second object lands above the first, so the manager deactivates the first. That disable
  // must not count as the first one leaving, or the count would drop to 1.
  second->AddComponent<OrderedGameObject>();
  EXPECT_FALSE(first->activeSelf());  // hidden by the manager, still registered
  EXPECT_EQ(OrderedViewsManager::count(), 2);
  EXPECT_EQ(hidden, 1);

  second->SetActive(false);  // its own choice: it leaves, the first comes back
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(OrderedViewsManager::count(), 1);
  EXPECT_EQ(shown, 1);

  second->SetActive(true);
  EXPECT_FALSE(first->activeSelf());
  // Destroying an active ordered object takes it off the list as well, so the first comes back
  // without the lost-view warning checked at the end.
  engine::Object::Destroy(second);
  world.RunFrames(1);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(OrderedViewsManager::count(), 1);
  engine::Object::Destroy(first);
  world.RunFrames(1);
  EXPECT_EQ(OrderedViewsManager::count(), 0);
  EXPECT_FALSE(world.log.Contains("was removed from memory"));
}

// Views hidden and shown while their whole scene goes away: the one below is told "shown" while
// it is dying itself, and nothing of it outlives the scene.
TEST(OrderedViewsTest, OrderedObjectsLeaveQuietlyWithTheirScene) {
  engine::testing::WorldOptions options;
  options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/layout";
  options.sceneName = "Empty";
  engine::testing::World world(options);
  engine::GameObject* below = engine::GameObject::Create("Below");
  below->AddComponent<OrderedGameObject>();
  // Above must cover Below, so that Above's departure during the scene change makes the manager
  // turn to Below while that object is going away too.
  engine::GameObject::Create("Above")->AddComponent<OrderedGameObject>();
  ASSERT_FALSE(below->activeSelf());
  engine::SceneManager::LoadScene("SafeArea");
  world.RunFrames(2);
  EXPECT_EQ(OrderedViewsManager::count(), 0);
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();

  // And the same when the engine itself stops with them alive.
  engine::GameObject* last = engine::GameObject::Create("Last");
  // No check follows: this part passes if the world can be torn down with one shown and one hidden
  // view still registered.
  last->AddComponent<OrderedGameObject>();
  engine::GameObject::Create("Top")->AddComponent<OrderedGameObject>();
}

// The simple refresh only looks at the top group and the group right below it.
TEST(OrderedViewsTest, ASimpleRefreshStopsBelowTheSecondGroup) {
  engine::testing::World world;
  TestView* a = MakeView("A");
  TestView* b = MakeView("B");
  TestView* c = MakeView("C");
  OrderedViewsManager::AddView(c, 1);
  OrderedViewsManager::AddView(b, 2);
  // Unused here
  OrderedViewsManager::AddView(a, 3);
  // Pretend both lower views were left visible.
  OrderedViewsManager::first()->visible = true;
  OrderedViewsManager::first()->high.lock()->visible = true;
  // B, right below the top, gets a second "-", while C keeps its wrong flag because the walk ends
  // before reaching it.
  OrderedViewsManager::Refresh(true);
  EXPECT_EQ(b->told, "+--");
  EXPECT_EQ(c->told, "+-");
  // The full refresh goes on to the bottom of the list, finds C marked visible and hides it.
  OrderedViewsManager::Refresh(false);
  EXPECT_EQ(c->told, "+--");
}

}  // namespace Kedo::views_test
