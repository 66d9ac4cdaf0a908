// Stack traces from backtrace(3), named through dladdr(3) and the C++ demangler. The libraries
// name their frames from their exported symbols; the executable exports none of its own (see
// file_symbols.h), so its frames are named from the symbol table in its file.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log/file_symbols.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr int kMaxFrames = 64;

// Functions of the logger itself; a trace starts below them.
constexpr std::string_view kLoggerPrefixes[] = {
    "engine::StackTrace::",
    "engine::Debug::",
    "engine::detail::logging::",
};
constexpr std::string_view kExceptionConstructor = "engine::Exception::Exception(";
constexpr std::string_view kMainFrame = "main [";
constexpr std::string_view kCurrentFrame = "engine::StackTrace::Current";

std::string Demangle(const char* symbol) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(symbol);
}

std::string_view BaseName(const char* path) {
  const std::string_view view(path);
  const std::size_t slash = view.rfind('/');
  return slash == std::string_view::npos ? view : view.substr(slash + 1);
}

// One frame on its way to "function [module+0xoffset]" (the offset is what addr2line needs for
// the module).
struct Frame {
  void* returnAddress = nullptr;
  std::optional<Dl_info> module;  // empty when the address is in no loaded module
  const link_map* map = nullptr;
  std::string symbol;  // mangled
};

// A return address points after the call; the byte before it belongs to the caller even when
// the call is the caller's last instruction.
std::uintptr_t CallSite(void* returnAddress) {
  return reinterpret_cast<std::uintptr_t>(returnAddress) - 1;
}

Frame LocateFrame(void* returnAddress) {
  Frame frame;
  frame.returnAddress = returnAddress;
  Dl_info info{};
  void* map = nullptr;
  if (dladdr1(reinterpret_cast<void*>(CallSite(returnAddress)), &info, &map, RTLD_DL_LINKMAP) !=
          0 &&
      info.dli_fname != nullptr) {
    frame.module = info;
    frame.map = static_cast<const link_map*>(map);
    if (info.dli_sname != nullptr) frame.symbol = info.dli_sname;
  }
  return frame;
}

// The file to read a module's symbol table from: the main program has no name of its own.
std::string ModuleFile(const link_map& map) {
  return map.l_name == nullptr || map.l_name[0] == '\0' ? "/proc/self/exe" : map.l_name;
}

// Names the frames that the exported symbols left unnamed, one pass over each module's file.
void NameFromFiles(std::vector<Frame>& frames) {
  std::map<std::string, std::vector<Frame*>> byFile;
  for (Frame& frame : frames) {
    if (frame.symbol.empty() && frame.map != nullptr) {
      byFile[ModuleFile(*frame.map)].push_back(&frame);
    }
  }
  for (auto& [file, unnamed] : byFile) {
    std::vector<detail::FileFrame> lookups;
    lookups.reserve(unnamed.size());
    for (const Frame* frame : unnamed) {
      lookups.push_back({CallSite(frame->returnAddress) - frame->map->l_addr, {}});
    }
    detail::NameFromSymbolTable(file.c_str(), lookups);
    for (std::size_t i = 0; i < unnamed.size(); ++i)
      unnamed[i]->symbol = std::move(lookups[i].name);
  }
}

std::string DescribeFrame(const Frame& frame) {
  const std::uintptr_t address = CallSite(frame.returnAddress);
  char text[32];
  if (!frame.module) {
    std::snprintf(text, sizeof text, "?? [0x%jx]", static_cast<std::uintmax_t>(address));
    return text;
  }
  std::string described = frame.symbol.empty() ? std::string("??") : Demangle(frame.symbol.c_str());
  std::snprintf(text, sizeof text, "+0x%jx]",
                static_cast<std::uintmax_t>(
                    address - reinterpret_cast<std::uintptr_t>(frame.module->dli_fbase)));
  described += " [";
  described += BaseName(frame.module->dli_fname);
  described += text;
  return described;
}

