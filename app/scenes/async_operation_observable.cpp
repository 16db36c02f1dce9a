/*
 * Turns an engine operation into a stream of progress values, one per frame, that ends with
 * completion. Each subscription gets its own Poll, which takes its first step while subscribing
 * and then has the frame scheduler call it again until the operation is done or the subscription
 * is disposed.
 */
#include "app/scenes/async_operation_observable.h"

#include <utility>

#include "core/errors.h"
#include "engine/engine.h"
#include "engine/reactive/frame_scheduler.h"
#include "engine/reactive/subscription.h"

namespace app {
namespace {

// One subscription's polling routine: it lives while it waits for a frame or is being run.
struct Poll : std::enable_shared_from_this<Poll> {
  std::shared_ptr<engine::AsyncOperation> operation;
  engine::Observer<float> observer;
  engine::FrameScheduler* scheduler = nullptr;
  bool cancelled = false;
  engine::Subscription wait;

  void Step() {
    if (cancelled) return;
    if (!operation->IsDone()) {
      observer.Next(operation->GetProgress());
      // The observer may dispose the subscription while handling the value; without this second
      // check another frame would still be requested.
      if (cancelled) return;
      // Capturing a shared pointer keeps the Poll alive until the frame arrives.
      wait = scheduler->NextFrame([self = shared_from_this()](std::int64_t, const engine::Subscription&) { self->Step(); });
      return;
    }
    // The last progress goes out before completion, so an operation that is already done still
    // yields one value.
    observer.Next(operation->GetProgress());
    if (!cancelled) observer.Completed();
  }
};

class OperationSource final : public engine::Observable<float> {
 public:
  explicit OperationSource(std::shared_ptr<engine::AsyncOperation> operation) : operation_(std::move(operation)) {}

 protected:
  engine::Subscription OnSubscribe(engine::Observer<float> observer) override {
    auto poll = std::make_shared<Poll>();
    poll->operation = operation_;
    poll->observer = std::move(observer);
    poll->scheduler = &engine::Engine::Current().GetScheduler();
    engine::Subscription subscription([poll] {
      poll->cancelled = true;
      poll->wait.Dispose();
    });
    poll->Step();
    return subscription;
  }

 private:
  std::shared_ptr<engine::AsyncOperation> operation_;
};

}  // namespace

std::shared_ptr<engine::Observable<float>> AsyncOperationObservable::ToObservable(
    std::shared_ptr<engine::AsyncOperation> asyncOperation) {
  if (!asyncOperation) throw core::ArgumentNullError("asyncOperation");
  return std::make_shared<OperationSource>(std::move(asyncOperation));
}

}  // namespace app
