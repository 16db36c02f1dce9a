/*
 * Plays server trouble against a connected client and checks what the player sees and what becomes
 * of the request under way. The fault tests inject a fault for one package type, send a request of
 * that type and wait with Until for the expected state. Two logs are shared with the helpers:
 * disconnects, filled by a handler added in SetUp, and panels, the loader's shows and hides. The
 * fixture connects before its tests run, so the last test builds its own OnlineFixture in order to
 * set up refusals before the first connect.
 */
#include "online/tasks/connect_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "online/authorization/client_packing_helper.h"
#include "online/support/online_fixture.h"
#include "online/tasks/reply_values.h"
#include "ui/localize.h"

namespace online {
namespace {

using app::Json;
using app::Package;
using app::PackageType;
using engine::LogLevel;
using testing::Fault;
using testing::LoopbackGameServer;
using testing::MalformedKind;
using testing::OnlineFixture;

// What one subscriber saw of a reply.
struct ConnectOutcome {
  int values = 0;
  std::optional<std::string> error;
  bool completed = false;

  // The callbacks keep a pointer to this object, so it must stay in place until the reply has
  // ended. completed is set after a failure as well as after a value, which lets the tests wait
  // for it alone and then look at error and values.
  void Watch(const ITaskManager::Reply& reply) {
    reply->Subscribe([this](const Package&) { ++values; },
                     [this](std::exception_ptr e) {
                       try {
                         std::rethrow_exception(e);
                       } catch (const std::exception& failure) {
                         error = failure.what();
                       }
                     },
                     [this] { completed = true; });
  }
};

// Packs a tiny save and turns the record into one wire value, ready to be the single element of a
// request's Data.
Json PackedSave() {
  app::PackedGameStateData packed;
  packed.Bytes = ClientPackingHelper::PackString(R"({"JSonVersion":5})");
  return ToWireValue(packed);
}

class ConnectControllerTest : public ::testing::Test, public OnlineFixture {
 protected:
  // The handler is added after Connect has succeeded, so disconnects holds nothing from the first
  // connection's making.
  void SetUp() override {
    ASSERT_TRUE(Connect());
    tasks->SetUserId("u1");
    tasks->Disconnected() += [this](bool alert) { disconnects.push_back(alert); };
  }
  std::string Text(const char* key) { return ui::Localize(key); }

