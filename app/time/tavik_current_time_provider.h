#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/time/current_time_provider.h"
#include "app/time/network_time_query.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "engine/event.h"

namespace app {

// A game clock that follows the network time: the device's UTC time plus an offset in whole seconds, kept
// in the preference "TavikTimeOffset" and measured anew by a check against the network time server of
// NetworkTimeSettings, retried every minute until it succeeds. The container does not bind it.
//
// The check runs on a background thread and hands the offset to the main thread, where the queued actions
// run on each update event of the application listener. Everything else is main-thread only.
class TavikCurrentTimeProvider : public core::di::Injectable,
                                 public ICurrentTimeProvider,
                                 public core::di::IInitializable {
 public:
  static constexpr const char* kOffsetKey = "TavikTimeOffset";
  static constexpr std::chrono::milliseconds kReceiveTimeout{3000};
  static constexpr std::chrono::milliseconds kRetryPause{60'000};
  // Changes of the offset by more than this many seconds are announced (except from an offset of 0).
  static constexpr std::int64_t kAnnouncedChange = 60;

  // The absolute change of the offset, in seconds.
  engine::Event<std::int64_t> OnOffsetChange;

  TavikCurrentTimeProvider() = default;
  // Stops the check.
  ~TavikCurrentTimeProvider() override;

  // Reads the stored offset (storing "0" when there is none) and starts a check.
  void Initialize() override;
  core::DateTime CurrentTimeUtc() override;
  std::int64_t Offset() const;

  // Runs the queued actions on every `applicationUpdate` and starts a new check whenever `focusChanged`
  // reports the focus regained. The events may outlive this clock.
  void ListenApplication(engine::Event<>& applicationUpdate, engine::Event<bool>& focusChanged);
  // Stops the running check and starts a new one.
  void Check();
  // Waits for the running check to end by itself.
  void WaitForCheck() { check_.Join(); }
  // Runs, in order, the actions that the check queued for the main thread, and forgets them.
  void RunQueuedActions();

  // The low 32 bits of x with their four bytes reversed.
  static constexpr std::uint32_t SwapEndianness(std::uint64_t x) {
    return static_cast<std::uint32_t>(((x & 0x0000'00FFu) << 24) | ((x & 0x0000'FF00u) << 8) |
                                      ((x & 0x00FF'0000u) >> 8) | ((x & 0xFF00'0000u) >> 24));
  }

 private:
  // Any thread: queues the change of the offset for the main thread.
  void SetOffset(std::int64_t offset);
  void ApplyOffset(std::int64_t offset);

  mutable std::mutex mutex_;
  std::int64_t offset_ = 0;
  std::vector<std::function<void()>> queued_;
  // Handlers given to the listener's events hold it weakly, so that they do nothing once this clock is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  // Last, so that its thread is stopped before the members it uses go.
  NetworkTimeQuery check_;
};

}  // namespace app
