#pragma once

#include <memory>

#include "core/routines/routine_time.h"

namespace core::testing {

// A stepped pair of clocks, installed as the routine time source for the life of the object.
class ManualRoutineTime : public IRoutineTime {
 public:
  float UnscaledTime() const override { return unscaled; }
  float ScaledTime() const override { return scaled; }
  float unscaled = 0;
  float scaled = 0;
};

class ScopedRoutineTime {
 public:
  ScopedRoutineTime() : time_(std::make_shared<ManualRoutineTime>()), previous_(RoutineTime::SetSource(time_)) {}
  ~ScopedRoutineTime() { RoutineTime::SetSource(previous_); }
  ManualRoutineTime* operator->() { return time_.get(); }

 private:
  std::shared_ptr<ManualRoutineTime> time_;
  std::shared_ptr<const IRoutineTime> previous_;
};

}  // namespace core::testing
