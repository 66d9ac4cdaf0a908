// The service config: one JSON file that sets up the stand-ins of the outside world
// (reachability, plug-in delays and failures, the device's language, remote values...).
//
// Each module registers a reader for its section (NL_SERVICE_CONFIG_SECTION); loading a file
// runs the readers of the sections it has, in registration order. Sections without a reader are
// kept too, so a module can also ask for its section later with Section(name).
// The format is written down in docs/service-config.md.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::detail {

class ServiceConfig {
 public:
  using Reader = void (*)(const nlohmann::json& section);

  // Registers the reader of section `name`; usually from a static registrar.
  static void RegisterSection(const std::string& name, Reader reader);

  // Reads `path` and applies it. A missing, unreadable or non-object file is logged as an error
  // and applies nothing; returns whether the file was applied.
  static bool LoadFile(const std::string& path);
  // The same for text; `origin` names it in log lines.
  static bool LoadText(std::string_view text, const std::string& origin);

  // The section as last loaded (a copy); null when the file had none or none was loaded.
  static nlohmann::json Section(const std::string& name);
  // The file last applied; empty when none.
  static std::string loadedPath();
  // <dataPath>/service-config.json, the file the executable reads without --service-config.
  static std::string DefaultPath();
};

struct ServiceConfigRegistrar {
  ServiceConfigRegistrar(const char* name, ServiceConfig::Reader reader) {
    ServiceConfig::RegisterSection(name, reader);
  }
};

}  // namespace engine::detail

#define NL_SERVICE_CONFIG_CONCAT2(a, b) a##b
#define NL_SERVICE_CONFIG_CONCAT(a, b) NL_SERVICE_CONFIG_CONCAT2(a, b)
// Registers `reader` (void(const nlohmann::json&)) for the section `name`.
#define NL_SERVICE_CONFIG_SECTION(name, reader)                                   \
  static const ::engine::detail::ServiceConfigRegistrar NL_SERVICE_CONFIG_CONCAT( \
      nl_service_config_, __LINE__) {                                             \
    name, reader                                                                  \
  }
