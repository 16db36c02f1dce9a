// The reminders through the real program: a first run schedules nothing before it has cleared what an earlier
// run scheduled; a second run, on a device at UTC+3, reminds of a stored quest whose wait ends late in the
// evening at the next morning, and of the next daily renewal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/state/game_state.h"
#include "app/state/json_utils.h"
#include "app/state/save_controller.h"
#include "core/date_time.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/program_process.h"

namespace online {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the programs this test starts, and clears it afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  ~ScopedEnvironment() { ::unsetenv(name_); }

 private:
  const char* name_;
};

std::size_t Position(const std::string& log, const std::string& text) { return log.find(text); }

TEST(ProgramRemindersTest, RemindersAreClearedFirstThenScheduledOutsideTheQuietHours) {
  engine::TempFolder folder;
  const fs::path data = folder.Path() / "device";
  ScopedEnvironment zone("TZ", "<+03>-3");
  const auto first = testing_support::RunProgram(data, {"--frames", "120", "--fixed-dt", "0.0333"});
  ASSERT_EQ(first.exitCode, 0) << first.log;
  const std::size_t initialized = Position(first.log, "NotificationServiceEditor - initialized");
  const std::size_t cleared = Position(first.log, "All notification has been deleted");
  ASSERT_NE(initialized, std::string::npos) << first.log;
  ASSERT_NE(cleared, std::string::npos);
  EXPECT_LT(initialized, cleared);
  const std::size_t created = Position(first.log, "Create notification: ");
  if (created != std::string::npos) EXPECT_LT(cleared, created);
  for (const char* level : {"[E] ", "[W] "})
    for (const std::string& line : testing_support::Lines(first.log, level))
      EXPECT_EQ(line.find("otification"), std::string::npos) << line;

  // A wait that ends tomorrow at 20:10:07 UTC, 23:10:07 on the device; every daily generator on.
  const core::DateTime tomorrow = core::DeviceClock::UtcNow().Date().AddDays(1);
  {
    engine::Preferences store(data / engine::Preferences::kFileName);
    app::GameState state;
    std::string error;
    ASSERT_TRUE(app::JsonUtils::LoadGameState(store.GetString(app::SaveController::kGameStateKey), state, &error))
        << error;
    auto quest = std::make_shared<progress::Quest>();
    quest->Id = "Q_Evening";
    quest->QuestTitle = "Evening";
    quest->QuestType = progress::QuestType::WaitTime;
    quest->CooldownParam = std::make_shared<progress::CooldownParam>();
    quest->CooldownParam->TimeQuestStart = core::DateTime(tomorrow.AddHours(19).Ticks(), core::DateTimeKind::Utc);
    quest->CooldownParam->SecondsToUnlock = 3600 + 10 * 60 + 7;
    state.Quests["Q_Evening"] = quest;
    state.DailyQuestGeneratorActivate = {true, true, true, true};
    store.SetString(app::SaveController::kGameStateKey, app::JsonUtils::ToTree(state).dump());
    ASSERT_TRUE(store.Save());
  }
  const auto second = testing_support::RunProgram(data, {"--frames", "60", "--fixed-dt", "0.0333"});
  ASSERT_EQ(second.exitCode, 0) << second.log;
  const core::DateTime morning = tomorrow.AddDays(1).AddHours(10).AddSeconds(7);
  const std::string cooldown =
      "Create notification: Your quest is ready to go on! TIME: " + core::DateTime(morning.Ticks()).ToIsoString();
  EXPECT_NE(Position(second.log, cooldown), std::string::npos) << cooldown << "\n" << second.log;
  // The packaged renewal hour, 03:00 UTC, is 06:00 on the device: shown at 10:00 that morning.
  const auto daily = Position(second.log, "Create notification: New daily quests are waiting for you! TIME: ");
  ASSERT_NE(daily, std::string::npos) << second.log;
  const std::string line = second.log.substr(daily, second.log.find('\n', daily) - daily);
  EXPECT_TRUE(line.ends_with("T10:00:00")) << line;
  EXPECT_EQ(Position(second.log, "Can't resolve type online::"), std::string::npos);
}

}  // namespace
}  // namespace online
