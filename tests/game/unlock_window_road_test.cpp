// The park gate's unlock in the whole game from the packaged assets: a tap on the gate opens the unlock
// window on it, its start pays the coins and cards and begins the wait in the window and the quest log, the
// end of the wait brings the phone message, the quest-log text and the gate's mark and turns the window to
// its complete button, and the completion plays the unlock video and opens the park.

#include <gtest/gtest.h>

#include <string>

#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "core/time_span.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "engine/ui/ui_driver.h"
#include "game/game_run.h"
#include "progress/messages_model.h"
#include "progress/collect_targets.h"
#include "progress/quests_model.h"
#include "progress/reward/reward_item.h"
#include "progress/reward/reward_mediator.h"
#include "progress/reward/reward_view.h"
#include "progress/unlocks_model.h"
#include "progress/windows/unlock_mediator.h"
#include "ui/gui_root.h"
#include "world/i_interactive_objects_manager.h"

namespace app {
namespace {

using engine::LogLevel;
using testing::GameRun;

// Path of the window in the node tree; the taps below append the button's own path to it.
constexpr const char* kWindow = "NewGuiRoot(Clone)/Unlock/UnlockAreaWindow";

class UnlockWindowRoadTest : public ::testing::Test {
 protected:
  // Asks the container at each call, so a test can fetch a service at the point where it needs it.
  template <class T>
  std::shared_ptr<T> Get() {
    return run_.Container().Resolve<T>();
  }
  // An empty reference counts as not shown, and a button under a hidden parent does too, because
  // the whole chain of parents must be active.
  bool Shown(const engine::Ref<engine::ui::Button>& button) { return button && button->GetNode().ActiveInHierarchy(); }
  // Returns null if no message has the id. The tests use that to prove that a message was taken
  // away as well as to find one.
  std::shared_ptr<progress::Message> MessageOf(const std::string& id) {
    for (const auto& message : Get<progress::MessagesModel>()->Messages())
      if (message->Id == id) return message;
    return nullptr;
  }
  bool Marked() {
    // An object without an entry counts as unmarked, so false covers both a mark that was never
    // set and one that was cleared.
    const auto& marks = Get<ISaveController>()->GetGameState()->InteractiveObjectsIsMarked;
    auto it = marks.find(world::InteractiveObjectID::UL_City_ParkGate);
    return it != marks.end() && it->second;
  }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
  // Must stay the last member: its initializer reads data_, and members are destroyed in reverse
  // order, so the game is gone before its folder and preferences are.
  GameRun run_{data_.Path(), "_Start"};
};

// The quest that leads to the gate, as the guide's scenario gives it: collected through the inventory, then
// taken away with its reward shown in the one popup.
TEST_F(UnlockWindowRoadTest, ACollectQuestIsFilledByTheInventoryAndItsRewardShowsInThePopup) {
  ASSERT_TRUE(run_.RunUntilLogged("[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP", 15.f));
  auto gui = Get<ui::IGuiRoot>();
  // The panel is closed first, or the later check that the popup is visible could pass on a reward
  // that was already showing.
  gui->Hide(ui::GuiPanelID::Reward);
  auto quests = Get<progress::QuestsModel>();
  // The first target names the family "lampwick", not one card, and the second a single plant id.
  // Both must be filled before the quest counts as collected.
  quests->AddNewCollectibleQuest("Q_First", "t", "d", world::InteractiveObjectID::NPC_City_Guide,
                                 progress::testing::CollectTargets({{"lampwick", 2}, {"plant_cobblebloom_1", 3}}),
                                 true);
  ASSERT_FALSE(quests->Quests().empty());
  // The new quest has to stand at the front of the list, whatever other quests the game has given
  // by now.
  EXPECT_EQ(quests->Quests().front()->GetId(), "Q_First");
  auto quest = quests->GetQuestById("Q_First");
  EXPECT_EQ(quest->GetQuestStatus(), progress::QuestStatus::Collecting);

  ILimitedItemCollection& cards = Get<IPlayerItemsModel>()->Inventory();
  // Two different cards of one family add up: 1 + 1 fills the target of 2. With the plants at 0 of
  // 3 the quest must still be open.
  cards.Add("fam_lampwick_1", 1);
  cards.Add("fam_lampwick_2", 1);
  EXPECT_NE(quest->GetRecencyStatus(), progress::RecencyStatus::Collected) << "the plants are still missing";
  cards.Add("plant_cobblebloom_1", 3);
  EXPECT_EQ(quest->GetRecencyStatus(), progress::RecencyStatus::Collected);
  for (const auto& target : quest->GetCollectibleParams()) EXPECT_EQ(target->Collected, target->NeedToCollect);

  quests->RemoveQuest("Q_First");
  auto popup = Get<progress::RewardMediator>();
  // The map keeps the order of insertion, and the popup follows it: the coins come before the
  // frame in the expected list.
  core::OrderedMap<std::string, std::int32_t> reward;
  reward.insert_or_assign("Soft", 50);
  reward.insert_or_assign("frame_oak", 1);
  // The popup is filled from this map alone; the quest was removed before and plays no part in it.
  popup->InitReward(reward);
  progress::RewardView* view = popup->View();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->GetNode().ActiveInHierarchy());
  std::vector<std::string> shown;
  // The view may have more item slots than rewards, so empty and inactive ones are skipped and
  // just the visible ones compared.
  for (const auto& item : view->_rewardItems)
    if (item && item->GetNode().ActiveSelf()) shown.push_back(item->Name->GetText() + " " + item->Count->GetText());
  EXPECT_EQ(shown, (std::vector<std::string>{"Coins 50", "Oak frame 1"}));
  EXPECT_EQ(quests->GetQuestById("Q_First"), nullptr);
}

TEST_F(UnlockWindowRoadTest, ATapOnTheParkGateLeadsThroughPaymentWaitAndCompletionToAnOpenPark) {
  ASSERT_TRUE(run_.RunUntilLogged("[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP", 15.f));
  auto gui = Get<ui::IGuiRoot>();
  // The tutorial's last reward is on screen in a fresh game.
  gui->Hide(ui::GuiPanelID::Reward);
  auto scenes = Get<ISceneManager>();
  scenes->LoadScene(Teleport::TELEPORT_CITY, "StartPoint");
  // The scene can be active while the load is still running, so both conditions are needed before
  // the test goes on.
  ASSERT_TRUE(run_.RunUntil([&] { return run_.ActiveScene() == "LOC_City" && !scenes->IsInLoadProcess(); }, 5.f));
  ASSERT_TRUE(run_.RunUntilLogged("[SceneManager] OnTeleportComplete TELEPORT_CITY", 5.f));

  auto wallet = Get<CurrencyModel>();
  // Brings the coins to exactly 500, so that the price of 100 must leave 400 after the tap.
  wallet->GainCurrency(500 - wallet->GetCurrentCurrency(CurrencyType::Soft), CurrencyType::Soft);
  ILimitedItemCollection& cards = Get<IPlayerItemsModel>()->Inventory();
  // Exactly the cards the gate asks for, which is why every one of these quantities has to be 0
  // once the start is paid.
  cards.Add("fam_lampwick_1", 1);
  cards.Add("fam_lampwick_2", 1);
  cards.Add("plant_cobblebloom_1", 3);
  auto unlocks = Get<progress::UnlocksModel>();
  ASSERT_EQ(unlocks->GetUnlockState(UnlockID::UL_City_ParkGate), progress::UnlockState::Available);

  Get<world::IInteractiveObjectsManager>()->ForceClick(world::InteractiveObjectID::UL_City_ParkGate, true);
  // One frame passes between the click and the look at the window.
  run_.Step();
  progress::UnlockMainView* view = Get<progress::UnlockMediator>()->GetView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->GetNode().ActiveInHierarchy());
  // The window's subject travels as a plain integer in the root: it must be the id of the tapped
  // gate.
  EXPECT_EQ(gui->IntTemp(), static_cast<int>(core::ToInt(UnlockID::UL_City_ParkGate)));
  ASSERT_TRUE(Shown(view->_unlockStartButton));
  EXPECT_TRUE(view->_unlockStartButton->GetInteractable());
  EXPECT_EQ(view->_unlockNameLabel->GetText(), "Park Gate");
  // The label ends with a blank after the minutes, and the comparison is exact.
  EXPECT_EQ(view->_requirementTimeLabel->GetText(), "30m ");
  EXPECT_EQ(view->_requirementCurrencySoftLabel->GetText(), "100");

