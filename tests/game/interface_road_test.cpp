// The interface of the packaged game: the windows by id in the start scene, and every alert on the real
// dialog, driven by taps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_run.h"
#include "game/still_to_come.h"
#include "app/localization/localized_text.h"
#include "app/models/currency_model.h"
#include "app/models/inventory_incresable.h"
#include "app/models/player_items_model.h"
#include "app/state/save_controller.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "ui/alerts/allert_helper.h"
#include "ui/alerts/warning_mediator.h"
#include "ui/gui_root.h"

namespace app {
namespace {

using engine::LogLevel;
using testing::GameRun;
using Text = LocalizedText;
using Journal = std::vector<std::string>;

// The paths begin at the interface root, because Find looks the first name up in the world and
// goes down from there.
constexpr const char* kSlots = "NewGuiRoot(Clone)";
constexpr const char* kAlert = "NewGuiRoot(Clone)/Warning/Alert";
constexpr const char* kWindow = "NewGuiRoot(Clone)/Warning/Alert/Window";
// A point of the screen outside the alert window, for closing an alert without touching its
// buttons.
constexpr glm::vec2 kBeside{40.f, 40.f};

// Runs the packaged game from the first scene of the build list, as no scene name is passed. Tests
// look at the interface through node paths, so they see what is on the screen tree and not what
// the controllers believe.
class InterfaceRoadTest : public ::testing::Test {
 protected:
  // From the first scene to the built interface.
  void Start() { ASSERT_TRUE(run_.RunUntilLogged("[ApplicationInitializer] Interface built, input on", 12.f)); }
  // A node by its path from an active top node; the nodes below it may be inactive.
  engine::Node* Find(const std::string& path) {
    // The first name is looked up in the world and the rest below it:
    // "NewGuiRoot(Clone)/Warning/Alert" searches for the root and then for "Warning/Alert". A path
    // without a slash is the top node itself, and a missing top node gives null.
    const std::size_t slash = path.find('/');
    engine::Node* top = run_.engine.GetWorld().FindNode(path.substr(0, slash));
    return top && slash != std::string::npos ? top->Find(path.substr(slash + 1)) : top;
  }
  // A node that does not exist counts as inactive, and so does one that is on below a parent that
  // is off.
  bool IsActive(const std::string& path) {
    engine::Node* node = Find(path);
    return node && node->ActiveInHierarchy();
  }
  // The node must exist and carry a text component; it may be inactive.
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<engine::ui::Text>()->GetText(); }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
  // Declared last because it needs the folder, and so destroyed first, while the folder and the
  // preferences still exist.
  GameRun run_{data_.Path()};
};

TEST_F(InterfaceRoadTest, TheStartBuildsOneLayerPerIdAndTheWindowsThatExist) {
  Start();
  engine::Node* root = Find(kSlots);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetChildCount(), 33);
  // The position of a layer is its id, so a layer added or moved without the enum shows up here by
  // name.
  for (int id = 0; id < 33; ++id)
    EXPECT_EQ(root->GetChild(id)->GetName(), core::EnumToString(static_cast<ui::GuiPanelID>(id)));
  ASSERT_NE(Find(kAlert), nullptr);
  // The alert window is built with the interface and waits switched off, unlike the dialogue and
  // the hint, whose layers are still empty.
  EXPECT_FALSE(Find(kAlert)->ActiveSelf());
  const std::string mentorWindow = std::string(kSlots) + "/MentorView/MentorUiWindow/Window";
  ASSERT_NE(Find(mentorWindow), nullptr);
  EXPECT_FALSE(Find(mentorWindow)->ActiveSelf());
  EXPECT_EQ(Find(std::string(kSlots) + "/Dialogue")->GetChildCount(), 0) << "built with the first message";
  EXPECT_EQ(Find(std::string(kSlots) + "/ToolTip")->GetChildCount(), 0) << "built with the first hint";

