#include "app/autoplay.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/input/input_backend.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "platform/ads.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/loader/scene_loader_base.h"
#include "services/rate_me/rate_me_controls.h"
#include "services/rate_me/rate_me_module.h"

namespace app {

namespace {

constexpr const char* kHouse = "startScreen_Menu";
constexpr const char* kRateMeScene = "RateMeScene";
// A child waits for the picture to come up before tapping; the fade takes taps meanwhile.
constexpr double kSettle = 2.0;
// A child looks at what a tap did before the next one. This pace (with the wait for each new
// picture) also leaves the rate-me offer its 65 s of game time between the showings after the
// third and the eighth room, in every language.
constexpr double kBetweenTaps = 1.0;
constexpr double kLampEvery = 1.0;
constexpr float kReach = 500.0f;

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

bool IsBedOrCouch(game::GameItem kind) {
  using game::GameItem;
  return kind == GameItem::bed || kind == GameItem::bedpepa || kind == GameItem::bedgeorge ||
         kind == GameItem::coach;
}

// The room items a finger can reach now: on an active object tagged "GameItem" with an enabled
// collider.
std::vector<game::C_GameItem*> TappableItems() {
  std::vector<game::C_GameItem*> items;
  for (game::C_GameItem* item : engine::FindObjectsOfType<game::C_GameItem>()) {
    engine::GameObject* go = item->gameObject();
    auto* collider = go->GetComponent<engine::Collider>();
    if (go->CompareTag("GameItem") && collider && collider->enabled()) items.push_back(item);
  }
  return items;
}

// The ad SDK's banner while it shows, in screen pixels; a finger on it would open the ad.
bool BannerRect(engine::Rect& rect) {
  engine::GameObject* banner = engine::GameObject::Find("MediationAdsOverlay/Banner");
  auto* box = banner ? dynamic_cast<engine::RectTransform*>(banner->transform()) : nullptr;
  if (!box || !banner->activeInHierarchy()) return false;
  engine::Vector3 corners[4];
  box->GetWorldCorners(corners);
  rect = engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
  return true;
}

bool UnderTheBanner(const engine::Vector3& screen) {
  engine::Rect banner;
  return BannerRect(banner) && banner.Contains(engine::Vector2(screen.x, screen.y));
}

// A screen point on `go` that the room's pick ray would really hit (nothing in front of it, not
// under the banner), or false. The centre first, then points around it inside the box.
bool PointOn(engine::GameObject* go, engine::Vector2& point) {
  engine::Camera* camera = engine::Camera::main();
  auto* collider = go->GetComponent<engine::Collider>();
  if (!camera || !collider) return false;
  const engine::Bounds box = collider->bounds();
  static constexpr std::array<std::array<float, 2>, 9> kAround = {{{0, 0},
                                                                   {-0.5f, 0},
                                                                   {0.5f, 0},
                                                                   {0, 0.5f},
                                                                   {0, -0.5f},
                                                                   {-0.5f, 0.5f},
                                                                   {0.5f, 0.5f},
                                                                   {-0.5f, -0.5f},
                                                                   {0.5f, -0.5f}}};
  for (const auto& [fx, fy] : kAround) {
    const engine::Vector3 world(box.center.x + fx * box.extents.x,
                                box.center.y + fy * box.extents.y, box.center.z);
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    if (screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(engine::Screen::width()) ||
        screen.y >= static_cast<float>(engine::Screen::height()) || UnderTheBanner(screen))
      continue;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, kReach) &&
        hit.gameObject() == go) {
      point = engine::Vector2(screen.x, screen.y);
      return true;
    }
  }
  return false;
}

}  // namespace

Autoplay::Autoplay(Limits limits) : limits_(limits) {}

