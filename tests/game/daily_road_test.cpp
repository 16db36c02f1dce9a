// The daily quests in the whole game: the packaged game reaches the bus stop on 1 March 2025 at 02:00 UTC, the
// cheat interface switches the generators on, the refresh renews them at the design hour, and the road's
// cards, the trade model's purchases and watched advertisements count into them. Beside them the achievements:
// a card caught before the phone's achievements button is on is lost, one caught after counts into its chain,
// the finished stage lights the HUD's notice and its claim pays.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/state/save_controller.h"
#include "domain/shops/i_trade_model.h"
#include "engine/temp_folder.h"
#include "engine/preferences.h"
#include "game/game_run.h"
#include "progress/achievements/achievement_chain_view.h"
#include "progress/achievements/achievement_mediator.h"
#include "progress/daily_quest_model.h"
#include "ui/gui_controls_manager.h"
#include "world/character_control.h"

namespace app {
namespace {

using engine::LogLevel;
using progress::DailyActivity;
using progress::DailyQuest;
using testing::GameRun;
using progress::AchievementsTypes;
using ui::GuiControlID;

// Dereferences the parse result without a check, so callers pass well-formed ISO literals only;
// the trailing Z makes them UTC.
core::DateTime At(const char* iso) { return *core::DateTime::ParseIso(iso); }

// Compares the end of the name only; the common prefix is checked separately in the first test. A
// generator that names a quest after a further place key fails that test until the key is listed
// here.
bool EndsWithASpotKey(const std::string& name) {
  for (const char* key : {"SCRIPTABLE_TEXTDB_TEXT_INFOREST", "SCRIPTABLE_TEXTDB_TEXT_INPARK",
                          "SCRIPTABLE_TEXTDB_TEXT_INCITY", "SCRIPTABLE_TEXTDB_TEXT_NEARURBAN",
                          "SCRIPTABLE_TEXTDB_TEXT_OPENFIELD", "SCRIPTABLE_TEXTDB_TEXT_NEARBUSHES",
                          "SCRIPTABLE_TEXTDB_TEXT_NEARTREES"})
    if (name.ends_with(key)) return true;
  return false;
}

// Builds a quest by hand with a single target and leaves the other fields at their defaults, so
// the test decides exactly what may count into it. Its name carries no place key and would not
// pass EndsWithASpotKey.
std::shared_ptr<DailyQuest> PhotoQuest(progress::CollectibleParamForDailyQuests target) {
  auto quest = std::make_shared<DailyQuest>();
  quest->Name = "SCRIPTABLE_TEXTDB_TEXT_DAILY_PHOTO";
  quest->ActivityType = DailyActivity::PhotoFamiliar;
  quest->Targets.push_back(std::make_shared<progress::CollectibleParamForDailyQuests>(std::move(target)));
  return quest;
}

// Adds up quantities instead of counting entries, because equal cards are merged: two lampwick
// cards make one entry with quantity 2, which counts as 2 here.
std::int32_t Counted(const DailyQuest& quest) {
  std::int32_t sum = 0;
  for (const auto& entry : quest.AddedItemsPool) sum += entry->Quantity;
  return sum;
}

class DailyRoadTest : public ::testing::Test {
 protected:
  // Reads the log, so once the arrival line is written this stays true for the rest of the run.
  static bool AtTheBusStop(GameRun& run) {
    return run.log.ContainsSubstring(LogLevel::Info, "OnTeleportComplete TELEPORT_BUSSTOP");
  }

