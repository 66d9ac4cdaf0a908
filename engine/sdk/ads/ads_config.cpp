// Reader of the service config's "ads" section: the simulated mediation service's networks,
// timings, failures and settings (docs/service-config.md).
#include <map>

#include "engine/sdk/config_reader.h"
#include "engine/sdk/service_config.h"
#include "platform/ads.h"

namespace engine::detail {
namespace {

// Leaves the target as it was when the key gives no number or one out of range, so the caller's
// present value acts as the default. Both ends count: 3600 is accepted, 3601 draws a warning.
void ReadSeconds(ConfigReader& reader, const char* key, double& target) {
  if (double value; reader.Number(key, value)) {
    if (value >= 0 && value <= 3600)
      target = value;
    else
      reader.Warn(std::string(".") + key + " must be between 0 and 3600; ignored");
  }
}

void ReadWholeSeconds(ConfigReader& reader, const char* key, int& target) {
  // Read as 64 bits and tested before the cast: 4294967296 is refused here, while a direct cast to
  // a 32-bit int would make it 0.
  if (std::int64_t value; reader.Integer(key, value)) {
    if (value >= 0 && value <= 86400)
      target = static_cast<int>(value);
    else
      reader.Warn(std::string(".") + key + " must be between 0 and 86400; ignored");
  }
}

// Works for an enum that ParseEnum can read from text; an unknown word leaves the target unchanged
// and is quoted in the warning.
template <class E>
void ReadEnum(ConfigReader& reader, const char* key, E& target) {
  if (std::string text; reader.String(key, text)) {
    if (auto value = ParseEnum<E>(text))
      target = *value;
    else
      reader.Warn(std::string(".") + key + " \"" + text + "\" is not known; ignored");
  }
}

void ReadNetworks(const ConfigReader& reader, AdsSimulation& sim) {
  // The caller must have checked that the key exists, since a const json object may not be indexed
  // with a missing key.
  const nlohmann::json& list = reader.json()["networks"];
  if (!list.is_array()) {
    reader.Warn(".networks must be a list; ignored");
    return;
  }
  // Collected apart and assigned at the end, so the configured list replaces the earlier networks
  // instead of adding to them. An empty list leaves no networks.
  std::vector<AdNetworkSimulation> networks;
  for (const nlohmann::json& item : list) {
    ConfigReader one(item, reader.path() + ".networks[]");
    // Starts from the struct's defaults, not from an earlier network of the same name.
    AdNetworkSimulation n;
    one.String("name", n.name);
    if (n.name.empty()) {
      one.Warn(" needs a name; skipped");
      // Leaves the whole item out, so its other keys are neither read nor checked.
      continue;
    }
    if (double fill; one.Number("fill", fill)) {
      // A fill out of range costs only that value: with 1.5 the network is still added, with its
      // default fill.
      if (fill >= 0 && fill <= 1)
        n.fill = fill;
      else
        one.Warn(".fill must be between 0 and 1; ignored");
    }
    if (double revenue; one.Number("revenue", revenue) && revenue >= 0) n.revenue = revenue;
    one.String("creative", n.creative);
    one.WarnUnknownKeys({"name", "fill", "revenue", "creative"});
    networks.push_back(n);
  }
  sim.networks = networks;
}

void ReadAds(const nlohmann::json& section) {
  ConfigReader reader(section, "ads");
  // Starts from the simulation in force, so a key missing from the section keeps its present
  // value.
  AdsSimulation sim = AdsSimulator::current();
  if (section.is_object() && section.contains("networks")) ReadNetworks(reader, sim);
  ReadSeconds(reader, "loadDelaySeconds", sim.loadDelaySeconds);
  ReadSeconds(reader, "retryDelaySeconds", sim.retryDelaySeconds);
  ReadSeconds(reader, "closeButtonDelaySeconds", sim.closeButtonDelaySeconds);
  ReadSeconds(reader, "rewardedLengthSeconds", sim.rewardedLengthSeconds);
  ReadWholeSeconds(reader, "interstitialIntervalSeconds", sim.interstitialIntervalSeconds);
  ReadWholeSeconds(reader, "bannerRefreshSeconds", sim.bannerRefreshSeconds);
  reader.String("loadFailure", sim.loadFailure);
  reader.String("showFailure", sim.showFailure);
  reader.String("initFailure", sim.initFailure);
  // Matched by hand against these two exact, case-sensitive spellings.
  if (std::string form; reader.String("intervalRefusal", form)) {
    if (form == "notReady")
      sim.intervalRefusal = IntervalRefusal::NotReady;
    else if (form == "showError")
      sim.intervalRefusal = IntervalRefusal::ShowError;
    else
      reader.Warn(".intervalRefusal must be \"notReady\" or \"showError\"; ignored");
  }
  reader.Bool("sendPauseNotification", sim.sendPauseNotification);
  reader.Bool("debugMode", sim.debugMode);
  reader.Bool("testAdMode", sim.testAdMode);
  ReadEnum(reader, "audience", sim.audience);
  ReadEnum(reader, "consent", sim.consent);
  reader.String("version", sim.version);
  reader.String("shortName", sim.shortName);
  reader.String("appKey", sim.appKey);
  reader.String("bannerUnit", sim.bannerUnit);
  reader.String("interstitialUnit", sim.interstitialUnit);
  reader.String("rewardedUnit", sim.rewardedUnit);
  // A key read above must also be listed here, or a valid config would draw a warning for it.
  reader.WarnUnknownKeys({"networks",
                          "loadDelaySeconds",
                          "retryDelaySeconds",
                          "closeButtonDelaySeconds",
                          "rewardedLengthSeconds",
                          "interstitialIntervalSeconds",
                          "bannerRefreshSeconds",
                          "loadFailure",
                          "showFailure",
                          "initFailure",
                          "intervalRefusal",
                          "sendPauseNotification",
                          "debugMode",
                          "testAdMode",
                          "audience",
                          "consent",
                          "version",
                          "shortName",
                          "appKey",
                          "bannerUnit",
                          "interstitialUnit",
                          "rewardedUnit"});
  // Hands over all values in one locked step. Set also copies debugMode, consent and the
  // interstitial interval into the live settings, so reading the section again overrides what the
  // game had set for these three.
  AdsSimulator::Set(sim);
}

NL_SERVICE_CONFIG_SECTION("ads", ReadAds);

}  // namespace
}  // namespace engine::detail
