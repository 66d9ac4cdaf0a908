// What the simulated mediation service draws: the banner (a rounded panel with "Ad" and the
// network), the full-screen ad with its close button, and the last-page house ad. One overlay
// canvas above every canvas of the game, kept across scenes; its agent steps the live manager
// once a frame and hears the app go to and come back from the background.
#pragma once

#include <functional>
#include <string>

#include "platform/math/rect.h"
#include "platform/objects.h"
#include "platform/ui/text.h"

namespace engine::detail::ads {

class AdViews {
 public:
  struct Actions {
    std::function<void()> bannerClicked;
    std::function<void()> fullscreenClicked;
    std::function<void()> closeClicked;
  };

  // Makes the canvas on first use (main thread).
  void Ensure(Actions actions);
  void Destroy();

  // `rect` in screen pixels, origin bottom left.
  void ShowBanner(const Rect& rect, const std::string& network);
  void HideBanner();
  bool bannerShown() const;

  // The house ad (`lastPage`) also shows its picture and icon when the service holds them.
  void ShowFullscreen(const std::string& title, const std::string& body, bool lastPage,
                      const std::string& imageURL = {}, const std::string& iconURL = {});
  void ShowCloseButton();
  void HideFullscreen();
  bool fullscreenShown() const;
  bool closeButtonShown() const;
  // The close button's rectangle in screen pixels.
  Rect closeButtonRect() const;

 private:
  void PlayChime(GameObject* view);

  Actions actions_;
  Ref<GameObject> root_;
  Ref<GameObject> banner_;
  Ref<Text> bannerLabel_;
  Ref<GameObject> fullscreen_;
  Ref<GameObject> closeButton_;
  bool lastPage_ = false;
};

}  // namespace engine::detail::ads