void Autoplay::BeforeFrame() {
  if (over()) return;
  // The lift of the finger pressed before the last frame.
  if (releasePending_) {
    engine::detail::InputBackend::PointerUp(0, pressed_);
    releasePending_ = false;
    return;
  }
  const double now = engine::Time::unscaledTimeAsDouble();
  if (now > limits_.evening) {
    Fail("the evening did not complete within " + Seconds(limits_.evening) + " s of game time (" +
         std::to_string(roomsFinished_) + " rooms finished, in " +
         (scene_.empty() ? std::string("no scene") : scene_) + ")");
    return;
  }
  engine::Rect banner;
  bannerSeen_ = bannerSeen_ || BannerRect(banner);
  // A full-screen ad holds the transition that showed it: it comes first.
  if (AnswerFullScreenAd(now)) return;
  if (Kedo::SceneLoaderBase::IsLoadingLevel()) return;
  const std::string scene = Kedo::SceneLoaderBase::GetCurrentSceneName();
  const bool dialogue = scene == kRateMeScene || Kedo::RateMeModule::IsVisible();
  if (dialogue != inRateMe_) {
    if (!dialogue) {
      ++rateMeAnswers_;
      if (say)
        say(std::string("Autoplay: the rate-me dialogue answered (") +
            (rateMeAnswers_ % 2 == 1 ? "closed" : "five stars and rate") + ")");
    }
    inRateMe_ = dialogue;
    rateMeTaps_ = 0;
    waitUntil_ = now + kSettle;  // a parent reads the question first
  }
  if (scene != scene_) {
    if (scene == kHouse && !roomScene_.empty()) LeaveRoom(now);
    if (scene != kHouse && roomKey_ != 0 && roomScene_.empty()) EnterRoom(scene, now);
    scene_ = scene;
    waitUntil_ = now + kSettle;
    return;
  }
  if (now < waitUntil_) return;
  if (dialogue) {
    AnswerRateMe(now);
  } else if (scene == kHouse) {
    InHouse(now);
  } else if (!roomScene_.empty()) {
    InRoom(now);
  }
}

bool Autoplay::AnswerFullScreenAd(double now) {
  if (!engine::AdsSimulator::isFullscreenShown()) {
    if (adOnScreen_) {
      adOnScreen_ = false;
      ++adsClosed_;
      if (say)
        say("Autoplay: a full-screen ad closed after " + Seconds(now - adShownAt_) +
            " s of game time");
      waitUntil_ = now + kSettle;
    }
    return false;
  }
  if (!adOnScreen_) {
    adOnScreen_ = true;
    adShownAt_ = now;
    waitUntil_ = now + kSettle;  // a parent reads what it is first
  }
  // Its close button comes after a few seconds; a tap anywhere else would open the ad.
  if (now >= waitUntil_ && engine::AdsSimulator::isCloseButtonShown()) {
    Press(engine::AdsSimulator::closeButtonRect().center());
    waitUntil_ = now + kBetweenTaps;
  }
  return true;
}

// The first time the dialogue is closed; the next time the fifth star, then the rate button.
void Autoplay::AnswerRateMe(double now) {
  waitUntil_ = now + kBetweenTaps;
  const bool rate = rateMeAnswers_ % 2 == 1;
  const int taps = rateMeTaps_++;
  if (!rate) {
    for (Kedo::CloseButton* close : engine::FindObjectsOfType<Kedo::CloseButton>())
      if (TapUi(close->gameObject())) return;
    return;
  }
  if (taps == 0) {
    // The brightest star: a positive one, rightmost.
    Kedo::StarScript* best = nullptr;
    for (Kedo::StarScript* star : engine::FindObjectsOfType<Kedo::StarScript>())
      if (star->positive &&
          (!best || star->transform()->position().x > best->transform()->position().x))
        best = star;
    if (best) TapUi(best->gameObject());
    return;
  }
  for (Kedo::RateButtonScript* button : engine::FindObjectsOfType<Kedo::RateButtonScript>())
    if (TapUi(button->gameObject())) return;
}

void Autoplay::InHouse(double now) {
  game::C_MainMenu* house = game::C_MainMenu::instance();
  if (!house) return;
  if (roomsFinished_ == game::kRoomCount) {
    // The closing voice, the glide up: done when the title view is back, every window lit.
    const bool titleView =
        !game::C_MainMenu::m_isStart() && house->UI_canvas && house->UI_canvas->activeInHierarchy();
    const bool allLit = std::none_of(house->ml_Window.begin(), house->ml_Window.end(),
                                     [](const auto& dark) { return dark && dark->activeSelf(); });
    if (titleView && allLit) {
      complete_ = true;
      if (say)
        say("Autoplay: the evening is complete after " + Seconds(now) +
            " s of game time; the title view is back with every window lit (rate-me "
            "dialogues answered: " +
            std::to_string(rateMeAnswers_) + ", full-screen ads closed: " +
            std::to_string(adsClosed_) + ", banner seen: " + (bannerSeen_ ? "yes" : "no") + ")");
    }
    return;
  }
  waitUntil_ = now + kLampEvery;
  if (!game::C_MainMenu::m_isStart()) {
    if (!house->isMove) TapObjectNamed("PlayButton");  // the title view: down to the night
    return;
  }
  roomKey_ = roomsFinished_ + 1;
  TapObjectNamed("Window" + std::to_string(roomKey_));
}

