/*
 * A game server for tests that runs on one background thread and listens on loopback. It serves
 * one connection at a time: each length-prefixed BSON frame is read, checked strictly, recorded,
 * and then answered by a queued fault, by the script, or by the built-in handling of saves,
 * transfer tokens and season fixtures. The test thread meanwhile queues faults, changes saves and
 * reads back what was recorded. State shared by the two threads is guarded by mutex_, and changed_
 * wakes waiters on either side.
 */
#include "online/support/loopback_game_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/state/json_utils.h"
#include "engine/loopback_socket.h"
#include "online/authorization/client_packing_helper.h"
#include "online/tasks/package_codec.h"
#include "online/tasks/reply_values.h"

namespace online::testing {
namespace {

using app::Json;
using app::PackageType;

// 16 MiB, or 16777216 bytes. It is compared with the length prefix before a buffer is allocated.
constexpr std::size_t kMaxFrame = 16u * 1024u * 1024u;

// Reads little-endian, so 2C 01 00 00 gives 44 + 256 = 300. The caller must make sure that four
// bytes exist from `at` on. The bytes are widened to unsigned first because shifting a set high
// bit into a signed int would be a problem.
std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
                                   (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
                                   (static_cast<std::uint32_t>(bytes[at + 3]) << 24));
}

// The reverse of Int32At: 300 is appended as 2C 01 00 00.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A strict reading of one BSON document: lengths that agree, the element kinds of the protocol only, binary
// of subtype 0. The keys of the document's own elements, in order, go to `keys` with their kinds.
bool CheckDocument(std::span<const std::uint8_t> doc, std::vector<std::pair<std::string, std::uint8_t>>* keys,
                   std::string& why) {
  // Five bytes is the smallest document, four for the length and one for the closing zero. A
  // negative length turns into a huge unsigned value and so fails the comparison. The comma
  // operator sets `why` and returns false in one statement.
  if (doc.size() < 5 || static_cast<std::size_t>(Int32At(doc, 0)) != doc.size()) return why = "document length", false;
  if (doc.back() != 0) return why = "document does not end in 0", false;
  std::size_t at = 4;
  // The last byte is the document's own terminator, so keys and values must end before it.
  while (at < doc.size() - 1) {
    const std::uint8_t kind = doc[at++];
    std::size_t keyEnd = at;
    while (keyEnd < doc.size() - 1 && doc[keyEnd] != 0) ++keyEnd;
    if (keyEnd >= doc.size() - 1) return why = "unterminated key", false;
    std::string key(reinterpret_cast<const char*>(doc.data() + at), keyEnd - at);
    at = keyEnd + 1;
    // Payload bytes left without the terminator: with 20 bytes and `at` at 12, 7 remain. Each case
    // asks need() before it reads or skips anything.
    const std::size_t left = doc.size() - 1 - at;
    auto need = [&](std::size_t n) { return n <= left; };
    switch (kind) {
      case 0x01: case 0x12:
        if (!need(8)) return why = "short number", false;
        at += 8;
        break;
      case 0x10:
        if (!need(4)) return why = "short int32", false;
        at += 4;
        break;
      case 0x08:
        if (!need(1) || doc[at] > 1) return why = "bad boolean", false;
        at += 1;
        break;
      // Null has no payload, so the position stays right after the key.
      case 0x0A:
        break;
      case 0x02: {
        if (!need(4)) return why = "short string", false;
        const std::int32_t n = Int32At(doc, at);
        // A string's length counts its closing zero but not the four length bytes: "Hi" has n = 3
        // and takes 7 bytes. An n of 0 is therefore invalid.
        if (n < 1 || !need(4 + static_cast<std::size_t>(n)) || doc[at + 4 + static_cast<std::size_t>(n) - 1] != 0)
          return why = "bad string", false;
        at += 4 + static_cast<std::size_t>(n);
        break;
      }
      case 0x03: case 0x04: {
        if (!need(4)) return why = "short document", false;
        const std::int32_t n = Int32At(doc, at);
        // Unlike a string's, this length includes its own four bytes, so the position later moves
        // by n alone.
        if (n < 5 || !need(static_cast<std::size_t>(n))) return why = "bad inner length", false;
        // Null is passed for the keys so that the caller's list holds only the outermost members.
        if (!CheckDocument(doc.subspan(at, static_cast<std::size_t>(n)), nullptr, why)) return false;
        at += static_cast<std::size_t>(n);
        break;
      }
      case 0x05: {
        if (!need(5)) return why = "short binary", false;
        // The length counts neither itself nor the subtype byte, so 10 data bytes take 15 in all.
        const std::int32_t n = Int32At(doc, at);
        if (n < 0 || !need(5 + static_cast<std::size_t>(n))) return why = "bad binary length", false;
        if (doc[at + 4] != 0) return why = "binary subtype " + std::to_string(doc[at + 4]), false;
        at += 5 + static_cast<std::size_t>(n);
        break;
      }
      default: {
        std::ostringstream text;
        text << "unknown element type 0x" << std::hex << static_cast<int>(kind);
        return why = text.str(), false;
      }
    }
    if (keys) keys->emplace_back(std::move(key), kind);
  }
  if (at != doc.size() - 1) return why = "elements overrun the document", false;
  return true;
}

// Walks the tree and replaces each binary value in place by its base64 text, which lets recorded
// data be compared as plain JSON.
void BinaryToBase64(Json& tree) {
  if (tree.is_binary()) {
    const auto& bytes = tree.get_binary();
    tree = app::json_detail::EncodeBase64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  } else if (tree.is_structured()) {
    for (auto& child : tree) BinaryToBase64(child);
  }
}

Json ErrorData(const char* text) { return Json(text); }

// An empty `on` makes the fault fit a request of any type, as TakeFault() reads it.
Fault Make(Fault::Kind kind, std::optional<PackageType> on) {
  Fault fault;
  fault.kind = kind;
  fault.match = on;
  return fault;
}

}  // namespace

