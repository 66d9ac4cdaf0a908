// Copies of object hierarchies (Instantiate is the public face).
#pragma once

namespace engine {
class GameObject;
namespace detail {

// A copy of `original` outside every scene, with the same names; it never wakes until a scene
// adopts it (Lifecycle::Adopt).
GameObject* CloneDetached(const GameObject* original);

}  // namespace detail
}  // namespace engine
