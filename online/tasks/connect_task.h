#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "online/tasks/connection_timing.h"
#include "online/tasks/i_task.h"

namespace online {

// Connects to the game server, retrying until it succeeds, the consumer is disposed or the task is
// declined; the main thread then hands the client to the consumer.
class ConnectTask final : public ITask {
 public:
  // `pause` waits between attempts (and may end early); `cancel` ends a connection attempt under way.
  ConnectTask(std::string host, int port, IConnectionConsumer& consumer, ConnectionTiming timing,
              std::function<void(std::chrono::milliseconds)> pause, const std::atomic<bool>* cancel);

  bool Finished() const override { return finished_.load(); }
  void Execute(engine::net::BinaryWriter* writer, engine::net::BinaryReader* reader) override;
  void NotifyObserver() override;
  void Decline() override;
  bool UsesConnection() const override { return false; }

 private:
  std::string _host;
  int _port;
  IConnectionConsumer& _consumer;
  ConnectionTiming timing_;
  std::function<void(std::chrono::milliseconds)> pause_;
  const std::atomic<bool>* cancel_;
  std::shared_ptr<engine::net::TcpStream> _client;
  std::shared_ptr<engine::net::BinaryReader> _binaryReader;
  std::shared_ptr<engine::net::BinaryWriter> _binaryWriter;
  std::atomic<bool> finished_{false};
};

}  // namespace online