Fault Fault::DropConnection(std::optional<PackageType> on) { return Make(Kind::DropConnection, on); }
Fault Fault::Delay(std::chrono::milliseconds delay, std::optional<PackageType> on) {
  Fault fault = Make(Kind::Delay, on);
  fault.delay = delay;
  return fault;
}
Fault Fault::Hang(std::optional<PackageType> on) { return Make(Kind::Hang, on); }
Fault Fault::Malformed(MalformedKind kind, std::optional<PackageType> on) {
  Fault fault = Make(Kind::Malformed, on);
  fault.malformed = kind;
  return fault;
}
Fault Fault::Kick(std::optional<PackageType> on) { return Make(Kind::Kick, on); }
Fault Fault::ReplyType(PackageType type, std::optional<PackageType> on) {
  Fault fault = Make(Kind::ReplyType, on);
  fault.replyType = type;
  return fault;
}
Fault Fault::Error(std::string text, std::optional<PackageType> on) {
  Fault fault = Make(Kind::Error, on);
  fault.text = std::move(text);
  return fault;
}
Fault Fault::Success(std::vector<Json> data, std::optional<PackageType> on) {
  Fault fault = Make(Kind::Success, on);
  fault.data = std::move(data);
  return fault;
}
Fault Fault::Raw(std::vector<std::uint8_t> bytes, std::optional<PackageType> on) {
  Fault fault = Make(Kind::Raw, on);
  fault.raw = std::move(bytes);
  return fault;
}
// The only fault that keeps the real answer, including its effect on the saves; just the way it is
// written changes.
Fault Fault::SplitWrites(std::optional<PackageType> on) { return Make(Kind::SplitWrites, on); }

// An empty script makes Answer() use the built-in replies.
LoopbackGameServer::LoopbackGameServer(LoopbackGameServerOptions options) : LoopbackGameServer(Script{}, options) {}