// Symbol look-ups read whole symbol tables and the same call sites recur, so each address is
// described once. Code does not move while the program runs (the engine never unloads
// modules), so the cache needs no reset.
class FrameCache {
 public:
  std::vector<std::string> Describe(void* const* addresses, int count) {
    std::vector<std::string> described(static_cast<std::size_t>(count));
    std::vector<Frame> missing;
    std::vector<std::size_t> missingAt;
    {
      std::lock_guard lock(mutex_);
      for (int i = 0; i < count; ++i) {
        const auto it = frames_.find(addresses[i]);
        if (it != frames_.end()) {
          described[static_cast<std::size_t>(i)] = it->second;
        } else {
          missing.push_back({addresses[i], std::nullopt, nullptr, {}});
          missingAt.push_back(static_cast<std::size_t>(i));
        }
      }
    }
    if (missing.empty()) return described;
    for (Frame& frame : missing) frame = LocateFrame(frame.returnAddress);
    NameFromFiles(missing);
    std::lock_guard lock(mutex_);
    for (std::size_t m = 0; m < missing.size(); ++m) {
      described[missingAt[m]] =
          frames_.emplace(missing[m].returnAddress, DescribeFrame(missing[m])).first->second;
    }
    return described;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<void*, std::string> frames_;
};

FrameCache& Frames() {
  static FrameCache cache;
  return cache;
}

bool IsLoggerFrame(std::string_view frame) {
  for (std::string_view prefix : kLoggerPrefixes) {
    if (frame.starts_with(prefix)) return true;
  }
  return false;
}

// "Ns::Type::Type(...)" or "Ns::Box<int>::Box(...)".
bool IsConstructorFrame(std::string_view frame) {
  const std::size_t open = frame.find('(');
  if (open == std::string_view::npos) return false;
  const std::string_view qualified = frame.substr(0, open);
  const std::size_t last = qualified.rfind("::");
  if (last == std::string_view::npos) return false;
  const std::string_view name = qualified.substr(last + 2);
  std::string_view owner = qualified.substr(0, last);
  if (owner.ends_with('>')) {
    const std::size_t bracket = owner.find('<');
    if (bracket == std::string_view::npos) return false;
    owner = owner.substr(0, bracket);
  }
  const std::size_t ownerStart = owner.rfind("::");
  const std::string_view ownerName =
      ownerStart == std::string_view::npos ? owner : owner.substr(ownerStart + 2);
  return !name.empty() && name == ownerName;
}

// Index of the first frame that belongs to the caller of the logger or of an exception.
std::size_t FirstCallerFrame(const std::vector<std::string>& frames) {
  // Frames above StackTrace::Current are backtrace's own (a sanitizer's interceptor, say).
  std::size_t first = 0;
  while (first < frames.size() && !frames[first].starts_with(kCurrentFrame)) ++first;
  if (first == frames.size()) first = 0;
  while (first < frames.size() && IsLoggerFrame(frames[first])) ++first;
  if (first < frames.size() && frames[first].starts_with(kExceptionConstructor)) {
    while (first < frames.size() && IsConstructorFrame(frames[first])) ++first;
  }
  return first;
}

}  // namespace

std::string StackTrace::Current(int skipFrames) {
  void* addresses[kMaxFrames];
  const int count = backtrace(addresses, kMaxFrames);
  const std::vector<std::string> frames = Frames().Describe(addresses, count);

  std::size_t first = FirstCallerFrame(frames);
  first += static_cast<std::size_t>(skipFrames > 0 ? skipFrames : 0);
  std::string text;
  for (std::size_t i = first; i < frames.size(); ++i) {
    text += frames[i];
    text += '\n';
    if (frames[i].starts_with(kMainFrame)) break;  // below main there is only the C runtime
  }
  return text;
}

}  // namespace engine
