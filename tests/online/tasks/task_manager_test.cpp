/*
 * Runs the real task manager against a scripted loopback server and follows requests from the call
 * to the subscriber. Make creates the manager, Connected also waits for its connection, and the
 * tests then step the engine by hand, since queued replies, pauses and reconnects are handed over
 * in frames. The server's script decides the answer by package type; returning nothing cuts the
 * connection. Outcome records what a subscriber got and on which thread, and the fixture's device
 * clock decides when pings are due.
 */
#include "online/tasks/task_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/date_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/world.h"
#include "online/support/loopback_game_server.h"
#include "online/support/step_until.h"
#include "online/tasks/reply_values.h"
#include "online/tasks/server_exceptions.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using app::Json;
using app::Package;
using app::PackageType;
using engine::LogLevel;
using testing::LoopbackGameServer;
using testing::StepUntil;

// An exception_ptr can be read only by throwing it again. Errors that don't derive from
// std::exception would pass through this function.
std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

// What one subscriber saw of a reply.
struct Outcome {
  std::optional<Package> value;
  std::optional<std::string> error;
  bool completed = false;
  // The thread that delivered the value or the error. Tests compare it with their own thread to
  // show that replies don't arrive on a worker.
  std::thread::id thread;

  bool Done() const { return completed; }
  // The callbacks point at this object, so it must not move or go away before the reply ends.
  // Watching a reply that has already finished also works: its result is delivered during the
  // Subscribe call.
  void Watch(const ITaskManager::Reply& reply) {
    reply->Subscribe(
        [this](const Package& p) {
          value = p;
          thread = std::this_thread::get_id();
        },
        [this](std::exception_ptr e) {
          error = ErrorText(e);
          thread = std::this_thread::get_id();
        },
        [this] { completed = true; });
  }
};

// A gate the server's script waits at until the test opens it (at most 10 s).
class Gate {
 public:
  // The flag is set under the mutex so that a waiter can't check it, miss the change and then
  // sleep through the notification. The lock is released before notifying, so woken threads can
  // take it at once. The gate stays open from then on.
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    cv_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    // The condition covers a gate that was opened before the wait began, as well as wakeups
    // without a notification. If the time runs out the wait simply returns, so a failed test does
    // not block the server's thread for good.
    cv_.wait_for(lock, 10s, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

class TaskManagerTest : public ::testing::Test {
 protected:
  // Passing null leaves the address unset, which is the offline case. The retry pause is cut to 10
  // ms so that reconnects don't slow the tests. The component belongs to its node, so the returned
  // pointer is good as long as the engine's world keeps that node.
  TaskManager* Make(const LoopbackGameServer* server) {
    auto* node = engine.GetWorld().CreateNode("TaskManager");
    auto* manager = node->AddComponent<TaskManager>();
    if (server) manager->SetServerAddress("127.0.0.1", server->Port());
    ConnectionTiming timing;
    timing.RetryPause = 10ms;
    manager->SetConnectionTiming(timing);
    return manager;
  }
  TaskManager* Connected(const LoopbackGameServer& server) {
    TaskManager* manager = Make(&server);
    manager->ConnectToServer();
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // The caller gets the manager even when connecting failed.
    EXPECT_TRUE(StepUntil(engine, [&] { return manager->ConnectedToServer(); }));
    return manager;
  }

  // The clock and the log capture are declared before the engine, so they are destroyed after it
  // and are still in place while its components shut down.
  core::ScopedDeviceClock clock{core::DateTime(2026, 3, 1, 12, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan()};
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
};

TEST_F(TaskManagerTest, WithoutAnAddressNoSocketOpensAndRequestsAreRefusedAtOnce) {
  TaskManager* manager = Make(nullptr);
  int paused = 0;
  manager->Paused() += [&] { ++paused; };
  manager->ConnectToServer();
  // Without an address no connection object is made, so callers of Connection must expect null.
  EXPECT_EQ(manager->Connection(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[TaskManager] No game server address is set: the game stays offline"));

  Outcome queued, outOfOrder;
  queued.Watch(manager->ExecuteAsyncTask(PackageType::SaveGameState, {}));
  outOfOrder.Watch(manager->ExecuteOutOfOrderTask(PackageType::SaveGameState, {}));
  // No frame has run since the two calls: both kinds of request are refused within the call, and a
  // refusal still completes the reply.
  for (const Outcome* o : {&queued, &outOfOrder}) {
    EXPECT_FALSE(o->value.has_value());
    EXPECT_EQ(o->error, "[TaskManager] No connection to server");
    EXPECT_TRUE(o->completed);
  }
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"[TaskManager] No connection to server", "[TaskManager] No connection to server"}));

  // A pause without a connection only writes its line.
  engine.GetApplication().NotifyPause(true);
  engine.GetApplication().NotifyPause(false);
  engine.Step(0.02f);
  // Paused is meant for work that needs the connection, such as the forced save in a later test,
  // so without one it is not raised and the pause is not counted.
  EXPECT_EQ(paused, 0);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "[TaskManager] paused: True "));
  EXPECT_EQ(manager->PauseCount(), 0);
}

