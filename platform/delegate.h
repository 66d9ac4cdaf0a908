// Comparable delegates: the listeners of every event in the engine and the framework.
//
// Two delegates are equal when they call the same free function, the same member function on
// the same object, or are copies of one delegate built from some other callable (a lambda gets
// a fresh identity each time a delegate is built from it). That is what lets `event -= d`
// find the listener that `event += d` added.
//
// Free functions and bound members are stored inline, so building or copying them never
// allocates. Other callables live in one shared, immutable, reference-counted holder: a copy
// only bumps the count. Copying and calling are safe from several threads at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/type_name.h"

namespace engine {

template <class Sig>
class Delegate;

// A member function bound to an object, as NL_BIND makes it. Converts to any Delegate whose
// signature the member can serve and keeps the member's identity there. `name` must outlive
// the delegates (NL_BIND passes a string literal).
template <class C, class M>
struct MethodBinding {
  C* object;
  M C::*method;
  std::string_view name;
};

namespace detail {

[[noreturn]] void ThrowNullDelegateCall();
[[noreturn]] void ThrowNullBinding(const char* paramName);

template <class M>
struct WithoutNoexcept {
  using type = M;
};
template <class R, class... A>
struct WithoutNoexcept<R(A...) noexcept> {
  using type = R(A...);
};
template <class R, class... A>
struct WithoutNoexcept<R(A...) const noexcept> {
  using type = R(A...) const;
};

template <class M>
inline constexpr bool kIsConstMember = false;
template <class R, class... A>
inline constexpr bool kIsConstMember<R(A...) const> = true;

// Builds the binding for NL_BIND. `noexcept` is dropped from the member's type so that a
// member bound by NL_BIND equals the same member bound by Delegate::Bind. A const member may
// be bound on a const object; it is only ever called as const.
template <class Object, class C, class M>
MethodBinding<C, typename WithoutNoexcept<M>::type> MakeMethodBinding(Object* object, M C::*method,
                                                                      std::string_view name) {
  static_assert(std::is_function_v<M>, "NL_BIND binds member functions");
  static_assert(
      std::is_convertible_v<Object*, C*> || (kIsConstMember<typename WithoutNoexcept<M>::type> &&
                                             std::is_convertible_v<Object*, const C*>),
      "NL_BIND: the object is not of the member's class, or is const and the member "
      "is not");
  C* self = const_cast<C*>(static_cast<const C*>(object));
  return {self, method, name};
}

// Any callable that is not a free function nor Self, which a Delegate stores in a holder.
template <class F, class Self, class R, class... Args>
concept OtherCallable = !std::is_same_v<std::remove_cvref_t<F>, Self> &&
                        !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
                        !std::is_function_v<std::remove_reference_t<F>> &&
                        !std::is_function_v<std::remove_pointer_t<std::decay_t<F>>> &&
                        std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;

// A function type whose functions can serve a delegate returning R and taking Args.
template <class G, class R, class... Args>
concept FunctionServing = std::is_function_v<G> && std::is_invocable_r_v<R, G*, Args...>;

// "&Ns::Class::Method" → "Method".
consteval std::string_view MemberNameOf(std::string_view expression) {
  const std::size_t separator = expression.rfind("::");
  std::string_view name =
      separator == std::string_view::npos ? expression : expression.substr(separator + 2);
  while (!name.empty() && (name.front() == '&' || name.front() == '(' || name.front() == ' ')) {
    name.remove_prefix(1);
  }
  while (!name.empty() && (name.back() == ')' || name.back() == ' ')) name.remove_suffix(1);
  return name;
}

// Shared home of a callable that is neither a free function nor a bound member. Immutable
// once built; only the reference count changes.
struct CallableHolderBase {
  CallableHolderBase(std::string_view declaringType, std::string_view method)
      : declaringTypeName(declaringType), methodName(method) {}

