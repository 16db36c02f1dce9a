#pragma once

#include "core/time_span.h"

namespace progress {

// The current season, as the collecting windows read it.
class ISeasonsManager {
 public:
  virtual ~ISeasonsManager() = default;
  // The current season's window is on.
  virtual bool IsSeasonOpen() const = 0;
  // The current season's end minus its start.
  virtual core::TimeSpan GetSeasonDuration() const = 0;
};

}  // namespace progress
