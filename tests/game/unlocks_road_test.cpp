// The unlocks and upgrades in the whole game: their records made at the first start, and a wait that ended
// while the game was closed finished at the next start, in the phone, the quest log and the world.
#include <gtest/gtest.h>

#include <string>

#include "app/definitions/unlocks_db.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/game_run.h"
#include "progress/unlocks_model.h"

namespace app {
namespace {

using engine::LogLevel;
using progress::UnlockState;

class UnlocksRoadTest : public ::testing::Test {
 protected:
  // The game from "_Start" up to its first location.
  struct Started {
    explicit Started(const std::filesystem::path& data) : run(data, "_Start") {
      run.Step();
      EXPECT_TRUE(run.RunUntil([&] { return run.ActiveScene().starts_with("LOC_"); }, 10.f));
    }
    GameState& State() { return *run.Container().Resolve<ISaveController>()->GetGameState(); }
    testing::GameRun run;
  };

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(UnlocksRoadTest, AFreshGameHasARecordPerDesignAndAWaitThatEndedWhileClosedFinishesAtTheNextStart) {
  {
    Started game(data_.Path());
    EXPECT_FALSE(game.run.log.ContainsSubstring(LogLevel::Error, "Can't resolve type progress::"));
    const auto design = game.run.Container().Resolve<UnlocksDB>();
    GameState& state = game.State();
    ASSERT_EQ(state.Unlocks.size(), design->LocationUnlocks.size());
    for (std::size_t i = 0; i < state.Unlocks.size(); ++i) {
      const auto& record = *state.Unlocks[i];
      EXPECT_EQ(record.ID, design->LocationUnlocks[i].ID);
      EXPECT_EQ(record.UnlockState,
                design->LocationUnlocks[i].InitialUnlocked ? UnlockState::Complete : UnlockState::Available);
      EXPECT_EQ(record.CompleteDateTime, core::DateTime::MinValue());
    }
    EXPECT_EQ(game.run.Container().Resolve<progress::UnlocksModel>()->GetUnlockState(UnlockID::UL_Attic),
              UnlockState::Complete);
    ASSERT_EQ(state.LocationUpgrades.size(), design->LocationUpgrades.size());
    for (std::size_t i = 0; i < state.LocationUpgrades.size(); ++i) {
      const auto& record = *state.LocationUpgrades[i];
      EXPECT_EQ(record.ID, design->LocationUpgrades[i].ID);
      EXPECT_EQ(record.Level, 0);
      EXPECT_EQ(record.LocationUpgradeState, progress::LocationUpgradeState::Ready);
      EXPECT_EQ(record.MaxLevel, static_cast<std::int32_t>(design->LocationUpgrades[i].UpgradeLevels.size()) - 1);
    }
    // The gate was paid for an hour and a half ago; the game is closed before its wait ends.
    for (const auto& record : state.Unlocks)
      if (record->ID == UnlockID::UL_City_ParkGate) {
        record->UnlockState = UnlockState::InProgress;
        record->CompleteDateTime =
            game.run.Container().Resolve<ICurrentTimeProvider>()->CurrentTimeUtc().AddHours(-1);
      }
    game.run.Quit();
  }
  Started game(data_.Path());
  GameState& state = game.State();
  for (const auto& record : state.Unlocks) {
    if (record->ID == UnlockID::UL_City_ParkGate) {
      EXPECT_EQ(record->UnlockState, UnlockState::Finished);
    }
  }
  ASSERT_TRUE(state.Messages.contains("UL_City_ParkGatefinished"));
  ASSERT_TRUE(state.Quests.contains("UL_City_ParkGate"));
  const auto& entry = *state.Quests.at("UL_City_ParkGate");
  EXPECT_EQ(entry.QuestType, progress::QuestType::TextDescription);
  EXPECT_TRUE(entry.Mark);
  EXPECT_EQ(entry.InteractiveObjectID, world::InteractiveObjectID::UL_City_ParkGate);
  ASSERT_TRUE(state.InteractiveObjectsIsMarked.contains(world::InteractiveObjectID::UL_City_ParkGate));
  EXPECT_TRUE(state.InteractiveObjectsIsMarked.at(world::InteractiveObjectID::UL_City_ParkGate));
  game.run.Quit();
}

}  // namespace
}  // namespace app