  std::vector<bool> disconnects;
};

// A lost connection during a request: the alert, its close, the loader until connected, the request sent again.
TEST_F(ConnectControllerTest, ACutOrASilentServerLosesTheConnectionAndTheRequestGoesAgain) {
  // A cut connection and a server that stays silent must look alike to the player, so both go
  // through the same checks.
  for (const Fault& fault : {Fault::DropConnection(PackageType::SaveGameState), Fault::Hang(PackageType::SaveGameState)}) {
    SCOPED_TRACE(fault.kind == Fault::Kind::Hang ? "hang" : "drop");
    disconnects.clear();
    panels.clear();
    // The server keeps its request log across both rounds, so the check below compares growth: the
    // second round starts with the first round's sends already counted.
    const std::size_t before = server->Requests(PackageType::SaveGameState).size();
    server->Inject(fault);
    ConnectOutcome save;
    save.Watch(tasks->ExecuteAsyncTask(PackageType::SaveGameState, {PackedSave()}));
    ASSERT_TRUE(Until([&] { return Alert().has_value(); }));
    EXPECT_EQ(Alert(), Text(ConnectController::ConnectionLostKey));
    EXPECT_EQ(disconnects, std::vector<bool>{true});
    // The request is answered and the connection restored while the alert is still open; closing
    // it is not needed for the resend.
    ASSERT_TRUE(Until([&] { return save.completed && tasks->ConnectedToServer(); }));
    EXPECT_EQ(save.values, 1) << "one reply for the subscriber";
    EXPECT_EQ(server->Requests(PackageType::SaveGameState).size() - before, 2u) << "delivered at least once";
    EXPECT_TRUE(panels.empty()) << "no waiting until the alert is closed";
    CloseAlert();
    Frame();
    // Closing the alert starts a wait, and as the connection is already back, the same frame ends
    // it: one show, one hide.
    EXPECT_EQ(panels, (std::vector<std::string>{"show", "hide"}));
    EXPECT_FALSE(LoaderShown());
  }
  EXPECT_TRUE(server->Faults().empty());
}

struct MalformedCase {
  MalformedKind kind;
  // The connection is dropped and made again; the request is not sent twice.
  bool dropsConnection;
};

TEST_F(ConnectControllerTest, AMalformedReplyFailsItsRequestAndOnlyABadFrameCostsTheConnection) {
  // The split follows the framing. With a bad length or missing bytes the reader can't tell where
  // the next reply starts, so the connection has to go; in the other cases a whole frame was read
  // and the stream still stands at a frame boundary.
  const std::vector<MalformedCase> cases = {
      {MalformedKind::HugeLength, true},       {MalformedKind::TinyLength, true},
      {MalformedKind::Truncated, true},        {MalformedKind::LastByteNotZero, false},
      {MalformedKind::UnknownElement, false},  {MalformedKind::NotAPackage, false},
      {MalformedKind::GarbageAfterEnd, false},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // All cases share one server, so connections and requests are counted from here and compared
    // as differences.
    const int connections = server->Connections();
    const std::size_t sent = server->Requests(PackageType::StandingsData).size();
    server->Inject(Fault::Malformed(c.kind, PackageType::StandingsData));
    ConnectOutcome outcome;
    outcome.Watch(tasks->ExecuteAsyncTask(PackageType::StandingsData, {}));
    ASSERT_TRUE(Until([&] { return outcome.completed; }));
    EXPECT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.values, 0);
    // A cut connection may still read as connected until the client has seen the cut: wait for the new one.
    ASSERT_TRUE(Until([&] {
      return tasks->ConnectedToServer() && (!c.dropsConnection || server->Connections() > connections);
    }));
    EXPECT_EQ(server->Connections() - connections, c.dropsConnection ? 1 : 0);
    // One send in both kinds of case: a malformed reply counts as the request's answer, unlike the
    // cut without a reply above, which leads to a second send.
    EXPECT_EQ(server->Requests(PackageType::StandingsData).size() - sent, 1u);
    // An alert left open would carry over into the next case.
    if (Alert()) CloseAlert();
    Frame();
  }
  // The connection still serves.
  ConnectOutcome ping;
  ping.Watch(tasks->ExecuteAsyncTask(PackageType::Ping, {}));
  ASSERT_TRUE(Until([&] { return ping.completed; }));
  EXPECT_EQ(ping.values, 1);
}

TEST_F(ConnectControllerTest, AReplyOfTheWrongTypeFailsTheRequest) {
  // The request is for SeasonData and the reply comes back as Ping; the error text below names the
  // received type, not the requested one.
  server->Inject(Fault::ReplyType(PackageType::Ping, PackageType::SeasonData));
  ConnectOutcome outcome;
  outcome.Watch(tasks->ExecuteAsyncTask(PackageType::SeasonData, {}));
  ASSERT_TRUE(Until([&] { return outcome.completed; }));
  EXPECT_EQ(outcome.error, "Package task did not succeed: Ping");
  // The frame itself was well formed, so the mismatch costs the request and not the connection.
  EXPECT_TRUE(tasks->ConnectedToServer());
}

TEST_F(ConnectControllerTest, AKickDeclinesEveryWaitingRequestEndsTheWorkerAndItsAlertQuits) {
  server->Inject(Fault::Kick(PackageType::SeasonData));
  ConnectOutcome kicked, waiting;
  kicked.Watch(tasks->ExecuteAsyncTask(PackageType::SeasonData, {}));
  // This request is queued behind the one that gets kicked. It is declined with it and, as checked
  // below, does not reach the server.
  waiting.Watch(tasks->ExecuteAsyncTask(PackageType::SubseasonsData, {}));
  ASSERT_TRUE(Until([&] { return Alert().has_value(); }));
  EXPECT_EQ(Alert(), Text(ConnectController::KickedKey));
  ASSERT_TRUE(Until([&] { return kicked.completed && waiting.completed; }));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[Task] Task SubseasonsData was declined."));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[Task] Task SeasonData was declined."));
  // The worker may still be winding down when both replies have completed, so its end is waited
  // for separately.
  ASSERT_TRUE(Until([&] { return tasks->Connection()->WorkerEnded(); }));
  ConnectOutcome later;
  later.Watch(tasks->ExecuteAsyncTask(PackageType::Ping, {}));
  // No wait comes before this check: once kicked, a request is refused inside the call itself.
  EXPECT_EQ(later.error, "[TaskManager] No connection to server");
  EXPECT_TRUE(server->Requests(PackageType::SubseasonsData).empty());
  // The alert alone does not quit; that takes its close and the frame after it.
  EXPECT_FALSE(engine.GetApplication().HasQuit());
  CloseAlert();
  Frame();
  EXPECT_TRUE(engine.GetApplication().HasQuit());
}

