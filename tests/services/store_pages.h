// Store pages for the tests, built from a few markers so each test shows what it changes.
#pragma once

#include <string>

namespace Kedo::testing {

struct AndroidPageParts {
  std::string icon = "https://img.example.com/icon=w240-h240";
  std::string name = "Night &#38; Day";
  std::string developer = "?id=5550001";
  std::string screenshot = "https://img.example.com/shot1.png";
  std::string description = "A calm game.";
  std::string version = "10.2.1";
};

inline std::string AndroidPage(const AndroidPageParts& p, std::size_t padBefore = 0) {
  std::string page = "<html>" + std::string(padBefore, ' ');
  page += "<img src=\"https://img.example.com/logo=w48\">";
  if (!p.icon.empty()) page += "<img src=\"" + p.icon + "\">";
  page += "<h1 itemprop=\"name\"><span>" + p.name + "</span></h1>";
  page += "<a href=\"/store/apps/dev" + p.developer + "\">Maker</a>";
  page += "<div data-screenshot-item-index=\"0\"><img srcset=\"" + p.screenshot + " 2x\"></div>";
  page += "<meta itemprop=\"description\" content=\"" + p.description + "\">";
  page += "<div>Current Version</div><span>" + p.version + "</span>";
  return page + "</html>";
}

// A developer page of `size` bytes with the app link at `at` (none when at is 0).
inline std::string DeveloperPage(std::size_t size, std::size_t at, const std::string& link) {
  std::string page(size, ' ');
  if (at > 0 && at + link.size() <= size) page.replace(at, link.size(), link);
  return page;
}

}  // namespace Kedo::testing