void Autoplay::EnterRoom(const std::string& scene, double now) {
  roomScene_ = scene;
  roomStart_ = now;
  phase_ = Phase::Toys;
  tapped_.clear();
  lampTurn_ = 0;
}

void Autoplay::LeaveRoom(double now) {
  const auto& finished = game::C_Data::md_ScenesEnd();
  const auto it = finished.find(roomKey_);
  const std::string room = "room " + std::to_string(roomKey_) + " (" + roomScene_ + ")";
  if (it != finished.end() && it->second) {
    ++roomsFinished_;
    if (say)
      say("Autoplay: " + room + " finished in " + Seconds(now - roomStart_) +
          " s of game time (entered at " + Seconds(roomStart_) + " s)");
  } else if (say) {
    say("Autoplay: " + room + " came back unfinished; its window again");
  }
  roomScene_.clear();
}

void Autoplay::InRoom(double now) {
  if (now - roomStart_ > limits_.room) {
    Fail("room " + std::to_string(roomKey_) + " (" + roomScene_ + ") did not finish within " +
         Seconds(limits_.room) + " s of game time");
    return;
  }
  const std::vector<game::C_GameItem*> items = TappableItems();
  auto next = [&](auto wanted) -> game::C_GameItem* {
    for (game::C_GameItem* item : items)
      if (wanted(item->f_GetType()) && !Tapped(item)) return item;
    return nullptr;
  };
  if (phase_ == Phase::Toys) {
    if (game::C_GameItem* item = next([](game::GameItem kind) {
          return kind != game::GameItem::lamp && !IsBedOrCouch(kind);
        })) {
      TapItem(item);
      waitUntil_ = now + kBetweenTaps;
      return;
    }
    phase_ = Phase::Beds;
  }
  if (phase_ == Phase::Beds) {
    if (game::C_GameItem* item = next(IsBedOrCouch)) {
      TapItem(item);
      waitUntil_ = now + kBetweenTaps;
      return;
    }
    phase_ = Phase::Lamp;
  }
  // Then the lamp, about once a second, until the room says good night.
  waitUntil_ = now + kLampEvery;
  std::vector<game::C_GameItem*> lamps;
  for (game::C_GameItem* item : items)
    if (item->f_GetType() == game::GameItem::lamp) lamps.push_back(item);
  if (lamps.empty()) return;
  TapItem(lamps[lampTurn_++ % lamps.size()]);
}

void Autoplay::Fail(const std::string& why) { failure_ = why; }

bool Autoplay::TapObjectNamed(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  engine::Vector2 point;
  if (!go || !PointOn(go, point)) return false;
  Press(point);
  return true;
}

// The centre of a control of a screen-space canvas (whose world points are screen pixels).
bool Autoplay::TapUi(engine::GameObject* go) {
  auto* box = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  if (!box || !go->activeInHierarchy()) return false;
  engine::Vector3 corners[4];
  box->GetWorldCorners(corners);
  Press(
      engine::Vector2((corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f));
  return true;
}

bool Autoplay::TapItem(game::C_GameItem* item) {
  tapped_.emplace_back(item);  // once, even when something covers it
  engine::Vector2 point;
  if (!PointOn(item->gameObject(), point)) return false;
  Press(point);
  return true;
}

bool Autoplay::Tapped(const game::C_GameItem* item) const {
  return std::any_of(tapped_.begin(), tapped_.end(),
                     [item](const auto& done) { return done.get() == item; });
}

void Autoplay::Press(engine::Vector2 point) {
  engine::detail::InputBackend::PointerDown(0, point);
  pressed_ = point;
  releasePending_ = true;
}

}  // namespace app
