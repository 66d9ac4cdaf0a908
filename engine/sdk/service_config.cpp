/*
 * Loads the service configuration from JSON and hands each section to the reader registered under
 * its name. LoadFile passes its text to LoadText, which parses it, remembers it as the current
 * configuration and then runs the readers. Readers must be registered before a load, since a later
 * registration does not replay it.
 */
#include "engine/sdk/service_config.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

struct Registered {
  std::string name;
  ServiceConfig::Reader reader;
};

// A local static is built on first call, so registrars in other source files can run in whatever
// order static initialization takes.
std::vector<Registered>& Readers() {
  static std::vector<Registered> readers;  // filled by static registrars, never reset
  return readers;
}

std::mutex mutex;
nlohmann::json loaded;  // the last applied file, null before
std::string loadedFrom;

NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  loaded = nullptr;
  loadedFrom.clear();
});

// Runs every reader whose section is there; a reader that throws is logged and the others run.
void Apply(const nlohmann::json& config, const std::string& origin) {
  for (const Registered& r : Readers()) {
    const auto section = config.find(r.name);
    // The reader of an absent section is not called, so its service keeps the settings it has.
    if (section == config.end()) continue;
    try {
      r.reader(*section);
    } catch (const std::exception& e) {
      Debug::LogError("Service config " + origin + ": section \"" + r.name +
                      "\" failed: " + e.what());
    }
  }
}

}  // namespace

void ServiceConfig::RegisterSection(const std::string& name, Reader reader) {
  Readers().push_back({name, reader});
}

bool ServiceConfig::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("Service config " + path + " cannot be read; the services keep their defaults");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path);
}

bool ServiceConfig::LoadText(std::string_view text, const std::string& origin) {
  nlohmann::json config;
  try {
    // Parsing goes into a local value, so bad text leaves the previously loaded configuration in
    // place.
    config = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    Debug::LogError("Service config " + origin + " is not JSON (" + e.what() +
                    "); the services keep their defaults");
    return false;
  }
  if (!config.is_object()) {
    Debug::LogError("Service config " + origin +
                    " is not a JSON object; the services keep their defaults");
    return false;
  }
  {
    // Stored before the readers run, because a reader may ask for loadedPath, as the
    // "remoteConfig" one does to resolve relative sources. The lock must end before Apply, since
    // loadedPath takes the same mutex.
    std::lock_guard lock(mutex);
    loaded = config;
    loadedFrom = origin;
  }
  Apply(config, origin);
  Debug::Log("Service config " + origin + " applied");
  // True means the text was a JSON object; a section whose reader threw is only logged.
  return true;
}

nlohmann::json ServiceConfig::Section(const std::string& name) {
  std::lock_guard lock(mutex);
  // Gives null both before a load and for a missing section, so a caller cannot tell the two
  // apart.
  if (!loaded.is_object()) return nullptr;
  const auto found = loaded.find(name);
  return found == loaded.end() ? nlohmann::json() : *found;
}

std::string ServiceConfig::loadedPath() {
  std::lock_guard lock(mutex);
  return loadedFrom;
}

std::string ServiceConfig::DefaultPath() {
  return Application::dataPath() + "/service-config.json";
}

}  // namespace engine::detail
