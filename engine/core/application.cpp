#include "platform/application.h"

#include <atomic>

#include "engine/core/engine.h"
#include "platform/static_state.h"

namespace engine {
namespace {
std::atomic<bool> editor{false};
NL_STATIC_RESET([] { editor = false; });
}  // namespace

bool Application::isEditor() { return editor.load(); }
void Application::SetIsEditor(bool value) { editor.store(value); }
bool Application::isPlaying() { return Engine::Current() != nullptr; }

}  // namespace engine
