// Event routing: taps go to the topmost target, through canvases and colliders, and controls
// react as they should.
#include <gtest/gtest.h>

#include "engine/core/input/input_backend.h"
#include "engine/testing/world.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

// Counts the pointer events that reach its object.
class TapCounter : public Behaviour,
                   public IPointerClickHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  void OnPointerDown(PointerEventData&) override { ++downs; }
  void OnPointerUp(PointerEventData&) override { ++ups; }
  // Kept apart because a release can arrive without a click, when the pointer has left the pressed
  // object.
  int clicks = 0, downs = 0, ups = 0;
};

// The middle of the 1280x720 screen, where an image placed at {} directly on a canvas has its
// centre.
const Vector2 kCentre(640.0f, 360.0f);

TEST(EventRoutingTest, TopmostTargetGetsTheClick) {
  testing::World world;
  Canvas* low = uitest::MakeCanvas("Low", 0);
  Image* below = uitest::MakeImage("Below", low->transform(), {}, {200, 200});
  Image* above =
      uitest::MakeImage("Above", low->transform(), {}, {100, 100});  // later sibling: on top
  auto* belowTaps = below->gameObject()->AddComponent<TapCounter>();
  auto* aboveTaps = above->gameObject()->AddComponent<TapCounter>();
  world.RunFrames(1);

  world.TapScreen(kCentre);
  EXPECT_EQ(aboveTaps->clicks, 1);
  EXPECT_EQ(aboveTaps->downs, 1);
  EXPECT_EQ(aboveTaps->ups, 1);
  EXPECT_EQ(belowTaps->clicks, 0);
  // 80 pixels to the side lies outside the upper image, which reaches 50 from the centre, but
  // inside the lower one, which reaches 100.
  world.TapScreen(kCentre + Vector2(80, 0));  // only the big one is there
  EXPECT_EQ(belowTaps->clicks, 1);

  // A canvas of a higher sorting order covers both; a non-target graphic lets taps through.
  Canvas* high = uitest::MakeCanvas("High", 5);
  auto* cover = uitest::MakeImage("Cover", high->transform(), {}, {300, 300})
                    ->gameObject()
                    ->AddComponent<TapCounter>();
  world.TapScreen(kCentre);
  EXPECT_EQ(cover->clicks, 1);
  EXPECT_EQ(aboveTaps->clicks, 1);
  // The cover stays visible and keeps its handler; only its graphic no longer takes part in the
  // hit test, so the next tap reaches the image beneath.
  cover->GetComponent<Image>()->SetRaycastTarget(false);
  world.TapScreen(kCentre);
  EXPECT_EQ(aboveTaps->clicks, 2);

  // A press and a release on different targets is no click; a child's tap goes up to its parent's
  // handler.
  world.PressScreen(kCentre);
  // 400 pixels to the right is beyond even the 300 wide cover. The pressed object gets its third
  // up, after those of its two taps, but no click.
  world.ReleaseScreen(kCentre + Vector2(400, 0));
  EXPECT_EQ(aboveTaps->clicks, 2);
  EXPECT_EQ(aboveTaps->ups, 3);  // the up still goes to what was pressed
  // The child has no handler of its own and lies over the middle of its parent, so the tap hits
  // the child first and is then passed up.
  uitest::MakeImage("Child", above->transform(), {}, {20, 20});
  world.TapScreen(kCentre);
  EXPECT_EQ(aboveTaps->clicks, 3);
}

TEST(EventRoutingTest, CollidersGetTapsThroughThePhysicsRaycaster) {
  testing::World world;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // The box stands at the origin, 10 units in front of the camera, so a tap in the middle of the
  // screen casts a ray straight into it.
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  cam->AddComponent<PhysicsRaycaster>();
  GameObject* house = GameObject::Create("House");
  house->AddComponent<BoxCollider>();
  auto* taps = house->AddComponent<TapCounter>();
  // The canvas is empty for now and covers nothing, so the first taps pass through it to the
  // world.
  Canvas* canvas = uitest::MakeCanvas();
  world.RunFrames(1);

  world.TapScreen(kCentre);
  EXPECT_EQ(taps->clicks, 1);
  EXPECT_EQ(taps->downs, 1);
  world.TapScreen({10, 10});  // beside the box
  EXPECT_EQ(taps->clicks, 1);
  // User-interface graphics lie above the world.
  uitest::MakeImage("Panel", canvas->transform(), {}, {100, 100});
  // The panel has no click handler, yet it takes the hit, and the box behind it hears nothing.
  world.TapScreen(kCentre);
  EXPECT_EQ(taps->clicks, 1);
}

