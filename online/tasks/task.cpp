/*
 * Sends one request, reads its one reply and passes the outcome to the subscriber in two separate
 * steps. Execute stores a reply or an error through SetOutcome, and NotifyObserver later delivers
 * what was stored, once. When Execute throws, its caller has a connection to deal with; when it
 * returns, the request is over or was skipped. mutex_ guards the stored outcome and its flags,
 * while _disposed is atomic because it is used outside that lock.
 */
#include "online/tasks/task.h"

#include <stdexcept>

#include "core/date_time.h"
#include "engine/log.h"
#include "online/tasks/package_codec.h"
#include "online/tasks/server_exceptions.h"

namespace online {

bool Task::Finished() const {
  std::lock_guard lock(mutex_);
  return _response.has_value() || _exception != nullptr || skipped_;
}

void Task::SetOutcome(std::optional<app::Package> response, std::exception_ptr error) {
  std::lock_guard lock(mutex_);
  // The first outcome holds: a decline that came while the request ran is not overwritten by its reply.
  if (_response || _exception) return;
  _response = std::move(response);
  _exception = std::move(error);
}

void Task::Execute(engine::net::BinaryWriter* writer, engine::net::BinaryReader* reader) {
  if (_disposed.load()) {
    std::lock_guard lock(mutex_);
    skipped_ = true;
    return;
  }
  const std::string type = TypeName();
  try {
    // Thrown inside the try so that a missing stream takes the same path as a broken one: it
    // leaves as DisconnectedException with no outcome stored.
    if (!writer || !reader) throw engine::net::SocketError("no connection");
    PackageCodec::WriteFrame(*writer, _request);
    std::optional<app::Package> reply = PackageCodec::ReadFrame(*reader);
    if (!reply) {
      engine::Log::Error("[Task:" + type + "] response is null");
      throw DisconnectedException();
    }
    switch (reply->PackageType) {
      case app::PackageType::Success:
        SetOutcome(std::move(reply), nullptr);
        return;
      case app::PackageType::Error:
        engine::Log::Error("[Task:" + type + "] Server sent error");
        throw TaskExecuteException(std::move(*reply));
      case app::PackageType::Kicked:
        engine::Log::Error("[Task:" + type + "] I was kicked by server");
        throw KickedException();
      default:
        engine::Log::Error("[Task:" + type + "] Expected Succeed but received " + reply->ToString());
        throw TaskExecuteException("Package task did not succeed: " + reply->ToString(), std::move(*reply));
    }
  } catch (const TaskExecuteException& e) {
    engine::Log::Error("[Task:" + type + "] failed: " + e.what());
    SetOutcome(std::nullopt, std::current_exception());
  } catch (const DisconnectedException&) {
    // Passed on without storing an outcome, so the task stays unfinished and the request can be
    // sent again.
    throw;
  } catch (const KickedException&) {
    throw;
  } catch (const FrameError& e) {
    // The reply itself was bad: the request fails (sending it again would meet the same reply) and the
    // connection is made again, since the stream is out of step.
    engine::Log::Error("[Task:" + type + "] failed: " + e.what());
    SetOutcome(std::nullopt, std::make_exception_ptr(DisconnectedException("Connection lost", e)));
    throw DisconnectedException("Connection lost", e);
  } catch (const engine::net::SocketError& e) {
    throw DisconnectedException("Connection lost", e);
  } catch (const std::exception& e) {
    engine::Log::Error("[Task:" + type + "] exception: " + e.what());
    SetOutcome(std::nullopt, std::current_exception());
  }
}

void Task::NotifyObserver() {
  std::optional<app::Package> response;
  std::exception_ptr error;
  {
    // The outcome is copied under the lock and delivered after its release: a subscriber may call
    // back into the task, and one thread can't lock mutex_ twice.
    std::lock_guard lock(mutex_);
    if (notified_ || _disposed.load()) return;
    notified_ = true;
    response = _response;
    error = _exception;
  }
  if (response) {
    _observer.SetResult(std::move(*response));
  } else if (error) {
    _observer.SetError(error);
  } else {
    _observer.SetCompleted();
  }
}

// NotifyObserver runs before _disposed is set, since it delivers nothing for a disposed task. If
// an outcome was already stored, SetOutcome keeps it, and a subscriber not yet notified gets that
// one instead of the decline.
void Task::Decline() {
  const std::string text = "[Task] Task " + TypeName() + " was declined. " + core::DeviceClock::UtcNow().ToIsoString();
  engine::Log::Error(text);
  SetOutcome(std::nullopt, std::make_exception_ptr(std::runtime_error(text)));
  NotifyObserver();
  _disposed = true;
}

void Task::Dispose() { _disposed = true; }

// An outcome stored between the check and SetOutcome survives, as the first one holds. The check
// is still needed for a skipped task, because SetOutcome does not look at skipped_.
void Task::FailIfUnfinished(std::exception_ptr error) {
  if (Finished()) return;
  SetOutcome(std::nullopt, std::move(error));
}

engine::Subscription Task::OnSubscribe(engine::Observer<app::Package> observer) {
  engine::Subscription inner = _observer.Subscribe(std::move(observer));
  if (inner.IsDisposed()) return inner;
  return engine::Subscription([weak = weak_from_this(), inner]() mutable {
    inner.Dispose();
    if (auto self = weak.lock()) self->Dispose();
  });
}

}  // namespace online
