/*
 * Checks the text of the statistics events that each gatherer sends when the game objects it
 * listens to raise theirs. A test wires a gatherer to real models or fakes, calls Init with a
 * recording service, raises events by hand and compares the lines the first sink received. The
 * fixture's Events() returns those lines and empties the journal, so tests call it once after
 * setup to drop earlier lines and again to read the result. Some tests go on to check what Dispose
 * stops, what a repeated event does, or what is logged when a dependency is absent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attic/fake_clothes_switcher_model.h"
#include "attic/i_attic_customization_mediator.h"
#include "collecting/battery_limited_collection.h"
#include "domain/collecting/i_spell_events.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "online/purchases/purchase_processor.h"
#include "online/statistics/achievements_stats_gatherer.h"
#include "online/statistics/attic_stats_gatherer.h"
#include "online/statistics/currency_soft_stats_gatherer.h"
#include "online/statistics/items_stats_gatherer.h"
#include "online/statistics/magic_stats_gatherer.h"
#include "online/statistics/quests_skip_gatherer.h"
#include "online/statistics/recording_statistics_service.h"
#include "online/statistics/time_cheat_gatherer.h"
#include "online/statistics/tutorial_progress_stats_gatherer.h"
#include "progress/daily_quest_model.h"
#include "progress/i_achievement_events.h"
#include "progress/unlocks_fixture.h"
#include "shops/fake_trade_events.h"
#include "world/character_control.h"

namespace online {
namespace {

using testing::Journal;

// The events as the first sink received them, without the sink's name.
class GatherersTest : public ::testing::Test {
 protected:
  // The service is made ready here, before any test passes it to a gatherer's Init.
  GatherersTest() { service.OnInjected(); }

  // Keeps lines starting with "sinkA " and cuts those six characters, so "sinkA IAP Hard=30"
  // becomes "IAP Hard=30". Other sinks' lines are dropped. The whole journal is cleared, so a
  // second call returns only what came after the first.
  Journal Events() {
    Journal events;
    for (const std::string& line : journal)
      if (line.starts_with("sinkA ")) events.push_back(line.substr(6));
    journal.clear();
    return events;
  }

  engine::ScopedPreferences preferences;
  progress::testing::UnlocksFixture unlocks;
  // Declared before the service, which is constructed with it and records into it.
  Journal journal;
  testing::TestStatisticsService service{journal};
};

TEST_F(GatherersTest, MoneyEventsCarryTheirAmountsAndStopAtDispose) {
  unlocks.Start();
  // The soft amount, 250, comes back as the total_quantity of the Login event.
  unlocks.Wallet(250, 5);
  auto trade = std::make_shared<shops::testing::FakeTradeEvents>();
  auto daily = std::make_shared<progress::DailyQuestModel>();
  auto purchases = std::make_shared<PurchaseProcessor>();
  CurrencySoftStatsGatherer gatherer;
  gatherer.CurrencyModel = unlocks.container.Resolve<app::CurrencyModel>();
  gatherer.TradeModel = trade;
  gatherer.DailyQuestModel = daily;
  gatherer.UnlocksModel = unlocks.container.Resolve<progress::UnlocksModel>();
  gatherer.LocationUpgradesModel = unlocks.container.Resolve<progress::LocationUpgradesModel>();
  gatherer.PurchaseProcessor = purchases;
  // Discards what the setup recorded. It stands before Init here because the Login event sent by
  // Init is part of what is checked.
  Events();

  gatherer.Init(service);
  trade->bought.Raise("fam_lampwick_1", 2, 40, app::CurrencyType::Soft);
  trade->sold.Raise("vase_blue", 1, 12, app::CurrencyType::Hard);
  daily->DailyQuestCurrencySoftGain.Raise(50);
  // An amount of zero is still sent, as location_unlock=0, and not filtered out.
  unlocks.Unlocks().CurrencySoftSpent.Raise(0);
  unlocks.Upgrades().CurrencySoftSpent.Raise(20);
  purchases->CurrencyPurchased.Raise(app::CurrencyType::Hard, 30);
  purchases->CurrencyPurchased.Raise(app::CurrencyType::Soft, 100);
  // 7 is outside the named currencies. It must produce no line at all, so the expected list goes
  // straight from "IAP Soft=100" to the offer.
  purchases->CurrencyPurchased.Raise(static_cast<app::CurrencyType>(7), 5);
  // An offer is sent with its id as the parameter name and an empty value, hence the line ending
  // in "=".
  purchases->OfferPurchased.Raise("offer.event1");
  EXPECT_EQ(Events(), (Journal{
                          "Login total_quantity=250",
                          "Shop Buy=fam_lampwick_1 Buy_currencyType=Soft Buy_quantity=2 Buy_total_price=40",
                          "Shop Sell=vase_blue Sell_currencyType=Hard Sell_quantity=1 Sell_total_price=12",
                          "Daily_Quest_Complete daily_quest_reward=50",
                          "Unlocks_Currency_Soft_Spent location_unlock=0",
                          "Location_Upgrades_Currency_Soft_Spent location_upgrade=20",
                          "IAP Hard=30",
                          "IAP Soft=100",
                          "Offer offer.event1=",
                      }));

  // Afterwards the same sources are raised again while the gatherer is still alive, so a handler
  // left subscribed would show up as a line.
  gatherer.Dispose();
  trade->bought.Raise("fam_lampwick_1", 1, 20, app::CurrencyType::Soft);
  trade->sold.Raise("fam_lampwick_1", 1, 10, app::CurrencyType::Soft);
  daily->DailyQuestCurrencySoftGain.Raise(50);
  unlocks.Unlocks().CurrencySoftSpent.Raise(5);
  unlocks.Upgrades().CurrencySoftSpent.Raise(5);
  purchases->CurrencyPurchased.Raise(app::CurrencyType::Hard, 30);
  purchases->OfferPurchased.Raise("offer.event1");
  EXPECT_TRUE(Events().empty()) << "every handler is removed, the offer's too";
}

TEST_F(GatherersTest, TheFirstFamiliarAndTheFirstPlantOfAGameStateAreTutorialCatches) {
  auto character = std::make_shared<world::CharacterControl>();
  auto batteries = std::make_shared<collecting::BatteryLimitedCollection>();
  ItemsStatsGatherer gatherer;
  gatherer.SaveController = unlocks.save;
  gatherer.CharacterControl = character;
  gatherer.PlayerItemsModel = unlocks.items;
  gatherer.BattetBatteryLimitedCollection = batteries;
  // Makes the state look like a save with no entry for plants, while the familiar entry stays as
  // the fixture made it. The gatherer has to treat a missing entry as "not taken yet" and not fail
  // on the lookup.
  unlocks.save->state.IsFirstTaken.erase(collecting::CollectableType::Plant);
  gatherer.Init(service);
  Events();

  using collecting::CollectableType;
  // The first catch of a type gives a tutorial event that names the type and not the item, so
  // "owl" does not appear. The next gives Get_ and the item's id. The last argument, 1 or 4 here,
  // is not part of either event.
  character->CollectedCardSucccess.Raise(CollectableType::Familiar, "owl", 1);
  character->CollectedCardSucccess.Raise(CollectableType::Familiar, "fox", 4);
  character->CollectedCardSucccess.Raise(CollectableType::Plant, "fern", 2);
  // Repeats the same plant on purpose: what counts is whether the type was taken before, not the
  // item, so the second "fern" is an ordinary catch.
  character->CollectedCardSucccess.Raise(CollectableType::Plant, "fern", 2);
  unlocks.items->IncreaseSuccess().Raise(120);
  // The slot type and the number are joined into one value, Buy_Soft_3.
  batteries->BatterySlotsUnlocked.Raise(collecting::BatterySlotType::Soft, 3);
  EXPECT_EQ(Events(), (Journal{"Item Tutorial=First_Familiar", "Item Main=Get_fox", "Item Tutorial=First_Plant",
                               "Item Main=Get_fern", "Item Inventory=Upgrade_120", "Item Inventory=Buy_Soft_3"}));
  EXPECT_TRUE(unlocks.save->state.IsFirstTaken.at(CollectableType::Familiar));
  EXPECT_TRUE(unlocks.save->state.IsFirstTaken.at(CollectableType::Plant)) << "a type missing from the save is added";
}

TEST_F(GatherersTest, AMilestoneIsSentOncePerGameStateAndRestartsTheStageClock) {
  TutorialProgressStatsGatherer gatherer;
  gatherer.SaveController = unlocks.save;
  gatherer.Init(service);
  Events();
  // The four parts joined by underscores form the key kept in SentEvents:
  // Location_Tutorial_Park_Reached. Parts that are None are left out of it, so the second
  // milestone's key is just "Start".
  StatsParams park{StatsGroup::Location, StatsEvents::Tutorial, "Park", StatsPostfix::Reached};
  StatsParams none{StatsGroup::None, StatsEvents::None, "Start", StatsPostfix::None};
  // A non-zero stage time, so that the reset to 0 by the first milestone can be seen.
  unlocks.save->state.TutorialStageTimeCounter = 42.5;
  gatherer.SendTutorialMilestoneEvent(park);
  EXPECT_EQ(unlocks.save->state.TutorialStageTimeCounter, 0.0);
  gatherer.SendTutorialMilestoneEvent(none);
  EXPECT_EQ(Events(), (Journal{"Location Tutorial=Park_Reached", "None None=Start"}));
  EXPECT_EQ(unlocks.save->state.SentEvents, (std::vector<std::string>{"Location_Tutorial_Park_Reached", "Start"}));

  // Set again so that a repeat can be told from a first sending: a duplicate must leave the clock
  // at 7, add no key and send nothing but a warning to the log.
  unlocks.save->state.TutorialStageTimeCounter = 7.0;
  engine::LogCapture log;
  gatherer.SendTutorialMilestoneEvent(park);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Possible tutorial progress milestone duplicate: Location_Tutorial_Park_Reached"));
  EXPECT_EQ(unlocks.save->state.TutorialStageTimeCounter, 7.0);
  EXPECT_EQ(unlocks.save->state.SentEvents.size(), 2u);
}

// The decoration screen, the spell system and the achievements as their mediators will offer them.
struct FakeNeighbours final : attic::IAtticCustomizationMediator,
                              collecting::ISpellEvents,
                              progress::IAchievementEvents {
  // Each override below returns one of these members by reference, so a test raising the member
  // reaches the handler a gatherer attached through the interface.
  engine::Event<shops::DecorType> placed;
  engine::Event<collecting::SpellType> cast, cooled;
  engine::Event<progress::AchievementsTypes, std::int32_t> paid;
  engine::Event<shops::DecorType>& OnStorageItemPlaced() override { return placed; }
  engine::Event<collecting::SpellType>& OnSpellCast() override { return cast; }
  engine::Event<collecting::SpellType>& OnSpellCooldown() override { return cooled; }
  engine::Event<progress::AchievementsTypes, std::int32_t>& OnAchievementRecieved() override { return paid; }
};

TEST_F(GatherersTest, TheWardrobeTheAtticTheQuestLogSpellsAndAchievements) {
  auto container = std::make_shared<core::di::Container>();
  auto neighbours = std::make_shared<FakeNeighbours>();
  // One object is registered under three interfaces. The gatherers look up their neighbour in the
  // container by interface, so the registrations must come before the Init calls.
  container->RegisterInstance<attic::IAtticCustomizationMediator>(neighbours);
  container->RegisterInstance<collecting::ISpellEvents>(neighbours);
  container->RegisterInstance<progress::IAchievementEvents>(neighbours);
  auto wardrobe = std::make_shared<attic::testing::FakeClothesSwitcherModel>();
  AtticStatsGatherer attic;
  attic.ClothesSwitcherModel = wardrobe;
  attic.Container = container;
  QuestsSkipGatherer quests;
  quests.QuestsModel = unlocks.container.Resolve<progress::QuestsModel>();
  MagicStatsGatherer magic;
  magic.Container = container;
  AchievementsStatsGatherer achievements;
  achievements.Container = container;
  TimeCheatGatherer clock;
  // The gatherers are started through their common interface, in list order. The Events() call
  // that follows drops whatever starting them recorded.
  for (IStatisticsGatherer* gatherer : std::initializer_list<IStatisticsGatherer*>{&attic, &quests, &magic, &achievements, &clock})
    gatherer->Init(service);
  Events();

  wardrobe->OnClothesBought().Raise("Prem_Tirelle_1");
  // The character is sent as the parameter name with an empty value, giving "Girl Idrel=".
  wardrobe->clothesSet.Raise(world::CharacterType::Idrel);
  neighbours->placed.Raise(shops::DecorType::Frame);
  unlocks.Quests().QuestTimeHardSkipped.Raise("UL_City_ParkGate");
  neighbours->cast.Raise(collecting::SpellType::NatureChange);
  // A finished cooldown is reported as Skip_ and the spell, a cast as Use_ and the spell.
  neighbours->cooled.Raise(collecting::SpellType::NatureChange);
  neighbours->paid.Raise(progress::AchievementsTypes::SpendGold, 2);
  // Called directly, as this gatherer is given no model to listen to. A negative difference is
  // sent with its sign.
  clock.OnTimeCheating(-3600);
  EXPECT_EQ(Events(), (Journal{"IAP Costume=Prem_Tirelle_1", "Girl Idrel=", "Location Attic=Frame_Placed",
                               "Location Unlock=UL_City_ParkGate_Skip", "Item Magic=Use_NatureChange", "Item Magic=Skip_NatureChange",
                               "Achieve SpendGold=2", "TimeCheat delta=-3600"}));
  // Only the clock gatherer is disposed. A later call on it must return quietly without a service,
  // since its method can still be called from outside.
  clock.Dispose();
  clock.OnTimeCheating(5);
  EXPECT_TRUE(Events().empty()) << "the clock gatherer forgets the service";
}

// With an empty container each Init must return normally and log which neighbour is absent. The
// wardrobe model is left unset too, so the attic gatherer has to get past both.
TEST_F(GatherersTest, ANeighbourNotBuiltYetIsNamedOnceAndGathersNothing) {
  auto empty = std::make_shared<core::di::Container>();
  AtticStatsGatherer attic;
  attic.Container = empty;
  MagicStatsGatherer magic;
  magic.Container = empty;
  AchievementsStatsGatherer achievements;
  achievements.Container = empty;
  engine::LogCapture log;
  attic.Init(service);
  magic.Init(service);
  achievements.Init(service);
  // Compares the complete list of info messages, so a repeated notice, an extra one or a different
  // order would fail as well as a missing one.
  EXPECT_EQ(log.Messages(engine::LogLevel::Info),
            (std::vector<std::string>{
                "[Statistics] AtticCustomizationMediator is not built yet: placed attic items are not gathered",
                "[Statistics] MagicMediator is not built yet: spells cast and cooled down are not gathered",
                "[Statistics] AchievementMediator is not built yet: paid achievement stages are not gathered"}));
}

}  // namespace
}  // namespace online
