// The season in the whole game, with no game server (the normal state of a run): the managers on
// "Singletones/Server" behind their ports, the season closed, one line per skipped request kind however
// long the game runs, and the road to the bus stop as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/currency_model.h"
#include "app/state/save_controller.h"
#include "core/ordered_map.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "engine/preferences.h"
#include "engine/ui/text.h"
#include "engine/temp_folder.h"
#include "game/game_run.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_seasons_manager.h"
#include "progress/i_subseasons_manager.h"
#include "progress/reward/reward_mediator.h"
#include "progress/season_consumables_model.h"
#include "progress/seasons_manager.h"
#include "progress/subseasons_manager.h"
#include "ui/gui_root.h"
#include "tests/progress/fake_task_manager.h"
#include "tests/progress/season_fixture.h"

namespace app {
namespace {

using engine::LogLevel;
using testing::GameRun;

// Plays the packaged game up to the bus stop and follows the season through it, first offline and
// then with a fake server client put into the live managers. Each test creates its own run on the
// fixture's folder, so it can set the device clock before the first scene loads. The managers sit
// on a scene node, which is why the fake is connected only once the bus stop is reached. From then
// on the replies, the two clocks and the preferences store drive what the tests read from ports,
// window texts and log.
class SeasonRoadTest : public ::testing::Test {
 protected:
  // Counts tag hits at every log level, so a line with two of the tags would count twice. Only the
  // growth between two calls matters to the test, together with a small upper limit.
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
  // Everything below needs the loaded scene, so a start that takes longer than 15 seconds ends the
  // test.
  ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 15.f));
  auto& container = run.Container();
  auto seasons = container.Resolve<progress::ISeasonsManager>();
  ASSERT_NE(seasons, nullptr);
  // The port alone does not tell which class answers it. The cast gives null for any other
  // implementation, so this proves that the real manager is behind the port; the next two checks
  // do the same for their ports.
  EXPECT_NE(dynamic_cast<progress::SeasonsManager*>(seasons.get()), nullptr);
  EXPECT_NE(dynamic_cast<progress::SubseasonsManager*>(container.Resolve<progress::ISubseasonsManager>().get()),
            nullptr);
  EXPECT_NE(dynamic_cast<progress::SeasonConsumablesModel*>(container.Resolve<progress::ISeasonConsumablesModel>().get()),
            nullptr);
  EXPECT_EQ(container.Resolve<progress::SeasonConsumablesModel>()->SeasonsManager.get(), seasons.get())
      << "the model built at start-up holds the live manager";
  EXPECT_FALSE(seasons->IsSeasonOpen());
  // With the season closed the duration is zero and not a leftover or negative span.
  EXPECT_EQ(seasons->GetSeasonDuration(), core::TimeSpan());
  // The port must lead to the very component on the scene node. The fake server is later connected
  // through that node, which would have no effect on the ports if they held another object.
  EXPECT_EQ(run.engine.GetWorld().FindNode("Singletones")->Find("Server")->GetComponent<progress::SeasonsManager>(),
            seasons.get());
  // Looks at all lines of all levels, because being offline is a normal state and must not produce
  // errors.
  for (const auto& line : run.log.Lines()) {
    EXPECT_EQ(line.message.find("Can't resolve type progress::"), std::string::npos) << line.message;
    // Without its first letter the word matches in both spellings, "Exception" and "exception".
    EXPECT_EQ(line.message.find("xception"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("No connection to server"), std::string::npos) << line.message;
  }
  // Compares whole messages, so a line with the same beginning but another ending is not counted.
  auto count = [&](const std::string& message) {
    const auto lines = run.log.Messages(LogLevel::Info);
    return std::count(lines.begin(), lines.end(), message);
  };
  EXPECT_EQ(count("[SeasonsManager] Offline: SeasonData waits for the server"), 1);
  EXPECT_EQ(count("[SubseasonsManager] Offline: SubseasonsData waits for the server"), 1);
  // Taken after the start has settled; the long run below is measured against it. The two offline
  // lines above already account for two, which leaves room for one more.
  const std::size_t lines = SeasonLines(run);
  EXPECT_LE(lines, 3u);
  // The condition is never true, so the call runs for the full 100 seconds; its false result is
  // expected and ignored.
  run.RunUntil([] { return false; }, 100.f);
  EXPECT_EQ(SeasonLines(run), lines) << "no more season lines for 100 s of play";
}

// The fake server client handed to the live managers of the running game, answering the season and its
// leagues; the season is asked for again.
progress::testing::FakeTaskManager& ConnectFakeServer(GameRun& run) {
  // The fake lives on a node of the game's world, so the returned reference must not be used after
  // the run has ended.
  auto* node = run.engine.GetWorld().CreateNode("FakeServerClient");
  auto* fake = node->AddComponent<progress::testing::FakeTaskManager>();
  // Replies are scripted before anything is asked. The leagues are not requested in this function;
  // the managers ask for them on their own once the season has been requested.
  fake->Script(app::PackageType::SeasonData, progress::testing::ReplyFixture("season.json", "SeasonData"));
  fake->Script(app::PackageType::LeaguesData, progress::testing::ReplyFixture("season.json", "LeaguesData"));
  // Has to come before the two requests, because without a connection the managers skip a request
  // and only log that it waits for the server.
  fake->SetConnected(true);
  auto* server = run.engine.GetWorld().FindNode("Singletones")->Find("Server");
  auto* seasons = server->GetComponent<progress::SeasonsManager>();
  auto* subseasons = server->GetComponent<progress::SubseasonsManager>();
  // Each manager keeps its own reference to the client, so both must be changed; otherwise one
  // would stay offline.
  seasons->TaskManager = engine::Ref<online::ITaskManager>::FromThis(fake);
  subseasons->TaskManager = engine::Ref<online::ITaskManager>::FromThis(fake);
  // The order of these two calls fixes the order of the first two request types, which a test
  // compares exactly.
  seasons->RequestSeasons();
  subseasons->RequestSubseason();
  return *fake;
}

// Goes through the scene node and not through the container. The result is dereferenced unchecked,
// so the scene with this node must be loaded before the call.
progress::SeasonsManager& Seasons(GameRun& run) {
  return *run.engine.GetWorld().FindNode("Singletones")->Find("Server")->GetComponent<progress::SeasonsManager>();
}

// The season window's season page as the player sees it: the page shown, then its texts.
std::vector<std::string> SeasonPage(GameRun& run) {
  const std::string pages =
      "RatingSeason/RatingSeason/Window/SeasonInfo/Scroll/Viewport/Content/Season/Pages/";
  engine::Node* slots = run.engine.GetWorld().FindNode("NewGuiRoot(Clone)");
  auto text = [&](const std::string& path) {
    engine::Node* node = slots ? slots->Find(pages + path) : nullptr;
    auto* label = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return label ? label->GetText() : std::string("<none>");
  };
  std::vector<std::string> shown;
  if (!slots) return shown;
  // Checks activity in the hierarchy, so a page inside a hidden window does not count as shown. If
  // neither page is shown the list stays empty, which differs from both expected results.
  if (engine::Node* active = slots->Find(pages + "Active"); active && active->ActiveInHierarchy()) {
    shown.push_back("active");
    engine::Transform& place = slots->Find(pages + "Active/Leagues")->GetTransform();
    // One entry for each league in child order. The quotes keep an empty border text visible as
    // '', as for the third league of the fixture.
    for (int i = 0; i < place.GetChildCount(); ++i)
      shown.push_back("'" + place.GetChild(i)->GetNode().Find("Border")->GetComponent<engine::ui::Text>()->GetText() + "'");
    shown.push_back(text("Active/End"));
  } else if (engine::Node* closed = slots->Find(pages + "NotActive"); closed && closed->ActiveInHierarchy()) {
    shown.push_back("not active");
    shown.push_back(text("NotActive/NextStart"));
  }
  return shown;
}

// The packaged game with the fake server client handed to its live managers: the season opens on the
// device's Saturday, the season window shows its three leagues, which stay three after a second reply, and a
// Monday closes it again, the window then naming the next Friday.
TEST_F(SeasonRoadTest, ASeasonFromTheFakeServerOpensInTheWholeGame) {
  GameRun run(data_.Path());
  // Set before the game runs, so the managers see the Saturday from their first frame and not the
  // date of the machine.
  run.deviceClock.Set(progress::testing::SeasonSaturdayNoon());
  ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 15.f));
  progress::testing::FakeTaskManager& fake = ConnectFakeServer(run);
  progress::SeasonsManager* seasons = &Seasons(run);
  // The replies take frames to arrive and be processed, so the run goes on until all three leagues
  // are there, for at most one second.
  ASSERT_TRUE(run.RunUntil([&] { return seasons->LeaguesAndEntities().size() == 3; }, 1.f));
  // Exact order and count: the leagues are asked for last and no request is sent twice.
  EXPECT_EQ(fake.Types(), (std::vector<app::PackageType>{app::PackageType::SeasonData,
                                                          app::PackageType::SubseasonsData,
                                                          app::PackageType::LeaguesData}));
  auto ports = run.Container().Resolve<progress::ISeasonsManager>();
  EXPECT_TRUE(ports->IsSeasonOpen());
  // Asks again while the season is open. The half second that follows lets the new replies arrive,
  // and the count of 2 proves that a second leagues reply was really asked for before the size is
  // checked.
  seasons->RequestSeasons();
  run.RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(fake.CountOf(app::PackageType::LeaguesData), 2u);
  EXPECT_EQ(ports->LeaguesAndEntities().size(), 3u) << "replaced, not six";
  auto gui = run.Container().Resolve<ui::IGuiRoot>();
  gui->Show(ui::GuiPanelID::RatingSeason);
  // One frame after opening the window, so that its page is up to date before the texts are read.
  run.Step();
  EXPECT_EQ(SeasonPage(run), (std::vector<std::string>{"active", "'30%'", "'15%'", "''", "Sunday 20:00:00"}));
  gui->Hide(ui::GuiPanelID::RatingSeason);
  // Only the clock changes here. No frame runs before the next check, so the port must work out
  // the open state from the clock when it is asked.
  run.deviceClock.Set(progress::testing::SeasonMondayNoon());
  EXPECT_FALSE(ports->IsSeasonOpen());
  // The next start after that Monday is Friday, 28 June 2024 at 18:00 UTC; the window shows the
  // same moment as "06/28/2024 18:00:00".
  EXPECT_EQ(ports->NextStart(), app::testing::Utc(2024, 6, 28, 18));
  gui->Show(ui::GuiPanelID::RatingSeason);
  run.Step();
  EXPECT_EQ(SeasonPage(run), (std::vector<std::string>{"not active", "06/28/2024 18:00:00"}));
}

