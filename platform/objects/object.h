// Object identity and generational handles.
//
// Every engine object (game object, component, asset) owns a slot in one process-wide table.
// A Ref<T> remembers the slot and the slot's generation; once the object is gone the slot's
// generation moves on and the Ref turns false ("alive" test). Raw pointers are for the
// duration of one call; anything kept longer is a Ref.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The object table. Main thread only.
class ObjectTable {
 public:
  static uint32_t Acquire(Object* object);
  static void Release(uint32_t slot);
  static uint32_t GenerationOf(uint32_t slot);
  static bool IsAlive(uint32_t slot, uint32_t generation) {
    return slot != 0 && slot < slots_.size() && slots_[slot].generation == generation;
  }
  static Object* Lookup(uint32_t slot, uint32_t generation) {
    return IsAlive(slot, generation) ? slots_[slot].object : nullptr;
  }
  static size_t LiveCount();

 private:
  // Slot 0 is never handed out, so a zero Ref is null.
  static inline std::vector<ObjectSlot> slots_;
  static inline std::vector<uint32_t> free_;
};
}  // namespace detail

// Base of everything with an identity.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Component names are their object's name; other objects keep their own.
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // Stable for the object's life, never reused while it lives.
  int GetInstanceID() const { return static_cast<int>(slot_); }
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

  // Destroys a game object (with its children) or a component at the end of the frame in which
  // `delay` seconds of scaled time have run out. Null is ignored.
  static void Destroy(Object* object, float delay = 0.0f);
  // Destroys at once. Only for the rare cases that cannot wait for the end of the frame.
  static void DestroyImmediate(Object* object);
  // Moves a root game object (or the object of a component) to the persistent scene.
  static void DontDestroyOnLoad(Object* object);

 protected:
  Object();
  explicit Object(std::string name);

 private:
  std::string name_;
  uint32_t slot_;
  uint32_t generation_;
};

// A handle that knows whether its object is still alive.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* pointer) { Assign(pointer); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {
    if (T* p = other.get()) Assign(p);
  }

  // The object, or null once it is destroyed.
  T* get() const { return detail::ObjectTable::IsAlive(slot_, generation_) ? pointer_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Equal when both name the same object (or both are null/dead, as the alive test sees it).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  void Reset() { *this = Ref(); }

 private:
  void Assign(T* pointer) {
    if (!pointer) return;
    const Object* object;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = static_cast<const Object*>(pointer);
    } else {
      object = dynamic_cast<const Object*>(pointer);
    }
    if (!object) return;
    pointer_ = pointer;
    slot_ = object->slot();
    generation_ = object->generation();
  }

  T* pointer_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Alive test for raw pointers held across one call (null-safe).
inline bool IsAlive(const Object* object) {
  return object && detail::ObjectTable::IsAlive(object->slot(), object->generation());
}

}  // namespace engine
