/*
 * The controls of the rate-me dialogue, which talk through three shared events instead of knowing
 * each other. A tap on a star raises the star event, which lights the stars up to that one and
 * wakes the rate button. The rate and close buttons turn their clicks into the other two events.
 * Handlers are added and removed in matching pairs of calls, so none stays bound to a control that
 * is gone.
 */
#include "services/rate_me/rate_me_controls.h"

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/static_state.h"
#include "scenes/loader/scene_loader_base.h"
#include "services/rate_me/rate_me_module.h"

namespace Kedo {

NL_REGISTER_COMPONENT(StarScript, "Kedo");
NL_REGISTER_COMPONENT(RateButtonScript, "Kedo");
NL_REGISTER_COMPONENT(CloseButton, "Kedo");
NL_REGISTER_COMPONENT(TextScript, "Kedo");

namespace {

struct Events {
  SafeEvent<void(bool, float)> star;
  SafeEvent<void()> rate;
  SafeEvent<void()> close;
};

// Made on first call, so it can be used during static initialisation whatever the order of the
// files.
Events& events() {
  static Events e;
  return e;
}

// Assigning a fresh struct drops the subscribers of all three events together.
NL_STATIC_RESET([] { events() = Events{}; });

}  // namespace

// ---- StarScript --------------------------------------------------------------------------------

SafeEvent<void(bool, float)>& StarScript::OnStarClicked() { return events().star; }

void StarScript::Awake() {
  // An image set by the authors wins; the object's own is the fallback.
  if (!starImage) starImage = GetComponent<engine::Image>();
}

void StarScript::OnEnable() {
  // Each time the dialogue opens, the stars start unlit.
  SetLit(false);
  OnStarClicked() += NL_BIND(this, &StarScript::OnStar);
}

void StarScript::OnDisable() { OnStarClicked() -= NL_BIND(this, &StarScript::OnStar); }

void StarScript::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  // The tapped star changes nothing itself; it hears its own event in OnStar like the others.
  OnStarClicked().Invoke(positive, transform()->position().x);
}

void StarScript::OnStar(bool /*positive*/, float xOffset) {
  // The module ignores taps once the dialogue has decided; the stars keep the chosen picture.
  if (RateMeModule::decided()) return;
  // Lights this star and those to its left: with stars at x 100, 200 and 300, a tap on the second
  // sends 200 and lights the first two.
  SetLit(transform()->position().x <= xOffset);
}

void StarScript::SetLit(bool on) {
  engine::Image* image = starImage.get();
  if (!image) return;
  engine::Color color = image->color();
  color.a = on ? 1.0f : unlit_alpha;
  image->SetColor(color);
}

bool StarScript::lit() const {
  const engine::Image* image = starImage.get();
  // The small margin keeps rounding in the stored alpha from making an unlit star count as lit.
  return image && image->color().a > unlit_alpha + 0.01f;
}

void StarScript::Fields(engine::FieldVisitor& v) {
  v("positive", positive);
  v("starImage", starImage);
}

// ---- RateButtonScript --------------------------------------------------------------------------

SafeEvent<void()>& RateButtonScript::OnRateClicked() { return events().rate; }

// The click listener lasts from Awake to OnDestroy, while the star subscription follows enabling
// and disabling.
void RateButtonScript::Awake() {
  if (!btn) btn = GetComponent<engine::Button>();
  if (engine::Button* button = btn.get())
    button->onClick().AddListener(NL_BIND(this, &RateButtonScript::OnClick));
}

void RateButtonScript::OnEnable() {
  // Without stars to wait for, the button is ready at once. OnDisable tests the same flag, so it
  // must not change while the button is enabled.
  if (ignoreStars) {
    SetAttention(true);
    return;
  }
  SetAttention(false);
  StarScript::OnStarClicked() += NL_BIND(this, &RateButtonScript::OnStar);
}

void RateButtonScript::OnDisable() {
  if (!ignoreStars) StarScript::OnStarClicked() -= NL_BIND(this, &RateButtonScript::OnStar);
}

void RateButtonScript::OnDestroy() {
  if (engine::Button* button = btn.get())
    button->onClick().RemoveListener(NL_BIND(this, &RateButtonScript::OnClick));
}

void RateButtonScript::OnStar(bool /*positive*/, float /*xOffset*/) { SetAttention(true); }

void RateButtonScript::SetAttention(bool on) {
  if (engine::Button* button = btn.get()) button->SetInteractable(on);
  if (engine::Animator* glow = animator.get()) glow->SetEnabled(on);
}

void RateButtonScript::OnClick() {
  // No star has chosen an evaluation here, so it is set to positive, before the event so that its
  // handlers find it in place.
  if (ignoreStars) RateMeModule::SetPositive(true);
  engine::Button* button = btn.get();
  if (button && button->interactable()) OnRateClicked().Invoke();
}

void RateButtonScript::Fields(engine::FieldVisitor& v) {
  v("ignoreStars", ignoreStars);
  v("animator", animator);
  v("btn", btn);
}

// ---- CloseButton -------------------------------------------------------------------------------

SafeEvent<void()>& CloseButton::OnClose() { return events().close; }

void CloseButton::Awake() {
  if (!btn) btn = GetComponent<engine::Button>();
  if (engine::Button* button = btn.get())
    button->onClick().AddListener(NL_BIND(this, &CloseButton::OnClick));
}

void CloseButton::OnDestroy() {
  if (engine::Button* button = btn.get())
    button->onClick().RemoveListener(NL_BIND(this, &CloseButton::OnClick));
}

void CloseButton::OnClick() {
  // With no subscriber to close the dialogue, the button leads to the first scene, so the player
  // is not stuck.
  if (!OnClose()) {
    SceneLoaderBase::SwithToFirstScene();
    return;
  }
  OnClose().Invoke();
}

// ---- TextScript --------------------------------------------------------------------------------

void TextScript::OnEnable() {
  // Fetched at each enable, so the text follows what the module returns at that moment.
  if (auto* text = GetComponent<engine::Text>()) text->SetText(RateMeModule::GetLocalisedText());
}

}  // namespace Kedo
