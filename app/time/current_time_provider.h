#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/di/injectable.h"
#include "engine/event.h"

namespace app {

// The game clock: the current moment in UTC for every piece of game logic that depends on time, so that
// moving the device's clock does not speed the game up.
class ICurrentTimeProvider {
 public:
  virtual ~ICurrentTimeProvider() = default;
  virtual core::DateTime CurrentTimeUtc() = 0;
};

// The clock the container binds: the unbiased device clock (ZervUnbiasedTime::Now).
class CurrentTimeProvider : public core::di::Injectable, public ICurrentTimeProvider {
 public:
  // Never raised by this clock; it follows the device without network offsets.
  engine::Event<std::int64_t> OnOffsetChange;

  core::DateTime CurrentTimeUtc() override;
  // Not implemented for this clock: always throws core::NotImplementedError.
  void ListenApplication(engine::Event<>& applicationUpdate, engine::Event<bool>& focusChanged);
};

}  // namespace app
