// The scenario actions that give or take items, tools, currency, quests of the day and phone messages, run by
// the real runner over the charge tools' game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collecting/charge_tools_fixture.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "progress/i_daily_quest_model.h"
#include "progress/messages_model.h"
#include "progress/recording_reward_popup.h"
#include "progress/reward/league_reward_fakes.h"
#include "scenarios/quest_script_fixture.h"
#include "scenarios/scenario_fixture.h"
#include "scenarios/state_actions.h"

namespace scenarios {
namespace {

using engine::LogLevel;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// The daily quests as the scenarios drive them: what was added and the last generator switches.
struct RecordingDailyQuests final : progress::IDailyQuestModel {
  // Kept in order of arrival and shared with the caller, so a test reads the very quest the action
  // built.
  std::vector<std::shared_ptr<progress::DailyQuest>> added;
  // One entry per call, holding all four flags, so a second switch would show up as a second
  // entry.
  std::vector<std::array<bool, 4>> switches;
  void GeneratorIsActive(const std::array<bool, 4>& active) override { switches.push_back(active); }
  void AddDailyQuest(std::shared_ptr<progress::DailyQuest> dailyQuest) override { added.push_back(std::move(dailyQuest)); }
  void DEBUG_UpdateDailyQuests() override {}
};

// Deliberately no gtest fixture by itself: the case tables below build a fresh one for each row,
// with its own save, container and scenario, and GiftActionsTest adds the gtest part.
struct Gifts : collecting::testing::ChargeToolsFixture {
  // Must stay above items, whose initializer uses it: members are built in the order they are
  // declared.
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<testing::FakePlayerItems> items = std::make_shared<testing::FakePlayerItems>(groups);
  std::shared_ptr<progress::testing::RecordingRewardPopup> popup =
      std::make_shared<progress::testing::RecordingRewardPopup>();
  std::shared_ptr<progress::testing::RecordingAtticStorage> attic =
      std::make_shared<progress::testing::RecordingAtticStorage>();
  std::shared_ptr<RecordingDailyQuests> daily = std::make_shared<RecordingDailyQuests>();

  // Items, popup, attic and daily quests are fakes that note what reaches them; the messages model
  // is the real one. All are registered before a scenario runs, as its actions work on them.
  Gifts() {
    RegisterStateActions();
    container.RegisterInstance<app::IPlayerItemsModel>(items);
    container.RegisterInstance<progress::IRewardPopup>(popup);
    container.RegisterInstance<attic::IAtticMediator>(attic);
    container.RegisterInstance<progress::IDailyQuestModel>(daily);
    container.RegisterSingletonAs<progress::MessagesModel, progress::IMessagesModel>();
    AddTimeManager();
  }

