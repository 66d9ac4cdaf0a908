// Finds, downloads, caches and parses one language's text table, as a loadable that scene
// transitions wait for. Packaged tables are read from the resources; a table at an https address
// is read from the cache of this application version, else downloaded (and then cached).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/settings/language.h"
#include "foundation/settings/path_info.h"
#include "foundation/settings/settings_types.h"
#include "localization/text/localization_text.h"
#include "scenes/loadables/loadable_object.h"

namespace Kedo {

class LoadableLangText : public LoadableObject {
 public:
  static constexpr const char* cacheFolder = "/CachedText/";
  // The text request's own limit: the first transition holds a dark screen while it waits.
  static constexpr double kDefaultRequestTimeout = 6.0;

  // Gets the table (null on failure), whether it loaded, and the language asked for.
  using DoneCallback = std::function<void(std::shared_ptr<LocalizationText>, bool, Language)>;

  LoadableLangText(const PathInfo& path, TextFormat format, DoneCallback onDone,
                   Language targetLang);

  TextFormat format = TextFormat::none;
  Language targetLang = Language::None;
  DoneCallback onDone;
  std::shared_ptr<LocalizationText> result;

  // A cycling value: there is no real measure of a text download.
  float progress() override;

  // <temporary cache>/CachedText/<safe name for url and version>; empty when the folder cannot
  // be made (logged).
  std::string GetCachePath(const std::string& url);
  bool LoadFromResources();
  bool LoadFromCache(std::string& cachedPath);

  // Parses `content` and hands the table to the callback; a failure is logged with `what` (the
  // table's source) and hands nothing.
  bool Deliver(const std::string& content, const char* what);

  // Seconds a download may take in all (tests shorten it); 0 or less restores the default.
  static void SetRequestTimeout(double seconds);
  static double requestTimeout();

 protected:
  engine::RoutinePtr GetInstruction() override;

 private:
  bool supported_ = false;
};

}  // namespace Kedo
