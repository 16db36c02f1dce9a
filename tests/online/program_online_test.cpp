/*
 * Runs the whole program against a game server on the loopback address and judges it from outside,
 * by its exit code, its log, its stored preferences and the requests the server recorded. The
 * first run starts with an empty data folder and must make a user id, authorize and save. The
 * second uses the same folder and server, so it depends on what the first left in both. A run
 * without an address and runs with malformed ones check that nothing connects or starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/state/json_utils.h"
#include "app/state/tree_without_type_names.h"
#include "engine/file_system.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/program_process.h"
#include "online/support/loopback_game_server.h"

namespace online {
namespace {

namespace fs = std::filesystem;
using app::Json;
using app::PackageType;
using testing::LoopbackGameServer;

using testing_support::Lines;
using testing_support::ProgramResult;

// 400 stepped frames of 1/30 s.
ProgramResult RunProgram(const fs::path& data, const std::vector<std::string>& extra) {
  // 400 steps of 0.0333 s make about 13.3 s of game time, enough for one 10 s ping interval but
  // not for two.
  std::vector<std::string> args = {"--frames", "400", "--fixed-dt", "0.0333"};
  args.insert(args.end(), extra.begin(), extra.end());
  return testing_support::RunProgram(data, args);
}

// Upper-case digits, dashes and an empty id are refused: exactly 32 lower-case hexadecimal digits
// pass.
bool IsUserId(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The stored game state as the server's copy has it: the stored text without its type names.
Json StoredStateAsSent(const std::string& stored) { return app::testing::TreeWithoutTypeNames(Json::parse(stored)); }

TEST(ProgramOnlineTest, TheProgramRegistersAuthorizesAndSendsEverySaveToTheGameServer) {
  LoopbackGameServer server;
  engine::TempFolder folder;
  const fs::path data = folder.Path() / "device";
  const std::string address = "127.0.0.1:" + std::to_string(server.Port());

  const ProgramResult first = RunProgram(data, {"--game-server", address});
  ASSERT_EQ(first.exitCode, 0) << first.log;
  const auto requests = server.RequestsOn(0);
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ(requests[0].type, PackageType::UserAuthentication);
  // A missing id becomes an empty string, which fails the check below with a message instead of
  // throwing.
  const std::string id = requests[0].userId.value_or("");
  EXPECT_TRUE(IsUserId(id)) << id;
  std::vector<testing::RecordedRequest> saves, pings;
  for (const auto& r : requests) {
    EXPECT_EQ(r.userId, id);
    if (r.type == PackageType::SaveGameState) saves.push_back(r);
    if (r.type == PackageType::Ping) pings.push_back(r);
  }
  ASSERT_FALSE(saves.empty());
  // The season's first request (asked for again on connecting) may come between: the loopback server does
  // not serve the season yet and answers it with an error.
  std::size_t firstSave = 1;
  while (firstSave < requests.size() && requests[firstSave].type != PackageType::SaveGameState) ++firstSave;
  std::size_t between = 0;
  // Season requests are left out of the count. The one other request allowed before the first save
  // leaves room for the ping sent on connecting.
  for (std::size_t i = 1; i < firstSave; ++i) between += requests[i].type == PackageType::SeasonData ? 0 : 1;
  EXPECT_LE(between, 1u) << "the device's save follows the authorization";
  EXPECT_EQ(requests.back().type, PackageType::SaveGameState) << "the quit's save comes last";
  for (const auto& save : saves) {
    const Json& packed = save.data.at(0);
    std::vector<std::string> members;
    for (auto it = packed.begin(); it != packed.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"Bytes", "Timestamp", "UserId"}));
    // The packed save names neither a time nor a user: the id travels on the request around it, as
    // checked above.
    EXPECT_EQ(packed["Timestamp"], 0);
    EXPECT_TRUE(packed["UserId"].is_null());
  }
  // 400 frames of 1/30 s: a ping on connecting and one more than 10 s later at most.
  EXPECT_GE(pings.size(), 1u);
  EXPECT_LE(pings.size(), 2u);
  EXPECT_TRUE(server.Faults().empty());

  {
    engine::Preferences& stored = engine::Preferences::Open(data / engine::Preferences::kFileName);
    EXPECT_EQ(stored.GetString("UserID"), id);
    EXPECT_EQ(stored.GetInt("Timestamp"), server.Timestamp(id).value_or(-1));
    const auto onServer = server.SavedState(id);
    ASSERT_TRUE(onServer);
    // Both sides are compared as parsed trees, so differences in spacing do not matter.
    EXPECT_EQ(Json::parse(*onServer), StoredStateAsSent(stored.GetString("GameState")));
  }
  EXPECT_EQ(first.log.find(id), std::string::npos) << "the user id is a credential";
  // Collaborators still to come log their own errors; the server road logs none but its "[Test]" lines.
  for (const auto& line : Lines(first.log, "[E] ")) {
    if (line.find("[Task:SeasonData]") != std::string::npos) continue;
    // "[Task" has no closing bracket on purpose: it matches "[TaskManager]" as well as
    // "[Task:...]", which is why the season's lines are skipped first.
    for (const char* tag : {"[Task", "[ConnectTask]", "[ServerConnection]", "[Server connection]",
                            "[AuthorizationMediator]", "[AppListener]", "[ConnectController]", "Ping failed"})
      EXPECT_EQ(line.find(tag), std::string::npos) << line;
  }
  EXPECT_EQ(Lines(first.log, "[I] [AuthorizationMediator] A new user id was made").size(), 1u);

  // The next start knows its id and finds both saves equal.
  const int timestamp = server.Timestamp(id).value_or(-1);
  const ProgramResult second = RunProgram(data, {"--game-server", address});
  ASSERT_EQ(second.exitCode, 0) << second.log;
  const auto again = server.RequestsOn(1);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[0].type, PackageType::UserAuthentication);
  EXPECT_EQ(again[0].userId, id);
  // The timestamp was read before the second run, because that run can save again and move the
  // server's value on.
  const std::string same = std::to_string(timestamp);
  EXPECT_EQ(Lines(second.log, "[I] Local save: " + same + ". Server save: " + same).size(), 1u) << second.log;
  EXPECT_EQ(Lines(second.log, "[I] [AuthorizationMediator] Local save is ok").size(), 1u);

  // Without an address nothing connects.
  const std::size_t seen = server.Requests().size();
  const ProgramResult offline = RunProgram(folder.Path() / "offline", {});
  ASSERT_EQ(offline.exitCode, 0) << offline.log;
  EXPECT_EQ(server.Requests().size(), seen);
  // One connection for each of the two online runs, so neither of them reconnected. The server is
  // still listening here and would have counted a third.
  EXPECT_EQ(server.Connections(), 2);
  EXPECT_TRUE(Lines(offline.log, "[E] [TaskManager]").empty());
}

TEST(ProgramOnlineTest, ABadGameServerAddressStopsTheProgramBeforeItRuns) {
  engine::TempFolder folder;
  // In turn: no port, port zero, a space in the host, and a port above 65535. Each must end with
  // exit code 2 before the preferences file is written.
  for (const std::string value : {"localhost", "localhost:0", "local host:80", "h:70000"}) {
    const ProgramResult result = RunProgram(folder.Path() / "bad", {"--game-server", value});
    EXPECT_EQ(result.exitCode, 2) << value;
    EXPECT_NE(result.log.find("--game-server takes HOST:PORT, not '" + value + "'"), std::string::npos) << result.log;
    EXPECT_FALSE(fs::exists(folder.Path() / "bad" / engine::Preferences::kFileName)) << "nothing ran";
  }
}

}  // namespace
}  // namespace online