  std::atomic<std::size_t> references{1};
  const std::string declaringTypeName;
  const std::string methodName;
};

template <class F>
struct CallableHolder : CallableHolderBase {
  template <class G>
  CallableHolder(G&& f, std::string_view declaringType, std::string_view method)
      : CallableHolderBase(declaringType, method), callable(std::forward<G>(f)) {}

  const F callable;
};

struct DelegateProbe {};

}  // namespace detail

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  using Function = R (*)(Args...);

  Delegate() noexcept = default;
  Delegate(std::nullptr_t) noexcept {}  // implicit, like a pointer's null

  // A free function; a null pointer gives a null delegate.
  Delegate(Function function) noexcept {  // implicit, so `event += &OnTap` reads well
    StoreFunction(function);
  }

  // A free function of another signature that can serve this one (say, one that returns a
  // value the delegate drops); equal to other delegates of the same function and signature.
  template <detail::FunctionServing<R, Args...> G>
  Delegate(G* function) noexcept {  // implicit, as above
    StoreFunction(static_cast<typename detail::WithoutNoexcept<G>::type*>(function));
  }

  // A bound member (see NL_BIND and Bind).
  template <class C, class M,
            std::enable_if_t<std::is_invocable_r_v<R, M C::*, C*, Args...>, int> = 0>
  Delegate(const MethodBinding<C, M>& binding) {  // implicit, for `+= NL_BIND(...)`
    static_assert(sizeof(MethodBinding<C, M>) <= kStorageSize);
    static_assert(std::is_trivially_copyable_v<MethodBinding<C, M>>);
    if (binding.object == nullptr) detail::ThrowNullBinding("object");
    if (binding.method == nullptr) detail::ThrowNullBinding("method");
    ops_ = &kMemberOps<C, M>;
    new (storage_) MethodBinding<C, M>(binding);
  }

  // Any other callable (lambda, functor): a fresh identity, shared by the copies.
  template <detail::OtherCallable<Delegate, R, Args...> F>
  Delegate(F&& callable)  // implicit, like std::function
      : Delegate(MakeHeld(std::forward<F>(callable), {}, {})) {}

  // `method` of `object`; equal to every other binding of the same member on the same object.
  template <class C>
  static Delegate Bind(std::type_identity_t<C>* object, R (C::*method)(Args...),
                       std::string_view methodName = {}) {
    return Delegate(MethodBinding<C, R(Args...)>{object, method, methodName});
  }
  template <class C>
  static Delegate Bind(const std::type_identity_t<C>* object, R (C::*method)(Args...) const,
                       std::string_view methodName = {}) {
    return Delegate(MethodBinding<C, R(Args...) const>{const_cast<C*>(object), method, methodName});
  }

  // A callable with the names a lambda lacks, for log lines and diagnostics.
  template <detail::OtherCallable<Delegate, R, Args...> F>
  static Delegate Named(F&& callable, std::string_view declaringType, std::string_view methodName) {
    return MakeHeld(std::forward<F>(callable), declaringType, methodName);
  }

  Delegate(const Delegate& other) noexcept : ops_(other.ops_) {
    std::memcpy(storage_, other.storage_, kStorageSize);
    if (ops_ != nullptr && ops_->retain != nullptr) ops_->retain(*this);
  }
  Delegate(Delegate&& other) noexcept : ops_(std::exchange(other.ops_, nullptr)) {
    std::memcpy(storage_, other.storage_, kStorageSize);
  }
  Delegate& operator=(const Delegate& other) noexcept {
    Delegate copy(other);
    Swap(copy);
    return *this;
  }
  Delegate& operator=(Delegate&& other) noexcept {
    Delegate moved(std::move(other));
    Swap(moved);
    return *this;
  }
  ~Delegate() {
    if (ops_ != nullptr && ops_->release != nullptr) ops_->release(*this);
  }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  // Calls the target; a null delegate throws NullReferenceException.
  R operator()(Args... args) const {
    if (ops_ == nullptr) detail::ThrowNullDelegateCall();
    return ops_->invoke(*this, std::forward<Args>(args)...);
  }