LoopbackGameServer::LoopbackGameServer(Script script, LoopbackGameServerOptions options)
    : options_(std::move(options)), script_(std::move(script)) {
  port_ = options_.port;
  // The socket is opened before the thread starts, so a client can connect as soon as the
  // constructor returns.
  listen_ = testing_support::ListenOnLoopback(port_);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackGameServer::~LoopbackGameServer() { Stop(); }

// May be called more than once, and the destructor calls it again. A later call returns early once
// the thread has been joined.
void LoopbackGameServer::Stop() {
  {
    // stop_ changes under the mutex so that a waiter cannot check it, miss the notification and
    // then sleep. The lock ends before the join because the serving thread needs the mutex to
    // finish.
    std::lock_guard lock(mutex_);
    if (stop_.exchange(true) && !thread_.joinable()) return;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Closed only after the join, since the serving thread polls this socket and may replace it. It
  // is already -1 if the stop came during a refusal pause.
  if (listen_ >= 0) {
    ::close(listen_);
    listen_ = -1;
  }
}

std::vector<std::uint8_t> LoopbackGameServer::Reply(PackageType type, std::vector<Json> data) {
  app::Package reply;
  reply.PackageType = type;
  reply.Data = std::move(data);
  return PackageCodec::Encode(reply);
}

// Faults wait in order, and each one is used up by the first request it fits.
void LoopbackGameServer::Inject(Fault fault) {
  std::lock_guard lock(mutex_);
  injected_.push_back(std::move(fault));
}

// The refusal is timed, not counted: n multiplies kRefusalPause. The serving thread does the
// closing and looks at refuse_ only between connections, so this call blocks while a client is
// still being served.
void LoopbackGameServer::RefuseConnections(int n) {
  std::unique_lock lock(mutex_);
  refuse_ = n;
  refusing_ = false;
  // Once this returns, nothing listens: a connect made right after it is refused.
  changed_.wait(lock, [&] { return refusing_ || stop_.load() || refuse_ == 0; });
}

// Frees one hanging request, which clears the flag again. A release that comes before the hang is
// kept and lets that request through at once.
void LoopbackGameServer::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

// Transfer tokens expire by this clock, so a test can pass their lifetime without waiting.
void LoopbackGameServer::AdvanceClock(std::int64_t seconds) {
  std::lock_guard lock(mutex_);
  clock_ += seconds;
}

void LoopbackGameServer::StoreSave(const std::string& userId, const std::string& stateJson, std::int32_t timestamp) {
  std::lock_guard lock(mutex_);
  // Packed in the form a client uploads, so LoadGameState treats this save like one that arrived
  // over the wire.
  saves_[userId] = Save{ClientPackingHelper::PackString(stateJson), timestamp};
}

// Holds for one successful save only; after that, timestamps count up from the previous one again.
void LoopbackGameServer::SetNextSaveTimestamp(std::int32_t timestamp) {
  std::lock_guard lock(mutex_);
  nextSaveTimestamp_ = timestamp;
}

std::optional<std::int32_t> LoopbackGameServer::Timestamp(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  const auto found = saves_.find(userId);
  if (found == saves_.end()) return std::nullopt;
  return found->second.timestamp;
}

// Empty when the user has no save, and also when the stored bytes cannot be unpacked.
std::optional<std::string> LoopbackGameServer::SavedState(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  const auto found = saves_.find(userId);
  if (found == saves_.end()) return std::nullopt;
  return ClientPackingHelper::UnpackString(found->second.bytes);
}

// Returns a copy, so the caller can go through it while the server keeps recording.
std::vector<RecordedRequest> LoopbackGameServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> LoopbackGameServer::Requests(PackageType type) const {
  std::vector<RecordedRequest> found;
  for (auto& r : Requests())
    if (r.type == type) found.push_back(r);
  return found;
}

std::vector<RecordedRequest> LoopbackGameServer::RequestsOn(int connection) const {
  std::vector<RecordedRequest> found;
  for (auto& r : Requests())
    if (r.connection == connection) found.push_back(r);
  return found;
}

std::vector<std::string> LoopbackGameServer::Faults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

// Counts all requests of the type since the server started, not since this call: with two already
// recorded, waiting for one more means n = 3. Returns false if the timeout passes first.
bool LoopbackGameServer::WaitForRequests(PackageType type, std::size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    std::size_t count = 0;
    for (const auto& r : requests_) count += r.type == type ? 1 : 0;
    return count >= n;
  });
}