TEST_F(TaskManagerTest, AnAsyncRequestIsAnsweredOnTheMainThreadThroughTheFrames) {
  LoopbackGameServer server([](const Package& request, int) -> std::optional<std::vector<std::uint8_t>> {
    if (request.PackageType == PackageType::SaveGameState) return LoopbackGameServer::Reply(PackageType::Success, {Json("1234")});
    return LoopbackGameServer::Reply(PackageType::Success);
  });
  TaskManager* manager = Connected(server);
  // The first ping goes out on the first frame after connecting.
  ASSERT_TRUE(StepUntil(engine, [&] { return server.Requests(PackageType::Ping).size() >= 1; }));

  app::PackedGameStateData packed;
  packed.Bytes = {1, 2, 3};
  Outcome before;
  // Made before the user id is known and still possibly waiting when SetUserId runs; the check on
  // saves[0] shows that the id is not filled in afterwards.
  before.Watch(manager->ExecuteAsyncTask(PackageType::SaveGameState, {ToWireValue(packed)}));
  manager->SetUserId("user-7");
  Outcome after;
  after.Watch(manager->ExecuteAsyncTask(PackageType::SaveGameState, {}));

  ASSERT_TRUE(StepUntil(engine, [&] { return server.Requests(PackageType::SaveGameState).size() >= 2; }));
  // Both saves go through the same queue, so once the second has its reply the first has one too.
  ASSERT_TRUE(StepUntil(engine, [&] { return after.Done(); }));
  ASSERT_TRUE(before.value.has_value());
  EXPECT_EQ(ReplyInteger(*before.value, 0), 1234);
  EXPECT_EQ(before.thread, std::this_thread::get_id());
  EXPECT_TRUE(after.value.has_value());

  const auto saves = server.Requests(PackageType::SaveGameState);
  // The id in a request is the one known when it was made.
  EXPECT_EQ(saves[0].userId, std::nullopt);
  EXPECT_EQ(saves[1].userId, "user-7");
  ASSERT_EQ(saves[0].data.size(), 1u);
  EXPECT_EQ(saves[0].data[0]["Bytes"], "AQID") << "binary subtype 0, recorded as base64";
  EXPECT_TRUE(server.Faults().empty());
  // The device clock has not been advanced, so no second ping has fallen due however many frames
  // were run.
  EXPECT_EQ(server.Requests(PackageType::Ping).size(), 1u);
}

TEST_F(TaskManagerTest, RepliesOtherThanSuccessFailTheRequest) {
  // Three ways to answer: an error with a text, a type that doesn't belong in a reply to a
  // request, and a success without data.
  LoopbackGameServer server([](const Package& request, int) -> std::optional<std::vector<std::uint8_t>> {
    switch (request.PackageType) {
      case PackageType::SendTransferToken: return LoopbackGameServer::Reply(PackageType::Error, {Json("Token expired")});
      case PackageType::LoadGameState: return LoopbackGameServer::Reply(PackageType::Ping);
      default: return LoopbackGameServer::Reply(PackageType::Success);
    }
  });
  TaskManager* manager = Connected(server);
  std::optional<Package> failedReply;
  std::optional<std::string> failedText;
  manager->ExecuteAsyncTask(PackageType::SendTransferToken, {Json("ABC")})
      ->Subscribe(nullptr, [&](std::exception_ptr e) {
        try {
          std::rethrow_exception(e);
        } catch (const TaskExecuteException& failure) {
          failedReply = failure.Package();
        }
      });
  Outcome wrongType, empty;
  wrongType.Watch(manager->ExecuteAsyncTask(PackageType::LoadGameState, {}));
  empty.Watch(manager->ExecuteAsyncTask(PackageType::RequestTransferToken, {}));
  // The last of three queued requests is done, so the two before it have their results as well.
  ASSERT_TRUE(StepUntil(engine, [&] { return empty.Done(); }));

  ASSERT_TRUE(failedReply.has_value());
  EXPECT_EQ(ReplyText(*failedReply, 0), "Token expired");
  EXPECT_EQ(wrongType.error, "Package task did not succeed: Ping");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Task:LoadGameState] Expected Succeed but received Ping"));
  ASSERT_TRUE(empty.value.has_value());
  // A success without data is still a value, and the subscriber receives an empty package rather
  // than an error.
  EXPECT_TRUE(empty.value->Data.empty());
}

