/*
 * Runs one load of a text table from the choice of source to the callback. GetInstruction picks
 * the coroutine: FromResources for an identifier that is not a well-formed https address, Download
 * for one that is. Content from any source passes through Deliver, which stores the result and
 * calls onDone with success; the coroutines call onDone with a null table when no source worked.
 * Disposing the object during a download ends it without a callback. The request timeout is one
 * value shared by all instances.
 */
#include "localization/text/loadable_lang_text.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "foundation/diagnostics/kedo_debug.h"
#include "localization/localization_manager.h"
#include "localization/text/cached_text_name.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/net.h"
#include "platform/resources.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/uri.h"

namespace Kedo {
namespace {

namespace fs = std::filesystem;

double& Timeout() {
  static double seconds = LoadableLangText::kDefaultRequestTimeout;
  return seconds;
}
NL_STATIC_RESET([] { Timeout() = LoadableLangText::kDefaultRequestTimeout; });

void LogError(const std::string& context, const std::string& what) {
  KedoDebugExtensions::Exception(KedoDebug::Localization, context, std::runtime_error(what));
}

// Written whole or not at all, so a cut-off write never leaves half a table to be read next
// time.
void WriteCache(const std::string& path, const std::string& body) {
  // By now the table has been delivered, so a failed write costs only the cached copy and is
  // logged, not passed on.
  try {
    engine::Files::WriteAtomically(path, body);
  } catch (const fs::filesystem_error& error) {
    LogError("LoadableLangText: Write cache error:", error.what());
  }
}

// The shared pointer is taken by value, so the coroutine's own frame keeps the object alive across
// the yields.
engine::Coroutine Download(std::shared_ptr<LoadableLangText> self) {
  std::string cachedPath;
  // The path is filled in even when nothing usable is cached; it is kept for the write at the end,
  // and stays empty if the folder could not be made.
  if (self->LoadFromCache(cachedPath)) co_return;
  auto request = engine::WebRequest::Get(self->identifier() +
                                         LocalizationManager::FileExtension(self->format));
  request->SetTimeout(LoadableLangText::requestTimeout());
  request->SendWebRequest();
  while (!request->isDone()) {
    if (self->isDone()) {  // disposed meanwhile
      request->Abort();
      co_return;
    }
    co_yield engine::Wait::NextFrame();
  }
  // Asked again because the object may be disposed in the same frame the request finishes, when
  // the loop ends without reaching its own check.
  if (self->isDone()) co_return;
  // A failed request counts as an empty body, so text that came with an error is neither parsed
  // nor cached.
  const std::string body = request->error().empty() ? request->text() : std::string();
  if (body.empty()) {
    KedoDebugExtensions::Warning(KedoDebug::Localization,
                                 "LoadableLangText: could not download " +
                                     engine::WebRequest::RedactedUrl(request->url()) + ": " +
                                     (request->error().empty() ? "empty body" : request->error()));
  }
  const bool parsed = !body.empty() && self->Deliver(body, "download");
  // On success Deliver has already called onDone, so this covers only the failures and the
  // callback is not run twice.
  if (!parsed && self->onDone) self->onDone(nullptr, false, self->targetLang);
  request.reset();
  if (!parsed || cachedPath.empty()) co_return;
  // The disk write waits a frame, apart from the parsing and the callback. Only a body that parsed
  // gets this far.
  co_yield engine::Wait::NextFrame();
  WriteCache(cachedPath, body);
}

engine::Coroutine FromResources(std::shared_ptr<LoadableLangText> self) {
  if (!self->LoadFromResources() && self->onDone) self->onDone(nullptr, false, self->targetLang);
  co_return;
}

}  // namespace

LoadableLangText::LoadableLangText(const PathInfo& path, TextFormat text_format, DoneCallback done,
                                   Language lang)
    : LoadableObject(path.PathResource(lang)),
      format(text_format),
      targetLang(lang),
      onDone(std::move(done)) {
  supported_ = format != TextFormat::none && format != TextFormat::Obsolete &&
               static_cast<int>(format) >= 0 && static_cast<int>(format) <= 5;
  if (!supported_) {
    KedoDebugExtensions::Error(
        KedoDebug::Localization,
        "LoadableLangText are not supported text format " + engine::EnumName(format));
    Dispose();  // nothing to wait for
  }
}

// The fraction of the current second: at 12.75 s it gives 0.75, and it drops back to 0 before
// reaching 1.
float LoadableLangText::progress() {
  return static_cast<float>(std::fmod(engine::Time::timeAsDouble(), 1.0));
}

void LoadableLangText::SetRequestTimeout(double seconds) {
  Timeout() = seconds > 0 ? seconds : kDefaultRequestTimeout;
}
double LoadableLangText::requestTimeout() { return Timeout(); }

bool LoadableLangText::Deliver(const std::string& content, const char* what) {
  std::shared_ptr<LocalizationText> table;
  if (!LocalizationText::TryParse(content, format, table, engine::EnumName(targetLang))) {
    KedoDebugExtensions::Warning(
        KedoDebug::Localization,
        std::string("LoadableLangText: the ") + what + " of " + identifier() + " does not parse");
    return false;
  }
  // Stored before the callback runs, so the callback can already read result.
  result = table;
  if (onDone) onDone(std::move(table), true, targetLang);
  return true;
}

bool LoadableLangText::LoadFromResources() {
  const auto* asset = engine::Resources::Load<engine::TextAsset>(identifier());
  if (asset && Deliver(asset->text(), "resource")) return true;
  LogError("LoadableLangText: could not read resources " + identifier() + "\n",
           asset ? "the table does not parse" : "no such resource");
  return false;
}

std::string LoadableLangText::GetCachePath(const std::string& url) {
  const std::string folder = engine::Application::temporaryCachePath() + cacheFolder;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    LogError("LoadableLangText", "cannot make the cache folder " + folder + ": " + error.message());
    return {};
  }
  return folder + CachedTextName::For(url, engine::Application::version());
}

bool LoadableLangText::LoadFromCache(std::string& cachedPath) {
  cachedPath = GetCachePath(identifier());
  std::error_code error;
  if (cachedPath.empty() || !fs::is_regular_file(cachedPath, error)) return false;
  std::string content;
  {
    // The inner block closes the file before the removal below, since some platforms refuse to
    // delete an open file.
    std::ifstream in(cachedPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad() || !in.is_open()) {
      LogError("LoadableLangText: Read cache error:", "cannot read " + cachedPath);
    } else {
      content = text.str();
    }
  }
  // An empty, unreadable or unparsable cache file is deleted, so the caller goes on to download
  // and can write a new one.
  if (!content.empty() && Deliver(content, "cache")) return true;
  // A false return without an error means the file was already gone, which is not worth a log
  // line.
  if (!fs::remove(cachedPath, error) && error) {
    LogError("LoadableLangText: Delete cache error:", error.message() + ": " + cachedPath);
  }
  return false;
}

// Needs an object already owned by a shared_ptr, because shared_from_this runs before anything
// else.
engine::RoutinePtr LoadableLangText::GetInstruction() {
  auto self = std::static_pointer_cast<LoadableLangText>(shared_from_this());
  if (!supported_) return nullptr;
  if (!engine::Uri::IsWellFormedHttps(identifier())) return FromResources(std::move(self));
  return Download(std::move(self));
}

}  // namespace Kedo
