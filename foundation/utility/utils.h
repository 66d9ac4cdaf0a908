// Small shared helpers of the framework: collections, random picks, enumerations, texts, the
// device identifier, stored times and a few engine shortcuts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/datetime.h"
#include "platform/exceptions.h"
#include "platform/math.h"
#include "platform/math/random.h"
#include "platform/objects.h"
#include "platform/routines.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace Kedo {

class Utils {
 public:
  // ---- Collections ---------------------------------------------------------------------------
  // In-place Fisher-Yates from the last position down.
  template <class T>
  static void ShuffleThis(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
      const int k = engine::Random::Range(0, n);
      std::swap(list[static_cast<size_t>(n - 1)], list[static_cast<size_t>(k)]);
    }
  }
  // Shuffles `list` in place, or a copy of it when `create_copy`; returns the shuffled one.
  template <class T>
  static std::vector<T> Shuffle(std::vector<T>& list, bool create_copy = false) {
    if (!create_copy) {
      ShuffleThis(list);
      return list;
    }
    std::vector<T> copy = list;
    ShuffleThis(copy);
    return copy;
  }
  template <class T>
  static std::vector<T> CopyAndAddToEnd(const std::vector<T>& array, T element) {
    std::vector<T> copy = array;
    copy.push_back(std::move(element));
    return copy;
  }
  // A plain copy when `index` is outside the array.
  template <class T>
  static std::vector<T> CopyAndRemoveAt(const std::vector<T>& array, int index) {
    std::vector<T> copy = array;
    if (index >= 0 && index < static_cast<int>(copy.size())) copy.erase(copy.begin() + index);
    return copy;
  }
  template <class T>
  static std::vector<T> CopyList(const std::vector<T>& list) {
    return list;
  }
  template <class T>
  static std::vector<T> CopyArray(const std::vector<T>& array) {
    return array;
  }

  // ---- Random picks --------------------------------------------------------------------------
  template <class T>
  static const T& GetRandomElement(const std::vector<T>& list) {
    if (list.empty()) throw engine::ArgumentException("Get Random Element from empty list");
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  // From a uniformly drawn start, the first index (walking forward cyclically) whose element
  // satisfies `predicate`; the start itself when none does.
  template <class T, class P>
  static int GetRandomIndex(const std::vector<T>& list, P&& predicate) {
    if (list.empty()) throw engine::ArgumentException("Get Random Element from empty list");
    const int count = static_cast<int>(list.size());
    const int start = engine::Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
      const int at = (start + i) % count;
      if (predicate(list[static_cast<size_t>(at)])) return at;
    }
    return start;
  }
  template <class T, class P>
  static const T& GetRandomElement(const std::vector<T>& list, P&& predicate) {
    return list[static_cast<size_t>(GetRandomIndex(list, std::forward<P>(predicate)))];
  }
  // The same walk over the children of `container`; `predicate` maps a child to a result (null
  // for no match). Null when nothing matches or there are no children.
  template <class R>
  static R* GetRandomElement(engine::Transform* container,
                             const std::function<R*(engine::Transform*)>& predicate) {
    if (!container || container->childCount() == 0) return nullptr;
    const int count = container->childCount();
    const int start = engine::Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
      if (R* result = predicate(container->GetChild((start + i) % count))) return result;
    }
    return nullptr;
  }
  static bool RandomBool() { return engine::Random::value() > 0.5f; }

  // ---- Enumerations --------------------------------------------------------------------------
  template <engine::NamedEnum E>
  static E GetRandomEnum() {
    const auto values = engine::EnumNames<E>::Values();
    return values[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
  }
  // The value named `value` ignoring case; `defaultValue` on any failure.
  template <engine::NamedEnum E>
  static E ToEnum(std::string_view value, E defaultValue) {
    return engine::ParseEnum<E>(value, true).value_or(defaultValue);
  }
  template <engine::NamedEnum E>
  static void Add(std::set<std::string>& set, E value) {
    set.insert(engine::EnumName(value));
  }

  // ---- Texts ---------------------------------------------------------------------------------
  // "Length = <n>" then "<index>:\t<value>" per line.
  template <class T>
  static std::string ConvertToString(const std::vector<T>& list) {
    std::ostringstream out;
    out << "Length = " << list.size();
    for (size_t i = 0; i < list.size(); ++i) out << "\n" << i << ":\t" << list[i];
    return out.str();
  }
  template <class K, class V>
  static std::string ConvertToString(const std::map<K, V>& dictionary) {
    std::ostringstream out;
    out << "Length = " << dictionary.size();
    for (const auto& [key, value] : dictionary) out << "\n" << key << ":\t" << value;
    return out.str();
  }
  template <class C>
  static std::string EnumerableToString(const C& collection) {
    std::ostringstream out;
    size_t i = 0;
    for (const auto& value : collection) {
      if (i > 0) out << "\n";
      out << i << ":\t" << value;
      ++i;
    }
    return out.str();
  }
  // Removes each numeric character reference ("&#" up to and including the next ";"). A "&#"
  // without a closing ";" is left as it is.
  static std::string UnencodeHtml(std::string_view text);
  // Lower-case hexadecimal MD5 of the UTF-8 bytes.
  static std::string Md5Sum(std::string_view text);

  // ---- Device identifier and stored times ----------------------------------------------------
  // The preference "UID", created (a random GUID text) and saved at the next frame when missing.
  static std::string GetUID();
  // Stores now under `prefKey` as the decimal text of the 64-bit binary form (top bit: local
  // time; low 62 bits: UTC ticks); saved at the next frame.
  static void SetCurrentTimeToPref(std::string_view prefKey);
  // `defVal` when the preference is missing or unreadable; else whether now is past it + delay.
  static bool HasTimePassed(std::string_view prefKey, int days, bool defVal);
  static bool HasTimePassed(std::string_view prefKey, engine::TimeSpan delay, bool defVal);
  // The 64-bit binary form of a date-time and back (nullopt for text that is not one).
  static int64_t ToBinary(const engine::DateTime& time);
  static std::optional<engine::DateTime> FromBinaryText(std::string_view text);

  // ---- Engine shortcuts ----------------------------------------------------------------------
  // The length of the animator's clip of that name; 0 (and an error) when it has none.
  static float GetClipLength(const engine::Animator* animator, std::string_view clipName);
  // A routine fading `group` to `target` (clamped to 0..1) at constant speed on real time, then
  // calling `callback`. With `toggle_object` the object is switched on first for targets above
  // 0.99 and off at the end for targets below 0.01. A duration <= 0 sets the alpha at once.
  static engine::RoutinePtr FadeAction(engine::CanvasGroup* group, float target, float duration,
                                       std::function<void()> callback, bool toggle_object);
  // Where the main camera's aspect lies between the bounds: 0 at min, 1 at max (clamped); 0
  // without a main camera.
  static float GetAspectDelta(float min_aspect, float max_aspect);
  // |target - current| / duration; 0 for a zero duration.
  static float CalcMultiplier(float current, float target, float duration);
  static float CalcMultiplier(const engine::Vector3& current, const engine::Vector3& target,
                              float duration);
  static engine::RuntimePlatform GetTargetPlatform() { return engine::Application::platform(); }
  static std::string GetApplicationBundle(engine::RuntimePlatform platform);
  static bool isEditor() { return engine::Application::isEditor(); }

  // Logs `e` as a caught exception with `prefix` (note the argument order).
  static void LogException(const std::exception& e, std::string_view prefix);
  static void LogException(std::exception_ptr e, std::string_view prefix);
};

}  // namespace Kedo