  // The bound object, or nullptr for free functions and other callables.
  const void* target() const noexcept { return ops_ ? ops_->target(*this) : nullptr; }
  // The bound member's class (TypeName), or the name given to Named; empty otherwise.
  std::string_view declaringTypeName() const noexcept {
    return ops_ ? ops_->declaringTypeName(*this) : std::string_view();
  }
  // The bound member's name as given to Bind / NL_BIND, or to Named; empty otherwise.
  std::string_view methodName() const noexcept {
    return ops_ ? ops_->methodName(*this) : std::string_view();
  }

  bool operator==(const Delegate& other) const noexcept {
    if (ops_ != other.ops_) return false;
    return ops_ == nullptr || ops_->equal(*this, other);
  }
  bool operator==(std::nullptr_t) const noexcept { return ops_ == nullptr; }

  // Consistent with ==.
  std::size_t hash() const noexcept { return ops_ ? ops_->hash(*this) : 0; }

 private:
  // What differs per kind of target; one constant table per kind, so equal delegates share it.
  struct Ops {
    R (*invoke)(const Delegate&, Args&&...);
    bool (*equal)(const Delegate&, const Delegate&);
    std::size_t (*hash)(const Delegate&);
    void (*retain)(Delegate&);  // null where the storage holds no reference
    void (*release)(Delegate&);
    const void* (*target)(const Delegate&);
    std::string_view (*declaringTypeName)(const Delegate&);
    std::string_view (*methodName)(const Delegate&);
  };

  // Room for an object pointer, a member function pointer and the member's name.
  static constexpr std::size_t kStorageSize =
      sizeof(void*) + sizeof(void(detail::DelegateProbe::*)()) + sizeof(std::string_view);

  template <class T>
  const T& As() const noexcept {
    return *std::launder(reinterpret_cast<const T*>(storage_));
  }

  static std::size_t Mix(std::size_t a, std::size_t b) noexcept {
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
  }

  static std::string_view NoName(const Delegate&) noexcept { return {}; }
  static const void* NoTarget(const Delegate&) noexcept { return nullptr; }

  // [Free functions]
  template <class G>
  void StoreFunction(G* function) noexcept {
    if (function == nullptr) return;
    ops_ = &kFunctionOps<G>;
    new (storage_) G*(function);
  }
  template <class G>
  static R InvokeFunction(const Delegate& d, Args&&... args) {
    if constexpr (std::is_void_v<R>) {
      std::invoke(d.As<G*>(), std::forward<Args>(args)...);
    } else {
      return std::invoke(d.As<G*>(), std::forward<Args>(args)...);
    }
  }
  template <class G>
  static bool EqualFunction(const Delegate& a, const Delegate& b) noexcept {
    return a.As<G*>() == b.As<G*>();
  }
  template <class G>
  static std::size_t HashFunction(const Delegate& d) noexcept {
    return std::hash<G*>{}(d.As<G*>());
  }
  template <class G>
  static constexpr Ops kFunctionOps{
      &InvokeFunction<G>, &EqualFunction<G>, &HashFunction<G>, nullptr, nullptr,
      &NoTarget,          &NoName,           &NoName};

  // [Bound members]
  template <class C, class M>
  static R InvokeMember(const Delegate& d, Args&&... args) {
    const auto& binding = d.As<MethodBinding<C, M>>();
    if constexpr (std::is_void_v<R>) {
      std::invoke(binding.method, binding.object, std::forward<Args>(args)...);
    } else {
      return std::invoke(binding.method, binding.object, std::forward<Args>(args)...);
    }
  }
  template <class C, class M>
  static bool EqualMember(const Delegate& a, const Delegate& b) noexcept {
    const auto& x = a.As<MethodBinding<C, M>>();
    const auto& y = b.As<MethodBinding<C, M>>();
    return x.object == y.object && x.method == y.method;
  }
  template <class C, class M>
  static std::size_t HashMember(const Delegate& d) noexcept {
    return Mix(std::hash<const void*>{}(d.As<MethodBinding<C, M>>().object),
               std::hash<const void*>{}(&kMemberOps<C, M>));
  }
  template <class C, class M>
  static const void* MemberTarget(const Delegate& d) noexcept {
    return d.As<MethodBinding<C, M>>().object;
  }
  template <class C, class M>
  static std::string_view MemberClassName(const Delegate&) noexcept {
    return TypeName<C>();
  }
  template <class C, class M>
  static std::string_view MemberName(const Delegate& d) noexcept {
    return d.As<MethodBinding<C, M>>().name;
  }
  template <class C, class M>
  static constexpr Ops kMemberOps{
      &InvokeMember<C, M>, &EqualMember<C, M>,     &HashMember<C, M>, nullptr, nullptr,
      &MemberTarget<C, M>, &MemberClassName<C, M>, &MemberName<C, M>};