// Takes mutex_ itself, so it must not be called with the lock held.
void LoopbackGameServer::RecordFault(std::string text) {
  {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(text));
  }
  changed_.notify_all();
}

void LoopbackGameServer::Serve() {
  while (!stop_) {
    if (connections_ >= kMaxConnections) break;
    if (!RefuseForAWhile()) break;
    pollfd p{listen_, POLLIN, 0};
    // The 10 ms limit brings the loop round to check stop_ and refuse_ even when nobody connects.
    if (::poll(&p, 1, 10) <= 0) continue;
    const int fd = ::accept(listen_, nullptr, nullptr);
    if (fd < 0) continue;
    // Connections are numbered from the order of acceptance; refused connects take no number.
    const int index = connections_++;
    Connection connection(fd, stop_);
    ServeConnection(connection, index);
    ::close(fd);
  }
}

// Returns false only when the server is stopping, which ends the accept loop.
bool LoopbackGameServer::RefuseForAWhile() {
  std::unique_lock lock(mutex_);
  if (refuse_ <= 0) return true;
  // Only a port nobody listens on refuses a connect; the socket is made again on the same port afterwards.
  ::close(listen_);
  listen_ = -1;
  refusing_ = true;
  changed_.notify_all();
  // The wait gives up the mutex, so tests can go on using the server. Its predicate looks at stop_
  // alone, so other notifications do not cut the pause short.
  changed_.wait_for(lock, kRefusalPause * refuse_, [&] { return stop_.load(); });
  refuse_ = 0;
  // Leaves listen_ at -1, so Stop() does not close the old descriptor a second time.
  if (stop_) return false;
  listen_ = testing_support::ListenOnLoopback(port_);
  return true;
}

// Takes the oldest fault that fits, which need not be the front one. With a Ping fault queued
// before one for any type, a save request takes the second and leaves the first waiting.
std::optional<Fault> LoopbackGameServer::TakeFault(PackageType type) {
  std::lock_guard lock(mutex_);
  for (auto it = injected_.begin(); it != injected_.end(); ++it) {
    if (!it->match || *it->match == type) {
      Fault fault = std::move(*it);
      injected_.erase(it);
      return fault;
    }
  }
  return std::nullopt;
}

