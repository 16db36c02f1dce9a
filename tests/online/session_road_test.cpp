/*
 * Runs the whole game against a loopback server that holds a save for the same user, and checks
 * whose state survives when the timestamps differ. Each test first plays offline to make a device
 * save, alters a copy of it, stores that on the server as newer or older, and starts the game
 * again. The data folder and preferences belong to the fixture, so what one run stored is what the
 * next one loads. Frames are stepped in real time until a condition holds, because the server
 * answers over real sockets.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/state/save_controller.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/game_run.h"
#include "online/authorization/client_packing_helper.h"
#include "online/support/loopback_game_server.h"
#include "online/tasks/connect_controller.h"
#include "online/tasks/game_server_address.h"
#include "ui/alerts/warning_mediator.h"
#include "ui/localize.h"

namespace online {
namespace {

using app::Json;
using app::PackageType;
using app::testing::GameRun;
using engine::LogLevel;
using testing::LoopbackGameServer;

// Written to the device's preferences and used as the server's storage key. The two must match, or
// the server would have no save to compare with the device's.
constexpr const char* kUserId = "0123456789abcdef0123456789abcdef";
constexpr const char* kAlertMessage = "NewGuiRoot(Clone)/Warning/Alert/Window/Message";

// The game connecting to a loopback server through the program's address override.
class SessionRoadTest : public ::testing::Test {
 protected:
  // The override is static, so it must be set before a run starts. The members are already built
  // when this body executes, so the server's port is known.
  SessionRoadTest() { GameServerAddress::SetOverride(GameServerAddress{"127.0.0.1", server_.Port()}); }
  // Without this the static override would outlive the server and send later tests to a closed
  // port.
  ~SessionRoadTest() override { GameServerAddress::SetOverride(std::nullopt); }

  // Frames until `done`, for at most 10 s of real time: the server answers on real I/O.
  static bool Play(GameRun& run, const std::function<bool()>& done) {
    // The condition is tested before the deadline and before any step, so one that already holds
    // costs no frame and one met by the last step still counts. False means the time ran out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      run.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Empty when the root or message node is missing or the node is inactive, so a value means the
  // alert is really on screen.
  static std::optional<std::string> Alert(GameRun& run) {
    engine::World& world = run.engine.GetWorld();
    engine::Node* top = world.FindNode("NewGuiRoot(Clone)");
    engine::Node* node = top ? top->Find("Warning/Alert/Window/Message") : nullptr;
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    return node->GetComponent<engine::ui::Text>()->GetText();
  }
  // Gives the running game's own state, not a copy: a test's write changes the game. The reference
  // must not be kept beyond the run.
  static app::GameState& State(GameRun& run) { return *run.Container().Resolve<app::ISaveController>()->GetGameState(); }

  // A device save made offline, then given the id and timestamp it would have after earlier sessions.
  std::string MakeDeviceSave(std::int32_t timestamp) {
    // Removing the override keeps this run away from the loopback server. It is put back before
    // returning, so the test's next run connects.
    GameServerAddress::SetOverride(std::nullopt);
    std::string stateJson;
    {
      // The scope ends the run before the preferences are written, so nothing it stores while
      // quitting can replace the id and timestamp set below.
      GameRun run(data_.Path(), "_Start");
      EXPECT_TRUE(run.RunUntilScene("LOC_BusStop", 8.f));
      State(run).CurrencyState.CurrencySoft = 100;
      // Packing and unpacking the state yields the JSON text that the test can edit and give to
      // the server.
      stateJson = *ClientPackingHelper::UnpackString(ClientPackingHelper::Pack(State(run)).Bytes);
      run.Quit();
    }
    engine::Preferences::Current().SetString(app::SaveController::kUserIdKey, kUserId);
    engine::Preferences::Current().SetInt(app::SaveController::kTimestampKey, timestamp);
    GameServerAddress::SetOverride(GameServerAddress{"127.0.0.1", server_.Port()});
    return stateJson;
  }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
  LoopbackGameServer server_;
};

TEST_F(SessionRoadTest, TheServersNewerSaveReplacesTheDevicesThenTheRunEndsAndTheNextOnePlaysOnIt) {
  Json serverState = Json::parse(MakeDeviceSave(7));
  serverState["CurrencyState"]["CurrencySoft"] = 777;
  // 9 is newer than the device's 7, so the server's 777 must win over the device's 100.
  server_.StoreSave(kUserId, serverState.dump(), 9);
  {
    GameRun run(data_.Path(), "_Start");
    ASSERT_TRUE(Play(run, [&] { return Alert(run).has_value(); }));
    EXPECT_EQ(Alert(run), ui::Localize(ConnectController::OutdatedKey));
    EXPECT_EQ(server_.Requests(PackageType::LoadGameState).size(), 1u);
    EXPECT_EQ(State(run).CurrencyState.CurrencySoft, 777) << "the server's save is taken before the run ends";
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(data_.Path() / app::SaveController::kRecoveryFolder))
      kept |= entry.path().filename().string().starts_with("GameState-");
    EXPECT_TRUE(kept) << "the device's save is kept aside";
    EXPECT_FALSE(run.engine.GetApplication().HasQuit());
    // The game quits only after the player closes the alert, and it takes one more frame to do so.
    run.Container().Resolve<ui::WarningMediator>()->Close();
    run.Step();
    EXPECT_TRUE(run.engine.GetApplication().HasQuit());
  }
  EXPECT_EQ(engine::Preferences::Current().GetInt(app::SaveController::kTimestampKey), 9);
  // Counted before the next run. Both sides now stand at 9, so that run must not load again and
  // the count has to stay the same.
  const std::size_t loads = server_.Requests(PackageType::LoadGameState).size();
  GameRun next(data_.Path(), "_Start");
  ASSERT_TRUE(Play(next, [&] { return next.log.Contains(LogLevel::Info, "[AuthorizationMediator] Local save is ok"); }));
  EXPECT_TRUE(next.log.Contains(LogLevel::Info, "Local save: 9. Server save: 9"));
  ASSERT_TRUE(next.RunUntilScene("LOC_BusStop", 8.f));
  EXPECT_FALSE(Alert(next).has_value());
  EXPECT_FALSE(next.engine.GetApplication().HasQuit());
  EXPECT_EQ(State(next).CurrencyState.CurrencySoft, 777);
  EXPECT_EQ(server_.Requests(PackageType::LoadGameState).size(), loads);
}

TEST_F(SessionRoadTest, AnOlderServerSaveChangesNothingAndTheDevicesLiveStateIsSent) {
  Json serverState = Json::parse(MakeDeviceSave(7));
  serverState["CurrencyState"]["CurrencySoft"] = 777;
  // 5 is older than the device's 7, so the 777 must never be asked for.
  server_.StoreSave(kUserId, serverState.dump(), 5);
  GameRun run(data_.Path(), "_Start");
  ASSERT_TRUE(Play(run, [&] { return run.Root() != nullptr; }));
  // A coin gained before the session's answer is still there after it.
  ASSERT_FALSE(run.log.Contains(LogLevel::Error, "[Test] authorization complete"));
  // Changes the live state before the session has answered: 100 + 1 = 101. Seeing 101 both in the
  // game and on the server shows that the answer did not roll the state back and that the live
  // state was sent, not the one loaded at start.
  State(run).CurrencyState.CurrencySoft += 1;
  ASSERT_TRUE(Play(run, [&] { return run.log.Contains(LogLevel::Info, "[AuthorizationMediator] Local save is ok"); }));
  // The server starts at 5, so 6 or more can only come from a save the device sent. No timestamp
  // at all counts as 0 and keeps waiting.
  ASSERT_TRUE(Play(run, [&] { return server_.Timestamp(kUserId).value_or(0) >= 6; }));
  EXPECT_EQ(State(run).CurrencyState.CurrencySoft, 101);
  EXPECT_TRUE(server_.Requests(PackageType::LoadGameState).empty());
  EXPECT_EQ(Json::parse(*server_.SavedState(kUserId))["CurrencyState"]["CurrencySoft"], 101);
  EXPECT_FALSE(Alert(run).has_value());
}

}  // namespace
}  // namespace online
