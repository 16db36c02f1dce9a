// The season in the whole game, with no game server (the normal state of a run): the managers on
// "Singletones/Server" behind their ports, the season closed, one line per skipped request kind however
// long the game runs, and the road to the bus stop as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/game_run.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_seasons_manager.h"
#include "progress/i_subseasons_manager.h"
#include "progress/season_consumables_model.h"
#include "progress/seasons_manager.h"
#include "progress/subseasons_manager.h"
#include "tests/progress/fake_task_manager.h"
#include "tests/progress/season_fixture.h"

namespace app {
namespace {

using engine::LogLevel;
using testing::GameRun;

class SeasonRoadTest : public ::testing::Test {
 protected:
  static std::size_t SeasonLines(const GameRun& run) {
    std::size_t count = 0;
    for (const auto& line : run.log.Lines())
      for (const char* tag : {"[SeasonsManager]", "[SubseasonsManager]", "[RatingsManager]", "[SeasonConsumablesModel]"})
        count += line.message.find(tag) != std::string::npos ? 1 : 0;
    return count;
  }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(SeasonRoadTest, OfflineTheSeasonIsClosedAndLongerPlayLogsNoMoreSeasonLines) {
  GameRun run(data_.Path());
  ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 15.f));
  auto& container = run.Container();
  auto seasons = container.Resolve<progress::ISeasonsManager>();
  ASSERT_NE(seasons, nullptr);
  EXPECT_NE(dynamic_cast<progress::SeasonsManager*>(seasons.get()), nullptr);
  EXPECT_NE(dynamic_cast<progress::SubseasonsManager*>(container.Resolve<progress::ISubseasonsManager>().get()),
            nullptr);
  EXPECT_NE(dynamic_cast<progress::SeasonConsumablesModel*>(container.Resolve<progress::ISeasonConsumablesModel>().get()),
            nullptr);
  EXPECT_EQ(container.Resolve<progress::SeasonConsumablesModel>()->SeasonsManager.get(), seasons.get())
      << "the model built at start-up holds the live manager";
  EXPECT_FALSE(seasons->IsSeasonOpen());
  EXPECT_EQ(seasons->GetSeasonDuration(), core::TimeSpan());
  EXPECT_EQ(run.engine.GetWorld().FindNode("Singletones")->Find("Server")->GetComponent<progress::SeasonsManager>(),
            seasons.get());
  for (const auto& line : run.log.Lines()) {
    EXPECT_EQ(line.message.find("Can't resolve type progress::"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("xception"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("No connection to server"), std::string::npos) << line.message;
  }
  auto count = [&](const std::string& message) {
    const auto lines = run.log.Messages(LogLevel::Info);
    return std::count(lines.begin(), lines.end(), message);
  };
  EXPECT_EQ(count("[SeasonsManager] Offline: SeasonData waits for the server"), 1);
  EXPECT_EQ(count("[SubseasonsManager] Offline: SubseasonsData waits for the server"), 1);
  const std::size_t lines = SeasonLines(run);
  EXPECT_LE(lines, 3u);
  run.RunUntil([] { return false; }, 100.f);
  EXPECT_EQ(SeasonLines(run), lines) << "no more season lines for 100 s of play";
}

// The packaged game with the fake server client handed to its live managers: the season opens on the
// device's Saturday, its three leagues stay three after a second reply, and a Monday closes it again.
TEST_F(SeasonRoadTest, ASeasonFromTheFakeServerOpensInTheWholeGame) {
  GameRun run(data_.Path());
  run.deviceClock.Set(progress::testing::SeasonSaturdayNoon());
  ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 15.f));
  auto* node = run.engine.GetWorld().CreateNode("FakeServerClient");
  auto* fake = node->AddComponent<progress::testing::FakeTaskManager>();
  fake->Script(app::PackageType::SeasonData, progress::testing::ReplyFixture("season.json", "SeasonData"));
  fake->Script(app::PackageType::LeaguesData, progress::testing::ReplyFixture("season.json", "LeaguesData"));
  fake->SetConnected(true);
  auto* server = run.engine.GetWorld().FindNode("Singletones")->Find("Server");
  auto* seasons = server->GetComponent<progress::SeasonsManager>();
  auto* subseasons = server->GetComponent<progress::SubseasonsManager>();
  seasons->TaskManager = engine::Ref<online::ITaskManager>::FromThis(fake);
  subseasons->TaskManager = engine::Ref<online::ITaskManager>::FromThis(fake);
  seasons->RequestSeasons();
  subseasons->RequestSubseason();
  ASSERT_TRUE(run.RunUntil([&] { return seasons->LeaguesAndEntities().size() == 3; }, 1.f));
  EXPECT_EQ(fake->Types(), (std::vector<app::PackageType>{app::PackageType::SeasonData,
                                                           app::PackageType::SubseasonsData,
                                                           app::PackageType::LeaguesData}));
  auto ports = run.Container().Resolve<progress::ISeasonsManager>();
  EXPECT_TRUE(ports->IsSeasonOpen());
  seasons->RequestSeasons();
  run.RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(fake->CountOf(app::PackageType::LeaguesData), 2u);
  EXPECT_EQ(ports->LeaguesAndEntities().size(), 3u) << "replaced, not six";
  run.deviceClock.Set(progress::testing::SeasonMondayNoon());
  EXPECT_FALSE(ports->IsSeasonOpen());
  EXPECT_EQ(ports->NextStart(), app::testing::Utc(2024, 6, 28, 18));
}

}  // namespace
}  // namespace app