TEST(EventRoutingTest, DisabledEventSystemBlocksTouches) {
  testing::World world;
  Canvas* canvas = uitest::MakeCanvas();
  auto* taps = uitest::MakeImage("Target", canvas->transform(), {}, {100, 100})
                   ->gameObject()
                   ->AddComponent<TapCounter>();
  // The pointer is kept because current() returns null while the system is disabled, so it could
  // not be found again to switch it back on.
  EventSystem* system = EventSystem::current();
  ASSERT_NE(system, nullptr);
  system->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  world.TapScreen(kCentre);
  EXPECT_EQ(taps->clicks, 0);
  system->SetEnabled(true);
  EXPECT_EQ(EventSystem::current(), system);
  // Only this tap counts. The one made while the system was off is lost and not delivered late.
  world.TapScreen(kCentre);
  EXPECT_EQ(taps->clicks, 1);
}

TEST(EventRoutingTest, ButtonClicksOnlyWhileInteractable) {
  testing::World world;
  Canvas* canvas = uitest::MakeCanvas();
  Image* image = uitest::MakeImage("Button", canvas->transform(), {}, {100, 40});
  auto* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&clicks] { ++clicks; });
  world.RunFrames(1);
  // No target graphic was set: the button has taken the image on its own object.
  EXPECT_EQ(button->targetGraphic(), image);

  world.TapScreen(kCentre);
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  world.TapScreen(kCentre);
  EXPECT_EQ(clicks, 1);
  // The locked state is also visible, as the button tints its graphic with the disabled colour.
  EXPECT_EQ(image->tint(), button->colors().disabledColor);
  button->SetInteractable(true);
  // The group sits on the canvas, above the button, whose own flag is true again by now. Both must
  // allow a click.
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);  // a group above locks it too
  world.TapScreen(kCentre);
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);
  group->SetBlocksRaycasts(false);  // and can let taps through entirely
  world.TapScreen(kCentre);
  EXPECT_EQ(clicks, 1);
  group->SetBlocksRaycasts(true);
  // The fifth tap of the test and only the second that counts, so none of the blocked ones was
  // saved up.
  world.TapScreen(kCentre);
  EXPECT_EQ(clicks, 2);
}