  // All such lines are collected, so that a root built twice would be noticed by a second report.
  std::vector<std::string> notBuilt;
  for (const auto& line : run_.log.Messages(LogLevel::Info))
    if (line.starts_with("[GuiRoot] Windows not built yet: ")) notBuilt.push_back(line);
  ASSERT_EQ(notBuilt.size(), 1u);
  // A separator is put on both ends so that each name, even the first and the last, stands between
  // ", " and ",". A search for ", Map," then cannot match a longer name that merely contains Map.
  const std::string list = ", " + notBuilt[0].substr(std::string("[GuiRoot] Windows not built yet: ").size()) + ",";
  for (const char* built :
       {"Hud", "Warning", "MentorView", "Dialogue", "ToolTip", "Fader", "Loader", "Map", "Inventory", "ShopTransaction",
        "Shop2D", "HardShop"})
    EXPECT_EQ(list.find(std::string(", ") + built + ","), std::string::npos) << built << " is built: " << list;

  auto gui = run_.Container().Resolve<ui::IGuiRoot>();
  int shown = 0;
  // Counts the panels announced as shown, to tell a real Show from one that only logs an error.
  gui->GuiPanelShown().Subscribe([&](const ui::GuiPanelID&) { ++shown; });
  const struct {
    ui::GuiPanelID id;
    const char* message;
  } missing[] = {{ui::GuiPanelID::AuthorizeVk, "Can't find GuiPanel with ID = AuthorizeVk"},
                 {static_cast<ui::GuiPanelID>(29), "Can't find GuiPanel with ID = 29"}};
  for (const auto& m : missing) {
    // A new capture for each case, so that the comparison with a list of one message also proves
    // that nothing else was reported.
    engine::LogCapture log;
    gui->Show(m.id);
    // An id with a name is reported by that name, and one without a name by its number, here 29.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{m.message});
  }
  EXPECT_EQ(shown, 0);
  // Showing the layer succeeds and is announced, yet the alert inside stays off until somebody
  // asks for a message.
  gui->Show(ui::GuiPanelID::Warning);
  EXPECT_FALSE(IsActive(kAlert));
  EXPECT_EQ(shown, 1);
}

TEST_F(InterfaceRoadTest, ACapacityPurchaseWithoutCrystalsShowsTheBankAlert) {
  Start();
  // Opened before the resolve below, since the errors of interest are logged while the object is
  // being put together.
  engine::LogCapture log;
  auto incresable = run_.Container().Resolve<InventoryIncresable>();
  EXPECT_NE(incresable->AllertHelper, nullptr);
  // Only the collaborators still to come (behind character control) may be missing.
  for (const auto& message : log.Messages(LogLevel::Error))
    EXPECT_TRUE(!message.starts_with("Can't resolve") || testing::IsStillToCome(message)) << message;
  // The right side is cast so that both are pointers to the same interface; the test is whether
  // they name one object.
  EXPECT_EQ(incresable->AllertHelper.get(),
            static_cast<ui::IAllertHelper*>(run_.Container().Resolve<ui::AllertHelper>().get()))
      << "one object behind both keys";

  auto currency = run_.Container().Resolve<CurrencyModel>();
  const int hard = currency->GetCurrentCurrency(CurrencyType::Hard);
  // The crystals are spent down to zero, so the purchase must fail whatever amount a new game
  // starts with. With none to begin with, nothing is spent.
  if (hard > 0) currency->SpendCurrency(hard, CurrencyType::Hard);
  ASSERT_EQ(currency->GetCurrentCurrency(CurrencyType::Hard), 0);
  // The alert is expected within this very call, as no frame is run before it is checked.
  run_.Container().Resolve<IPlayerItemsModel>()->IncreaseInventoryCapacity(8, true, false);
  EXPECT_TRUE(IsActive(kAlert));
  EXPECT_EQ(TextOf(std::string(kWindow) + "/Message"), "Not enough crystals!");
  EXPECT_EQ(TextOf(std::string(kWindow) + "/ConfirmButton/Label"), "To the bank");
  EXPECT_TRUE(IsActive(std::string(kWindow) + "/RedView"));
}

