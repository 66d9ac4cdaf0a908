#include "foundation/bootstrap/service_canvas.h"

namespace Kedo {

engine::RectTransform* CreateServiceCanvas() {
  engine::GameObject* canvas = engine::GameObject::CreateWithRect("ServiceCanvas");
  return static_cast<engine::RectTransform*>(canvas->transform());
}

}  // namespace Kedo
