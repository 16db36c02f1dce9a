/*
 * Answers the current UTC time as the device's clock plus an offset, and keeps that offset in step
 * with network time. A check ends in SetOffset, which changes nothing yet and queues an action
 * under the mutex. RunQueuedActions later hands that action to ApplyOffset, which announces,
 * stores and then publishes the new value. Until then CurrentTimeUtc goes on with the previous
 * offset.
 */
#include "app/time/tavik_current_time_provider.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/preferences.h"

namespace app {

TavikCurrentTimeProvider::~TavikCurrentTimeProvider() { check_.Stop(); }

void TavikCurrentTimeProvider::Initialize() {
  engine::Preferences& preferences = engine::Preferences::Current();
  if (!preferences.HasKey(kOffsetKey)) preferences.SetString(kOffsetKey, "0");
  const std::string stored = preferences.GetString(kOffsetKey);
  std::int64_t offset = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), offset);
  // from_chars stops at the first character it can't use, so the end is compared too: "12x" yields
  // 12 but is rejected, and the offset goes back to 0.
  if (error != std::errc() || end != stored.data() + stored.size()) {
    engine::Log::Error("[TavikCurrentTimeProvider] Can't read the stored time offset \"" + stored + "\"");
    offset = 0;
  }
  {
    std::lock_guard lock(mutex_);
    offset_ = offset;
  }
  Check();
}

core::DateTime TavikCurrentTimeProvider::CurrentTimeUtc() { return core::DeviceClock::UtcNow().AddSeconds(Offset()); }

std::int64_t TavikCurrentTimeProvider::Offset() const {
  std::lock_guard lock(mutex_);
  return offset_;
}

void TavikCurrentTimeProvider::ListenApplication(engine::Event<>& applicationUpdate,
                                                 engine::Event<bool>& focusChanged) {
  std::weak_ptr<char> alive = alive_;
  applicationUpdate += [this, alive] {
    if (alive.lock()) RunQueuedActions();
  };
  focusChanged += [this, alive](bool focused) {
    if (focused && alive.lock()) Check();
  };
}

void TavikCurrentTimeProvider::Check() {
  NetworkTimeQuery::Plan plan;
  plan.ReceiveTimeout = kReceiveTimeout;
  plan.RetryPause = kRetryPause;
  // A device clock 90.7 s behind the network gives 90, one 90.7 s ahead gives -90.
  plan.OnTime = [this](core::DateTime networkTime) {
    // Whole seconds, the fraction dropped.
    SetOffset((networkTime - core::DeviceClock::UtcNow()).Ticks() / core::TimeSpan::TicksPerSecond);
  };
  check_.Start(std::move(plan));
}

void TavikCurrentTimeProvider::RunQueuedActions() {
  std::vector<std::function<void()>> actions;
  {
    std::lock_guard lock(mutex_);
    // The swap empties the queue, so an action queued while these run waits for the next call.
    actions.swap(queued_);
  }
  // Run outside the lock: an action's handlers may read this clock.
  for (const auto& action : actions) action();
}

void TavikCurrentTimeProvider::SetOffset(std::int64_t offset) {
  std::lock_guard lock(mutex_);
  queued_.push_back([this, offset] { ApplyOffset(offset); });
}

void TavikCurrentTimeProvider::ApplyOffset(std::int64_t offset) {
  // Offset() takes the lock itself and the mutex is not recursive, so it must be called before the
  // lock below.
  const std::int64_t current = Offset();
  const std::int64_t change = std::llabs(current - offset);
  // From 100 to 30 the change is 70 and is raised; from 0 to 500 nothing is. Handlers still read
  // the old offset.
  if (current != 0 && change > kAnnouncedChange) OnOffsetChange.Raise(change);
  engine::Preferences::Current().SetString(kOffsetKey, std::to_string(offset));
  std::lock_guard lock(mutex_);
  offset_ = offset;
}

}  // namespace app
