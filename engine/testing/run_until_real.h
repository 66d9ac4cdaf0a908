// For tests whose answers come from real time (a loopback server, a worker thread): frames are
// run until the answer is there, however slowly a loaded machine gets there.
#pragma once

#include <chrono>
#include <thread>

namespace engine::testing {

// Runs frames until `done` holds or `seconds` of wall-clock time pass; whether it held.
template <class World, class Predicate>
bool RunUntilReal(World& world, Predicate done, double seconds = 60.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    world.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine::testing
