#include "engine/core/physics/collider_registry.h"
#include "platform/physics2d.h"
#include "platform/static_state.h"

namespace engine {

namespace detail {
namespace {
CreationOrderedList<Collider2D> colliders2D;
NL_STATIC_RESET([] { colliders2D.Clear(); });
}  // namespace

CreationOrderedList<Collider2D>& EnabledColliders2D() { return colliders2D; }
}  // namespace detail

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

Collider2D::Collider2D() : creationOrder_(detail::NextCreationOrder()) {}

// An object freed without passing through OnDisable must not stay behind in the list.
Collider2D::~Collider2D() { detail::EnabledColliders2D().Remove(this); }

void Collider2D::OnEnable() { detail::EnabledColliders2D().Add(this, creationOrder_); }

void Collider2D::OnDisable() { detail::EnabledColliders2D().Remove(this); }

void Collider2D::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("offset", offset_);
  v("isTrigger", isTrigger_);
}

}  // namespace engine
