/*
 * Checks how the sign-in chooses between the device's save and the server's. The fixture tests run
 * the mediator against two scene components: one records requests and leaves each reply open until
 * the test answers it by index, the other counts what is done to the save. In the comparisons
 * request 0 is the sign-in and request 1 the fetch of the server's save, so the state between the
 * two replies can be examined. The last two tests use the real task manager, first without an
 * address and then against a loopback server that sends its timestamp and save in several forms.
 */
#include "online/authorization/authorization_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/json_utils.h"
#include "core/di/container.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/reactive/single.h"
#include "engine/world.h"
#include "online/authorization/client_packing_helper.h"
#include "online/support/loopback_game_server.h"
#include "online/support/step_until.h"
#include "online/tasks/reply_values.h"
#include "online/tasks/task_manager.h"

namespace online {
namespace {

using app::Json;
using app::Package;
using app::PackageType;
using engine::LogLevel;

// A task manager that records requests and lets the test answer them.
class FakeTaskManager final : public engine::Behaviour, public ITaskManager {
 public:
  // The reply is shared: the caller holds the same object as this record, so a result set here
  // later reaches whoever waits on it.
  struct Request {
    PackageType type;
    std::shared_ptr<engine::Single<Package>> reply;
  };

  engine::Event<>& Connected() override { return connected_; }
  engine::Event<bool>& Disconnected() override { return disconnected_; }
  engine::Event<>& Kicked() override { return kicked_; }
  engine::Event<>& GameOutdated() override { return gameOutdated_; }
  engine::Event<>& Paused() override { return paused_; }
  // Reads the public flag, so a test decides whether the mediator finds itself online.
  bool ConnectedToServer() const override { return connected; }
  // The case without an address is left to the real task manager, in AuthorizationStartTest.
  bool HasServerAddress() const override { return true; }
  // Only counts the call. The flag stays as it was and no event is raised; a test that wants a
  // connection does both itself.
  void ConnectToServer() override { ++connectCalls; }
  void SetUserId(const std::string& userId) override { this->userId = userId; }
  void Disconnect() override { ++disconnects; }
  void ReportGameOutdated() override { ++outdated; }
  // Keeps the type and drops the arguments, so these tests can tell which requests were made but
  // not what they carried.
  Reply ExecuteAsyncTask(PackageType type, std::vector<Json>) override {
    requests.push_back({type, std::make_shared<engine::Single<Package>>()});
    return requests.back().reply;
  }
  // Goes into the same list, so an index counts both kinds of request in the order of the calls.
  Reply ExecuteOutOfOrderTask(PackageType type, std::vector<Json> args) override {
    return ExecuteAsyncTask(type, std::move(args));
  }

  // Completes the request with a Success package. An index that was never requested makes at()
  // throw, which fails the test and touches nothing else. The tests check the outcome right after
  // this call without running a frame, so the mediator has to react while the result is being set.
  void Answer(std::size_t index, std::vector<Json> data) {
    Package reply;
    reply.PackageType = PackageType::Success;
    reply.Data = std::move(data);
    requests.at(index).reply->SetResult(reply);
  }
  // Comparing the whole list checks the number and order of the requests along with their types.
  std::vector<PackageType> Types() const {
    std::vector<PackageType> types;
    for (const auto& r : requests) types.push_back(r.type);
    return types;
  }

  bool connected = true;
  int connectCalls = 0, disconnects = 0, outdated = 0;
  std::string userId;
  std::vector<Request> requests;

