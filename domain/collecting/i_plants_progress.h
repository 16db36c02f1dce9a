#pragma once

#include "engine/event.h"

namespace collecting {

// The plant-cutting progress bar that floats with the heroine, as her agent sees it: it runs by itself once
// shown and reports when the cut is done.
class IPlantsProgress {
 public:
  virtual ~IPlantsProgress() = default;
  virtual engine::Event<>& CutProgressComplete() = 0;
};

}  // namespace collecting
