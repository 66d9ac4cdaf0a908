// Libraries that a headless run without pictures never calls (the window and its renderer,
// fonts and text shaping, SVG and image decoding, the network, OpenSSL's digest, random bytes
// and certificates) are opened on first use, not at start: each costs resident memory just by
// being mapped, and they are most of it.
//
// The engine calls them as usual; the functions it calls are defined in the lazy_*.cpp files
// of this folder (made by scripts/make-lazy-libraries.py), each forwarding to the real one
// found in its library the first time it runs.
#pragma once

#include <mutex>
#include <tuple>

namespace engine::detail {

class LazyLibrary {
 public:
  explicit LazyLibrary(const char* soname) : soname_(soname) {}

  // The address of `name` in the library, which is opened on the first call. A library or a
  // function that is missing ends the program with a message: nothing could go on without it.
  void* Symbol(const char* name);

  template <class F>
  F Find(const char* name) {
    return reinterpret_cast<F>(Symbol(name));
  }

 private:
  const char* soname_;
  std::once_flag opened_;
  void* handle_ = nullptr;
};

// The return and parameter types of a function, so that a forwarding function can be written
// from the real one's declaration alone.
template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
  using Return = R;
  template <int I>
  using Arg = std::tuple_element_t<I, std::tuple<A...>>;
};

}  // namespace engine::detail

// The declared types of `fn`'s result and of its I-th parameter.
#define NL_LAZY_RETURN(fn) ::engine::detail::Signature<decltype(&fn)>::Return
#define NL_LAZY_ARG(fn, i) ::engine::detail::Signature<decltype(&fn)>::template Arg<i>
// The real `fn` in `library`, looked up once.
#define NL_LAZY_REAL(library, fn)                              \
  static const auto real = (library).Find<decltype(&fn)>(#fn); \
  return real