 private:
  engine::Event<> connected_, kicked_, gameOutdated_, paused_;
  engine::Event<bool> disconnected_;
};

// Stands in for the save controller with plain public fields: a test sets what the mediator will
// read and afterwards counts what it called.
class StubSaveController final : public engine::Behaviour, public app::ISaveController {
 public:
  engine::Event<>& AfterSave() override { return afterSave_; }
  const app::StoredText* JustSavedText() const override { return nullptr; }
  bool IsLoaded() const override { return loaded; }
  app::GameState* GetGameState() override { return &state; }
  engine::Event<>& StateReplaced() override { return replaced_; }
  std::string GetUserId() override { return userId; }
  void SetUserId(const std::string& id) override { userId = id; }
  std::int32_t GetTimestamp() override { return timestamp; }
  void SetTimestamp(std::int32_t t) override { timestamp = t; }
  // Stores what it was given and reports success. The game state itself does not change, so a test
  // looks at fromServer and not at state.
  bool LoadStateFromServer(const app::GameStateData& data, std::string*) override {
    fromServer = data;
    return true;
  }
  void LoadStateFromPreferences() override { ++reloads; }
  void SaveGame() override { ++saveCalls; }
  // Runs through SaveGame, so saveCalls counts a save whichever of the two methods the mediator
  // uses.
  bool TrySaveGame() override {
    SaveGame();
    return true;
  }
  bool KeepRecoveryCopy() override {
    ++recoveryCopies;
    return true;
  }
  void DeleteEverything() override {}
  int saveCalls = 0;
  int recoveryCopies = 0;

  bool loaded = true;
  std::string userId = "user-1";
  std::int32_t timestamp = 0;
  int reloads = 0;
  // Empty means that no server save was handed over, which a default-made save could not express.
  std::optional<app::GameStateData> fromServer;
  app::GameState state;

 private:
  engine::Event<> afterSave_, replaced_;
};

class AuthorizationMediatorTest : public ::testing::Test {
 protected:
  // The nodes carry the same names the container is told to look for, and they exist before
  // anything is resolved. The world owns the components; the two pointers are plain views that
  // stay usable as long as the engine lives.
  AuthorizationMediatorTest() {
    tasks = engine.GetWorld().CreateNode("TaskManager")->AddComponent<FakeTaskManager>();
    saves = engine.GetWorld().CreateNode("SaveController")->AddComponent<StubSaveController>();
    container.RegisterSceneObject<ITaskManager>("TaskManager")
        .RegisterSceneObject<app::ISaveController>("SaveController")
        .RegisterSingleton<AuthorizationMediator>();
  }
  // Registered as a singleton, so repeated calls within a test give the same mediator. Loops over
  // several cases therefore go on with one object and whatever it remembers.
  std::shared_ptr<AuthorizationMediator> Mediator() { return container.Resolve<AuthorizationMediator>(); }