TEST_F(TaskManagerTest, AnOutOfOrderRequestIsSentAndAnsweredOnTheCallingThread) {
  LoopbackGameServer server([](const Package& request, int) -> std::optional<std::vector<std::uint8_t>> {
    if (request.PackageType == PackageType::SaveGameState) return LoopbackGameServer::Reply(PackageType::Success, {Json(77)});
    return LoopbackGameServer::Reply(PackageType::Success);
  });
  TaskManager* manager = Connected(server);
  ITaskManager::Reply reply = manager->ExecuteOutOfOrderTask(PackageType::SaveGameState, {});
  // No frame ran since the call: the request went out and its answer came back inside it.
  EXPECT_EQ(server.Requests(PackageType::SaveGameState).size(), 1u);
  Outcome outcome;
  // Subscribed after the answer came in: the reply keeps its result and passes it to the late
  // subscriber straight away.
  outcome.Watch(reply);
  ASSERT_TRUE(outcome.value.has_value());
  EXPECT_EQ(ReplyInteger(*outcome.value, 0), 77);
  EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  EXPECT_TRUE(outcome.completed);
}

TEST_F(TaskManagerTest, APauseDeclinesTheWaitingRequestsThenRaisesPausedWithTheQueueLocked) {
  // Declared before the server, whose script waits at it, so the gate is destroyed last.
  Gate gate;
  LoopbackGameServer server([&](const Package& request, int) -> std::optional<std::vector<std::uint8_t>> {
    // Holds the worker's current request open, so the one sent after it has to stay in the queue
    // until the pause.
    if (request.PackageType == PackageType::LoadGameState) gate.Wait();
    if (request.PackageType == PackageType::SaveGameState) return LoopbackGameServer::Reply(PackageType::Success, {Json("99")});
    return LoopbackGameServer::Reply(PackageType::Success);
  });
  TaskManager* manager = Connected(server);
  std::vector<std::string> journal;
  auto declineOf = [&](std::string name) {
    // The name is captured by value because the parameter is gone by the time the callback runs;
    // the journal lives in the test and is captured by reference. A decline is told from other
    // failures by the start of its text.
    return [&journal, name](std::exception_ptr e) {
      journal.push_back(name + (ErrorText(e).starts_with("[Task] Task ") ? " declined" : " failed"));
    };
  };
  manager->ExecuteAsyncTask(PackageType::LoadGameState, {})->Subscribe(nullptr, declineOf("running"));
  // Once the server has seen the request it is under way and not merely queued, so the pause meets
  // one running and one waiting request.
  ASSERT_TRUE(StepUntil(engine, [&] { return server.Requests(PackageType::LoadGameState).size() >= 1; }));
  manager->ExecuteAsyncTask(PackageType::StandingsData, {})->Subscribe(nullptr, declineOf("waiting"));
  manager->Paused() += [&] {
    journal.push_back("Paused");
    // Opened before the forced save. That call blocks until its answer is in, and with the script
    // still held at the gate both could wait until the gate's time runs out.
    gate.Open();
    manager->ExecuteOutOfOrderTask(PackageType::SaveGameState, {})->Subscribe([&](const Package& reply) {
      journal.push_back("forced save " + ReplyText(reply, 0).value_or("?"));
    });
    // The queue is locked now: a request is refused with its decline.
    manager->ExecuteAsyncTask(PackageType::Ping, {})->Subscribe(nullptr, declineOf("late"));
  };

  engine.GetApplication().NotifyPause(true);
  engine.Step(0.02f);
  // The order is the point. Requests already known are declined first, the running one included,
  // then Paused is raised, and within it the out-of-order save is answered while the ordinary ping
  // is turned away by the locked queue.
  EXPECT_EQ(journal, (std::vector<std::string>{"running declined", "waiting declined", "Paused", "forced save 99",
                                                "late declined"}));
  EXPECT_TRUE(server.Requests(PackageType::StandingsData).empty());

  int silentResumes = 0;
  // Counts the calls with false, the form in which a resume reports itself without asking for an
  // alert.
  manager->Disconnected() += [&](bool toShowAlert) { silentResumes += toShowAlert ? 0 : 1; };
  engine.GetApplication().NotifyPause(false);
  engine.Step(0.02f);
  EXPECT_EQ(manager->PauseCount(), 1);
  EXPECT_EQ(silentResumes, 1);
  // An ordinary pause keeps the connection, so nothing has to be made anew after the resume.
  EXPECT_TRUE(manager->ConnectedToServer());
}

