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
  struct Request {
    PackageType type;
    std::shared_ptr<engine::Single<Package>> reply;
  };

  engine::Event<>& Connected() override { return connected_; }
  engine::Event<bool>& Disconnected() override { return disconnected_; }
  engine::Event<>& Kicked() override { return kicked_; }
  engine::Event<>& GameOutdated() override { return gameOutdated_; }
  engine::Event<>& Paused() override { return paused_; }
  bool ConnectedToServer() const override { return connected; }
  bool HasServerAddress() const override { return true; }
  void ConnectToServer() override { ++connectCalls; }
  void SetUserId(const std::string& userId) override { this->userId = userId; }
  void Disconnect() override { ++disconnects; }
  void ReportGameOutdated() override { ++outdated; }
  Reply ExecuteAsyncTask(PackageType type, std::vector<Json>) override {
    requests.push_back({type, std::make_shared<engine::Single<Package>>()});
    return requests.back().reply;
  }
  Reply ExecuteOutOfOrderTask(PackageType type, std::vector<Json> args) override {
    return ExecuteAsyncTask(type, std::move(args));
  }

  void Answer(std::size_t index, std::vector<Json> data) {
    Package reply;
    reply.PackageType = PackageType::Success;
    reply.Data = std::move(data);
    requests.at(index).reply->SetResult(reply);
  }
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

class StubSaveController final : public engine::Behaviour, public app::ISaveController {
 public:
  engine::Event<>& AfterSave() override { return afterSave_; }
  bool IsLoaded() const override { return loaded; }
  app::GameState* GetGameState() override { return &state; }
  engine::Event<>& StateReplaced() override { return replaced_; }
  std::string GetUserId() override { return userId; }
  void SetUserId(const std::string& id) override { userId = id; }
  std::int32_t GetTimestamp() override { return timestamp; }
  void SetTimestamp(std::int32_t t) override { timestamp = t; }
  bool LoadStateFromServer(const app::GameStateData& data, std::string*) override {
    fromServer = data;
    return true;
  }
  void LoadStateFromPreferences() override { ++reloads; }
  void SaveGame() override {}

  bool loaded = true;
  std::string userId = "user-1";
  std::int32_t timestamp = 0;
  int reloads = 0;
  std::optional<app::GameStateData> fromServer;
  app::GameState state;

 private:
  engine::Event<> afterSave_, replaced_;
};

class AuthorizationMediatorTest : public ::testing::Test {
 protected:
  AuthorizationMediatorTest() {
    tasks = engine.GetWorld().CreateNode("TaskManager")->AddComponent<FakeTaskManager>();
    saves = engine.GetWorld().CreateNode("SaveController")->AddComponent<StubSaveController>();
    container.RegisterSceneObject<ITaskManager>("TaskManager")
        .RegisterSceneObject<app::ISaveController>("SaveController")
        .RegisterSingleton<AuthorizationMediator>();
  }
  std::shared_ptr<AuthorizationMediator> Mediator() { return container.Resolve<AuthorizationMediator>(); }

  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  core::di::Container container;
  FakeTaskManager* tasks = nullptr;
  StubSaveController* saves = nullptr;
};

TEST_F(AuthorizationMediatorTest, ResolvingDoesNothingAndTheStartAuthorizesWithTheSavedUser) {
  auto mediator = Mediator();
  EXPECT_TRUE(tasks->requests.empty());
  mediator->OnVkCurrentUserReceived();
  EXPECT_EQ(tasks->userId, "user-1");
  EXPECT_EQ(tasks->Types(), std::vector<PackageType>{PackageType::UserAuthentication});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Test] Start authorization"));
}

// Local and server timestamps, whether the state was loaded, and what follows.
struct Comparison {
  std::int32_t local;
  Json server;
  bool loaded;
  int reloads;
  int outdatedReports;
  bool asksForServerSave;
};

TEST_F(AuthorizationMediatorTest, TheNewerSaveWinsAndATieKeepsTheDevicesSave) {
  const std::vector<Comparison> cases = {
      {5, Json(5), true, 1, 0, false},       // tie: the device's save is read again
      {6, Json("5"), true, 1, 0, false},     // newer on the device; the server's number as text
      {4, Json(5), true, 0, 1, false},       // outdated while playing: the run ends
      {4, Json("5"), false, 0, 0, true},     // outdated before loading: the server's save is fetched
      {4, Json("five"), false, 0, 0, false}, // no number: nothing changes
  };
  for (const Comparison& c : cases) {
    SCOPED_TRACE(c.server.dump() + " vs " + std::to_string(c.local));
    tasks->requests.clear();
    tasks->disconnects = tasks->outdated = saves->reloads = 0;
    saves->timestamp = c.local;
    saves->loaded = c.loaded;
    auto mediator = Mediator();
    mediator->AuthorizeUser();
    tasks->Answer(0, {c.server});
    EXPECT_EQ(saves->reloads, c.reloads);
    EXPECT_EQ(tasks->outdated, c.outdatedReports);
    EXPECT_EQ(tasks->disconnects, c.outdatedReports);
    EXPECT_EQ(tasks->requests.size() == 2 && tasks->requests[1].type == PackageType::LoadGameState,
              c.asksForServerSave);
  }
}

TEST_F(AuthorizationMediatorTest, TheServersPackedSaveIsUnpackedAndLoaded) {
  saves->loaded = false;
  auto mediator = Mediator();
  mediator->LoadGameFromServer();
  app::PackedGameStateData packed;
  packed.UserId = "server-user";
  packed.Timestamp = 12;
  packed.Bytes = ClientPackingHelper::PackString(R"({"JSonVersion":5})");
  tasks->Answer(0, {ToWireValue(packed)});
  ASSERT_TRUE(saves->fromServer.has_value());
  EXPECT_EQ(saves->fromServer->Data, R"({"JSonVersion":5})");
  EXPECT_EQ(saves->fromServer->UserId, "server-user");
  EXPECT_EQ(saves->fromServer->Timestamp, 12);

  // A damaged archive keeps the device's save.
  saves->fromServer.reset();
  mediator->LoadGameFromServer();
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

  tasks->connected = true;
  tasks->Connected().Raise();
  tasks->Connected().Raise();
  EXPECT_EQ(tasks->Types(), std::vector<PackageType>{PackageType::UserAuthentication});
}

TEST_F(AuthorizationMediatorTest, AnUnknownUserIsNotRegisteredAndNothingIsSent) {
  saves->userId.clear();
  saves->loaded = false;
  Mediator()->OnVkCurrentUserReceived();
  EXPECT_TRUE(tasks->requests.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Test] Start registration"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[AuthorizationMediator] GAME STATE NOT LOADED"));
}

TEST(AuthorizationStartTest, WithoutAServerAddressTheStartOpensNoSocketAndGoesOn) {
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  auto* manager = engine.GetWorld().CreateNode("TaskManager")->AddComponent<TaskManager>();
  engine.GetWorld().CreateNode("SaveController")->AddComponent<StubSaveController>();
  core::di::Container container;
  container.RegisterSceneObject<ITaskManager>("TaskManager")
      .RegisterSceneObject<app::ISaveController>("SaveController")
      .RegisterSingleton<AuthorizationMediator>();
  container.Resolve<AuthorizationMediator>()->OnVkCurrentUserReceived();
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(manager->Connection(), nullptr);
  EXPECT_FALSE(manager->ConnectedToServer());
  EXPECT_EQ(log.Messages(LogLevel::Info),
            std::vector<std::string>{"[TaskManager] No game server address is set: the game stays offline"});
}

}  // namespace
}  // namespace online
