/*
 * Keeps the list of enabled 3D colliders that physics queries walk. A collider draws its creation
 * number once, when constructed, and enters or leaves the list through OnEnable and OnDisable;
 * enabling it again therefore puts it back in its old place.
 */
#include "engine/core/physics/collider_registry.h"
#include "platform/objects/game_object.h"
#include "platform/physics.h"
#include "platform/static_state.h"

namespace engine {

namespace detail {
namespace {
// Holds plain pointers and owns none of them, so each collider has to take itself out before it is
// freed.
CreationOrderedList<Collider> colliders;
NL_STATIC_RESET([] { colliders.Clear(); });
}  // namespace

CreationOrderedList<Collider>& EnabledColliders() { return colliders; }
}  // namespace detail

// A hit without a collider gives null instead of being followed.
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Collider::Collider() : creationOrder_(detail::NextCreationOrder()) {}

// An object freed without passing through OnDisable must not stay behind in the list.
Collider::~Collider() { detail::EnabledColliders().Remove(this); }

void Collider::OnEnable() { detail::EnabledColliders().Add(this, creationOrder_); }

void Collider::OnDisable() { detail::EnabledColliders().Remove(this); }

void Collider::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("isTrigger", isTrigger_);
}

}  // namespace engine
