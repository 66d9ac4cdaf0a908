#include "engine/sdk/ads/ads_views.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/sdk/ads/ads_state.h"
#include "engine/sdk/ads/simulated_manager.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/uri.h"

namespace engine::detail::ads {

namespace {
constexpr int kTopOrder = 32767;  // above the service canvas and every scene canvas
const Color kPanel(0.16f, 0.18f, 0.32f, 0.96f);
const Color kNight(0.07f, 0.08f, 0.16f, 1.0f);
const Color kLabel(0.95f, 0.93f, 0.82f, 1.0f);
const Color kHouse(0.22f, 0.17f, 0.36f, 1.0f);

// Steps the live manager once a frame and tells it when the app comes back.
class AdsSdkAgent final : public Behaviour {
 public:
  void Update() override {
    if (auto manager = LiveManager().lock()) manager->Tick();
  }
  void OnApplicationPause(bool paused) override {
    if (paused) return;
    if (auto manager = LiveManager().lock()) manager->OnAppReturned();
  }
};

RectTransform* Rt(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// A child rectangle placed in pixels from the parent's lower-left corner.
GameObject* Panel(GameObject* parent, const char* name, const Color& color, bool rounded) {
  GameObject* object = GameObject::CreateWithRect(name);
  object->transform()->SetParent(parent->transform(), false);
  auto* image = object->AddComponent<Image>();
  if (rounded) image->SetSprite(Resources::Load<Sprite>("Sprites/rounded"));
  image->SetColor(color);
  RectTransform* rt = Rt(object);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  return object;
}

void Place(GameObject* object, const Rect& rect) {
  Rt(object)->SetAnchoredPosition({rect.x, rect.y});
  Rt(object)->SetSizeDelta({rect.width, rect.height});
}

void Stretch(GameObject* object) {
  RectTransform* rt = Rt(object);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
}

Text* Label(GameObject* parent, const std::string& text, int size) {
  GameObject* object = GameObject::CreateWithRect("Label");
  object->transform()->SetParent(parent->transform(), false);
  Stretch(object);
  auto* label = object->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(kLabel);
  label->SetRaycastTarget(false);
  return label;
}

void OnClick(GameObject* object, std::function<void()> action) {
  auto* button = object->AddComponent<Button>();
  button->onClick().AddListener([action = std::move(action)] {
    if (action) action();
  });
}

float Scale() { return Screen::dpi() > 0 ? Screen::dpi() / 160.0f : 1.0f; }

// A full-screen ad's card has the shape of a landscape creative on every screen: the largest
// 3:2 rectangle within 70 % of the safe area each way, in its middle; the view around it is the
// letterbox. (Its picture, "Sprites/ad_card", has the same shape, so its corners stay round.)
constexpr float kCardAspect = 1.5f;
Rect CardRect(const Rect& safe) {
  const float width = std::min(safe.width * 0.7f, safe.height * 0.7f * kCardAspect);
  const float height = width / kCardAspect;
  return {safe.x + (safe.width - width) / 2, safe.y + (safe.height - height) / 2, width, height};
}

// The house ad's pictures as the service keeps them after downloading: an https address is
// looked up by its file name among the pictures the stand-in holds ("Sprites/Ads/"). Anything
// else, or a picture it does not hold, is not shown (the house ad keeps its texts).
Sprite* CachedPicture(const std::string& url) {
  const std::optional<Uri> address = Uri::TryCreate(url);
  if (!address || address->scheme() != "https") return nullptr;
  std::string name = address->lastSegment();
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  if (name.empty()) return nullptr;
  return Resources::Load<Sprite>("Sprites/Ads/" + name);
}

void Picture(GameObject* parent, const char* name, Sprite* sprite, const Rect& rect) {
  GameObject* object = Panel(parent, name, Color(1, 1, 1, 1), false);
  auto* image = object->GetComponent<Image>();
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  Place(object, rect);
}
}  // namespace

NL_REGISTER_COMPONENT(AdsSdkAgent, "engine");
}  // namespace engine::detail::ads

namespace engine {
NL_REGISTER_COMPONENT(BannerAdObject, "engine");
}  // namespace engine

namespace engine::detail::ads {

void AdViews::Ensure(Actions actions) {
  actions_ = std::move(actions);
  if (root_) return;
  GameObject* root = GameObject::CreateWithRect("MediationAdsOverlay");
  Object::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(kTopOrder);
  root->AddComponent<GraphicRaycaster>();
  root->AddComponent<AdsSdkAgent>();
  if (!EventSystem::current()) {
    GameObject* events = GameObject::Create("EventSystem");
    Object::DontDestroyOnLoad(events);
    events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>()->SetForceModuleActive(true);
  }
  root_ = root;
}

void AdViews::Destroy() {
  if (root_) Object::Destroy(root_.get());
  root_ = nullptr;
}

void AdViews::ShowBanner(const Rect& rect, const std::string& network) {
  if (!root_) return;
  if (!banner_) {
    // The standard banner's 320 x 50 shape, so its corners stay round at every scale.
    banner_ = Panel(root_.get(), "Banner", kPanel, false);
    banner_->GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("Sprites/ad_banner"));
    OnClick(banner_.get(), [this] {
      if (actions_.bannerClicked) actions_.bannerClicked();
    });
    bannerLabel_ = Label(banner_.get(), "", 20);
  }
  if (Text* label = bannerLabel_.get()) {
    label->SetText("Ad · " + network);
    label->SetFontSize(static_cast<int>(rect.height * 0.42f));
  }
  Place(banner_.get(), rect);
  banner_->SetActive(true);
}

void AdViews::HideBanner() {
  if (banner_) banner_->SetActive(false);
}

bool AdViews::bannerShown() const { return banner_ && banner_->activeSelf(); }

void AdViews::ShowFullscreen(const std::string& title, const std::string& body, bool lastPage,
                             const std::string& imageURL, const std::string& iconURL) {
  if (!root_) return;
  HideFullscreen();
  lastPage_ = lastPage;
  GameObject* view = Panel(root_.get(), lastPage ? "LastPageAd" : "FullscreenAd",
                           lastPage ? kHouse : kNight, false);
  Stretch(view);
  OnClick(view, [this] {
    if (actions_.fullscreenClicked) actions_.fullscreenClicked();
  });
  const Rect safe = Screen::safeArea();
  const float s = Scale();
  GameObject* card = Panel(view, "Card", kPanel, false);
  const Rect cardRect = CardRect(safe);
  Place(card, cardRect);
  card->GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("Sprites/ad_card"));
  card->GetComponent<Image>()->SetRaycastTarget(false);
  Sprite* image = lastPage ? CachedPicture(imageURL) : nullptr;
  Sprite* icon = lastPage ? CachedPicture(iconURL) : nullptr;
  const float band = image ? 0.38f : 0.3f;  // the picture takes the middle of the card
  Text* heading = Label(card, title, static_cast<int>(28 * s));
  Rt(heading->gameObject())->SetOffsetMin({0, cardRect.height * (1.0f - band * 0.8f)});
  Text* text = Label(card, body, static_cast<int>(18 * s));
  Rt(text->gameObject())->SetOffsetMax({0, -cardRect.height * (1.0f - band * 0.7f)});
  if (image) {
    const float h = cardRect.height * 0.5f;
    const float w = std::min(h * image->rect().width / image->rect().height, cardRect.width * 0.9f);
    Picture(card, "Image", image, {(cardRect.width - w) / 2, cardRect.height * 0.24f, w, h});
  }
  if (icon) {
    const float side = cardRect.height * 0.2f;
    Picture(card, "Icon", icon,
            {cardRect.width * 0.07f, cardRect.height * 0.96f - side, side, side});
  }
  PlayChime(view);
  // Between two scenes (an interstitial over a transition) there may be no event system: the
  // ad brings its own, which dies with it, so that its close button always takes a tap.
  if (!EventSystem::current()) {
    GameObject* events = GameObject::Create("AdEventSystem");
    events->transform()->SetParent(view->transform(), false);
    events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>()->SetForceModuleActive(true);
  }
  fullscreen_ = view;
}