  // Both members outlive the GameRun, which is a local of the test body, so the folder and the
  // preferences are still there while the game shuts down.
  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(DailyRoadTest, TheGeneratorsRenewAtTheDesignHourAndTheRoadCountsIntoThem) {
  GameRun run(data_.Path());
  // Set before the first frame so that the start already sees this time, one hour before the 03:00
  // refresh.
  run.deviceClock.Set(At("2025-03-01T02:00:00Z"));
  ASSERT_TRUE(run.RunUntil([&] { return AtTheBusStop(run); }, 30.f));
  auto& container = run.Container();
  auto daily = container.Resolve<progress::DailyQuestModel>();
  auto port = container.Resolve<progress::IDailyQuestModel>();
  // Both registrations must give the same object, since the test switches generators through the
  // port and adds quests through the model.
  ASSERT_EQ(port.get(), static_cast<progress::IDailyQuestModel*>(daily.get()));
  GameState& state = *container.Resolve<ISaveController>()->GetGameState();

  // The first two flags give the photo and the plant quest, and the asserts below rely on that
  // order in the list.
  port->GeneratorIsActive({true, true, false, false});
  ASSERT_EQ(state.DailyQuests.size(), 2u);
  // These shared pointers keep the old quests alive past the refresh, so a renewed quest cannot
  // get the same address and pass for the old one.
  const auto photo = state.DailyQuests[0];
  const auto plant = state.DailyQuests[1];
  EXPECT_EQ(photo->ActivityType, DailyActivity::PhotoFamiliar);
  EXPECT_EQ(plant->ActivityType, DailyActivity::CutThePlant);
  for (const auto& quest : {photo, plant}) {
    EXPECT_TRUE(quest->Name.starts_with("SCRIPTABLE_TEXTDB_TEXT_DAILY_")) << quest->Name;
    EXPECT_TRUE(EndsWithASpotKey(quest->Name)) << quest->Name;
  }
  // The stamp is the latest refresh hour already passed, not the current time: at 02:00 on 1 March
  // that is 03:00 on 28 February.
  EXPECT_EQ(state.LastDailyQuestUpdate.ToIsoString(), At("2025-02-28T03:00:00Z").ToIsoString());
  EXPECT_EQ(state.RewardBox.NeedCompletedQuestsToOpen, 2);
  // A copy, because the refresh shifts the list in the state.
  const std::vector<bool> history = state.RewardBox.CompletedHistory;

  // Two seconds before the hour, so the game crosses 03:00 by running and not by a jump of the
  // clock.
  run.deviceClock.Set(At("2025-03-01T02:59:58Z"));
  // The list may be empty for a moment while it is renewed, so emptiness is tested before the
  // first element is read. The extra second afterwards gives the rest of the renewal time to
  // finish.
  ASSERT_TRUE(run.RunUntil([&] { return state.DailyQuests.empty() || state.DailyQuests[0] != photo; }, 5.f));
  run.RunUntil([] { return false; }, 1.f);
  ASSERT_EQ(state.DailyQuests.size(), 2u);
  EXPECT_NE(state.DailyQuests[1], plant);
  EXPECT_EQ(state.LastDailyQuestUpdate.ToIsoString(), At("2025-03-01T03:00:00Z").ToIsoString());
  // The refresh drops the oldest day, moves the other two forward and appends false, as no quest
  // was completed: {a, b, c} becomes {b, c, false}.
  EXPECT_EQ(state.RewardBox.CompletedHistory, (std::vector<bool>{history[1], history[2], false}));

  // The purchases generator switched on during the day adds its quest only; every generator on, as the
  // cheat panel switches them, finds a template for each.
  port->GeneratorIsActive({true, true, true, true});
  EXPECT_EQ(state.DailyQuests.size(), 4u);
  EXPECT_FALSE(run.log.ContainsSubstring(LogLevel::Error, "is not exists"));
  // The box still asks for two completed quests although the day now has four.
  EXPECT_EQ(state.RewardBox.NeedCompletedQuestsToOpen, 2);

  // The bus stop gives no area: a place target counts its group's cards, an area target too.
  auto nearUrban = PhotoQuest({InventoryId(InventoryType::Familiar, "Any", 1), 3, Location::Urban});
  auto inForest = PhotoQuest({InventoryId(InventoryType::Familiar, "Any", 1), 3, UnlockID::UL_Forest});
  daily->AddDailyQuest(nearUrban);
  daily->AddDailyQuest(inForest);
  ILimitedItemCollection& cards = container.Resolve<IPlayerItemsModel>()->Inventory();
  // Three cards go in, two lampwick and one mossbeard. The urban quest takes the lampwick pair as
  // one entry of 2, the forest quest counts 1, so neither takes all three.
  cards.Add("fam_lampwick_2", 1);
  cards.Add("fam_lampwick_2", 1);
  cards.Add("fam_mossbeard_1", 1);
  ASSERT_EQ(nearUrban->AddedItemsPool.size(), 1u);
  EXPECT_EQ(nearUrban->AddedItemsPool[0]->Quantity, 2);
  EXPECT_EQ(Counted(*inForest), 1);
  // Written straight into the state instead of travelling. The same mossbeard card is then added
  // again, so only the place can explain why the sum stays at 1.
  state.LastVisitedTeleportName = Teleport::TELEPORT_CITY;
  cards.Add("fam_mossbeard_1", 1);
  EXPECT_EQ(Counted(*inForest), 1) << "in the city a forest quest counts nothing";

  // Two purchases of a ware make two entries and no event.
  std::shared_ptr<DailyQuest> buy;
  // Found by activity and not by index, since the quests added by hand above share the list.
  for (const auto& quest : state.DailyQuests)
    if (quest->ActivityType == DailyActivity::BuyItem) buy = quest;
  ASSERT_TRUE(buy);
  int changes = 0;
  // Subscribed only now, so changes made by the earlier steps are not counted.
  daily->OnDataChange += [&] { ++changes; };
  auto trade = container.Resolve<shops::ITradeModel>();
  // Raising the model's event stands for a purchase and needs no shop window.
  trade->ItemBought().Raise("battery_small", 1, 10, CurrencyType::Soft);
  trade->ItemBought().Raise("battery_small", 1, 10, CurrencyType::Soft);
  // Unlike equal cards, equal purchases are not merged into one entry.
  EXPECT_EQ(buy->AddedItemsPool.size(), 2u);
  EXPECT_EQ(changes, 0);

  // Three advertisements reported from another thread within 0.3 s count once.
  std::shared_ptr<DailyQuest> ads;
  for (const auto& quest : state.DailyQuests)
    if (quest->ActivityType == DailyActivity::WatchAds) ads = quest;
  ASSERT_TRUE(ads);
  // Taken before the reports, so the check below is on the increase and not on the total.
  const std::int32_t watched = Counted(*ads);
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) daily->OnFinishedAds();
  });
  // All three reports are in before the next frame runs; the half second after that outlasts the
  // 0.3 s window.
  worker.join();
  run.RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(Counted(*ads), watched + 1);
}

