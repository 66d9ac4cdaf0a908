/*
 * Turns a std::type_info into a readable name with dots between its parts, in a full and a short
 * form. Both public look-ups go through one cache guarded by a mutex. On a miss it demangles the
 * name, replaces "::" with dots, cuts out the last segment and stores both forms; later calls copy
 * the stored strings.
 */
#include "platform/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If demangling
// fails, the mangled name is returned.
std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

bool IsOpening(char c) { return c == '<' || c == '(' || c == '[' || c == '{'; }
bool IsClosing(char c) { return c == '>' || c == ')' || c == ']' || c == '}'; }

struct CachedNames {
  std::string full;
  std::string shortName;
};

// Type names never change while the program runs, so the cache needs no reset.
class NameCache {
 public:
  // The reference stays valid after the lock is released: entries are never erased or changed, and
  // a rehash of unordered_map does not move its elements.
  const CachedNames& Get(const std::type_info& type) {
    std::lock_guard lock(mutex_);
    auto it = names_.find(type);
    if (it == names_.end()) {
      std::string full = detail::DottedTypeName(type);
      std::string shortName = detail::LastTypeNameSegment(full);
      it = names_.emplace(type, CachedNames{std::move(full), std::move(shortName)}).first;
    }
    return it->second;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::type_index, CachedNames> names_;
};

NameCache& Cache() {
  static NameCache cache;
  return cache;
}

}  // namespace

namespace detail {

std::string DottedTypeName(const std::type_info& type) {
  const std::string cpp = Demangle(type.name());
  std::string dotted;
  dotted.reserve(cpp.size());
  for (std::size_t i = 0; i < cpp.size(); ++i) {
    if (cpp.compare(i, 2, "::") == 0) {
      dotted += '.';
      // Skips the second colon; the loop's own step skips the first.
      ++i;
      continue;
    }
    // Older demanglers separate closing brackets ("> >"); newer ones do not.
    const bool spaceBetweenClosers =
        cpp[i] == ' ' && i > 0 && cpp[i - 1] == '>' && i + 1 < cpp.size() && cpp[i + 1] == '>';
    if (!spaceBetweenClosers) dotted += cpp[i];
  }
  return dotted;
}

// Dots inside brackets do not split: "A.Box<B.C>" gives "Box<B.C>". A name without an outer dot is
// returned whole.
std::string LastTypeNameSegment(const std::string& dottedName) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < dottedName.size(); ++i) {
    const char c = dottedName[i];
    if (IsOpening(c)) {
      ++depth;
    } else if (IsClosing(c)) {
      --depth;
    } else if (c == '.' && depth == 0) {
      start = i + 1;
    }
  }
  return dottedName.substr(start);
}

}  // namespace detail

std::string TypeNameOf(const std::type_info& type) { return Cache().Get(type).full; }

std::string ShortTypeNameOf(const std::type_info& type) { return Cache().Get(type).shortName; }

}  // namespace engine