TEST(EventRoutingTest, TogglesAndTheirGroup) {
  testing::World world;
  Canvas* canvas = uitest::MakeCanvas();
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  Toggle* toggles[3];
  int changes[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // The three stand at x = -200, 0 and 200 from the centre and are 100 wide, so a tap at kCentre
    // hits only the middle one.
    Image* image = uitest::MakeImage("Toggle", canvas->transform(),
                                     {-200.0f + 200.0f * static_cast<float>(i), 0}, {100, 100});
    toggles[i] = image->gameObject()->AddComponent<Toggle>();
    Image* mark = uitest::MakeImage("Mark", image->transform(), {}, {10, 10});
    // The mark lies over the middle of the toggle; left out of the hit test, it lets the tap land
    // on the toggle's own image.
    mark->SetRaycastTarget(false);
    toggles[i]->SetGraphic(mark);
    toggles[i]->SetGroup(group);
    // The index is captured by value because the loop variable is gone by the time the event is
    // raised; the counters outlive the listeners' use and are captured by reference.
    toggles[i]->onValueChanged().AddListener([&changes, i](bool) { ++changes[i]; });
  }
  world.RunFrames(1);
  EXPECT_TRUE(toggles[0]->isOn());  // a group that may not be empty switches the first on
  // The mark of a toggle that is off is hidden by an alpha of 0, not by disabling its object.
  EXPECT_EQ(toggles[1]->graphic()->tint().a, 0.0f);

  world.TapScreen(kCentre);  // the middle one
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(changes[1], 1);
  EXPECT_EQ(toggles[1]->graphic()->tint().a, 1.0f);
  // A tap on the toggle that is already on neither switches it off nor raises its event.
  world.TapScreen(kCentre);  // the only one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(changes[1], 1);

  // The group's rule still applies without notification: the middle toggle goes off, and neither
  // of the two raises an event.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_EQ(changes[1], 1);
  EXPECT_EQ(changes[2], 0);

  // Listeners added and removed.
  static int heard = 0;
  // The + turns the lambda into a plain function pointer, which can be compared where a closure
  // cannot. Such a lambda may capture nothing, so its counter is a static.
  const SceneEvent<bool>::Listener listener = +[](bool) { ++heard; };
  toggles[0]->onValueChanged().AddListener(listener);
  // The left toggle was off, so this tap switches it on and the listener hears one change.
  world.TapScreen(kCentre - Vector2(200, 0));
  EXPECT_EQ(heard, 1);
  toggles[0]->onValueChanged().RemoveListener(listener);
  toggles[0]->SetIsOn(false);  // switching off is not allowed in this group
  EXPECT_TRUE(toggles[0]->isOn());
  // The same call that had no effect above now succeeds, which leaves the whole group off. The
  // removed listener stays at 1 through both.
  group->SetAllowSwitchOff(true);
  toggles[0]->SetIsOn(false);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(heard, 1);
}

TEST(EventRoutingTest, InputFieldTakesTypedDigitsOnly) {
  testing::World world;
  Canvas* canvas = uitest::MakeCanvas();
  Image* box = uitest::MakeImage("InputField", canvas->transform(), {}, {200, 40});
  auto* field = box->gameObject()->AddComponent<InputField>();
  RectTransform* label = uitest::MakeRect("Text", box->transform(), {0, 0}, {1, 1}, {}, {});
  auto* text = label->gameObject()->AddComponent<Text>();
  field->SetTextComponent(text);
  field->SetContentType(InputField::ContentType::Pin);
  // The Pin content type brings Integer validation with it; the test never sets that itself.
  EXPECT_EQ(field->characterValidation(), InputField::CharacterValidation::Integer);
  EXPECT_FALSE(text->supportRichText());
  std::vector<std::string> ends;
  field->onEndEdit().AddListener([&ends](std::string t) { ends.push_back(t); });
  world.RunFrames(1);

  world.TapScreen(kCentre);
  EXPECT_TRUE(field->isFocused());
  // The letter is dropped, and so is the minus, because it does not come first; 5284 remains.
  detail::InputBackend::Text("52a8-4");
  world.RunFrames(2);
  EXPECT_EQ(field->text(), "5284");
  // The label shows one asterisk for each character, while text() on the field keeps the real
  // digits.
  EXPECT_EQ(text->text(), "****");  // a PIN is not shown
  detail::InputBackend::Text("\b");
  world.RunFrames(2);
  EXPECT_EQ(field->text(), "528");
  // A line break ends the edit instead of entering the text: the field loses its focus and
  // onEndEdit is raised once with the final 528.
  detail::InputBackend::Text("\n");
  world.RunFrames(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"528"});
  detail::InputBackend::Text("9");
  world.RunFrames(2);
  EXPECT_EQ(field->text(), "528");  // typing goes nowhere once the edit ended

  // Integer keeps a minus only in first place and drops the dot, Decimal keeps just the first dot,
  // Alphanumeric drops the space and the underscore, and None still drops the tab.
  struct Case {
    InputField::CharacterValidation validation;
    const char* typed;
    const char* kept;
  } cases[] = {
      {InputField::CharacterValidation::Integer, "-12-3.4", "-1234"},
      {InputField::CharacterValidation::Decimal, "1.2.3", "1.23"},
      {InputField::CharacterValidation::Alphanumeric, "ab c_9", "abc9"},
      {InputField::CharacterValidation::None, "a\tb", "ab"},
  };
  for (const Case& c : cases) {
    field->SetCharacterValidation(c.validation);
    // The field is emptied first so that each row starts from nothing. Text set by code passes the
    // same kind of filter as typed text.
    field->SetText("");
    field->SetText(c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.typed;
  }
}