  // The order of these members matters: the capture exists before the engine and outlives it, and
  // the container is destroyed before the engine whose scene objects it refers to.
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  core::di::Container container;
  FakeTaskManager* tasks = nullptr;
  StubSaveController* saves = nullptr;
};

TEST_F(AuthorizationMediatorTest, ResolvingDoesNothingAndTheStartAuthorizesWithTheSavedUser) {
  auto mediator = Mediator();
  // Creating the mediator must not send anything; the first request belongs to the start call
  // below.
  EXPECT_TRUE(tasks->requests.empty());
  mediator->OnVkCurrentUserReceived();
  EXPECT_EQ(tasks->userId, "user-1");
  EXPECT_EQ(tasks->Types(), std::vector<PackageType>{PackageType::UserAuthentication});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Test] Start authorization"));
}

// Local and server timestamps, whether the state was loaded, and what follows.
struct Comparison {
  std::int32_t local;
  // Held as JSON and not as an integer, since the server may send the number as text or send
  // something that is no number.
  Json server;
  bool loaded;
  int reloads;
  int saves;
  bool asksForServerSave;
  bool recoveryCopy;
  // Also the expected number of disconnects, as the two go together when a run is ended.
  int outdatedReports;
};

TEST_F(AuthorizationMediatorTest, TheNewerSaveWinsAndATieKeepsTheDevicesSave) {
  const std::vector<Comparison> cases = {
      // A loaded state is kept (its changes since the last save included) and sent.
      {5, Json(5), true, 0, 1, false, false, 0},      // tie
      {6, Json("5"), true, 0, 1, false, false, 0},    // newer on the device; the server's number as text
      {5, Json(5), false, 1, 0, false, false, 0},     // not loaded yet: read from the preferences
      // Outdated while playing: the device's save kept aside, the server's taken, then the run ends.
      {4, Json(5), true, 0, 0, true, true, 1},
      {4, Json("5"), false, 0, 0, true, false, 0},    // outdated before loading: the server's save is fetched
      {4, Json("five"), false, 0, 0, false, false, 0}, // no number: nothing changes
  };
  for (const Comparison& c : cases) {
    SCOPED_TRACE(c.server.dump() + " vs " + std::to_string(c.local) + (c.loaded ? " loaded" : ""));
    // The fakes and the mediator live on through all cases, so the records are cleared each time.
    // Emptying the list also makes the next sign-in request 0 again.
    tasks->requests.clear();
    tasks->disconnects = tasks->outdated = saves->reloads = saves->saveCalls = saves->recoveryCopies = 0;
    saves->fromServer.reset();
    saves->timestamp = c.local;
    saves->loaded = c.loaded;
    auto mediator = Mediator();
    mediator->AuthorizeUser();
    // With 4 on the device and 5 on the server the save is outdated and a second request must
    // follow; with 6 against the text "5" the device is ahead and none may.
    tasks->Answer(0, {c.server});
    const bool asked = tasks->requests.size() == 2 && tasks->requests[1].type == PackageType::LoadGameState;
    EXPECT_EQ(asked, c.asksForServerSave);
    // Checked between the two replies: were the end reported already here, the run would close
    // without the server's save.
    EXPECT_EQ(tasks->outdated, 0) << "nothing ends before the server's save is in";
    if (asked) {
      app::PackedGameStateData packed;
      // Packed with the helper, so that the reply has the form the mediator must unpack.
      packed.Bytes = ClientPackingHelper::PackString(R"({"JSonVersion":5})");
      packed.Timestamp = 5;
      tasks->Answer(1, {ToWireValue(packed)});
      EXPECT_TRUE(saves->fromServer.has_value());
    }
    EXPECT_EQ(saves->reloads, c.reloads);
    EXPECT_EQ(saves->saveCalls, c.saves);
    EXPECT_EQ(saves->recoveryCopies, c.recoveryCopy ? 1 : 0);
    EXPECT_EQ(tasks->outdated, c.outdatedReports);
    // A run is cut off just when it was already playing on the outdated save. Before loading, the
    // server's save can be taken over without ending anything.
    EXPECT_EQ(tasks->disconnects, c.outdatedReports);
  }
}

TEST_F(AuthorizationMediatorTest, AnOutdatedRunStillEndsWhenTheServersSaveCannotBeHad) {
  // The stub counts as loaded by default, so 4 against the server's 9 is the case of a save found
  // outdated during play.
  saves->timestamp = 4;
  // Both ways of losing the save must end alike: a request that fails, and a reply that arrives
  // but holds no archive.
  for (bool failed : {true, false}) {
    SCOPED_TRACE(failed ? "request failed" : "unreadable archive");
    tasks->requests.clear();
    tasks->outdated = tasks->disconnects = 0;
    saves->fromServer.reset();
    auto mediator = Mediator();
    mediator->AuthorizeUser();
    tasks->Answer(0, {Json(9)});
    // Asserted because the code below indexes request 1 directly.
    ASSERT_EQ(tasks->requests.size(), 2u);
    if (failed) {
      tasks->requests[1].reply->SetError(std::make_exception_ptr(std::runtime_error("gone")));
    } else {
      // Written out by hand because the two bytes are no archive the packing helper would produce;
      // the reply itself is well formed, so the failure comes from unpacking.
      tasks->Answer(1, {Json::object({{"Bytes", Json::binary({1, 2}, 0)}, {"Timestamp", 9}, {"UserId", nullptr}})});
    }
    EXPECT_FALSE(saves->fromServer.has_value()) << "the device's save stays";
    // The run ends although nothing could be fetched: going on would mean playing a save the
    // server has already overtaken.
    EXPECT_EQ(tasks->outdated, 1);
    EXPECT_EQ(tasks->disconnects, 1);
  }
}

TEST_F(AuthorizationMediatorTest, TheServersPackedSaveIsUnpackedAndLoaded) {
  saves->loaded = false;
  auto mediator = Mediator();
  // Called directly without a sign-in, so the fetch is request 0 in this test.
  mediator->LoadGameFromServer();
  app::PackedGameStateData packed;
  packed.UserId = "server-user";
  packed.Timestamp = 12;
  packed.Bytes = ClientPackingHelper::PackString(R"({"JSonVersion":5})");
  tasks->Answer(0, {ToWireValue(packed)});
  ASSERT_TRUE(saves->fromServer.has_value());
  // Text, user and timestamp must all come through; the user is the one in the package and not the
  // device's "user-1".
  EXPECT_EQ(saves->fromServer->Data, R"({"JSonVersion":5})");
  EXPECT_EQ(saves->fromServer->UserId, "server-user");
  EXPECT_EQ(saves->fromServer->Timestamp, 12);

  // A damaged archive keeps the device's save.
  saves->fromServer.reset();
  // The list was not cleared, so this second fetch is request 1.
  mediator->LoadGameFromServer();
  // Changing the first byte is enough to make the archive unreadable, while the rest of the
  // package stays as it was.
  packed.Bytes[0] = 0;
  tasks->Answer(1, {ToWireValue(packed)});
  EXPECT_FALSE(saves->fromServer.has_value());
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[AuthorizationMediator] The server's game state can't be read"));
}

TEST_F(AuthorizationMediatorTest, OfflineTheStartConnectsAndAuthorizesOnlyOnTheFirstConnection) {
  tasks->connected = false;
  auto mediator = Mediator();
  mediator->OnVkCurrentUserReceived();
  EXPECT_EQ(tasks->connectCalls, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Test] No Connection. Start connecting to server"));
  EXPECT_TRUE(tasks->requests.empty());

  // The flag is set before the event, so a handler that asks for the connection gets the right
  // answer.
  tasks->connected = true;
  tasks->Connected().Raise();
  // The second event stands for a reconnection. It must not sign in again, so the list still holds
  // a single request.
  tasks->Connected().Raise();
  EXPECT_EQ(tasks->Types(), std::vector<PackageType>{PackageType::UserAuthentication});
}

TEST_F(AuthorizationMediatorTest, ANewPlayerGetsAnIdOnTheDeviceAndAuthorizesWithIt) {
  // An empty id is what marks a new player.
  saves->userId.clear();
  Mediator()->OnVkCurrentUserReceived();
  // The id is 32 lowercase hexadecimal digits. The length is asserted first, as an empty string
  // would pass the character check.
  ASSERT_EQ(saves->userId.size(), 32u);
  EXPECT_EQ(saves->userId.find_first_not_of("0123456789abcdef"), std::string::npos) << saves->userId;
  // The id stored on the device and the one given to the task manager must be the same, or the
  // save would belong to another user than the session.
  EXPECT_EQ(tasks->userId, saves->userId);
  EXPECT_EQ(tasks->Types(), std::vector<PackageType>{PackageType::UserAuthentication});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Test] Start registration"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[AuthorizationMediator] A new user id was made"));
  // The server knows no save for it: the device's is kept and sent, which makes the account.
  tasks->Answer(0, {Json(0)});
  EXPECT_EQ(saves->saveCalls, 1);
  // Looks through all three levels, since the id must not appear in any logged line; the log may
  // say that an id was made but not which.
  for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    for (const auto& line : log.Messages(level)) EXPECT_EQ(line.find(saves->userId), std::string::npos) << line;

  // Ids differ from run to run.
  EXPECT_NE(AuthorizationMediator::MakeUserId(), AuthorizationMediator::MakeUserId());
}

