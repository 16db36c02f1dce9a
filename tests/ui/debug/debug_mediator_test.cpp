#include "ui/debug/debug_mediator.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/models/player_model.h"
#include "attic/attic_model.h"
#include "core/di/container.h"
#include "core/enum_info.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "tests/online/support/recording_offer_mediator.h"
#include "progress/fake_subseasons_manager.h"
#include "progress/i_daily_quest_model.h"
#include "progress/i_location_upgrades_model.h"
#include "scenarios/tutorial/help_arrow_controller.h"
#include "ui/gui_controls_manager.h"
#include "ui/ui_fixture.h"

namespace ui {
namespace {

using Lines = std::vector<std::string>;

// The cheats' collaborators whose classes are not built yet, each writing what it was asked into one journal.
class Journalled final : public progress::IDailyQuestModel,
                         public online::testing::RecordingOfferMediator,
                         public progress::ILocationUpgradesModel {
 public:
  void GeneratorIsActive(const std::array<bool, 4>& active) override {
    std::string line = "generators";
    for (bool on : active) line += on ? " on" : " off";
    calls.push_back(line);
  }
  void AddDailyQuest(std::shared_ptr<progress::DailyQuest>) override { calls.push_back("daily quest added"); }
  void DEBUG_UpdateDailyQuests() override { calls.push_back("daily refresh"); }
  engine::Event<progress::LocationUpgradeID>& LocationUpgradeStarted() override { return upgrade_; }
  engine::Event<progress::LocationUpgradeID>& LocationUpgradeFinished() override { return upgrade_; }
  engine::Event<progress::LocationUpgradeID>& LocationUpgradeComplete() override { return upgrade_; }
  progress::LocationUpgradeState GetLocationUpgradeState(progress::LocationUpgradeID) override { return {}; }
  std::int32_t GetLocationUpgradeCurrentLevel(progress::LocationUpgradeID) override { return 0; }
  std::vector<std::shared_ptr<progress::LocationUpgradesState>> GetLocationUpgradeStates() override { return {}; }
  void ForceMaximizeLocationUpgrade(progress::LocationUpgradeID) override {}
  void ForceIncreaseLocationUpgrade(progress::LocationUpgradeID id) override {
    calls.push_back("up " + core::EnumToString(id));
  }
  void ForceDecreaseLocationUpgrade(progress::LocationUpgradeID id) override {
    calls.push_back("down " + core::EnumToString(id));
  }
  void DEBUG_UpgradeAll() override { calls.push_back("upgrade all"); }

 private:
  engine::Event<progress::LocationUpgradeID> upgrade_;
};

// The arrow's own class, as the cheat panel resolves it, writing its switch-off into the journal.
class JournalledArrow final : public scenarios::HelpArrowController {
 public:
  explicit JournalledArrow(std::shared_ptr<Journalled> journal) : journal_(std::move(journal)) {}
  void DisableArrow() override {
    journal_->calls.push_back("arrow off");
    HelpArrowController::DisableArrow();
  }

 private:
  std::shared_ptr<Journalled> journal_;
};

// The cheat panel over the packaged template, in a container that holds only what a test registers.
class DebugMediatorTest : public ::testing::Test, protected testing::UiFixture {
 protected:
  DebugMediatorTest() {
    provider->Debug = app::NodeCacheLink("Prefabs/UI/Debug");
    uiRoot = engine::ui::RectTransform::CreateNode("UiRoot");
    debug->PrefabsProvider = engine::Ref<app::PrefabsProvider>::FromThis(provider);
    debug->Container = container;
    container->RegisterInstance<app::ISaveController>(save);
  }

  DebugView& View() { return *debug->View(); }
  // A tap on a button of the packaged panel.
  static void Tap(engine::Ref<engine::ui::Button>& button) {
    ASSERT_NE(button.Get(), nullptr);
    button->onClick.Raise();
  }

