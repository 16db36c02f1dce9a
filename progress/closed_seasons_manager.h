#pragma once

#include "core/di/injectable.h"
#include "progress/i_seasons_manager.h"

namespace progress {

// The seasons while the game has no season service: no season is ever open and none lasts.
class ClosedSeasonsManager final : public core::di::Injectable, public ISeasonsManager {
 public:
  bool IsSeasonOpen() const override { return false; }
  core::TimeSpan GetSeasonDuration() const override { return core::TimeSpan(); }
};

}  // namespace progress
