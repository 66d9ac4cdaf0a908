/*
 * Draws a picture when the current target wants one and answers waiting requests with its pixels.
 * Request queues a receiver; DrawIfWanted, registered as a frame hook, takes the set target or the
 * off-screen one, draws, reads the pixels back and calls the receivers. These functions share one
 * unlocked `state`.
 */
#include "engine/render/picture_target.h"

#include <utility>
#include <vector>

#include "engine/core/frame_hooks.h"
#include "engine/render/scene_renderer.h"
#include "platform/static_state.h"

namespace engine::detail {

namespace {
struct State {
  PictureTarget* target = nullptr;
  std::vector<Pictures::Receiver> waiting;
  uint64_t drawn = 0;
  std::chrono::steady_clock::time_point firstFinished{};
};
State state;
NL_STATIC_RESET([] { state = State(); });

// Initialising this constant is what registers the hook, so no other code has to call in here.
const bool hooked = [] {
  FrameHooks::Set(FrameHook::kPictures, &Pictures::DrawIfWanted);
  return true;
}();
}  // namespace

void Pictures::SetTarget(PictureTarget* target) { state.target = target; }

PictureTarget* Pictures::target() { return state.target; }

void Pictures::Request(Receiver receiver) { state.waiting.push_back(std::move(receiver)); }

bool Pictures::requested() { return !state.waiting.empty(); }

uint64_t Pictures::drawnCount() { return state.drawn; }

std::chrono::steady_clock::time_point Pictures::firstFinished() { return state.firstFinished; }

void Pictures::DrawIfWanted() {
  const bool requested = !state.waiting.empty();
  PictureTarget* target = state.target;
  if (!target) {
    if (!requested) return;  // headless: draw only when somebody looks
    target = &OffscreenTarget();
  }
  if (!target->WantsPicture(requested)) return;
  int width = 0, height = 0;
  SceneRenderer* renderer = target->BeginPicture(width, height);
  // Returning here leaves the receivers queued, so they are answered by a later drawing.
  if (!renderer) return;
  renderer->DrawPicture(width, height);
  const bool first = state.drawn++ == 0;
  if (requested) {
    const Picture picture = target->ReadPicture();
    if (first) state.firstFinished = std::chrono::steady_clock::now();
    // The list is moved out before the calls, so a receiver that calls Request again waits for the
    // next drawing and does not change the list being walked.
    auto receivers = std::move(state.waiting);
    state.waiting.clear();
    for (auto& receive : receivers) receive(picture);
  }
  target->EndPicture();
  if (first && !requested) state.firstFinished = std::chrono::steady_clock::now();
}

}  // namespace engine::detail
