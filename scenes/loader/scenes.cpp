/*
 * Converts between scene values and their names; an unlisted name gives None.
 */
#include "scenes/loader/scenes.h"

#include "foundation/utility/utils.h"

namespace Kedo {

std::string SceneName(Scenes scene) { return engine::EnumName(scene); }

Scenes SceneFromName(std::string_view name) { return Utils::ToEnum(name, Scenes::None); }

}  // namespace Kedo