TEST(AuthorizationStartTest, WithoutAServerAddressTheStartOpensNoSocketAndGoesOn) {
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  // No address is set on this real task manager, and that alone is what keeps it offline here.
  auto* manager = engine.GetWorld().CreateNode("TaskManager")->AddComponent<TaskManager>();
  engine.GetWorld().CreateNode("SaveController")->AddComponent<StubSaveController>();
  core::di::Container container;
  container.RegisterSceneObject<ITaskManager>("TaskManager")
      .RegisterSceneObject<app::ISaveController>("SaveController")
      .RegisterSingleton<AuthorizationMediator>();
  container.Resolve<AuthorizationMediator>()->OnVkCurrentUserReceived();
  // Three frames of 0.02 seconds let the manager update, in case a connection would be opened
  // there and not in the start call.
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(manager->Connection(), nullptr);
  EXPECT_FALSE(manager->ConnectedToServer());
  // Compares the complete list of messages, so the notice has to come once and not again in each
  // frame.
  EXPECT_EQ(log.Messages(LogLevel::Info),
            std::vector<std::string>{"[TaskManager] No game server address is set: the game stays offline"});
}


// The session over the wire: every form of the server's timestamp and of its packed save reads alike.
TEST(AuthorizationWireTest, TheServersTimestampAndSaveReadAlikeInEachOfTheirForms) {
  // {"Data": [int64 1234], "UserId": null, "PackageType": 1}
  const std::vector<std::uint8_t> int64Reply = {
      0x34, 0, 0, 0, 0x04, 'D', 'a', 't', 'a', 0, 0x10, 0, 0, 0, 0x12, '0', 0, 0xD2, 0x04, 0, 0, 0, 0, 0, 0, 0,
      0x0A, 'U', 's', 'e', 'r', 'I', 'd', 0, 0x10, 'P', 'a', 'c', 'k', 'a', 'g', 'e', 'T', 'y', 'p', 'e', 0, 1,
      0, 0, 0, 0};
  using testing::Fault;
  // One number, 1234, in three forms. The last is sent as raw bytes, so its type on the wire does
  // not depend on how an encoder would write the value.
  const std::vector<std::pair<const char*, Fault>> timestamps = {
      {"text", Fault::Success({Json("1234")}, PackageType::UserAuthentication)},
      {"int32", Fault::Success({Json(std::int32_t{1234})}, PackageType::UserAuthentication)},
      {"int64", Fault::Raw(int64Reply, PackageType::UserAuthentication)},
  };
  // Two forms of the save times three of the timestamp make six sessions, each with its own
  // server, engine and container, so nothing carries over between them.
  for (bool recordsAsText : {false, true}) {
    for (const auto& [form, fault] : timestamps) {
      SCOPED_TRACE(std::string(form) + (recordsAsText ? ", save as text" : ", save as a document"));
      testing::LoopbackGameServerOptions options;
      options.recordsAsText = recordsAsText;
      // Declared before the engine and so destroyed after it: the server is still there when the
      // client closes.
      testing::LoopbackGameServer server(options);
      // Stored under "user-1", the id the stub save controller reports by default.
      server.StoreSave("user-1", R"({"JSonVersion":5,"n":1})", 1234);
      // Injected before the start, so it is waiting when the sign-in arrives. It is meant for that
      // request type; the fetch that follows gets the stored save.
      server.Inject(fault);
      engine::LogCapture log;
      engine::Engine engine{std::make_unique<engine::ManualClock>()};
      auto* manager = engine.GetWorld().CreateNode("TaskManager")->AddComponent<TaskManager>();
      manager->SetServerAddress("127.0.0.1", server.Port());
      auto* saves = engine.GetWorld().CreateNode("SaveController")->AddComponent<StubSaveController>();
      // With nothing loaded and a local timestamp of 0, the server's 1234 leads to a fetch and not
      // to the end of a run.
      saves->loaded = false;
      core::di::Container container;
      container.RegisterSceneObject<ITaskManager>("TaskManager")
          .RegisterSceneObject<app::ISaveController>("SaveController")
          .RegisterSingleton<AuthorizationMediator>();
      container.Resolve<AuthorizationMediator>()->OnVkCurrentUserReceived();
      // The replies come over a real socket, so frames are run until the save is in. It is an
      // assertion because the lines below read the optional.
      ASSERT_TRUE(testing::StepUntil(engine, [&] { return saves->fromServer.has_value(); }));
      // Shows the number as the mediator understood it, which must be the same for text, int32 and
      // int64.
      EXPECT_TRUE(log.Contains(LogLevel::Info, "Local save: 0. Server save: 1234"));
      EXPECT_EQ(saves->fromServer->Data, R"({"JSonVersion":5,"n":1})");
      EXPECT_EQ(saves->fromServer->Timestamp, 1234);
      EXPECT_EQ(saves->fromServer->UserId, "user-1");
      EXPECT_TRUE(server.Faults().empty());
    }
  }
}

}  // namespace
}  // namespace online
