#pragma once

#include <chrono>

namespace engine {

// Seconds by which a timer counts as due early: a moment reached by adding frame deltas in double
// arithmetic may fall a rounding error short of the moment it was meant to reach.
inline constexpr double kDueSlack = 1e-6;

// The frame's time values, written by the frame loop at the start of every frame. Scaled ("game") values
// follow `timeScale`; unscaled ones follow the frames' real deltas. During fixed steps `deltaTime` is
// `fixedDeltaTime` and `time` is `fixedTime`.
struct Time {
  float deltaTime = 0.f;
  float time = 0.f;
  float unscaledDeltaTime = 0.f;
  float unscaledTime = 0.f;
  float timeScale = 1.f;
  float fixedDeltaTime = 0.02f;
  // The most game time one frame may advance: a longer frame (a stall, a suspended machine) is cut to it
  // before it feeds the fixed steps, so the game runs slow through a stall instead of replaying it.
  float maximumDeltaTime = 1.f / 3.f;
  float fixedTime = 0.f;
  int frameCount = 0;
  bool inFixedTimeStep = false;
  // The same clocks at double precision, so that long runs do not lose small deltas.
  double timeAsDouble = 0.0;
  double unscaledTimeAsDouble = 0.0;
  double fixedTimeAsDouble = 0.0;
};

// Where real time comes from. The frame loop reads it between frames and waits on it to pace frames.
class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds from an arbitrary origin.
  virtual double Now() const = 0;
  // Returns once Now() >= seconds.
  virtual void WaitUntil(double seconds) = 0;
};

// The real clock of a run.
class SteadyClock final : public Clock {
 public:
  SteadyClock();
  double Now() const override;
  void WaitUntil(double seconds) override;

 private:
  std::chrono::steady_clock::time_point origin_;
};

// A clock that moves only when told to: waiting jumps straight to the deadline. For tests and reproducible runs.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 0.0) : now_(start) {}
  double Now() const override { return now_; }
  void WaitUntil(double seconds) override {
    if (seconds > now_) now_ = seconds;
  }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_;
};

}  // namespace engine
