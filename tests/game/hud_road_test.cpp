// The HUD in the whole game from the packaged assets: built once by the end of the logo, following a
// prepared save's quest and inventory, the countdown of a waiting quest, the tool bars, and the link buttons
// across a video.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "collecting/charge_tools_model.h"
#include "core/enum_info.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "engine/url_handler.h"
#include "game/game_run.h"
#include "engine/web_view.h"
#include "online/bank/parent_control_mediator.h"
#include "online/i_parent_control_mediator.h"
#include "online/market/market_controller.h"
#include "online/market/web_view_controller.h"
#include "progress/quests_model.h"
#include "scenarios/i_help_arrow_controller.h"
#include "tests/app/packaged_settings.h"
#include "tests/progress/collect_targets.h"
#include "ui/ext_link_controller.h"
#include "ui/gui_controls_manager.h"
#include "ui/hud/hud_mediator.h"
#include "ui/hud/kinzo_offer.h"
#include "ui/lock_interface_view.h"
#include "world/video_camera.h"

namespace app {
namespace {

using collecting::ToolType;
using engine::LogLevel;
using ui::GuiControlID;
using world::InteractiveObjectID;
using Strings = std::vector<std::string>;

// A help arrow that draws nothing and writes each command down as text, in the order of the calls.
// It reports itself as off whatever was asked of it, and it never raises changed itself, so what
// the HUD does here cannot depend on an answer from the arrow.
class RecordingArrow final : public scenarios::IHelpArrowController {
 public:
  Strings calls;
  engine::Event<> changed;
  engine::Event<>& OnEnableChanged() override { return changed; }
  bool IsArrowEnabled() const override { return false; }
  glm::vec3 ArrowTarget() const override { return {}; }
  // The target goes in by its enum name, so enabling it for the guide leaves "enable
  // NPC_City_Guide", the text the tests compare.
  void EnableArrow(InteractiveObjectID target) override { calls.push_back("enable " + core::EnumToString(target)); }
  void DisableArrow() override { calls.push_back("disable"); }
  // Empty before the first command, so a match with "disable" also proves that a command came at
  // all.
  std::string Last() const { return calls.empty() ? "" : calls.back(); }
};

// A gate that answers inside the call: the callback runs before CheckAge returns, so a test can
// check the effect of a click on its next line. The answer is read at each call, which lets a test
// turn a no into a yes between two clicks.
class AnsweringGate final : public online::IParentControlMediator {
 public:
  bool answer = false;
  int asked = 0;
  void CheckAge(std::function<void(bool)> callback) override {
    ++asked;
    callback(answer);
  }
};

// Counts the requests to open the market. It is a Behaviour so that it can be added to a node, and
// a market controller so that a Ref to that interface can point at it.
class RecordingMarket final : public engine::Behaviour, public ui::IMarketController {
 public:
  int shown = 0;
  void ShowMarket() override { ++shown; }
};

// The game from "_Start", with a recording help arrow, until the bus stop has loaded.
class HudGame {
 public:
  // The order matters: one frame, then the recording arrow, then the caller's hook, and only then
  // the long run in which the HUD is built. Whatever must be in place before the HUD exists
  // belongs in the hook.
  explicit HudGame(const std::filesystem::path& data,
                   const std::function<void(HudGame&)>& beforeTheHud = {})
      : run(data, "_Start") {
    // One frame comes before the first use of the container, because Container() goes through
    // Root() and needs GameMain to be in the world.
    run.Step();
    // Registered ahead of the load, so that what is resolved during it gets this arrow.
    run.Container().RegisterInstance<scenarios::IHelpArrowController>(arrow);
    if (beforeTheHud) beforeTheHud(*this);
    // At most about 450 frames of 1/30 s. A failed expectation does not leave a constructor early,
    // so the result is kept in arrived, and tests that depend on it assert it before they go on.
    arrived = run.RunUntilLogged("[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP", 15.f);
    EXPECT_TRUE(arrived);
  }

