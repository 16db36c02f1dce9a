#pragma once

#include "engine/event.h"

namespace engine {

// Work that the engine advances over frames (a scene load). Poll IsDone and GetProgress, or subscribe to
// Completed, which is raised once, when the work ends, successfully or not.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool IsDone() const { return done_; }
  // 0 when requested, 1 when done; in between as the work goes.
  float GetProgress() const { return progress_; }

  Event<> Completed;

 protected:
  void SetProgress(float progress) { progress_ = progress; }
  void Finish() {
    done_ = true;
    progress_ = 1.f;
    Completed.Raise();
  }

 private:
  bool done_ = false;
  float progress_ = 0.f;
};

}  // namespace engine