TEST_F(TaskManagerTest, APauseWhileConnectingConnectsAgainOnResume) {
  LoopbackGameServer server;
  // Make is used instead of Connected because the test needs the moment at which connecting has
  // begun but is not finished.
  TaskManager* manager = Make(&server);
  manager->ConnectToServer();
  // The pause comes before any Update could hand the connection over, and declines or refuses the connecting task.
  engine.GetApplication().NotifyPause(true);
  engine.Step(0.02f);
  EXPECT_FALSE(manager->ConnectedToServer());

  engine.GetApplication().NotifyPause(false);
  // Nothing here calls ConnectToServer a second time; the resume itself takes up the connecting
  // that the pause broke off.
  EXPECT_TRUE(StepUntil(engine, [&] { return manager->ConnectedToServer(); }));
}

TEST_F(TaskManagerTest, ALostConnectionIsReportedAndTheRequestSentAgainAfterReconnecting) {
  // Atomic because the script runs on the server's side while the test runs on the main thread.
  std::atomic<int> saves{0};
  LoopbackGameServer server([&](const Package& request, int) -> std::optional<std::vector<std::uint8_t>> {
    // Pings are answered before the counter is touched, so they can't use up the one cut meant for
    // the save.
    if (request.PackageType != PackageType::SaveGameState) return LoopbackGameServer::Reply(PackageType::Success);
    // The first save cuts the connection without an answer.
    if (saves++ == 0) return std::nullopt;
    return LoopbackGameServer::Reply(PackageType::Success, {Json(5)});
  });
  TaskManager* manager = Connected(server);
  std::vector<bool> disconnects;
  manager->Disconnected() += [&](bool toShowAlert) { disconnects.push_back(toShowAlert); };
  int connects = 0;
  // Added after the first connection was up, so it counts the reconnect alone: one event here
  // against two connections at the server.
  manager->Connected() += [&] { ++connects; };
  Outcome outcome;
  outcome.Watch(manager->ExecuteAsyncTask(PackageType::SaveGameState, {}));
  ASSERT_TRUE(StepUntil(engine, [&] { return outcome.Done(); }));
  // The subscriber sees a single value and no sign of the first attempt; the resend happens
  // beneath the reply.
  ASSERT_TRUE(outcome.value.has_value());
  EXPECT_EQ(ReplyInteger(*outcome.value, 0), 5);
  EXPECT_EQ(disconnects, std::vector<bool>{true});
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(server.Connections(), 2);
  EXPECT_TRUE(manager->ConnectedToServer());
}

TEST_F(TaskManagerTest, AKickEndsTheConnectionForGood) {
  LoopbackGameServer server([](const Package& request, int) -> std::optional<std::vector<std::uint8_t>> {
    if (request.PackageType == PackageType::SeasonData) return LoopbackGameServer::Reply(PackageType::Kicked);
    return LoopbackGameServer::Reply(PackageType::Success);
  });
  TaskManager* manager = Connected(server);
  int kicks = 0;
  manager->Kicked() += [&] { ++kicks; };
  Outcome kicked;
  kicked.Watch(manager->ExecuteAsyncTask(PackageType::SeasonData, {}));
  ASSERT_TRUE(StepUntil(engine, [&] { return kicks == 1; }));
  EXPECT_FALSE(manager->ConnectedToServer());
  // The connection object is kept after a kick but disposed, so it can still be asked for its
  // state.
  EXPECT_TRUE(manager->Connection()->Disposed());
  // The kicked request itself was declined with the rest of the queue.
  EXPECT_TRUE(StepUntil(engine, [&] { return kicked.Done(); }));
  EXPECT_TRUE(kicked.error.has_value());

  Outcome later;
  later.Watch(manager->ExecuteAsyncTask(PackageType::Ping, {}));
  EXPECT_EQ(later.error, "[TaskManager] No connection to server");
  // Asking to connect after a kick has no effect: the server still counts one connection.
  manager->ConnectToServer();
  engine.Step(0.02f);
  EXPECT_FALSE(manager->ConnectedToServer());
  EXPECT_EQ(server.Connections(), 1);
}

TEST_F(TaskManagerTest, PingsAreMoreThanTenSecondsApartByTheDeviceClock) {
  LoopbackGameServer server;
  TaskManager* manager = Connected(server);
  ASSERT_TRUE(StepUntil(engine, [&] { return server.Requests(PackageType::Ping).size() >= 1; }));
  // Two frames, at 10 s and then at 11 s on the device clock. Ten seconds exactly is not yet more
  // than ten, while eleven is.
  clock.Advance(core::TimeSpan::FromSeconds(10));
  engine.Step(0.02f);
  clock.Advance(core::TimeSpan::FromSeconds(1));
  engine.Step(0.02f);
  ASSERT_TRUE(StepUntil(engine, [&] { return server.Requests(PackageType::Ping).size() >= 2; }));
  EXPECT_TRUE(manager->ConnectedToServer());
  // A third ping would need more than ten further seconds, so the count stays at two.
  EXPECT_EQ(server.Requests(PackageType::Ping).size(), 2u);
}

}  // namespace
}  // namespace online
