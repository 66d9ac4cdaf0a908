// The maker's addresses behind the default house ad: its developer pages in the two stores and
// its promotional picture and icon. Placeholders on the reserved example domains until a build
// sets the real ones; tests replace them.
#pragma once

#include <string>

namespace Kedo::Ads {

struct LastPageAdSettings {
  std::string androidDeveloperPage =
      "https://play.store.example.com/store/apps/dev?id=1000000000000000001";
  std::string iosDeveloperPage = "https://apps.store.example.com/us/developer/id1000000001";
  std::string imageURL = "https://www.nightlight.example.com/promo/last_page_image.svg";
  std::string iconURL = "https://www.nightlight.example.com/promo/last_page_icon.svg";

  static LastPageAdSettings current();
  static void Set(LastPageAdSettings settings);
};

}  // namespace Kedo::Ads
