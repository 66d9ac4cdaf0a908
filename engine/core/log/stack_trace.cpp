// Stack traces from backtrace(3), named through dladdr(3) and the C++ demangler. Names come
// from the dynamic symbol table, which is why the programs link with -rdynamic.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// "function [module+0xoffset]"; the offset is what addr2line needs for the module.
std::string DescribeFrame(void* returnAddress) {
  // A return address points after the call; the byte before it belongs to the caller even
  // when the call is the caller's last instruction.
  const auto address = reinterpret_cast<std::uintptr_t>(returnAddress) - 1;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_fname == nullptr) {
    char text[32];
    std::snprintf(text, sizeof text, "?? [0x%jx]", static_cast<std::uintmax_t>(address));
    return text;
  }
  std::string frame = info.dli_sname ? Demangle(info.dli_sname) : std::string("??");
  char offset[32];
  std::snprintf(
      offset, sizeof offset, "+0x%jx]",
      static_cast<std::uintmax_t>(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase)));
  frame += " [";
  frame += BaseName(info.dli_fname);
  frame += offset;
  return frame;
}

// Symbol look-ups walk whole symbol tables and the same call sites recur, so each address is
// described once. Code does not move while the program runs (the engine never unloads
// modules), so the cache needs no reset.
class FrameCache {
 public:
  std::string Describe(void* returnAddress) {
    {
      std::lock_guard lock(mutex_);
      const auto it = frames_.find(returnAddress);
      if (it != frames_.end()) return it->second;
    }
    std::string frame = DescribeFrame(returnAddress);
    std::lock_guard lock(mutex_);
    return frames_.emplace(returnAddress, std::move(frame)).first->second;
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
  std::vector<std::string> frames;
  frames.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) frames.push_back(Frames().Describe(addresses[i]));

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
