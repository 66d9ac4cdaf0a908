/*
 * Gives each Object a slot in one shared table for as long as it lives, and a generation that
 * tells it apart from earlier users of that slot. The constructor acquires the slot and the
 * destructor releases it for reuse, while the destroy calls are handed on to Lifecycle.
 */
#include "engine/core/lifecycle.h"
#include "platform/objects/object.h"

namespace engine {
namespace detail {

uint32_t ObjectTable::Acquire(Object* object) {
  if (slots_.empty()) slots_.push_back({});  // slot 0 stays null
  uint32_t slot;
  if (!free_.empty()) {
    // The slot freed last is reused first. Release has already raised its generation: slot 5 freed
    // at generation 2 goes to the next object as slot 5, generation 3.
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].object = object;
  return slot;
}

void ObjectTable::Release(uint32_t slot) {
  slots_[slot].object = nullptr;
  // A new generation makes every Ref of the old object turn false.
  ++slots_[slot].generation;
  free_.push_back(slot);
}

uint32_t ObjectTable::GenerationOf(uint32_t slot) { return slots_[slot].generation; }

// Slot 0 and released slots hold null, so they are not counted.
size_t ObjectTable::LiveCount() {
  size_t live = 0;
  for (const auto& s : slots_) live += s.object ? 1 : 0;
  return live;
}

}  // namespace detail

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)) {
  slot_ = detail::ObjectTable::Acquire(this);
  // Must follow Acquire, which chooses the slot whose generation is read here.
  generation_ = detail::ObjectTable::GenerationOf(slot_);
}

Object::~Object() { detail::ObjectTable::Release(slot_); }

void Object::Destroy(Object* object, float delay) { detail::Lifecycle::Destroy(object, delay); }

void Object::DestroyImmediate(Object* object) { detail::Lifecycle::DestroyImmediate(object); }

void Object::DontDestroyOnLoad(Object* object) { detail::Lifecycle::DontDestroyOnLoad(object); }

}  // namespace engine