  engine::Node* uiRoot = nullptr;
  std::shared_ptr<core::di::Container> container = std::make_shared<core::di::Container>();
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<DebugMediator> debug = std::make_shared<DebugMediator>();
};

TEST_F(DebugMediatorTest, ThePackagedPanelBindsEveryButtonAndTheBackdropClosesLikeTheCloseButton) {
  engine::LogCapture log;
  debug->Initialize(uiRoot->GetTransform());
  ASSERT_NE(debug->View(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
  DebugView& view = View();
  for (auto* button : {&view._currencySoftButton, &view._currencyHardButton, &view._questItemsButton,
                       &view._questCooldownButton, &view._atticGradeUpButton, &view._atticGradeDownButton,
                       &view._shopsGradeUpButton, &view._shopsGradeDownButton, &view._enableAllGUiButton,
                       &view._unlockAllButton, &view._upgradeAllButton, &view._dailyUpdateButton,
                       &view._nextOfferButton, &view._nextLightCycleButton, &view._switchWeatherButton,
                       &view._getAllCollectablesButton, &view._skipTutorialButton, &view._restartGameButton,
                       &view._closeButton, &view._faderButton, &view._addRatingPointsButton,
                       &view._subRatingPointsButton, &view.MaxCameraCharge, &view.MinCameraCharge,
                       &view.CloseAllSlotsButton})
    EXPECT_NE(button->Get(), nullptr);

  debug->Show();
  EXPECT_TRUE(view.GetNode().ActiveSelf());
  Tap(view._faderButton);
  EXPECT_FALSE(view.GetNode().ActiveSelf());
  debug->Show();
  Tap(view._closeButton);
  EXPECT_FALSE(view.GetNode().ActiveSelf());
}

TEST_F(DebugMediatorTest, EachCheatReachesItsCollaboratorAndAnAbsentOneOnlySaysSo) {
  auto journal = std::make_shared<Journalled>();
  auto subseasons = std::make_shared<progress::testing::FakeSubseasons>();
  container->RegisterInstance<progress::IDailyQuestModel>(journal);
  container->RegisterInstance<online::IOfferMediator>(journal);
  container->RegisterInstance<progress::ILocationUpgradesModel>(journal);
  container->RegisterInstance<progress::ISubseasonsManager>(subseasons);
  debug->Initialize(uiRoot->GetTransform());
  DebugView& view = View();

  struct Case {
    engine::Ref<engine::ui::Button>* button;
    Lines calls;
  };
  const Case cases[] = {
      {&view._atticGradeUpButton, {"up UP_Attic_Attic"}},
      {&view._atticGradeDownButton, {"down UP_Attic_Attic"}},
      {&view._upgradeAllButton, {"upgrade all"}},
      {&view._nextOfferButton, {"all offers"}},
      // The shops manager and the season quests are absent: the daily refresh still runs.
      {&view._dailyUpdateButton, {"daily refresh"}},
      {&view._enableAllGUiButton, {"generators on on on on"}},
  };
  for (const Case& c : cases) {
    journal->calls.clear();
    Tap(*c.button);
    EXPECT_EQ(journal->calls, c.calls);
  }

  Tap(view._addRatingPointsButton);
  Tap(view._subRatingPointsButton);
  EXPECT_EQ(subseasons->sent, (std::vector<float>{25.f, -25.f}));

  engine::LogCapture log;
  Tap(view._dailyUpdateButton);
  Tap(view._currencySoftButton);
  Tap(view._nextLightCycleButton);
  Tap(view.CloseAllSlotsButton);
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (Lines{"[DebugMediator] Daily update: ShopsManager is not built yet",
                   "[DebugMediator] Daily update: SeasonQuestsManager is not built yet",
                   "[DebugMediator] Soft: CurrencyModel is not built yet",
                   "[DebugMediator] Next light cycle: DayLightController is not built yet",
                   "[DebugMediator] Close all slots: BatteryLimitedCollection is not built yet"}));
}

TEST_F(DebugMediatorTest, TheTutorialSkipRunsItsStepsInOrderAndGoesOnPastAbsentOnes) {
  save->state.IsTutorialEnabled = true;
  save->state.RegularWeatherChangeEnabled = false;
  auto journal = std::make_shared<Journalled>();
  auto player = std::make_shared<app::PlayerModel>();
  player->SaveController = save;
  player->OnInjected();
  auto controls = std::make_shared<GuiControlsManager>();
  controls->SaveController = save;
  controls->OnInjected();
  auto attic = std::make_shared<attic::AtticModel>();
  attic->LocationUpgradesModel = journal;
  controls->StateUpdated() += [&](GuiControlID id, bool on) {
    if (id == GuiControlID::SkipTutorialButton) journal->calls.push_back(std::string("skip button ") + (on ? "on" : "off"));
  };
  container->RegisterInstance(player);
  container->RegisterInstance(controls);
  container->RegisterInstance(attic);
  container->RegisterInstance<scenarios::HelpArrowController, JournalledArrow>(
      std::make_shared<JournalledArrow>(journal));
  container->RegisterInstance<progress::IDailyQuestModel>(journal);
  debug->Initialize(uiRoot->GetTransform());

  engine::LogCapture log;
  Tap(View()._skipTutorialButton);
  EXPECT_EQ(journal->calls, (Lines{"skip button on", "skip button off", "up UP_Attic_Attic", "arrow off",
                                   "generators on on on on"}));
  EXPECT_FALSE(save->state.IsTutorialEnabled);
  EXPECT_TRUE(save->state.RegularWeatherChangeEnabled);
  for (GuiControlID id : core::EnumValues<GuiControlID>())
    EXPECT_EQ(controls->GetGuiControlState(id), id != GuiControlID::SkipTutorialButton) << core::EnumToString(id);
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (Lines{"[DebugMediator] Skip tutorial: ChargeToolsModel is not built yet",
                   "[DebugMediator] Skip tutorial: InteractiveObjectsManager is not built yet",
                   "[DebugMediator] Skip tutorial: QuestScenarioRunner is not built yet",
                   "[DebugMediator] Skip tutorial: SeasonQuestsManager is not built yet"}));
}

TEST_F(DebugMediatorTest, TheRestartThrowsTheRunAwayAndStartsAgainAtTheEndOfTheFrame) {
  debug->Initialize(uiRoot->GetTransform());
  Tap(View()._restartGameButton);
  EXPECT_EQ(save->deletions, 1);
  EXPECT_TRUE(world.IsRestartPending()) << "nothing is destroyed inside the tap";
  EXPECT_NE(debug->View(), nullptr);
}

}  // namespace
}  // namespace ui
