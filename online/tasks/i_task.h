#pragma once

#include <memory>

#include "engine/net/tcp_stream.h"

namespace online {

enum class TaskPriority { NORMAL = 0, HIGH = 1 };
const char* ToString(TaskPriority priority);

// One unit of work for the connection's worker. Finished, NotifyObserver and Decline may be called from
// the main thread while Execute runs on the worker.
class ITask {
 public:
  virtual ~ITask() = default;
  // The task has an outcome and waits to be handed to the main thread.
  virtual bool Finished() const = 0;
  // Runs on the calling thread with the connection's writer and reader (null while there is no connection).
  virtual void Execute(engine::net::BinaryWriter* writer, engine::net::BinaryReader* reader) = 0;
  // Main thread: delivers the outcome.
  virtual void NotifyObserver() = 0;
  // Gives the task up without running it (main thread).
  virtual void Decline() = 0;
  // Whether Execute talks over the connection's stream. Tasks that do are run one at a time, so that an
  // out-of-order request never overlaps the worker's.
  virtual bool UsesConnection() const { return true; }
};

// Takes over a connected client.
class IConnectionConsumer {
 public:
  virtual ~IConnectionConsumer() = default;
  virtual bool Disposed() const = 0;
  virtual void OnConnectionEstablished(std::shared_ptr<engine::net::TcpStream> client,
                                       std::shared_ptr<engine::net::BinaryReader> reader,
                                       std::shared_ptr<engine::net::BinaryWriter> writer) = 0;
};

}  // namespace online
