#pragma once

#include <memory>

namespace core {

// The two clocks that timed waits read, in seconds: real time that ignores the time scale, and game time
// scaled by it. Without a source of its own it reads the current engine; tests may install a stepped one.
class IRoutineTime {
 public:
  virtual ~IRoutineTime() = default;
  virtual float UnscaledTime() const = 0;
  virtual float ScaledTime() const = 0;
};

class RoutineTime {
 public:
  RoutineTime() = delete;

  // Returns the previous source.
  static std::shared_ptr<const IRoutineTime> SetSource(std::shared_ptr<const IRoutineTime> source);
  // The installed source, else the current engine's clocks; std::logic_error when there is neither.
  static std::shared_ptr<const IRoutineTime> Source();
};

}  // namespace core
