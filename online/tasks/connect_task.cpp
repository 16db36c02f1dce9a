/*
 * Opens the TCP connection on the worker and holds it in the task until the main thread asks for
 * it. Execute retries after each failure, with a pause between attempts, and NotifyObserver then
 * moves the client, reader and writer to the consumer.
 */
#include "online/tasks/connect_task.h"

#include <exception>

#include "core/date_time.h"
#include "engine/log.h"

namespace online {

ConnectTask::ConnectTask(std::string host, int port, IConnectionConsumer& consumer, ConnectionTiming timing,
                         std::function<void(std::chrono::milliseconds)> pause, const std::atomic<bool>* cancel)
    : _host(std::move(host)),
      _port(port),
      _consumer(consumer),
      timing_(timing),
      pause_(std::move(pause)),
      cancel_(cancel) {}

void ConnectTask::Execute(engine::net::BinaryWriter*, engine::net::BinaryReader*) {
  const std::string address = _host + ":" + std::to_string(_port);
  // A declined task stops too: nothing would take its client over.
  while (!_consumer.Disposed() && !finished_.load()) {
    engine::Log::Info("[ConnectTask] Connecting to " + address);
    try {
      std::shared_ptr<engine::net::TcpStream> client = engine::net::TcpStream::Connect(
          _host, static_cast<std::uint16_t>(_port), timing_.ConnectTimeout, cancel_);
      client->SetNoDelay(true);
      client->SetTimeouts(timing_.ReadTimeout, timing_.WriteTimeout);
      _binaryReader = std::make_shared<engine::net::BinaryReader>(client);
      _binaryWriter = std::make_shared<engine::net::BinaryWriter>(client);
      _client = std::move(client);
      engine::Log::Info("[ConnectTask] Successfully connected to " + address);
      // Set last: a thread that sees finished_ as true also sees the three pointers stored above,
      // so it needs no lock to take them.
      finished_ = true;
      return;
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("[ConnectTask] Can't connect to server: ") + e.what());
      // A disposal or decline during the failed attempt ends the task now instead of after
      // RetryPause.
      if (_consumer.Disposed() || finished_.load()) return;
      pause_(timing_.RetryPause);
    }
  }
}

void ConnectTask::NotifyObserver() {
  // A task declined before it connected is finished too, but holds no client. A second call also
  // stops here, because the first moved the pointer out.
  if (!_client) return;
  _consumer.OnConnectionEstablished(std::move(_client), std::move(_binaryReader), std::move(_binaryWriter));
}

void ConnectTask::Decline() {
  finished_ = true;
  engine::Log::Error("[ConnectTask] Connect task was declined." + core::DeviceClock::UtcNow().ToIsoString());
}

}  // namespace online