// The ad's own sound, as a real network's creative has one: heard at its own level whatever the
// game's listener volume is, silent while the service's mute setting is on.
void AdViews::PlayChime(GameObject* view) {
  auto* chime = Resources::Load<AudioClip>("Sounds/Ads/ad_chime");
  if (!chime || AdsSettings::muteAdSounds()) return;
  auto* source = view->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetIgnoreListenerVolume(true);
  source->SetClip(chime);
  source->Play();
}

void AdViews::ShowCloseButton() {
  if (!fullscreen_ || closeButton_) return;
  const Rect safe = Screen::safeArea();
  const float size = 44 * Scale();
  GameObject* button = Panel(fullscreen_.get(), "Close", kPanel, true);
  Place(button,
        {safe.x + safe.width - size * 1.5f, safe.y + safe.height - size * 1.5f, size, size});
  OnClick(button, [this] {
    if (actions_.closeClicked) actions_.closeClicked();
  });
  Label(button, "X", static_cast<int>(size * 0.5f));
  closeButton_ = button;
}

void AdViews::HideFullscreen() {
  if (fullscreen_) Object::Destroy(fullscreen_.get());
  fullscreen_ = nullptr;
  closeButton_ = nullptr;
}

bool AdViews::fullscreenShown() const { return static_cast<bool>(fullscreen_); }
bool AdViews::closeButtonShown() const { return static_cast<bool>(closeButton_); }

Rect AdViews::closeButtonRect() const {
  if (!closeButton_) return {};
  const RectTransform* rt = Rt(closeButton_.get());
  return {rt->anchoredPosition().x, rt->anchoredPosition().y, rt->sizeDelta().x, rt->sizeDelta().y};
}

}  // namespace engine::detail::ads