TEST_F(ConnectControllerTest, ResumingWaitsForTheConnectionInRoundsOfTenChecks) {
  // Connected: the loader comes and goes in the resume's frame.
  engine.GetApplication().NotifyPause(true);
  Frame();
  engine.GetApplication().NotifyPause(false);
  Frame();
  EXPECT_EQ(panels, (std::vector<std::string>{"show", "hide"}));
  ASSERT_TRUE(Until([&] { return tasks->ConnectedToServer(); }));

  // The server goes away; the next request finds out.
  const std::uint16_t port = server->Port();
  server->Stop();
  // Nobody watches this reply. The request is there to make the client use the dead connection and
  // notice the loss.
  tasks->ExecuteAsyncTask(PackageType::Ping, {});
  ASSERT_TRUE(Until([&] { return Alert().has_value(); }));
  // Forgets the first resume's show and hide, so that the lists below start with the second
  // resume.
  panels.clear();
  engine.GetApplication().NotifyPause(true);
  Frame();
  engine.GetApplication().NotifyPause(false);
  Frame();
  EXPECT_EQ(panels, std::vector<std::string>{"show"});
  // After 9 s the loader is still up and after 10.5 s it is gone, which fits ten checks about a
  // second apart.
  Play(9.f);
  EXPECT_TRUE(LoaderShown());
  Play(1.5f);
  EXPECT_FALSE(LoaderShown());
  EXPECT_EQ(panels, (std::vector<std::string>{"show", "hide"}));
  EXPECT_EQ(Alert(), Text(ConnectController::ConnectionLostKey));

  // One close, one new round, however often the alert was shown.
  CloseAlert();
  Frame();
  // The lost request and the round that ran out both led to the same alert text, yet a single
  // close brings a single new show.
  EXPECT_EQ(panels, (std::vector<std::string>{"show", "hide", "show"}));
  EXPECT_TRUE(controller->IsWaiting());
  EXPECT_FALSE(Alert().has_value());

  // The server is back on its port: the worker connects and the round ends.
  testing::LoopbackGameServerOptions samePort;
  samePort.port = port;
  // The new server is built before the assignment lets go of the old one, so the port is free at
  // this point because Stop was called earlier.
  server = std::make_shared<LoopbackGameServer>(samePort);
  ASSERT_TRUE(Until([&] { return tasks->ConnectedToServer() && !LoaderShown(); }));
  EXPECT_EQ(panels, (std::vector<std::string>{"show", "hide", "show", "hide"}));
  EXPECT_FALSE(controller->IsWaiting());
}

TEST(ConnectRetryTest, RefusedConnectionsAreRetriedUntilOneIsTaken) {
  OnlineFixture online;
  // Must come before Connect, which is why this test can't use the class above: its SetUp would
  // already have connected.
  online.server->RefuseConnections(3);
  ASSERT_TRUE(online.Connect());
  std::size_t refused = 0;
  for (const auto& line : online.log.Messages(LogLevel::Warning))
    refused += line.starts_with("[ConnectTask] Can't connect to server: ") ? 1 : 0;
  // A lower bound, as the three refusals must show up in the log but further failed attempts would
  // do no harm.
  EXPECT_GE(refused, 3u);
  // Refused attempts are not counted as connections; the one that was taken is.
  EXPECT_EQ(online.server->Connections(), 1);
  EXPECT_FALSE(online.Alert().has_value()) << "no alert before a first connection existed";
}

}  // namespace
}  // namespace online