// A league reward in the whole game: one reward period after start the fake server sends the full reward.
// The first save fails (a store that cannot be written), so nothing is confirmed; the next period saves and
// only then confirms, with the reward granted once. Replies without a reward or malformed grant nothing.
TEST_F(SeasonRoadTest, ALeagueRewardIsSavedBeforeItIsConfirmedAndGrantedOnce) {
  GameRun run(data_.Path());
  run.deviceClock.Set(progress::testing::SeasonSaturdayNoon());
  ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 15.f));
  progress::testing::FakeTaskManager& fake = ConnectFakeServer(run);
  progress::SeasonsManager& seasons = Seasons(run);
  ASSERT_TRUE(run.RunUntil([&] { return seasons.LeaguesAndEntities().size() == 3; }, 1.f));
  auto& container = run.Container();
  auto wardrobe = container.Resolve<attic::IClothesSwitcherModel>();
  // Both gold pieces are owned before the reward arrives, so the amounts checked below are those
  // for a player who already has them.
  wardrobe->BuyClothes("Ebrith_Costume_Gold");
  wardrobe->BuyClothes("Tirelle_Hat_Gold");
  fake.Script(app::PackageType::RewardRequest, progress::testing::ReplyFixture("rewards.json", "full"));
  fake.Script(app::PackageType::RewardConfirm, progress::testing::ReplyFixture("rewards.json", "confirm"));
  std::vector<std::optional<std::int32_t>> borders;
  // Records every border event, including one without a value, so the list shows both how often
  // the event fired and what it carried.
  seasons.RewardReceived() += [&](const std::optional<std::int32_t>& border) { borders.push_back(border); };
  // What the disk held when each confirm went out.
  std::vector<std::string> savedAtConfirm;
  // Runs at the moment a request goes out. It opens the preferences file anew, so it sees what has
  // reached the disk and not what the game only holds in memory.
  fake.onRequest = [&](const progress::testing::FakeTaskManager::Request& request) {
    if (request.type != app::PackageType::RewardConfirm) return;
    engine::Preferences disk(preferences_.FilePath());
    savedAtConfirm.push_back(disk.GetString(SaveController::kGameStateKey));
  };
  const std::int32_t soft = container.Resolve<CurrencyModel>()->GetCurrentCurrency(CurrencyType::Soft);
  const auto blocked = data_.Path() / "blocked";
  // The store's path becomes a directory with something in it, so no file can be written there or
  // moved into its place. This makes the save fail without touching the game's code.
  std::filesystem::create_directories(blocked / "in-the-way");
  // Installing returns the store used so far. It is kept so that the second hour can write to the
  // real file again.
  auto goodStore = engine::Preferences::Install(std::make_unique<engine::Preferences>(blocked));
  // An hour of game clock in minute-long frames: the reward interval's first tick.
  auto minutes = [&](int count) {
    // A frame of 60 seconds would otherwise be cut to the engine's maximum. Device clock and
    // engine then advance by the same amount: 60 rounds of 60 seconds give 3600 seconds on both.
    run.engine.SetMaximumDeltaTime(60.f);
    for (int i = 0; i < count; ++i) {
      run.deviceClock.Advance(core::TimeSpan::FromSeconds(60));
      run.engine.Step(60.f);
    }
    run.Step();
  };
  minutes(60);
  // The first tick asks once and grants the reward in memory, but the failed save keeps the
  // confirm back and leaves it pending.
  EXPECT_EQ(fake.CountOf(app::PackageType::RewardRequest), 1u);
  EXPECT_EQ(fake.CountOf(app::PackageType::RewardConfirm), 0u) << "a failed save sends no confirm";
  EXPECT_TRUE(seasons.IsConfirmPending());
  auto popup = container.Resolve<progress::RewardMediator>();
  EXPECT_EQ(popup->ReceivedItem(), (core::OrderedMap<std::string, std::int32_t>{
                                       {"Soft", 362}, {"Tirelle_Gold_Set", 1}, {"frame_champion", 1}}));
  EXPECT_EQ(container.Resolve<CurrencyModel>()->GetCurrentCurrency(CurrencyType::Soft) - soft, 362);
  // Put back before the next period, so the save that comes first in the coming tick can succeed.
  engine::Preferences::Install(std::move(goodStore));
  minutes(60);
  EXPECT_EQ(fake.CountOf(app::PackageType::RewardRequest), 1u) << "the tick confirms instead of asking again";
  // The next line reads the first entry, so the size is checked first; it also proves that the
  // confirm went out once.
  ASSERT_EQ(savedAtConfirm.size(), 1u);
  EXPECT_NE(savedAtConfirm[0].find("frame_champion"), std::string::npos) << "saved before the confirm went out";
  EXPECT_FALSE(seasons.IsConfirmPending());
  // Still 362 and not 724: the second period repeats the save but not the grant. The single border
  // event below shows the same for the listeners.
  EXPECT_EQ(container.Resolve<CurrencyModel>()->GetCurrentCurrency(CurrencyType::Soft) - soft, 362) << "granted once";
  EXPECT_EQ(borders, (std::vector<std::optional<std::int32_t>>{15}));

  const std::int32_t after = container.Resolve<CurrencyModel>()->GetCurrentCurrency(CurrencyType::Soft);
  // Builds a reply marked as a success, so that only the body decides how it is handled.
  auto reply = [](const std::string& path) {
    app::Package package;
    package.PackageType = app::PackageType::Success;
    package.Data = progress::testing::ReplyFixture("rewards.json", path);
    return package;
  };
  run.log.Clear();
  // The parser is called directly, without waiting for another period. The log was cleared before,
  // so the warning must come from this reply.
  seasons.ParseRewardResponse(reply("noReward"));
  EXPECT_TRUE(run.log.Contains(engine::LogLevel::Warning, "***** [SeasonsManager] : You have no season reward to obtain."));
  const char* malformed[] = {"short", "noKind", "badCurrency", "hugeAmount", "negativeCompensation",
                             "unreadableReward", "borderText", "tooManyEntities"};
  for (const char* fixture : malformed) {
    // Cleared for each fixture, so the count of exactly one error applies to this reply alone.
    run.log.Clear();
    seasons.ParseRewardResponse(reply(std::string("malformed/") + fixture));
    EXPECT_EQ(run.log.Count(engine::LogLevel::Error), 1u) << fixture;
    EXPECT_TRUE(run.log.ContainsSubstring(engine::LogLevel::Error, "Malformed RewardRequest reply")) << fixture;
  }
  // Compares with the balance taken before the reply without a reward and the eight malformed
  // ones: none of them may grant even a part of its content. The border count below must also stay
  // at one.
  EXPECT_EQ(container.Resolve<CurrencyModel>()->GetCurrentCurrency(CurrencyType::Soft), after);
  EXPECT_EQ(borders.size(), 1u);
}

}  // namespace
}  // namespace app