TEST_F(DailyRoadTest, ACaughtFamiliarCountsOnceTheButtonIsOnAndItsClaimPays) {
  GameRun run(data_.Path());
  ASSERT_TRUE(run.RunUntil([&] { return AtTheBusStop(run); }, 30.f));
  auto& container = run.Container();
  auto achievements = container.Resolve<progress::AchievementMediator>();
  auto controls = container.Resolve<ui::GuiControlsManager>();
  auto character = container.Resolve<world::CharacterControl>();
  auto wallet = container.Resolve<CurrencyModel>();
  GameState& state = *container.Resolve<ISaveController>()->GetGameState();
  ASSERT_EQ(achievements->Chains().size(), 24u);
  const CollectibleGroup* familiar = container.Resolve<CollectableGroupsDB>()->Familiars().at(0);

  // Set explicitly, so the first catch does not depend on the button's state in a new game.
  controls->SetGuiControlState(GuiControlID::AchievementsMobileButton, false);
  character->CollectFamiliar(familiar->Name, 1);
  // The key itself must be missing; a stored zero would fail too.
  EXPECT_FALSE(state.AchievementTotalCollected.contains(AchievementsTypes::PhotoOfFamiliarAny));

  controls->SetGuiControlState(GuiControlID::AchievementsMobileButton, true);
  character->CollectFamiliar(familiar->Name, 1);
  // Exactly 1 after two catches: the one made while the button was off is not added later.
  EXPECT_EQ(state.AchievementTotalCollected.at(AchievementsTypes::PhotoOfFamiliarAny), 1);
  EXPECT_TRUE(controls->GetGuiControlState(GuiControlID::AchievementNotificationButton));

  achievements->ShowCompletedAchievement();
  EXPECT_TRUE(achievements->View()->GetNode().ActiveInHierarchy());
  const std::int32_t soft = wallet->GetCurrentCurrency(CurrencyType::Soft);
  auto& row = *achievements->Chains().at(AchievementsTypes::PhotoOfFamiliarAny)->GetNode()
                   .GetComponent<progress::AchievementChainView>();
  // Read from the row before the click, because the claim moves the chain on to its next stage.
  // The label has to begin with a number for the conversion to work.
  const std::int32_t award = std::stoi(row.numberOfRewardsText->GetText());
  row.rewardButton->onClick.Raise();
  EXPECT_EQ(wallet->GetCurrentCurrency(CurrencyType::Soft), soft + award);
  EXPECT_EQ(state.AchievementCurrentStages.at(AchievementsTypes::PhotoOfFamiliarAny), 1);
  achievements->Hide();
  // The only finished stage has been claimed, so nothing is left for the notice to announce.
  EXPECT_FALSE(controls->GetGuiControlState(GuiControlID::AchievementNotificationButton));
  // The first letter is left out of the search so that both spellings, capital and small, are
  // found; errors of other parts of the game are not judged here.
  for (const auto& line : run.log.Messages(LogLevel::Error))
    if (line.find("chievement") != std::string::npos) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace app
