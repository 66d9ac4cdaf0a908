// SystemInfo: the device language from the desktop locale, and the host's hardware.
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/device/language_table.h"
#include "platform/device.h"
#include "platform/static_state.h"

namespace engine {
namespace {

std::mutex mutex;
// An optional, so that a forced Unknown differs from no override at all.
std::optional<SystemLanguage> languageOverride;
// A negative number or an empty text means "ask the host", so 0 is a valid override.
// SetHardwareForTests fills the fields by position, so their order matters.
struct HardwareOverride {
  int processorCount = -1, processorFrequency = -1, systemMemorySize = -1, graphicsMemorySize = -1;
  std::string operatingSystem;
} hardware;

NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  languageOverride.reset();
  hardware = {};
});

bool IsTraditionalChinese(const std::string& region) {
  // rfind with position 0 tests for a prefix, so "Hant-TW" matches as well as "Hant".
  return region == "TW" || region == "HK" || region == "MO" || region.rfind("Hant", 0) == 0;
}

// The first number in the first line of `path` that starts with `key` (or in the file's first
// line when `key` is empty); nullopt when there is none.
std::optional<double> ReadNumber(const char* path, const std::string& key = {}) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // An empty key is a prefix of every line, so the first line is then the one examined.
    if (line.rfind(key, 0) != 0) continue;
    // The search starts behind the key, so digits within the key are not taken for the value. A
    // matching line without digits ends the search.
    const size_t digit = line.find_first_of("0123456789", key.size());
    if (digit == std::string::npos) return std::nullopt;
    // strtod stops at the first character that does not belong to the number, so a unit after it
    // does no harm.
    return std::strtod(line.c_str() + digit, nullptr);
  }
  return std::nullopt;
}

std::string OsReleasePrettyName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // 12 is the length of "PRETTY_NAME=".
    std::string value = line.substr(12);
    // The quotes are optional in this file. The size check keeps a lone quote from counting as
    // both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

}  // namespace

SystemLanguage SystemInfo::LanguageFromLocaleName(std::string_view localeName) {
  const detail::LocaleParts parts = detail::SplitLocaleName(localeName);
  // Only a region can decide the script: "zh_TW" gives traditional and "zh_CN" simplified, while a
  // bare "zh" falls through to the table.
  if (parts.language == "zh" && !parts.region.empty()) {
    return IsTraditionalChinese(parts.region) ? SystemLanguage::ChineseTraditional
                                              : SystemLanguage::ChineseSimplified;
  }
  const detail::LanguageCode* code = detail::FindLanguageCode(parts.language);
  return code ? code->language : SystemLanguage::Unknown;
}

std::string SystemInfo::DesktopLocaleName() {
  // The order in which the C library picks the language of messages.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable that is set but empty is passed over like an unset one.
    if (const char* value = std::getenv(variable); value && *value) return value;
  }
  return "C";
}

SystemLanguage SystemInfo::systemLanguage() {
  {
    // The block releases the mutex before the environment is read.
    std::lock_guard lock(mutex);
    if (languageOverride) return *languageOverride;
  }
  return LanguageFromLocaleName(DesktopLocaleName());
}

void SystemInfo::SetSystemLanguage(SystemLanguage language) {
  std::lock_guard lock(mutex);
  languageOverride = language;
}

void SystemInfo::SetHardwareForTests(int processors, int frequency, int memory, int graphicsMemory,
                                     std::string operatingSystemText) {
  std::lock_guard lock(mutex);
  hardware = {processors, frequency, memory, graphicsMemory, std::move(operatingSystemText)};
}

int SystemInfo::processorCount() {
  // The lock lives as long as the if statement, so the host is queried without it. The other
  // hardware getters do the same.
  if (std::lock_guard lock(mutex); hardware.processorCount >= 0) return hardware.processorCount;
  const unsigned count = std::thread::hardware_concurrency();
  // hardware_concurrency returns 0 when the count cannot be told; callers get at least 1.
  return count == 0 ? 1 : static_cast<int>(count);
}

int SystemInfo::processorFrequency() {
  if (std::lock_guard lock(mutex); hardware.processorFrequency >= 0)
    return hardware.processorFrequency;
  if (auto kHz = ReadNumber("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")) {
    // The kernel gives kHz here, so 3600000 becomes 3600 MHz.
    return static_cast<int>(*kHz / 1000.0);
  }
  // Without cpufreq, the first processor's entry in /proc/cpuinfo serves, its fraction dropped.
  if (auto mHz = ReadNumber("/proc/cpuinfo", "cpu MHz")) return static_cast<int>(*mHz);
  return 0;
}

std::string SystemInfo::operatingSystem() {
  if (std::lock_guard lock(mutex); !hardware.operatingSystem.empty())
    return hardware.operatingSystem;
  utsname name{};
  std::string text = uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : "Linux";
  if (const std::string pretty = OsReleasePrettyName(); !pretty.empty())
    text += " (" + pretty + ")";
  return text;
}

int SystemInfo::systemMemorySize() {
  if (std::lock_guard lock(mutex); hardware.systemMemorySize >= 0) return hardware.systemMemorySize;
  // The keyword `struct` is needed because a function of the same name hides the type.
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts units of mem_unit bytes. Widening before the multiplication keeps the product
  // from overflowing where unsigned long has 32 bits. 8589934592 bytes give 8192.
  const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
  return static_cast<int>(bytes / (1024ull * 1024ull));
}

int SystemInfo::graphicsMemorySize() {
  if (std::lock_guard lock(mutex); hardware.graphicsMemorySize >= 0)
    return hardware.graphicsMemorySize;
  // Only some drivers publish their video memory; the others leave us with 0.
  if (auto bytes = ReadNumber("/sys/class/drm/card0/device/mem_info_vram_total")) {
    return static_cast<int>(*bytes / (1024.0 * 1024.0));
  }
  return 0;
}

const std::string& SystemInfo::engineName() {
  static const std::string kName = "Nightlight Engine";
  return kName;
}

const std::string& SystemInfo::engineVersion() {
  static const std::string kVersion = "1.0.0";
  return kVersion;
}

}  // namespace engine