  // [Other callables]
  using Holder = detail::CallableHolderBase*;

  template <class F>
  static Delegate MakeHeld(F&& callable, std::string_view declaringType,
                           std::string_view methodName) {
    using Stored = std::decay_t<F>;
    static_assert(std::is_invocable_r_v<R, const Stored&, Args...>,
                  "Copies of a delegate share one callable and may call it from several threads "
                  "at once, so it must be callable as const: keep mutable state outside it.");
    Delegate d;
    d.ops_ = &kHeldOps<Stored>;
    Holder holder =
        new detail::CallableHolder<Stored>(std::forward<F>(callable), declaringType, methodName);
    new (d.storage_) Holder(holder);
    return d;
  }
  template <class F>
  static R InvokeHeld(const Delegate& d, Args&&... args) {
    const auto& callable = static_cast<const detail::CallableHolder<F>*>(d.As<Holder>())->callable;
    if constexpr (std::is_void_v<R>) {
      std::invoke(callable, std::forward<Args>(args)...);
    } else {
      return std::invoke(callable, std::forward<Args>(args)...);
    }
  }
  static bool EqualHeld(const Delegate& a, const Delegate& b) noexcept {
    return a.As<Holder>() == b.As<Holder>();
  }
  static std::size_t HashHeld(const Delegate& d) noexcept {
    return std::hash<const void*>{}(d.As<Holder>());
  }
  static void RetainHeld(Delegate& d) noexcept {
    d.As<Holder>()->references.fetch_add(1, std::memory_order_relaxed);
  }
  template <class F>
  static void ReleaseHeld(Delegate& d) noexcept {
    Holder holder = d.As<Holder>();
    if (holder->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete static_cast<detail::CallableHolder<F>*>(holder);
    }
  }
  static std::string_view HeldClassName(const Delegate& d) noexcept {
    return d.As<Holder>()->declaringTypeName;
  }
  static std::string_view HeldName(const Delegate& d) noexcept {
    return d.As<Holder>()->methodName;
  }
  template <class F>
  static constexpr Ops kHeldOps{&InvokeHeld<F>,  &EqualHeld, &HashHeld,      &RetainHeld,
                                &ReleaseHeld<F>, &NoTarget,  &HeldClassName, &HeldName};

  void Swap(Delegate& other) noexcept {
    std::swap(ops_, other.ops_);
    std::byte buffer[kStorageSize];
    std::memcpy(buffer, storage_, kStorageSize);
    std::memcpy(storage_, other.storage_, kStorageSize);
    std::memcpy(other.storage_, buffer, kStorageSize);
  }

  const Ops* ops_ = nullptr;  // null: the null delegate
  alignas(void*) std::byte storage_[kStorageSize]{};
};

}  // namespace engine

template <class Sig>
struct std::hash<engine::Delegate<Sig>> {
  std::size_t operator()(const engine::Delegate<Sig>& d) const noexcept { return d.hash(); }
};

// Binds a member function and records its name: NL_BIND(this, &Kedo::Fade::ServiceFade::OnDone)
// gives a binding named "OnDone" that converts to any Delegate the member can serve.
#define NL_BIND(object, method) \
  ::engine::detail::MakeMethodBinding((object), method, ::engine::detail::MemberNameOf(#method))
