// Scene files from outside: any bytes must give a clear log line or objects, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/assets/scene_file.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::detail::SceneFile::Parse(text, "fuzz.scene.json");
  if (!parsed) return 0;
  for (engine::GameObject* root :
       engine::detail::SceneFile::BuildScene(*parsed, "fuzz.scene.json")) {
    engine::Object::DestroyImmediate(root);
  }
  if (engine::GameObject* root =
          engine::detail::SceneFile::BuildTemplate(*parsed, "fuzz.prefab.json")) {
    engine::Object::DestroyImmediate(root);
  }
  return 0;
}