  // Runs one state holding these actions, which moves on to an idle state when they have all finished;
  // the state the scenario stands in afterwards.
  std::string RunState(const Json& actions) {
    // The document has two states: Give holds the actions under test and leaves on FINISHED, Given
    // is empty and goes nowhere. Ending in Given therefore proves that every action finished; one
    // that hangs leaves the machine in Give.
    Put("FSMs/QuestScenarios/Gifts.json",
        testing::ScenarioDocument("Gifts", "NonTutorial",
                                  Json::array({{{"name", "Give"},
                                                {"actions", actions},
                                                {"transitions", Json::array({{{"on", "FINISHED"}, {"to", "Given"}}})}},
                                               {{"name", "Given"}, {"actions", Json::array()}}})));
    // A runner built before (the charge tools' model asks for it) has read the folder already.
    container.Resolve<IQuestScenarioFiles>()->ReloadResources();
    // The order is fixed: the files are read again, the scenarios start, the event starts Gifts,
    // and one step of a tenth of a second lets the actions run and the transition follow.
    StartScenarios();
    auto runner = container.Resolve<QuestScenarioRunner>();
    runner->ScenarioSendsStartAnotherEvent("Gifts");
    Step(0.1f);
    // A scenario that is not running, or has no machine, gives an empty name, so the comparison
    // with Given fails instead of a null pointer being followed.
    QuestRunnerInstance* instance = runner->FindRunning("Gifts");
    return instance && instance->Machine() ? instance->Machine()->ActiveStateName() : std::string();
  }
  static Json Action(const std::string& type, Json params = Json::object()) {
    return testing::ScenarioFixture::StateAction(type, std::move(params));
  }
  // Counts one concrete item, not the group it may belong to.
  std::int32_t Held(const std::string& id) { return items->GetConcreteItemQuantity(id); }
};

struct GiftActionsTest : Gifts, ::testing::Test {};

TEST_F(GiftActionsTest, InventoryGiftsReachTheInventoryOrTheAtticAndTheirPopups) {
  // Two stacks are held at the start. The first card_b opens the third, so card_c finds no room
  // and gets nothing, while the later card_b joins its stack: 1 + 2 = 3. The removal of card_d has
  // to stay last, so that its stack still takes up room when card_c comes.
  items->Cards().Add("card_a", 1);
  items->Cards().Add("card_d", 1);
  // Three stacks fill it: only the additions past the capacity can open another.
  items->Cards().Capacity(3);
  // Opened before the run, so that the error count at the end covers every action.
  engine::LogCapture log;
  EXPECT_EQ(RunState(Json::array(
                {Action("AddItemToPlayerInventory", {{"ItemName", "card_a"}, {"Quantity", 2}}),
                 Action("AddItemsToPlayer",
                        {{"UserStorageItemInfo", Json::array({{{"ItemId", "stool"}, {"Count", 3}, {"UserStorageType", "Storage"}},
                                                              {{"ItemId", "card_b"}, {"Count", 1}, {"UserStorageType", "Inventory"}}})}}),
                 Action("AddItemsWithTollsInventory",
                        {{"ToolsName", "CamSoft1"}, {"ToolsQuantity", 1}, {"ItemName", "card_c"}, {"Quantity", 4}}),
                 Action("AddItemsWithTollsInventory",
                        {{"ToolsName", "CamSoft1"}, {"ToolsQuantity", 1}, {"ItemName", "card_b"}, {"Quantity", 2}}),
                 Action("RemoveItemFromPlayerInventory", {{"ItemName", "card_d"}, {"Quantity", 1}})})),
            "Given");
  // One held and two given: they join the existing stack and need no new one.
  EXPECT_EQ(Held("card_a"), 3);
  EXPECT_EQ(Held("card_b"), 3) << "added past the capacity by the first gift, then stacked by the second";
  EXPECT_EQ(Held("card_c"), 0) << "a full inventory without such a stack takes nothing";
  EXPECT_EQ(Held("card_d"), 0);
  // The storage entry is delivered piece by piece, as many as the popup shows, marked new.
  const std::string delivery = "stool at " + clock->now.ToIsoString() + " new";
  // A count of 3 arrives as three separate deliveries, not one of three. They are identical
  // because the clock stands still.
  EXPECT_EQ(attic->received, (Lines{delivery, delivery, delivery}));
  // The popup lists what the actions name, not what the inventory took: card_c appears with 4
  // although none is held. Tool and item of one action follow each other, tool first.
  EXPECT_EQ(popup->rewards, (Lines{"card_a 2", "card_b 1", "stool 3", "CamSoft1 1", "card_c 4", "CamSoft1 1", "card_b 2"}))
      << "the inventory entries before the storage ones";
  EXPECT_EQ(Model().CurrentTool(collecting::ToolType::CameraCharge), nullptr) << "the tool entry is only shown";
  // A gift turned away by a full inventory is an ordinary outcome, not an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(GiftActionsCasesTest, ABatteryIsGivenOnlyToAPlayerWithoutOne) {
  // The gift is always two batteries, so the row without one ends at 0 + 2 strong. In the other
  // rows the weak one already owned blocks the gift whatever its kind, and the counts stay as they
  // were.
  struct Case {
    const char* label;
    std::int32_t weakOwned;
    const char* id;
    std::int32_t weakAfter, strongAfter;
  } cases[] = {
      {"a battery to a player without one", 0, "strong", 0, 2},
      {"a battery to a player who owns one", 1, "strong", 1, 0},
      {"the same kind to a player who owns one", 1, "weak", 1, 0},
  };
  for (const auto& c : cases) {
    // A new game per row: batteries from one case would otherwise decide the next.
    Gifts run;
    if (c.weakOwned) run.Model().AddBattery("weak", c.weakOwned);
    // The state moves on even when the gift is withheld, so a refused battery does not stall the
    // scenario.
    EXPECT_EQ(run.RunState(Json::array({Gifts::Action("AddNewToolItem", {{"Id", c.id}, {"Quantity", 2}})})), "Given") << c.label;
    EXPECT_EQ(run.Model().GetBatteriesCount(collecting::BatteryType::Weak), c.weakAfter) << c.label;
    EXPECT_EQ(run.Model().GetBatteriesCount(collecting::BatteryType::Strong), c.strongAfter) << c.label;
  }
  // Anything but a battery is always given, whatever the batteries.
  Gifts run;
  run.Model().AddBattery("weak", 1);
  // The same action with a tool that is no battery: the weak battery owned does not matter, and
  // the id lands in the soft currency place of its tool type.
  EXPECT_EQ(run.RunState(Json::array({Gifts::Action("AddNewToolItem", {{"Id", "SickleSoft1"}, {"Quantity", 1}})})), "Given");
  EXPECT_EQ(run.ToolState(collecting::ToolType::ShovelCharge).Ids.at(app::CurrencyType::Soft), "SickleSoft1");
}

TEST(GiftActionsCasesTest, OldChargesAreEachPaidOnceAndForgotten) {
  // Camera and sickle charges are added up and paid at 7 coins each: 3 + 2 give 35, 4 alone give
  // 28, and none give nothing.
  struct Case {
    std::int32_t camera, sickle;
    std::int32_t soft;
  } cases[] = {{3, 2, 5 * 7}, {0, 0, 0}, {0, 4, 4 * 7}};
  for (const auto& c : cases) {
    Gifts run;
    run.State().InventoryCameraCharges = c.camera;
    run.State().InventorySickleCharges = c.sickle;
    // The check uses the difference, so the coins a new game starts with do not matter.
    const std::int32_t before = run.Wallet().GetCurrentCurrency(app::CurrencyType::Soft);
    EXPECT_EQ(run.RunState(Json::array({Gifts::Action("ConvertOldToolInCurrency", {{"CurrencyType", "Soft"}, {"CurrencyPerItem", 7}})})),
              "Given");
    EXPECT_EQ(run.Wallet().GetCurrentCurrency(app::CurrencyType::Soft) - before, c.soft) << c.camera << "+" << c.sickle;
    // Both counters drop to zero with the payment, so nothing is left to be paid for a second
    // time.
    EXPECT_EQ(run.State().InventoryCameraCharges, 0);
    EXPECT_EQ(run.State().InventorySickleCharges, 0);
  }
}

TEST_F(GiftActionsTest, ADailyQuestIsBuiltFromItsItemsAndTheGeneratorsSwitchInOrder) {
  // Both actions sit in one state. The quest's type names are written as text in the document and
  // arrive as enum values.
  EXPECT_EQ(RunState(Json::array(
                {Action("AddDailyQuestToPlayer",
                        {{"Name", "Photo day"},
                         {"Description", "DQ_PHOTO"},
                         {"ActivityType", "PhotoFamiliar"},
                         {"Targets", Json::array({{{"Name", "owl"}, {"Quantity", 3}, {"Type", "Familiar"}},
                                                  {{"Name", "fern"}, {"Quantity", 1}, {"Type", "Plant"}}})},
                         {"Rewards", Json::array({{{"Name", "Soft"}, {"Quantity", 50}, {"Type", "Item"}}})}}),
                 Action("SwitchGeneratorDailyQuest", {{"EnablePhotoFamiliars", true}, {"EnableAdsQuests", true}})})),
            "Given");
  // Asserted, since the entry is read right below; the same holds for the sizes further down.
  ASSERT_EQ(daily->added.size(), 1u);
  const progress::DailyQuest& quest = *daily->added[0];
  EXPECT_EQ(quest.Name, "Photo day");
  EXPECT_EQ(quest.Description, "DQ_PHOTO");
  EXPECT_EQ(quest.ActivityType, progress::DailyActivity::PhotoFamiliar);
  // Flattens an item to type, name, stars and quantity, so that one string compares all four and a
  // failure prints them together.
  const auto id = [](const std::shared_ptr<progress::CollectibleParamForDailyQuests>& item) {
    return core::EnumToString(item->Id.Type) + " " + item->Id.Name + " " + std::to_string(item->Id.Stars) + " x" +
           std::to_string(item->Quantity);
  };
  ASSERT_EQ(quest.Targets.size(), 2u);
  // The document gives no stars, so the 1 is the action's own default, for targets and rewards
  // alike.
  EXPECT_EQ(id(quest.Targets[0]), "Familiar owl 1 x3");
  EXPECT_EQ(id(quest.Targets[1]), "Plant fern 1 x1");
  ASSERT_EQ(quest.Rewards.size(), 1u);
  EXPECT_EQ(id(quest.Rewards[0]), "Item Soft 1 x50");
  ASSERT_EQ(daily->switches.size(), 1u);
  // The two switches named in the document fill the first and the last place. The two left out
  // come through as false rather than keeping an earlier value.
  EXPECT_EQ(daily->switches[0], (std::array<bool, 4>{true, false, false, true}));
}

TEST_F(GiftActionsTest, MessagesArePostedAndTakenBack) {
  // The actions depend on their order: m1 has to be posted before it can be taken back. The second
  // message has no status and is posted all the same, and taking back an id that was never posted
  // changes nothing and still lets the state finish.
  EXPECT_EQ(RunState(Json::array({Action("AddMessageToPlayer", {{"Id", "m1"}, {"Sender", "Idrel"}, {"Status", "New"}, {"Text", "MSG_1"}}),
                             Action("AddMessageToPlayer", {{"Id", "m2"}, {"Sender", "Olvane"}, {"Text", "MSG_2"}}),
                             Action("RemoveMessageFromPlayer", {{"Id", "m1"}}),
                             Action("RemoveMessageFromPlayer", {{"Id", "never"}})})),
            "Given");
  // Read from the real model through its interface, the same one the actions were given.
  auto messages = container.Resolve<progress::IMessagesModel>()->Messages();
  // Two posted and one taken back leave one. The fields below show that the right one stayed.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->Id, "m2");
  EXPECT_EQ(messages[0]->Sender, "Olvane");
  EXPECT_EQ(messages[0]->Text, "MSG_2");
}

}  // namespace
}  // namespace scenarios
