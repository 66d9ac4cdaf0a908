#include "engine/lazy/lazy_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void* LazyLibrary::Symbol(const char* name) {
  std::call_once(opened_, [this] {
    // Local: the library's symbols serve only the look-ups made here.
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      std::fprintf(stderr, "Nightlight cannot open %s: %s\n", soname_, dlerror());
      std::abort();
    }
  });
  void* symbol = dlsym(handle_, name);
  if (!symbol) {
    std::fprintf(stderr, "Nightlight cannot find %s in %s\n", name, soname_);
    std::abort();
  }
  return symbol;
}

}  // namespace engine::detail