void LoopbackGameServer::ServeConnection(Connection& connection, int index) {
  while (!stop_) {
    {
      std::lock_guard lock(mutex_);
      if (requests_.size() >= static_cast<std::size_t>(kMaxRequests)) return;
    }
    std::uint8_t header[4];
    // A client that closes between two frames ends the connection normally, so no fault is
    // recorded.
    if (!connection.ReadExact(header, 4)) return;
    const std::int32_t length = Int32At(header, 0);
    // The prefix counts itself, so nothing below 5 can be a document. After a bad length the start
    // of the next frame is unknown, and the connection is dropped.
    if (length < 5 || static_cast<std::size_t>(length) > kMaxFrame) {
      RecordFault("bad frame: length " + std::to_string(length));
      return;
    }
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(length));
    // The length bytes belong to the BSON document, so they go back in front before it is checked
    // and parsed.
    std::copy(header, header + 4, frame.begin());
    if (!connection.ReadExact(frame.data() + 4, frame.size() - 4)) {
      RecordFault("bad frame: truncated");
      return;
    }
    if (frame.back() != 0) {
      RecordFault("bad frame: last byte not 0");
      return;
    }
    std::string why;
    std::vector<std::pair<std::string, std::uint8_t>> keys;
    const bool wellFormed = CheckDocument(frame, &keys, why);
    // Both the order and the kinds of the members count. UserId may also be null, which is the
    // 0x0A accepted below.
    const std::vector<std::pair<std::string, std::uint8_t>> expected{{"Data", 0x04}, {"UserId", 0x02}, {"PackageType", 0x10}};
    bool layout = wellFormed && keys.size() == 3;
    for (std::size_t i = 0; layout && i < 3; ++i) {
      layout = keys[i].first == expected[i].first &&
               (keys[i].second == expected[i].second || (i == 1 && keys[i].second == 0x0A));
    }
    if (!wellFormed || !layout) {
      RecordFault("protocol: " + (wellFormed ? std::string("members are not Data, UserId, PackageType") : why));
      if (!connection.Write(Reply(PackageType::Error, {ErrorData("Bad request")}))) return;
      // The whole frame has been read, so the stream still stands at a frame boundary and the
      // connection can go on.
      continue;
    }
    // Parsed only after the layout check, because looking up a missing key in a const Json is
    // undefined.
    const Json tree = Json::from_bson(frame.begin(), frame.end());
    app::Package request;
    request.PackageType = static_cast<PackageType>(tree["PackageType"].get<std::int32_t>());
    request.Data.assign(tree["Data"].begin(), tree["Data"].end());
    RecordedRequest record;
    record.connection = index;
    record.type = request.PackageType;
    // A null id leaves request.UserId empty, which the built-in answers accept only for Ping.
    if (tree["UserId"].is_string()) {
      request.UserId = tree["UserId"].get<std::string>();
      record.userId = request.UserId;
    }
    record.data = tree["Data"];
    // Only the recorded copy is converted; request.Data keeps its binary values, which
    // SaveGameState needs.
    BinaryToBase64(record.data);
    record.raw = frame;
    record.arrived = std::chrono::steady_clock::now();
    int number;
    {
      std::lock_guard lock(mutex_);
      // The zero-based place of the request among those of all connections, later handed to the
      // script.
      number = static_cast<int>(requests_.size());
      // Recorded before any fault acts, so a test also sees requests that were dropped or left
      // hanging.
      requests_.push_back(std::move(record));
    }
    changed_.notify_all();

    std::optional<Fault> fault = TakeFault(request.PackageType);
    if (fault && fault->kind == Fault::Kind::DropConnection) return;
    if (fault && fault->kind == Fault::Kind::Hang) {
      // Waits in steps of 10 ms because a peer that closes does not signal changed_. Once
      // released, the request gets its normal answer; if the client leaves or the server stops,
      // the connection ends.
      std::unique_lock lock(mutex_);
      while (!released_ && !stop_ && !connection.PeerClosed()) changed_.wait_for(lock, std::chrono::milliseconds(10));
      if (!released_) return;
      released_ = false;
      fault.reset();
    }
    if (fault && fault->kind == Fault::Kind::Delay) {
      std::unique_lock lock(mutex_);
      // Only a stop shortens the delay. With the fault cleared, the request then goes on to its
      // normal answer.
      changed_.wait_for(lock, fault->delay, [&] { return stop_.load(); });
      fault.reset();
    }
    // A fault that replaces the answer leaves the server's state as it was.
    if (fault && fault->kind != Fault::Kind::SplitWrites) {
      // Answer() is not called on this path, so malformed replies are built from a plain Success.
      if (!WriteFaulty(connection, *fault, Reply(PackageType::Success))) return;
      continue;
    }
    std::optional<std::vector<std::uint8_t>> normal = Answer(request, number);
    // An empty result from the script closes the connection without a reply.
    if (!normal) return;
    if (fault) {
      if (!WriteFaulty(connection, *fault, *normal)) return;
    } else if (!connection.Write(*normal)) {
      return;
    }
  }
}

