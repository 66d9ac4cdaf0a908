/*
 * Implements two scene components: one reports and switches off its object on Start, the other
 * schedules its object's destruction when told to.
 */
#include "foundation/bootstrap/scene_markers.h"

#include "platform/log.h"
#include "platform/scene.h"

namespace Kedo {

NL_REGISTER_COMPONENT(ObsoletedPrefabComponent, "Kedo");
NL_REGISTER_COMPONENT(DestroyWithDelay, "Kedo");

void ObsoletedPrefabComponent::Start() {
  engine::Debug::LogError("Game object " + gameObject()->name() + " on scene " +
                          engine::SceneManager::GetActiveScene().name() +
                          " are obsoleted: " + comment);
  gameObject()->SetActive(false);
}

void DestroyWithDelay::OnStart() { engine::Object::Destroy(gameObject(), seconds); }

void DestroyWithDelay::Messages(engine::MessageTable& table) {
  // Exposes the method under this string for callers that go by name, so the string must stay as
  // they spell it.
  table.Add("OnStart", &DestroyWithDelay::OnStart);
}

}  // namespace Kedo