  ui::HUDMediator& Hud() { return *run.Container().Resolve<ui::HUDMediator>(); }
  ui::HudViewNew& View() { return *Hud().View(); }
  progress::QuestsModel& Quests() { return *run.Container().Resolve<progress::QuestsModel>(); }
  // Changes made through this reference reach the HUD at once: the tests read the labels right
  // after Add, with no frame between.
  ILimitedItemCollection& Inventory() { return run.Container().Resolve<IPlayerItemsModel>()->Inventory(); }
  ui::GuiControlsManager& Controls() { return *run.Container().Resolve<ui::GuiControlsManager>(); }
  collecting::ChargeToolsModel& Tools() { return *run.Container().Resolve<collecting::ChargeToolsModel>(); }
  // The index goes straight into the panel's list. The tests keep to 0 through 3, the four rows
  // the HUD shows.
  ui::QuestCollectableItemNew& Row(int i) { return *View()._questCollectablesPanel->QuestItems()[i].Get(); }
  std::string RowText(int i) { return Row(i)._collectedText->text(); }
  float RowFill(int i) { return Row(i)._progressFiller->GetFillAmount(); }
  // Game time in frames of a third of a second, the device clock alongside.
  void Advance(float seconds) {
    // Nine times GameRun::kFrame, so 300 s take about 1000 steps in place of 9000. The engine is
    // stepped directly here, not through run.Step(), so run.elapsed does not move.
    constexpr float kStep = 0.3f;
    // Time is rounded up to whole steps: 4 s run 14 steps, which is 4.2 s. The small margin keeps
    // a sum that rounding left just short of the goal from costing one more step.
    for (float t = 0.f; t < seconds - 1e-3f; t += kStep) {
      // The device clock moves first, as in GameRun::Step, so the frame already sees the new time.
      run.deviceClock.Advance(core::TimeSpan::FromSeconds(0.3));
      run.engine.Step(kStep);
    }
  }

  // Declared before run and so destroyed after it: the recorder is still there while the game is
  // torn down.
  std::shared_ptr<RecordingArrow> arrow = std::make_shared<RecordingArrow>();
  testing::GameRun run;
  bool arrived = false;
};

using progress::testing::CollectTargets;

// The handler's list of opened addresses is reached through static calls and shared by the whole
// process, so it is cleared on both sides of a test. The folder and the preferences live in the
// fixture, which lets one test run two games on the same data.
class HudRoadTest : public ::testing::Test {
 protected:
  HudRoadTest() { engine::UrlHandler::Clear(); }
  ~HudRoadTest() override { engine::UrlHandler::Clear(); }