TEST(EventRoutingTest, ScrollViewPositionsAndItsBar) {
  testing::World world;
  Canvas* canvas = uitest::MakeCanvas();
  // A 200x100 view that is its own viewport, content 200x400 anchored to its top.
  Image* viewImage = uitest::MakeImage("RectView", canvas->transform(), {}, {200, 100});
  viewImage->gameObject()->AddComponent<Mask>();
  auto* view = viewImage->gameObject()->AddComponent<ScrollRect>();
  view->SetHorizontal(false);
  // The anchors span the view's upper edge, so the width follows the view and 400 is the height.
  // With the pivot at the top, anchoredPosition().y is the distance scrolled, 0 at the top.
  RectTransform* content =
      uitest::MakeRect("Content", viewImage->transform(), {0, 1}, {1, 1}, {}, {0, 400});
  content->SetPivot({0.5f, 1.0f});
  view->SetContent(content);
  // A bottom-to-top bar shown only when needed.
  RectTransform* track =
      uitest::MakeRect("Scroll", viewImage->transform(), {1, 0}, {1, 1}, {}, {25, 0});
  track->SetPivot({1, 0.5f});
  track->gameObject()->AddComponent<Image>();
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  RectTransform* handle = uitest::MakeRect("Handle", track, {}, {}, {}, {});
  bar->SetHandleRect(handle);
  view->SetVerticalScrollbar(bar);
  view->SetVerticalScrollbarVisibility(ScrollRect::ScrollbarVisibility::AutoHide);
  world.RunFrames(2);

  EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-4f);  // the top shows first
  // The handle takes the visible share of the content, 100 / 400 = 0.25.
  EXPECT_NEAR(bar->size(), 0.25f, 1e-4f);
  EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
  EXPECT_TRUE(track->gameObject()->activeSelf());
  // The content can travel 400 - 100 = 300. Position 0 is the bottom, so it is shifted by all 300,
  // and by 150 at 0.5.
  view->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-3f);
  view->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 150.0f, 1e-3f);
  // The bar takes over the new position when a frame runs, while the content had moved at once.
  world.RunFrames(1);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  // A handle of size 0.25 leaves 0.75 of the track free; half of that, 0.375, lies below it.
  EXPECT_NEAR(handle->anchorMin().y, 0.375f, 1e-4f);

  // Moving the bar scrolls the content.
  bar->SetValue(0.0f);
  // The link works both ways, and here too a frame has to run before the result is read.
  world.RunFrames(1);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-4f);

  // Dragging the content up by 50 pixels scrolls towards the bottom.
  view->SetMovementType(ScrollRect::MovementType::Clamped);
  // The bar has just sent the view to the bottom, so it goes back to the top to leave room for the
  // drag.
  view->SetVerticalNormalizedPosition(1.0f);
  world.PressScreen(kCentre);
  // The first 20 pixels only get the drag going. The content follows from there, so the move to 70
  // scrolls it by 70 - 20 = 50.
  detail::InputBackend::PointerMove(0, kCentre + Vector2(0, 20));
  world.RunFrames(1);
  detail::InputBackend::PointerMove(0, kCentre + Vector2(0, 70));
  world.RunFrames(1);
  world.ReleaseScreen(kCentre + Vector2(0, 70));
  EXPECT_NEAR(content->anchoredPosition().y, 50.0f, 1.0f);

  // Content that fits hides the bar.
  content->SetSizeDelta({0, 80});
  // The content is now 80 high in a view of 100, and AutoHide switches the whole object of the bar
  // off.
  world.RunFrames(2);
  EXPECT_FALSE(track->gameObject()->activeSelf());
}

}  // namespace
}  // namespace engine
