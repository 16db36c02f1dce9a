#pragma once

#include <atomic>
#include <memory>
#include <exception>
#include <mutex>
#include <optional>

#include "app/state/server_records.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/single.h"
#include "online/tasks/i_task.h"

namespace online {

// One request to the game server and its one reply, as an observable of the reply package. The worker
// (or, out of order, the caller's thread) runs it; its outcome reaches the subscriber on the main thread,
// once: the reply then completion, or the failure then completion. An outcome set before anyone subscribed
// is delivered at Subscribe.
class Task final : public ITask, public engine::Observable<app::Package>, public std::enable_shared_from_this<Task> {
 public:
  // Made through std::make_shared: a subscription refers back to its task weakly.
  explicit Task(app::Package request) : _request(std::move(request)) {}

  const app::Package& Request() const { return _request; }

  bool Finished() const override;
  void Execute(engine::net::BinaryWriter* writer, engine::net::BinaryReader* reader) override;
  void NotifyObserver() override;
  void Decline() override;
  // Ends the subscription: an unrun task is skipped by the worker and leaves the queue unsent.
  void Dispose();
  bool IsDisposed() const { return _disposed.load(); }

  // Gives a task that ended without an outcome (its request interrupted) this failure instead, so that a
  // caller who is not queued does not wait forever.
  void FailIfUnfinished(std::exception_ptr error);

 protected:
  engine::Subscription OnSubscribe(engine::Observer<app::Package> observer) override;

 private:
  void SetOutcome(std::optional<app::Package> response, std::exception_ptr error);
  std::string TypeName() const { return _request.ToString(); }

  app::Package _request;
  mutable std::mutex mutex_;
  std::optional<app::Package> _response;
  std::exception_ptr _exception;
  // Skipped unsent after its subscriber left; it still counts as finished so that it leaves the queue.
  bool skipped_ = false;
  bool notified_ = false;
  std::atomic<bool> _disposed{false};
  engine::Single<app::Package> _observer;
};

}  // namespace online