  // Outlives the games, which are locals of the test bodies, so the second game of a test finds
  // the files the first one left.
  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(HudRoadTest, AFreshGameBuildsTheHudOnceWhenTheLogoEnds) {
  HudGame game(data_.Path());
  // The lines are counted, not merely searched for, because a HUD built twice would leave the same
  // line twice. The resolve message in the loop would mean that something asked for the HUD before
  // it was registered.
  std::size_t built = 0;
  for (const auto& line : game.run.log.Lines()) {
    if (line.message == "Tutorial is enabled = True") ++built;
    if (line.message.starts_with("Can't resolve type ui::IHudMediator")) ADD_FAILURE() << line.message;
  }
  EXPECT_EQ(built, 1u);
  EXPECT_FALSE(game.run.log.ContainsSubstring(LogLevel::Error, "[ExtLinkController] No HUD"));
  ui::HudViewNew& view = game.View();
  // The view hangs in a slot of the interface root, and a slot's place among its siblings equals
  // the number of its GuiPanelID.
  engine::Transform* slot = view.GetNode().GetTransform().GetParent();
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetSiblingIndex(), static_cast<int>(ui::GuiPanelID::Hud));
  EXPECT_TRUE(view.GetNode().ActiveInHierarchy());
  EXPECT_EQ(view._inventoryCurrentStacksLabel->text(), "0/16");
  // The lock sits beside the interface root, its blocker off at rest.
  auto* lock = game.run.engine.GetWorld().FindComponentOfType<ui::LockInterfaceView>();
  ASSERT_NE(lock, nullptr);
  EXPECT_FALSE(lock->_blocker->IsEnabled());
}

// Two games run on one folder. The first leaves a save with a quest, items and controls; the
// second must show them without being told again, and is then given the missing items one kind at
// a time.
TEST_F(HudRoadTest, APreparedSavesQuestFollowsTheInventoryAndPointsTheArrowWhenAllIsHeld) {
  {
    // The enclosing block destroys this game before the next one is built, so the two never use
    // the folder at the same time.
    HudGame first(data_.Path());
    // These states have to survive the save: the second game checks the magic panel and the mobile
    // button without setting them again.
    for (GuiControlID id : {GuiControlID::MobileButton, GuiControlID::CameraChargeButton,
                            GuiControlID::ToolChargeButton, GuiControlID::QuestPanel, GuiControlID::MagicControl})
      first.Controls().SetGuiControlState(id, true);
    // Three kinds make three stacks, later read as "3/16". Both snowlarks count towards the one
    // snowlark target, which gives "2/5", and the vase counts towards no row.
    first.Inventory().Add("fam_snowlark_1", 1);
    first.Inventory().Add("fam_snowlark_2", 1);
    first.Inventory().Add("vase_blue", 1);
    first.Quests().AddNewCollectibleQuest(
        "hud_quest", "t", "d", InteractiveObjectID::NPC_City_Guide,
        CollectTargets({{"snowlark", 5}, {"plant_frostmint_1", 1}, {"lampwick", 2}}), true);
    // Gives the quit notice and one more frame while the game is still alive; the second game
    // depends on what has been saved by then.
    first.run.Quit();
  }
  // Done while no game is alive, so that the next one starts on the reopened preferences.
  preferences_.Reopen();
  HudGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  ui::HudViewNew& view = game.View();
  EXPECT_TRUE(view.GetNode().ActiveInHierarchy());
  EXPECT_EQ(view._inventoryCurrentStacksLabel->text(), "3/16");
  EXPECT_EQ((Strings{game.RowText(0), game.RowText(1), game.RowText(2)}), (Strings{"2/5", "0/1", "0/2"}));
  // The filler is held divided by needed: 2 of 5 is 0.4.
  EXPECT_FLOAT_EQ(game.RowFill(0), 0.4f);
  EXPECT_FLOAT_EQ(game.RowFill(1), 0.f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(game.Row(i).GetNode().ActiveSelf()) << i;
  // Three targets fill three rows, and the fourth row stays off.
  EXPECT_FALSE(game.Row(3).GetNode().ActiveSelf());
  EXPECT_TRUE(view._magicPanelImage->ActiveSelf());
  EXPECT_TRUE(view.ButtonsListener()->_showMobileButton->GetNode().ActiveSelf());
  EXPECT_FALSE(view.ButtonsListener()->_ratingSeasonButton->GetNode().ActiveSelf());
  EXPECT_FALSE(view.CurrencyPanel()->ActiveSelf());
  EXPECT_EQ(game.arrow->Last(), "disable");

  // Three more on top of the two held make 5 of 5. One finished row is not enough for the arrow,
  // which stays off while the other two are short.
  game.Inventory().Add("fam_snowlark_3", 3);
  EXPECT_EQ(game.RowText(0), "5/5");
  EXPECT_TRUE(game.Row(0)._completedIcon->ActiveSelf());
  EXPECT_FALSE(game.Row(1)._completedIcon->ActiveSelf());
  EXPECT_EQ(game.arrow->Last(), "disable");
  game.Inventory().Add("plant_frostmint_1", 1);
  // This fills the last open row, and with it the arrow turns to the character who gave the quest.
  game.Inventory().Add("fam_lampwick_1", 2);
  EXPECT_EQ((Strings{game.RowText(0), game.RowText(1), game.RowText(2)}), (Strings{"5/5", "1/1", "2/2"}));
  EXPECT_FLOAT_EQ(game.RowFill(2), 1.f);
  EXPECT_EQ(game.arrow->Last(), "enable NPC_City_Guide");
  // The three stacks of the save plus the three kinds added here.
  EXPECT_EQ(view._inventoryCurrentStacksLabel->text(), "6/16");
}

// The wait is 3600 s. Its start is moved 900 s back so that a quarter is gone, and then the device
// clock jumps over the rest.
TEST_F(HudRoadTest, AWaitingQuestCountsDownOnTheGameClockAndItsEndPointsTheArrow) {
  HudGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  auto& quests = game.Quests();
  for (const auto& quest : quests.Quests()) quests.RemoveQuest(quest->GetId());
  auto wait = std::make_shared<progress::CooldownParam>();
  wait->SecondsToUnlock = 3600;
  quests.AddNewCooldownQuest("wait", "t", "d", InteractiveObjectID::NPC_City_Board, wait, false);
  // The quest keeps this same parameter object, so a start changed after the quest was added still
  // counts.
  wait->TimeQuestStart = wait->TimeQuestStart.AddSeconds(-900);
  // The quest was added with false as its last argument; this call makes it the one the HUD
  // follows.
  quests.ChangeMarkedQuest("wait");
  // A frame on the same moment of the clocks: exactly 900 s of the wait are gone.
  game.run.engine.Step(testing::GameRun::kFrame);
  ui::HUDQuestCooldownView& countdown = *game.View()._questCooldownPanel.Get();
  EXPECT_TRUE(countdown.GetNode().ActiveSelf());
  EXPECT_FALSE(game.View()._questCollectablesPanel->GetNode().ActiveSelf());
  // 900 of 3600 s is 0.25, and the 2700 s left read as 45 minutes. One frame is less than a
  // hundred thousandth of the wait, well inside the tolerance.
  EXPECT_NEAR(countdown._questProgressBar->GetValue(), 0.25f, 1e-4f);
  EXPECT_EQ(countdown._questTimeLeft->text(), "45m ");
  EXPECT_EQ(game.arrow->Last(), "disable");

  // The device clock passes the remaining 2700 s while the engine gets a single frame, so the end
  // cannot come from adding up frame times.
  game.run.deviceClock.Advance(core::TimeSpan::FromSeconds(2700));
  game.run.engine.Step(testing::GameRun::kFrame);
  EXPECT_FLOAT_EQ(countdown._questProgressBar->GetValue(), 1.f);
  EXPECT_EQ(countdown._questTimeLeft->text(), "");
  EXPECT_EQ(game.arrow->Last(), "enable NPC_City_Board");

  // With the marked quest gone, neither panel takes its place and the arrow goes off, all without
  // another frame.
  quests.RemoveQuest("wait");
  EXPECT_FALSE(countdown.GetNode().ActiveSelf());
  EXPECT_FALSE(game.View()._questCollectablesPanel->GetNode().ActiveSelf());
  EXPECT_EQ(game.arrow->Last(), "disable");
  EXPECT_EQ(game.Hud().ActiveQuest(), nullptr);
}

// Five targets meet four rows. The rows that exist are filled from the front, and the rest is
// reported in the log.
TEST_F(HudRoadTest, AQuestWithMoreItemsThanRowsShowsTheFirstRowsAndWarnsOnce) {
  HudGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  const auto targets =
      CollectTargets({{"snowlark", 1}, {"lampwick", 1}, {"kitewhisk", 1}, {"mossbeard", 1}, {"puddlejump", 0}});
  game.Quests().AddNewCollectibleQuest("long", "t", "d", InteractiveObjectID::NPC_City_Guide, targets, true);
  // Changes the inventory after the quest is already shown, so that the rows are refreshed; the
  // warning must not come a second time for it.
  game.Inventory().Add("fam_snowlark_1", 1);
  std::size_t warned = 0;
  for (const auto& message : game.run.log.Messages(LogLevel::Warning))
    if (message == "[HUD] Quest long has 5 items; the HUD shows 4") ++warned;
  EXPECT_EQ(warned, 1u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(game.Row(i).GetNode().ActiveSelf()) << i;
  EXPECT_EQ(game.RowText(0), "1/1");
}

TEST_F(HudRoadTest, TheToolBarsShowTheCurrentToolsAndFollowTheirOwnCurrency) {
  HudGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  // Arriving at the bus stop does not mean that a camera tool is set yet, so up to 10 s more are
  // allowed for it.
  ASSERT_TRUE(game.run.RunUntil([&] { return game.Tools().CurrentTool(ToolType::CameraCharge) != nullptr; }, 10.f));
  auto& tools = game.Tools();
  auto fill = [&](ToolType type) { return game.View().Bar(type)->ProgressImage->GetFillAmount(); };
  // Asks the model anew at each call, so the expected value follows every change of charge or
  // tool. Without the casts, a charge below the maximum would divide to 0.
  auto expected = [&](ToolType type) {
    return static_cast<float>(tools.GetCharge(type)) / static_cast<float>(tools.GetMaxCharge(type));
  };
  EXPECT_FLOAT_EQ(fill(ToolType::CameraCharge), expected(ToolType::CameraCharge));
  tools.RemoveDeltaCharge(ToolType::CameraCharge);
  EXPECT_FLOAT_EQ(fill(ToolType::CameraCharge), expected(ToolType::CameraCharge));
  // Without this, two full bars would also agree and the lost charge would prove nothing.
  EXPECT_LT(fill(ToolType::CameraCharge), 1.f);

  auto icon = [&] { return game.View()._cameraView->ToolImage->GetSprite(); };
  // The sprite pointer is kept, since the icon is compared by identity and not by its picture.
  const auto* before = icon();
  const float filled = fill(ToolType::CameraCharge);
  // A tool of the other currency is set while a soft currency tool is in use; neither the icon nor
  // the bar may move.
  tools.SetToolId(ToolType::CameraCharge, CurrencyType::Hard, "Camera0Hard");
  EXPECT_EQ(icon(), before);
  EXPECT_FLOAT_EQ(fill(ToolType::CameraCharge), filled);
  // Bought for the currency of the tool in use: it becomes the one shown.
  tools.SetToolId(ToolType::CameraCharge, CurrencyType::Soft, "Camera1Soft");
  EXPECT_NE(icon(), before);
  EXPECT_FLOAT_EQ(fill(ToolType::CameraCharge), expected(ToolType::CameraCharge));
}

TEST_F(HudRoadTest, TheLinkButtonsTakeTurnsAcrossAVideoAndLeaveTheGameOnlyThroughTheGate) {
  // Filled by the hook while the game is still being constructed, hence declared before it. The
  // pointer is used to the end of the test and relies on the controller living that long.
  auto* links = static_cast<ui::ExtLinkController*>(nullptr);
  HudGame game(data_.Path(), [&](HudGame& g) {
    links = g.run.Container().Resolve<ui::ExtLinkController>().get();
    // Fixes which button comes first. It must be set before the HUD picks one, which is why it
    // happens in the hook and not after arrival.
    links->ProjectSettingsDB =
        app::testing::PackagedSettings({{"_defaultAdButton", static_cast<int>(ui::ExtLinkPanelType::Kinzo)}});
  });
  ASSERT_TRUE(game.arrived);
  ui::HudViewNew& view = game.View();
  auto kinzo = [&] { return view._kinzoPanel->GetNode().ActiveSelf(); };
  auto outer = [&] { return view._outerWindowPanel->GetNode().ActiveSelf(); };
  EXPECT_TRUE(kinzo());
  EXPECT_FALSE(outer());
  const float built = game.run.engine.GetTime().time;
  // No frame lies between the two readings of the clock, so this asks for 300.5 s, enough for one
  // change of buttons and too little for a second.
  game.Advance(300.f - (game.run.engine.GetTime().time - built) + 0.5f);
  EXPECT_TRUE(outer());
  EXPECT_FALSE(kinzo());

  // A video hides the HUD behind the lock's blocker; its end shows it again, the rotation still ticking.
  auto* lock = game.run.engine.GetWorld().FindComponentOfType<ui::LockInterfaceView>();
  game.run.Container().Resolve<world::VideoCamera>()->PlayVideoByName("Tolvo_logo_ru.mp4", true);
  // One frame lets the HUD and the lock react to the start of the video.
  game.run.Step();
  EXPECT_FALSE(view.GetNode().ActiveSelf());
  EXPECT_TRUE(lock->_blocker->IsEnabled());
  // Long enough for the video to end and for the HUD to come back.
  game.Advance(4.f);
  EXPECT_TRUE(view.GetNode().ActiveSelf());
  EXPECT_FALSE(lock->_blocker->IsEnabled());
  game.Advance(300.f);
  EXPECT_TRUE(kinzo());

  // The outer link opens the market and leaves the other app's button for good.
  engine::Node* marketNode = game.run.engine.GetWorld().CreateNode("Market");
  auto* market = marketNode->AddComponent<RecordingMarket>();
  // The click handler reaches the market through this Ref, so it is set before the outer button's
  // turn comes round.
  links->MarketController = engine::Ref<ui::IMarketController>::FromThis(market);
  game.Advance(300.f);
  ASSERT_TRUE(outer());
  view._outerWindowPanel->onClick.Raise();
  EXPECT_EQ(market->shown, 1);
  EXPECT_FALSE(outer());
  EXPECT_TRUE(kinzo());
  // Another full turn, which would bring the outer button back if it were still on offer.
  game.Advance(300.f);
  EXPECT_TRUE(kinzo());

  // No gate: the other app's button opens nothing and changes nothing.
  view._kinzoPanel->onClick.Raise();
  EXPECT_TRUE(kinzo());
  EXPECT_TRUE(engine::UrlHandler::Opened().empty());

  // A gate that says no changes nothing either; its yes opens the store page once, and then neither button
  // is offered again.
  auto gate = std::make_shared<AnsweringGate>();
  // Registered long after the HUD was built, and still asked by the next click: the gate is looked
  // up when it is needed.
  game.run.Container().RegisterInstance<online::IParentControlMediator>(gate);
  view._kinzoPanel->onClick.Raise();
  EXPECT_EQ(gate->asked, 1);
  EXPECT_TRUE(kinzo());
  // A refused click does not use the button up; only an opened link counts as shown.
  EXPECT_FALSE(links->IsShowed(ui::ExtLinkPanelType::Kinzo));
  links->_kinzoStoreUrl = "https://example.invalid/app";
  gate->answer = true;
  view._kinzoPanel->onClick.Raise();
  // The whole list is compared, so a page opened twice would fail here as well.
  EXPECT_EQ(engine::UrlHandler::Opened(), Strings{"https://example.invalid/app"});
  EXPECT_TRUE(game.run.log.Contains(LogLevel::Info, "Kinzo panel was opened"));
  EXPECT_FALSE(kinzo());
  EXPECT_FALSE(outer());
  game.Advance(300.f);
  EXPECT_FALSE(kinzo());
  EXPECT_FALSE(outer());

  // Calls the controller directly, since both buttons are gone by now. The gate still says yes, so
  // it is the address that stops the link, and the count of opened pages stays at one.
  links->_kinzoStoreUrl = "javascript:alert(1)";
  links->OpenLink(ui::ExtLinkPanelType::Kinzo);
  EXPECT_TRUE(game.run.log.Contains(LogLevel::Warning, "[ExtLinkController] Store address refused"));
  EXPECT_EQ(engine::UrlHandler::Opened().size(), 1u);
}

TEST_F(HudRoadTest, TheBannerOpensTheStorePageOnceAndOnlyThroughTheGate) {
  HudGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  auto* links = game.run.Container().Resolve<ui::ExtLinkController>().get();
  links->_kinzoStoreUrl = "https://example.invalid/app";
  ui::KinzoOffer* banner = game.View().GetNode().GetComponentInChildren<ui::KinzoOffer>(true);
  ASSERT_NE(banner, nullptr);
  // Turning this control on is what shows the banner.
  game.Controls().SetGuiControlState(GuiControlID::MobileButton, true);
  EXPECT_TRUE(banner->GetNode().ActiveSelf());
  banner->OpenPage();  // no gate yet
  EXPECT_TRUE(engine::UrlHandler::Opened().empty());
  EXPECT_TRUE(banner->GetNode().ActiveSelf());
  auto gate = std::make_shared<AnsweringGate>();
  gate->answer = true;
  game.run.Container().RegisterInstance<online::IParentControlMediator>(gate);
  banner->OpenPage();
  EXPECT_EQ(engine::UrlHandler::Opened(), Strings{"https://example.invalid/app"});
  EXPECT_FALSE(banner->GetNode().ActiveSelf());
  // The same call that showed the banner before must not bring it back once its page has been
  // opened.
  game.Controls().SetGuiControlState(GuiControlID::MobileButton, true);
  EXPECT_FALSE(banner->GetNode().ActiveSelf());
}

// The real market in the whole game. The packaged game names no market server, so only a mirror left by an
// earlier run is synchronised: without one the market is not ready; with one, opening it asks the parental
// gate, only a yes shows the mirrored page, the page's messages open store pages or close it, and a pause and
// resume show the same page in a new view.
TEST_F(HudRoadTest, TheMarketShowsAMirroredPageOnlyWhenReadyAndAfterTheGatesYes) {
  {
    HudGame fresh(data_.Path());
    ASSERT_TRUE(fresh.run.RunUntilLogged("[Market] successfully inited: False", 5.f));
    // Emptied so that the error found next can only come from the call to ShowMarket.
    fresh.run.log.Clear();
    fresh.run.Container().Resolve<online::MarketController>()->ShowMarket();
    EXPECT_TRUE(fresh.run.log.Contains(engine::LogLevel::Error, "[Market] is not ready"));
    EXPECT_EQ(fresh.run.engine.GetWorld().FindNode("WebView"), nullptr);
    fresh.run.Quit();
  }
  preferences_.Reopen();
  // The mirror is written between the two games, because the market looks for it while the next
  // one starts.
  const std::filesystem::path mirror = data_.Path() / "MarketV3" / "English";
  std::filesystem::create_directories(mirror);
  std::ofstream(mirror / "android_index.html") << "<html></html>";
  std::ofstream(mirror / "android_style.css") << "body {}";
  std::ofstream(mirror / "android_files.json") << R"({"android_index.html":1767225600,"android_style.css":1767225600})";

  HudGame game(data_.Path());
  ASSERT_TRUE(game.run.RunUntilLogged("[Market] successfully inited: True", 5.f));
  auto market = game.run.Container().Resolve<online::MarketController>();
  EXPECT_TRUE(market->IsReadyToShowMarket());
  engine::World& world = game.run.engine.GetWorld();
  // Searched anew at each call, as the node comes and goes during the test; null covers both a
  // missing node and one without a web view.
  auto view = [&]() -> engine::WebView* {
    engine::Node* node = world.FindNode("WebView");
    return node ? node->GetComponent<engine::WebView>() : nullptr;
  };
  // The packaged gate opens its window; nothing shows before it is passed.
  market->ShowMarket();
  EXPECT_NE(game.run.Container().Resolve<online::ParentControlMediator>()->View(), nullptr);
  EXPECT_EQ(view(), nullptr);
  auto gate = std::make_shared<AnsweringGate>();
  // Takes the place of the packaged gate for the calls that follow.
  game.run.Container().RegisterInstance<online::IParentControlMediator>(gate);
  market->ShowMarket();
  EXPECT_EQ(gate->asked, 1);
  EXPECT_EQ(view(), nullptr) << "the gate said no";

  gate->answer = true;
  market->ShowMarket();
  ASSERT_NE(view(), nullptr);
  engine::WebView* page = view();
  EXPECT_TRUE(page->IsShown());
  EXPECT_TRUE(page->Url().starts_with("file://"));
  // Only the end of the address is fixed; the part before it is the temporary folder of this run.
  EXPECT_TRUE(page->Url().ends_with("/MarketV3/English/android_index.html")) << page->Url();

  // What follows the app prefix is taken as an application id and becomes a store address; the
  // page stays open behind it.
  page->InjectMessage("app://com.example.app");
  ASSERT_FALSE(engine::UrlHandler::Opened().empty());
  EXPECT_EQ(engine::UrlHandler::Opened().back(), "market://details?id=com.example.app");
  EXPECT_TRUE(page->IsShown());
  // Emptied so that just the refusals of the next two messages are counted: one has no id, the
  // other has a path in its place.
  game.run.log.Clear();
  page->InjectMessage("app://");
  page->InjectMessage("app://../x");
  EXPECT_EQ(engine::UrlHandler::Opened().size(), 1u);
  // Refusals are counted at both levels, since the test asks that each message be refused and not
  // how loudly.
  int refused = 0;
  for (const auto& message : game.run.log.Messages(engine::LogLevel::Warning))
    if (message.starts_with("[Market] Message refused")) ++refused;
  for (const auto& message : game.run.log.Messages(engine::LogLevel::Error))
    if (message.starts_with("[Market] Message refused")) ++refused;
  EXPECT_EQ(refused, 2);

  // Taken before the pause, because the view shown after the resume need not be the one page
  // points to.
  const std::string url = page->Url();
  game.run.engine.GetApplication().NotifyPause(true);
  game.run.Step();
  EXPECT_FALSE(page->IsShown());
  game.run.engine.GetApplication().NotifyPause(false);
  game.run.Step();
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->IsShown());
  EXPECT_EQ(view()->Url(), url);

  // It has the form of a store message, but this one word closes the page. The node is checked a
  // frame later.
  view()->InjectMessage("app://close");
  game.run.Step();
  EXPECT_EQ(view(), nullptr) << "the close message destroys the view and its node";
}

TEST(ExtLinkStoreAddressTest, OnlyShortHttpsOrMarketAddressesWithoutControlsPass) {
  // The length limit is tested from both sides: the 8 characters of the https prefix and 2040 more
  // make 2048 and pass, while a 24 character start with 2048 more makes 2072 and fails.
  const struct {
    std::string address;
    bool accepted;
  } cases[] = {
      {"https://example.invalid/app", true},
      {"market://details?id=app.other", true},
      {"javascript:alert(1)", false},
      {"http://example.invalid/app", false},
      {"file:///etc/passwd", false},
      {"https://example.invalid/\napp", false},
      {"https://example.invalid/" + std::string(2048, 'a'), false},
      {"https://" + std::string(2040, 'a'), true},
      {"", false},
  };
  // The address printed on a failure is cut to 40 characters, so the long cases do not flood the
  // report.
  for (const auto& c : cases)
    EXPECT_EQ(ui::ExtLinkController::IsAcceptedStoreAddress(c.address), c.accepted) << c.address.substr(0, 40);
}

}  // namespace
}  // namespace app