  engine::ui::UiDriver driver(run_.engine, GameRun::kFrame);
  // The tap goes to the button by its path, so the payment runs through the window itself and not
  // through a direct call to the model.
  ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Window/StartButton"));
  EXPECT_EQ(wallet->GetCurrentCurrency(CurrencyType::Soft), 400);
  EXPECT_EQ(cards.GetQuantity("fam_lampwick_1") + cards.GetQuantity("fam_lampwick_2"), 0);
  EXPECT_EQ(cards.GetQuantity("plant_cobblebloom_1"), 0);
  EXPECT_TRUE(view->_progressBarPanel->ActiveInHierarchy());
  auto quests = Get<progress::QuestsModel>();
  // The quest log keeps the entry under the unlock's own name, and the same id is used again when
  // the wait is over.
  auto entry = quests->GetQuestById("UL_City_ParkGate");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetQuestType(), progress::QuestType::WaitTime);
  ASSERT_NE(entry->GetCooldownParam(), nullptr);
  // The 30 minutes shown in the window, in seconds: 30 * 60.
  EXPECT_EQ(entry->GetCooldownParam()->SecondsToUnlock, 1800);
  EXPECT_TRUE(entry->GetMark());

  // Half an hour of the game's clock, frame by frame at the end.
  run_.deviceClock.Advance(core::TimeSpan::FromSeconds(1795));
  // The jump of 1795 seconds leaves at most 5 of the 1800, and the limit of 10 covers them. The
  // wait thus ends in running frames with the window open, which is how the button can change
  // before the player's eyes.
  ASSERT_TRUE(run_.RunUntil([&] { return Shown(view->_unlockCompleteButton); }, 10.f));
  EXPECT_EQ(unlocks->GetUnlockState(UnlockID::UL_City_ParkGate), progress::UnlockState::Finished);
  // The message id is the unlock's name with "finished" joined on, without a separator.
  auto message = MessageOf("UL_City_ParkGatefinished");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Status, progress::RecencyStatus::New);
  // Looked up again and not taken from the earlier pointer, since the entry has turned from a
  // timed wait into a text under the same id.
  entry = quests->GetQuestById("UL_City_ParkGate");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetQuestType(), progress::QuestType::TextDescription);
  EXPECT_EQ(entry->GetQuestDescription(), "SCRIPTABLE_TEXTDB_TEXT_UNLOCK_PARKGATE_DONE");
  EXPECT_TRUE(entry->GetMark());
  EXPECT_TRUE(Marked());

  // With the log emptied, the video line must come from this tap, and the search for errors at the
  // end covers the completion alone.
  run_.log.Clear();
  ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Window/CompleteButton"));
  EXPECT_FALSE(view->GetNode().ActiveInHierarchy());
  EXPECT_TRUE(run_.log.ContainsSubstring(LogLevel::Info, "[Video] Play video by name: UnlockArea.mp4"));
  // Completion takes back what the end of the wait had brought: the message, the quest entry and
  // the mark on the gate.
  EXPECT_EQ(MessageOf("UL_City_ParkGatefinished"), nullptr);
  EXPECT_EQ(quests->GetQuestById("UL_City_ParkGate"), nullptr);
  EXPECT_FALSE(Marked());
  // Without an argument the call returns the opened unlocks as a set of bits, so the gate is
  // tested with a mask and not by equality.
  EXPECT_NE(core::ToInt(unlocks->GetUnlockState()) & core::ToInt(UnlockID::UL_City_ParkGate), 0u);
  // Adds a failure for each error line without stopping, so that one run reports them all.
  for (const auto& line : run_.log.Lines())
    if (line.level == LogLevel::Error) ADD_FAILURE() << line.message;
}

}  // namespace
}  // namespace app