// Returns false when the connection must end, either because a write failed or because the fault
// itself calls for closing, as Kick and Truncated do.
bool LoopbackGameServer::WriteFaulty(Connection& connection, const Fault& fault, const std::vector<std::uint8_t>& normal) {
  switch (fault.kind) {
    case Fault::Kind::Kick:
      connection.Write(Reply(PackageType::Kicked));
      return false;
    case Fault::Kind::ReplyType: return connection.Write(Reply(fault.replyType));
    case Fault::Kind::Error: return connection.Write(Reply(PackageType::Error, {Json(fault.text)}));
    case Fault::Kind::Success: return connection.Write(Reply(PackageType::Success, fault.data));
    case Fault::Kind::Raw: return connection.Write(fault.raw);
    case Fault::Kind::SplitWrites:
      // One write per byte, so a client has to cope with a frame that arrives in pieces, even
      // within its length prefix.
      for (std::uint8_t byte : normal)
        if (!connection.Write(&byte, 1)) return false;
      return true;
    case Fault::Kind::Malformed: break;
    default: return connection.Write(normal);
  }
  std::vector<std::uint8_t> bytes;
  switch (fault.malformed) {
    case MalformedKind::HugeLength: PutInt32(bytes, 0x7FFFFFFF); break;
    // Below the five bytes of the smallest document.
    case MalformedKind::TinyLength: PutInt32(bytes, 3); break;
    case MalformedKind::Truncated:
      // Announces 100 bytes but sends 20, the prefix and 16 filler bytes. Returning false then
      // closes the connection in the middle of the frame.
      PutInt32(bytes, 100);
      bytes.resize(20, 0x41);
      connection.Write(bytes);
      return false;
    case MalformedKind::LastByteNotZero:
      bytes = normal;
      // The length stays correct, so only a check of the final byte notices this.
      bytes.back() = 1;
      break;
    case MalformedKind::UnknownElement: {
      // {"Data": ["0": ObjectId], "UserId": null, "PackageType": 1}
      std::vector<std::uint8_t> array;
      // A placeholder, overwritten once the size is known. The array comes to 20 bytes: 4 length,
      // 1 kind, 2 key, 12 value and 1 terminator.
      PutInt32(array, 0);
      array.push_back(0x07);
      array.push_back('0');
      array.push_back(0);
      array.insert(array.end(), 12, 0x11);
      array.push_back(0);
      const auto arrayLength = static_cast<std::int32_t>(array.size());
      for (int i = 0; i < 4; ++i) array[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(arrayLength >> (8 * i));
      PutInt32(bytes, 0);
      bytes.push_back(0x04);
      for (char c : std::string("Data")) bytes.push_back(static_cast<std::uint8_t>(c));
      bytes.push_back(0);
      bytes.insert(bytes.end(), array.begin(), array.end());
      bytes.push_back(0x0A);
      for (char c : std::string("UserId")) bytes.push_back(static_cast<std::uint8_t>(c));
      bytes.push_back(0);
      bytes.push_back(0x10);
      for (char c : std::string("PackageType")) bytes.push_back(static_cast<std::uint8_t>(c));
      bytes.push_back(0);
      PutInt32(bytes, 1);
      bytes.push_back(0);
      // 56 bytes in all. Every length and terminator is right, which leaves the element kind 0x07
      // as the only thing to reject.
      const auto total = static_cast<std::int32_t>(bytes.size());
      for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(total >> (8 * i));
      break;
    }
    // Valid BSON that lacks UserId and PackageType, so it passes the framing and fails only as a
    // package.
    case MalformedKind::NotAPackage: bytes = Json::to_bson(Json{{"Data", Json::array()}}); break;
    case MalformedKind::GarbageAfterEnd: {
      bytes = normal;
      const std::uint8_t garbage[] = {0xAB, 0xCD, 0x00};
      bytes.insert(bytes.end(), std::begin(garbage), std::end(garbage));
      // The new length covers the three extra bytes and the last of them is 0, so the frame looks
      // whole. The document inside still ends at its old terminator.
      const auto total = static_cast<std::int32_t>(bytes.size());
      for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(total >> (8 * i));
      break;
    }
  }
  return connection.Write(bytes);
}

std::string LoopbackGameServer::NewToken() {
  static thread_local std::mt19937 random{std::random_device{}()};
  // The bounds are inclusive and sizeof counts the closing zero: an alphabet of "ABC" has size 4,
  // so the indexes run from 0 to 2.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kTokenAlphabet - 2);
  std::string code;
  for (int i = 0; i < 8; ++i) code += kTokenAlphabet[pick(random)];
  return code;
}

std::optional<std::vector<std::uint8_t>> LoopbackGameServer::Answer(const app::Package& request, int index) {
  // A script replaces all built-in handling, including the check for a user id.
  if (script_) return script_(request, index);
  const PackageType type = request.PackageType;
  if (type == PackageType::Ping) return Reply(PackageType::Success);
  if (request.UserId.empty()) return Reply(PackageType::Error, {ErrorData("No user id")});
  switch (type) {
    case PackageType::UserAuthentication:
    case PackageType::SaveGameState:
    case PackageType::LoadGameState:
    case PackageType::RequestTransferToken:
    case PackageType::SendTransferToken: return StateReply(request);
    default: break;
  }
  // Goes by the numeric order of the enum, so a type numbered between these two ends up in
  // SeasonReply() unless it is excluded here.
  if (core::ToInt(type) >= core::ToInt(PackageType::SeasonData) && core::ToInt(type) <= core::ToInt(PackageType::RewardConfirm) &&
      type != PackageType::PlayingFriendsUpdate && type != PackageType::PlayingFriendsRequest) {
    return SeasonReply(type);
  }
  return Reply(PackageType::Error, {ErrorData("Unsupported")});
}

std::vector<std::uint8_t> LoopbackGameServer::StateReply(const app::Package& request) {
  // Held for the whole call so that reading and replacing a save is one step. For that reason
  // faults are pushed directly below: RecordFault() would lock the same mutex again.
  std::lock_guard lock(mutex_);
  const std::string& user = request.UserId;
  const auto save = saves_.find(user);
  switch (request.PackageType) {
    case PackageType::UserAuthentication: {
      // A user without a save gets timestamp 0.
      const std::int32_t ts = save == saves_.end() ? 0 : save->second.timestamp;
      return Reply(PackageType::Success, {options_.timestampsAsText ? Json(std::to_string(ts)) : Json(ts)});
    }
    case PackageType::SaveGameState: {
      std::string error = "no packed state";
      std::optional<std::string> text;
      if (!request.Data.empty() && request.Data[0].is_object()) {
        const Json& packed = request.Data[0];
        std::vector<std::string> members;
        // A wrong member list is noted as a fault but does not by itself reject the save.
        for (auto it = packed.begin(); it != packed.end(); ++it) members.push_back(it.key());
        if (members != std::vector<std::string>{"Bytes", "Timestamp", "UserId"})
          faults_.push_back("protocol: the packed state's members are not Bytes, Timestamp, UserId");
        if (packed.contains("Bytes") && packed["Bytes"].is_binary()) {
          const auto& bytes = packed["Bytes"].get_binary();
          text = ClientPackingHelper::UnpackString(std::span<const std::uint8_t>(bytes.data(), bytes.size()), &error);
        }
      }
      if (!text) {
        faults_.push_back("bad game state: " + error);
        return Reply(PackageType::Error, {ErrorData("Bad game state")});
      }
      const auto& bytes = request.Data[0]["Bytes"].get_binary();
      const std::int32_t previous = save == saves_.end() ? 0 : save->second.timestamp;
      // Without a preset value, a user's first save gets 0 + 1 = 1. A rejected save returns
      // earlier and leaves the preset for the next one.
      const std::int32_t ts = nextSaveTimestamp_.value_or(previous + 1);
      nextSaveTimestamp_.reset();
      saves_[user] = Save{std::vector<std::uint8_t>(bytes.begin(), bytes.end()), ts};
      return Reply(PackageType::Success, {Json(ts)});
    }
    case PackageType::LoadGameState: {
      if (save == saves_.end()) return Reply(PackageType::Error, {ErrorData("No saved game")});
      app::PackedGameStateData packed;
      packed.Bytes = save->second.bytes;
      packed.Timestamp = save->second.timestamp;
      packed.UserId = user;
      if (options_.recordsAsText) return Reply(PackageType::Success, {Json(app::JsonUtils::GetJsonString(packed))});
      return Reply(PackageType::Success, {ToWireValue(packed)});
    }
    case PackageType::RequestTransferToken: {
      if (save == saves_.end()) return Reply(PackageType::Error, {ErrorData("No saved game")});
      std::string code = NewToken();
      while (tokens_.contains(code)) code = NewToken();
      // The token carries a copy of the save, so later uploads do not change what it transfers.
      tokens_[code] = Token{user, save->second, clock_ + kTokenLifetimeSeconds};
      return Reply(PackageType::Success, {Json(code)});
    }
    case PackageType::SendTransferToken: {
      const std::string code = ReplyText(request, 0).value_or("");
      const auto token = tokens_.find(code);
      if (token == tokens_.end()) return Reply(PackageType::Error, {ErrorData("Token not found")});
      // The token is already expired at the exact second: with a lifetime of L issued at clock 0,
      // L - 1 still works and L does not.
      if (clock_ >= token->second.expires) return Reply(PackageType::Error, {ErrorData("Token expired")});
      // Copied before the erase invalidates the iterator. Erasing makes each token good for one
      // transfer.
      Token spent = token->second;
      tokens_.erase(token);
      app::GameStateData data;
      // Here the state goes out as unpacked text, while LoadGameState sends the packed bytes.
      data.Data = ClientPackingHelper::UnpackString(spent.save.bytes).value_or("");
      data.Timestamp = spent.save.timestamp;
      data.UserId = spent.owner;
      Json record = Json::object();
      record["Data"] = data.Data;
      record["Timestamp"] = data.Timestamp;
      record["UserId"] = data.UserId;
      if (options_.recordsAsText) return Reply(PackageType::Success, {Json(record.dump())});
      return Reply(PackageType::Success, {record});
    }
    default: return Reply(PackageType::Error, {ErrorData("Unsupported")});
  }
}

// Answers from one JSON file per type, named after the enum value. A missing or unusable file
// gives the same error as an unsupported type.
std::vector<std::uint8_t> LoopbackGameServer::SeasonReply(PackageType type) {
  if (!options_.fixtures) return Reply(PackageType::Error, {ErrorData("Unsupported")});
  if (type == PackageType::RewardConfirm) return Reply(PackageType::Success, {Json(21)});
  {
    std::lock_guard lock(mutex_);
    // Only the first successful RewardRequest gets the fixture; later ones get this fixed reply.
    // The lock covers the flag alone and not the file reading.
    if (type == PackageType::RewardRequest && rewardGiven_)
      return Reply(PackageType::Success, {Json(20), Json(nullptr), Json(nullptr), Json(nullptr)});
  }
  std::ifstream file(*options_.fixtures / (core::EnumToString(type) + ".json"), std::ios::binary);
  if (!file) return Reply(PackageType::Error, {ErrorData("Unsupported")});
  std::stringstream text;
  text << file.rdbuf();
  // With exceptions turned off, bad JSON yields a discarded value, which is not an array and so
  // ends in the error below.
  const Json data = Json::parse(text.str(), nullptr, false);
  if (!data.is_array()) return Reply(PackageType::Error, {ErrorData("Unsupported")});
  if (type == PackageType::RewardRequest) {
    std::lock_guard lock(mutex_);
    // Set only once the fixture has been read, so a failed request does not use up the reward.
    rewardGiven_ = true;
  }
  return Reply(PackageType::Success, std::vector<Json>(data.begin(), data.end()));
}

}  // namespace online::testing
