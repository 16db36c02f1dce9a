#pragma once

#include <chrono>
#include <thread>

#include "engine/engine.h"

namespace online::testing {

// Steps frames until `done` holds, for at most 10 s of real time; the worker thread's results reach the main
// thread only through frames, and the loopback server answers on real I/O.
template <class Pred>
bool StepUntil(engine::Engine& engine, Pred done, float dt = 0.02f) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.Step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace online::testing