// One kind of alert: how it is shown and what its two ways of closing run.
struct AlertCase {
  // Names the case in the test's trace, as all cases run through the same expectations.
  const char* what;
  std::function<void(ui::AllertHelper&, ui::WarningMediator&, std::function<void()> run, std::function<void()> cancel)>
      show;
  // The text as the player reads it, after the look-up and with the amounts filled in.
  std::string message;
  std::string ok;
  // Empty for a one-button alert.
  std::string cancel;
  // Governs two nodes of the window, RedView and RedHero, which must agree.
  bool red = false;
  bool crystal = false;
  // What the journal holds after the confirming tap. Empty means that the alert closes and runs
  // nothing.
  Journal confirmed;
  // The same for a tap outside the window. Mostly empty, but a full inventory runs its cancel
  // action, and the permission notice runs its action either way.
  Journal beside;
};

// Each entry gives the call, the expected texts, the look and the two journals, in the order of
// the struct's fields. The value 7 tries a currency that is neither coins nor crystals: the bank
// alert then has an empty message but still leads to the crystal tab, and the spending alert
// speaks of crystals.
std::vector<AlertCase> AlertCases() {
  using H = ui::AllertHelper;
  using M = ui::WarningMediator;
  using A = std::function<void()>;
  const std::string quit = "Leave \"Glimmerhold\"?\nYour progress is saved, and your familiars will wait for you.";
  // In CurrencyData the crystals come first, so (3, 40) reads "40 coins and 3 crystals". A part
  // that is zero is left out of the sentence, unless both are zero, when both are named.
  return {
      {"bank, coins", [](H& h, M&, A, A) { h.ShowAllertToBank(CurrencyType::Soft); }, "Not enough coins!",
       "To the bank", "Cancel", true, false, {"bank Soft"}, {}},
      {"bank, crystals", [](H& h, M&, A, A) { h.ShowAllertToBank(CurrencyType::Hard); }, "Not enough crystals!",
       "To the bank", "Cancel", true, false, {"bank Hard"}, {}},
      {"bank, no currency", [](H& h, M&, A, A) { h.ShowAllertToBank(static_cast<CurrencyType>(7)); }, "",
       "To the bank", "Cancel", true, false, {"bank Hard"}, {}},
      {"skip", [](H& h, M&, A run, A) { h.ShowSkipCoolDown(run); }, "Skip the waiting time?", "Yes", "No", false,
       false, {"run"}, {}},
      {"low charge, no look-up", [](H& h, M&, A run, A) { h.LowChargeWarning(Text::Alert_Skip, run); },
       Text::Alert_Skip, "To the shop", "Cancel", false, false, {"run"}, {}},
      {"spend coins", [](H& h, M&, A run, A) { h.ShowSpendCurrencyAlert(CurrencyType::Soft, 120, run); },
       "Spend 120 coins?", "Yes", "No", false, false, {"run"}, {}},
      {"spend crystals", [](H& h, M&, A run, A) { h.ShowSpendCurrencyAlert(CurrencyType::Hard, 5, run); },
       "Spend 5 crystals?", "Yes", "No", false, false, {"run"}, {}},
      {"spend, no currency",
       [](H& h, M&, A run, A) { h.ShowSpendCurrencyAlert(static_cast<CurrencyType>(7), 5, run); },
       "Spend 5 crystals?", "Yes", "No", false, false, {"run"}, {}},
      {"spend nothing", [](H& h, M&, A run, A) { h.ShowDoubleSpendCurrencyAlert(CurrencyData(0, 0), run); },
       "Spend 0 coins and 0 crystals?", "Yes", "No", false, false, {"run"}, {}},
      {"spend both", [](H& h, M&, A run, A) { h.ShowDoubleSpendCurrencyAlert(CurrencyData(3, 40), run); },
       "Spend 40 coins and 3 crystals?", "Yes", "No", false, false, {"run"}, {}},
      {"spend crystals only", [](H& h, M&, A run, A) { h.ShowDoubleSpendCurrencyAlert(CurrencyData(3, 0), run); },
       "Spend 3 crystals?", "Yes", "No", false, false, {"run"}, {}},
      {"spend coins only", [](H& h, M&, A run, A) { h.ShowDoubleSpendCurrencyAlert(CurrencyData(0, 40), run); },
       "Spend 40 coins?", "Yes", "No", false, false, {"run"}, {}},
      {"spend all coins", [](H& h, M&, A run, A) { h.ShowSpendAllCurrencySoftAlert(run); },
       "This will spend all your coins. Continue?", "Yes", "No", false, false, {"run"}, {}},
      {"a server notice", [](H& h, M&, A, A) { h.ShowSimpleAllert("CONNECTION_LOST"); },
       "The connection to the server was lost. We are trying to connect again.", "OK", "",
       false, false, {}, {}},
      {"league", [](H& h, M&, A, A) { h.ShowSimpleLeagueAlert("You reached the {0}!", LeagueNames::Gold); },
       "You reached the Gold League!", "OK", "", false, false, {}, {}},
      {"season over", [](H& h, M&, A, A) { h.ShowSeasonIsOver(); }, "The season is over.", "OK", "", false, false, {},
       {}},
      {"notice with a run", [](H& h, M&, A run, A) { h.ShowSimpleAllertWithRun(Text::Alert_SeasonIsOver, run); },
       "The season is over.", "OK", "", false, false, {"run"}, {}},
      {"quit", [](H& h, M&, A run, A) { h.ShowExitAllert(run); }, quit, "Yes", "No", false, false, {"run"}, {}},
      {"teleport", [](H& h, M&, A run, A) { h.ShowTeleportAllert(Text::City, run); }, "Go to City?", "Yes", "Cancel",
       false, false, {"run"}, {}},
      {"inventory full", [](H& h, M&, A run, A cancel) { h.ShowInventoryAllert("25", run, cancel); },
       "Your inventory is full. Add more slots for 25?", "Buy for 25", "Cancel", true, true, {"run"}, {"cancel"}},
      {"permission", [](H& h, M&, A run, A) { h.ShowPermissionAllert(Text::Alert_NoConnection, run); },
       "No connection to the server. Try again later.", "OK", "", false, false, {"run"}, {"run"}},
      {"sell a quest item", [](H& h, M&, A run, A) { h.ShowSellQuestItemAlert(Text::City, run); },
       "This card is needed for a quest. Sell it anyway: City ?", "Sell", "Cancel", true, false, {"run"}, {}},
      {"no internet", [](H& h, M&, A, A) { h.ShowNoInternet(); }, "No connection to the server. Try again later.",
       "OK", "", false, false, {}, {}},
      {"group joined", [](H& h, M&, A, A) { h.ShowSuccessfullyJoinedVkGroup(); }, "Thank you for joining our group!",
       "OK", "", false, false, {}, {}},
      {"group failed", [](H& h, M&, A, A) { h.ShowJoinVkGroupFailed(); }, "Could not join the group. Try again later.",
       "OK", "", false, false, {}, {}},
      {"sign-in failed", [](H& h, M&, A, A) { h.ShowJoinVkFailed(); }, "Could not sign in. Try again later.", "OK", "",
       false, false, {}, {}},
      {"dialog: verification", [](H&, M& m, A run, A) { m.ShowVerificationAllert(Text::Alert_Skip, run); },
       "Skip the waiting time?", "Yes", "No", false, false, {"run"}, {}},
      {"dialog: notice", [](H&, M& m, A, A) { m.ShowSimpleAllert(Text::Alert_SeasonIsOver); }, "The season is over.",
       "OK", "", false, false, {}, {}},
      {"dialog: league text as given", [](H&, M& m, A, A) { m.ShowSimpleLeagueAlert(Text::Alert_SeasonIsOver); },
       Text::Alert_SeasonIsOver, "OK", "", false, false, {}, {}},
  };
}

