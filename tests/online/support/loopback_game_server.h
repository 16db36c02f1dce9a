#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/state/server_records.h"

namespace testing_support {
class LoopbackConnection;
}

namespace online::testing {

// How a Malformed fault spoils its reply.
enum class MalformedKind {
  HugeLength,       // a length of 0x7FFFFFFF, then nothing
  TinyLength,       // a length of 3
  Truncated,        // a length of 100, 20 bytes, then the connection closes
  LastByteNotZero,  // a whole frame whose closing byte is not 0
  UnknownElement,   // an element of type 0x07 inside "Data"
  NotAPackage,      // a well-framed document without "PackageType"
  GarbageAfterEnd,  // bytes after the closing zero inside the frame's length
};

// One-shot override of the server's answer to the next request of its type (or of any type).
struct Fault {
  enum class Kind { DropConnection, Delay, Hang, Malformed, Kick, ReplyType, Error, Success, Raw, SplitWrites };

  Kind kind = Kind::DropConnection;
  // Matches any request type when empty.
  std::optional<app::PackageType> match;
  std::chrono::milliseconds delay{0};
  MalformedKind malformed = MalformedKind::HugeLength;
  app::PackageType replyType = app::PackageType::Success;
  std::string text;
  std::vector<app::Json> data;
  std::vector<std::uint8_t> raw;

  static Fault DropConnection(std::optional<app::PackageType> on = {});
  static Fault Delay(std::chrono::milliseconds delay, std::optional<app::PackageType> on = {});
  // Never answers until Release, Stop or the client's close.
  static Fault Hang(std::optional<app::PackageType> on = {});
  static Fault Malformed(MalformedKind kind, std::optional<app::PackageType> on = {});
  // Answers Kicked, then closes.
  static Fault Kick(std::optional<app::PackageType> on = {});
  static Fault ReplyType(app::PackageType type, std::optional<app::PackageType> on = {});
  static Fault Error(std::string text, std::optional<app::PackageType> on = {});
  static Fault Success(std::vector<app::Json> data, std::optional<app::PackageType> on = {});
  // These bytes as the reply, as they stand.
  static Fault Raw(std::vector<std::uint8_t> bytes, std::optional<app::PackageType> on = {});
  // The normal reply, written one byte per write.
  static Fault SplitWrites(std::optional<app::PackageType> on = {});
};

// One request as the server read it.
struct RecordedRequest {
  int connection = 0;
  app::PackageType type{};
  std::optional<std::string> userId;
  // "Data" as JSON, binary values as base64 text.
  app::Json data = app::Json::array();
  std::vector<std::uint8_t> raw;
  std::chrono::steady_clock::time_point arrived;
};

struct LoopbackGameServerOptions {
  // 0: the system chooses. A fixed port lets a test start a server again where a stopped one was.
  std::uint16_t port = 0;
  // Folder of season fixtures: "<PackageType name>.json" holds the "Data" list of that request's reply.
  std::optional<std::filesystem::path> fixtures;
  // The authorization's timestamp as decimal text instead of an int32.
  bool timestampsAsText = false;
  // Saves and transferred states as JSON strings (binary as base64) instead of embedded documents.
  bool recordsAsText = false;
};

// A game server for tests, on 127.0.0.1 only. One serving thread accepts connections one after another and
// answers each request with one reply before it reads the next; it never sends anything unasked. It keeps
// the saves by user id, makes and redeems transfer codes on its own clock (stepped by the test), answers
// the season requests from fixture files and plays the faults a test queued. Every request and every frame
// or protocol fault it saw is recorded.
class LoopbackGameServer {
 public:
  // The bytes to answer with, or nothing to close the connection without an answer. A script, when set,
  // answers every request the faults left alone.
  using Script = std::function<std::optional<std::vector<std::uint8_t>>(const app::Package& request, int index)>;

  static constexpr int kMaxRequests = 10000;
  static constexpr int kMaxConnections = 100;
  static constexpr std::int64_t kTokenLifetimeSeconds = 600;
  static constexpr std::chrono::milliseconds kRefusalPause{50};
  static constexpr char kTokenAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

  explicit LoopbackGameServer(LoopbackGameServerOptions options = {});
  explicit LoopbackGameServer(Script script, LoopbackGameServerOptions options = {});
  ~LoopbackGameServer();
  LoopbackGameServer(const LoopbackGameServer&) = delete;
  LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

  static std::vector<std::uint8_t> Reply(app::PackageType type, std::vector<app::Json> data = {});

  std::uint16_t Port() const { return port_; }
  // Closes the listening socket and the open connection, ends a hanging fault and joins. Idempotent.
  void Stop();

  void Inject(Fault fault);
  // Refuses connections for n pauses of kRefusalPause (the listening socket is closed meanwhile), so a client
  // retrying every 20 ms fails to connect at least n times.
  void RefuseConnections(int n);
  // Lets a hanging fault answer.
  void Release();

  // The server's clock, in seconds from its start; only the test moves it.
  void AdvanceClock(std::int64_t seconds);
  // A save as if the user had sent it: the state's JSON text, packed, with that timestamp.
  void StoreSave(const std::string& userId, const std::string& stateJson, std::int32_t timestamp);
  // The next SaveGameState gets this timestamp instead of the previous one + 1.
  void SetNextSaveTimestamp(std::int32_t timestamp);
  std::optional<std::int32_t> Timestamp(const std::string& userId) const;
  // The stored save's JSON text.
  std::optional<std::string> SavedState(const std::string& userId) const;

  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> Requests(app::PackageType type) const;
  std::vector<RecordedRequest> RequestsOn(int connection) const;
  // "bad frame: …", "protocol: …", "bad game state: …", in the order seen.
  std::vector<std::string> Faults() const;
  int Connections() const { return connections_.load(); }
  // Waits on real I/O for at least n requests of the type.
  bool WaitForRequests(app::PackageType type, std::size_t n, std::chrono::milliseconds timeout) const;

 private:
  struct Save {
    std::vector<std::uint8_t> bytes;
    std::int32_t timestamp = 0;
  };
  struct Token {
    std::string owner;
    Save save;
    std::int64_t expires = 0;
  };
  using Connection = testing_support::LoopbackConnection;

  void Serve();
  void ServeConnection(Connection& connection, int index);
  // False when the server stopped meanwhile.
  bool RefuseForAWhile();
  std::optional<Fault> TakeFault(app::PackageType type);
  // The normal reply; nothing to close without one.
  std::optional<std::vector<std::uint8_t>> Answer(const app::Package& request, int index);
  std::vector<std::uint8_t> StateReply(const app::Package& request);
  std::vector<std::uint8_t> SeasonReply(app::PackageType type);
  void RecordFault(std::string text);
  bool WriteFaulty(Connection& connection, const Fault& fault, const std::vector<std::uint8_t>& normal);
  std::string NewToken();

  LoopbackGameServerOptions options_;
  Script script_;
  int listen_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<RecordedRequest> requests_;
  std::vector<std::string> faults_;
  std::deque<Fault> injected_;
  int refuse_ = 0;
  bool refusing_ = false;
  bool released_ = false;
  std::int64_t clock_ = 0;
  std::optional<std::int32_t> nextSaveTimestamp_;
  std::map<std::string, Save> saves_;
  std::map<std::string, Token> tokens_;
  bool rewardGiven_ = false;
};

}  // namespace online::testing
