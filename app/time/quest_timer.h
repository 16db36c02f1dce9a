#pragma once

#include <cstdint>
#include <memory>

#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "engine/event.h"

namespace app {

// Turns a daily refresh time of day (UTC) into a one-shot timer. The container builds a new one for every
// resolution; its user sets Hour and Minute.
class QuestTimer : public core::di::Injectable {
 public:
  std::int32_t Hour = 0;
  std::int32_t Minute = 0;
  std::shared_ptr<ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<IRuntimeTimer> Timer;

  engine::Event<> OnUpdateQuests;

  // The next refresh moment: today's date of the game clock at Hour:Minute:00 (no kind), or the same time
  // tomorrow when that is not later than now. Throws core::ArgumentError for an Hour outside 0 to 23 or a
  // Minute outside 0 to 59.
  core::DateTime UpdateTime();
  // Raises OnUpdateQuests at once when a whole day or more has passed since `lastUpdate`; otherwise sets a
  // timer with the event's current handlers for the next refresh moment.
  void ActivateGenerator(core::DateTime lastUpdate);
  // Cancels the timer of the event's current handlers.
  void StopGenerator();

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace app
