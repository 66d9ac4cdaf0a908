/*
 * Steps the enabled 2D bodies, held in one shared list, whenever the frame hook calls StepAll.
 * OnEnable puts a body in the list; OnDisable and the destructor take it out. Step turns
 * velocities or a pending move target into a new transform, and the transform is the sole holder
 * of position and rotation.
 */
#include "engine/core/frame_hooks.h"
#include "engine/core/physics/creation_ordered_list.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/physics2d.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace engine {

NL_REGISTER_COMPONENT(Rigidbody2D, "engine");

namespace {
detail::CreationOrderedList<Rigidbody2D> bodies;
NL_STATIC_RESET([] { bodies.Clear(); });
}  // namespace

namespace detail {
struct Rigidbody2DStepper {
  static void StepAll() {
    const float dt = Time::fixedDeltaTime();
    // Bodies only move transforms; none joins or leaves the list during the pass.
    bodies.ForEach([dt](Rigidbody2D* body) {
      if (!body->isDying()) body->Step(dt);
    });
  }
  Rigidbody2DStepper() { FrameHooks::Set(FrameHook::kRigidbodies2D, &StepAll); }
};
namespace {
const Rigidbody2DStepper registrar;
}  // namespace
}  // namespace detail

Rigidbody2D::Rigidbody2D() : creationOrder_(detail::NextCreationOrder()) {}

// Removes the body even if OnDisable already did, because a pointer left in the list would dangle
// at the next pass.
Rigidbody2D::~Rigidbody2D() { bodies.Remove(this); }

void Rigidbody2D::OnEnable() { bodies.Add(this, creationOrder_); }

void Rigidbody2D::OnDisable() { bodies.Remove(this); }

Vector2 Rigidbody2D::position() const {
  const Vector3 p = transform()->position();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
  const Vector3 p = transform()->position();
  transform()->SetPosition({position.x, position.y, p.z});
}

// Takes effect in the next Step; a second call before then replaces the first target.
void Rigidbody2D::MovePosition(Vector2 position) {
  moveTarget_ = position;
  hasMoveTarget_ = true;
}

// Semi-implicit Euler: velocity first, then position with the new velocity.
void Rigidbody2D::Step(float dt) {
  // With gravity y at -10, scale 2 and dt 0.02, velocity y changes by -0.4.
  if (!isKinematic_) velocity_ += Physics2D::gravity() * (gravityScale_ * dt);
  if (hasMoveTarget_) {
    // The target replaces the velocity move for this step only; velocity_ is kept and applies
    // again afterwards.
    hasMoveTarget_ = false;
    SetPosition(moveTarget_);
  } else if (velocity_.x != 0.0f || velocity_.y != 0.0f) {
    SetPosition(position() + velocity_ * dt);
  }
  if (angularVelocity_ != 0.0f) {
    Transform* t = transform();
    t->SetRotation(Quaternion::AngleAxis(angularVelocity_ * dt, Vector3::forward()) *
                   t->rotation());
  }
}

void Rigidbody2D::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("isKinematic", isKinematic_);
  v("gravityScale", gravityScale_);
  v("velocity", velocity_);
  v("angularVelocity", angularVelocity_);
}

}  // namespace engine