// Each alert is shown twice, once to be confirmed and once to be tapped beside, because either way
// closes it. Shared objects are made once, while the log and the journal start empty for every
// case.
TEST_F(InterfaceRoadTest, EveryAlertShowsItsTextsAndLookAndRunsItsActionsByTheRealButtons) {
  Start();
  // Waits for the first teleport to finish, so that the taps do not fall into the loading of the
  // scene.
  ASSERT_TRUE(run_.RunUntilLogged("[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP", 8.f));
  auto helper = run_.Container().Resolve<ui::AllertHelper>();
  auto dialog = run_.Container().Resolve<ui::WarningMediator>();
  engine::ui::UiDriver driver(run_.engine, GameRun::kFrame);
  Journal journal;
  // The bank alerts take no action from the caller. Confirming them raises this event with the tab
  // to open, which the journal records beside the other actions.
  helper->OnBankMediatorShow().Subscribe(
      [&](const CurrencyType& tab) { journal.push_back("bank " + core::EnumToString(tab)); });
  const auto run = [&] { journal.push_back("run"); };
  const auto cancel = [&] { journal.push_back("cancel"); };
  const auto part = [](const char* name) { return std::string(kWindow) + "/" + name; };

  for (const AlertCase& c : AlertCases()) {
    SCOPED_TRACE(c.what);
    // An alert with no cancel text uses the single button, and the other two must then be off.
    const bool oneButton = c.cancel.empty();
    engine::LogCapture log;
    c.show(*helper, *dialog, run, cancel);
    ASSERT_TRUE(IsActive(kAlert));
    EXPECT_EQ(TextOf(part("Message")), c.message);
    EXPECT_EQ(IsActive(part("OneButton")), oneButton);
    EXPECT_EQ(IsActive(part("ConfirmButton")), !oneButton);
    EXPECT_EQ(IsActive(part("CloseButton")), !oneButton);
    if (oneButton) {
      EXPECT_EQ(TextOf(part("OneButton/Label")), c.ok);
    } else {
      EXPECT_EQ(TextOf(part("ConfirmButton/Label")), c.ok);
      EXPECT_EQ(TextOf(part("CloseButton/Label")), c.cancel);
    }
    EXPECT_EQ(IsActive(part("RedView")), c.red);
    EXPECT_EQ(IsActive(part("RedHero")), c.red);
    EXPECT_EQ(IsActive(part("Crystal")), c.crystal);
    // Rebuilds the line the alert logs, for instance "[Alert] Skip the waiting time? (Yes/No)", or
    // "[Alert] The season is over. (OK)" with one button.
    const std::string line = "[Alert] " + c.message + " (" + c.ok + (oneButton ? "" : "/" + c.cancel) + ")";
    // The full list is compared, so an alert that logged itself twice would fail.
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{line});

    // Cleared after the alert is shown, so that only what the tap runs is left to compare.
    journal.clear();
    ASSERT_TRUE(driver.Tap(part(oneButton ? "OneButton" : "ConfirmButton")));
    EXPECT_FALSE(IsActive(kAlert));
    EXPECT_EQ(journal, c.confirmed) << "confirmed";

    // The tap above closed the window, so the same alert is opened again for the second way out.
    c.show(*helper, *dialog, run, cancel);
    journal.clear();
    driver.TapAt(kBeside);
    EXPECT_FALSE(IsActive(kAlert));
    EXPECT_EQ(journal, c.beside) << "tapped beside";
  }
  // This log covers the whole run, including what was written before the first case.
  EXPECT_FALSE(run_.log.ContainsSubstring(LogLevel::Error, "[Alert]"));
}

}  // namespace
}  // namespace app
