// The inventory window in the whole game from the packaged assets: built at the end of the logo, reached
// through the HUD's phone button and the phone's inventory button with the currency panel following each
// window, filtered by its toggles, showing a newly caught card on the next opening, and selling capacity
// through the real alert, with the stacks bought shown in the reward popup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/game_run.h"
#include "game/still_to_come.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_root.h"
#include "ui/hud/hud_mediator.h"
#include "ui/inventory/inventory_item_view_new.h"
#include "ui/inventory/inventory_mediator.h"
#include "ui/phone/mobile_mediator.h"

namespace app {
namespace {

using engine::LogLevel;
using testing::GameRun;
using Names = std::vector<std::string>;

constexpr const char* kInventory = "NewGuiRoot(Clone)/Inventory/Inventory";
constexpr const char* kAlertWindow = "NewGuiRoot(Clone)/Warning/Alert/Window";
constexpr const char* kPhone = "NewGuiRoot(Clone)/Mobile/Mobile";
constexpr const char* kRewardPopup = "NewGuiRoot(Clone)/Reward/Reward";

class InventoryRoadTest : public ::testing::Test {
 protected:
  void Arrive() { ASSERT_TRUE(run_.RunUntilLogged("[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP", 15.f)); }
  ui::InventoryMediator& Mediator() { return *run_.Container().Resolve<ui::InventoryMediator>(); }
  // Dereferences the mediator's view, so call it once the inventory window has been built; the
  // test asserts that the view is not null before its first use.
  ui::InventoryViewNew& View() { return *Mediator().View(); }
  ILimitedItemCollection& Inventory() { return run_.Container().Resolve<IPlayerItemsModel>()->Inventory(); }
  ui::IGuiRoot& Gui() { return *run_.Container().Resolve<ui::IGuiRoot>(); }
  // Splits at the first slash, since the world finds the top node by name and that node then takes
  // the rest: "NewGuiRoot(Clone)/Inventory/Inventory" becomes "NewGuiRoot(Clone)" and the child
  // path "Inventory/Inventory". A path without a slash gives the top node itself, and a missing
  // top node gives null.
  engine::Node* Find(const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::Node* top = run_.engine.GetWorld().FindNode(path.substr(0, slash));
    return top && slash != std::string::npos ? top->Find(path.substr(slash + 1)) : top;
  }
  // Finds the alert text without a null check, so the alert must already be on the gui when this
  // is called, which here means after a tap on Increase.
  std::string Message() {
    return Find(std::string(kAlertWindow) + "/Message")->GetComponent<engine::ui::Text>()->GetText();
  }
  std::string Part(const char* name) { return std::string(kInventory) + "/" + name; }
  static std::string RewardSlot(int n) { return std::string(kRewardPopup) + "/Window/Grid/Item" + std::to_string(n); }
  // A missing node comes back as a text holding its path rather than a crash, so a failed
  // comparison prints what was not found. The node must still carry a Text.
  std::string TextOf(const std::string& path) {
    engine::Node* node = Find(path);
    return node ? node->GetComponent<engine::ui::Text>()->GetText() : "<no " + path + ">";
  }
  // Climbs the parents and puts each name in front, so the result starts at the root and has the
  // form that Find and the driver's Tap take. It turns a button reached through a mediator into a
  // path to tap.
  static std::string PathOf(const engine::Node& node) {
    std::string path = node.GetName();
    for (const engine::Transform* up = node.GetTransform().GetParent(); up; up = up->GetParent())
      path = up->GetNode().GetName() + "/" + path;
    return path;
  }
  // "<id> <quantity>" per card, in order.
  Names Cards() {
    // Reads the content's children in sibling order and makes no check for active ones, so a
    // filtered-out card has to be gone from the content, not just hidden, for the expected lists
    // to match.
    Names cards;
    engine::Transform& content = View()._inventory->GetNode().GetTransform();
    for (int i = 0; i < content.GetChildCount(); ++i) {
      auto* card = content.GetChild(i)->GetNode().GetComponent<ui::InventoryItemViewNew>();
      cards.push_back(card->GetNode().GetName() + " " + card->_quantityLabel->text());
    }
    return cards;
  }
  ui::InventoryItemViewNew* Card(const std::string& id) {
    engine::Node* node = View()._inventory->GetNode().Find(id);
    return node ? node->GetComponent<ui::InventoryItemViewNew>() : nullptr;
  }

  // The order of these members matters: the folder and the preferences exist before the game
  // starts, and the game, declared last, is destroyed first while its folder is still there.
  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
  GameRun run_{data_.Path(), "_Start"};
};

TEST_F(InventoryRoadTest, TheWindowShowsTheHeldCardsOverTheCurrencyPanelAndSellsCapacity) {
  Arrive();
  engine::ui::UiDriver driver(run_.engine, GameRun::kFrame);
  // A fresh game opens on the reward popup with the last tool the tutorial gave; the player closes it.
  EXPECT_TRUE(Find(kRewardPopup)->ActiveInHierarchy());
  EXPECT_EQ(TextOf(RewardSlot(1) + "/Name"), "Charged camera");
  ASSERT_TRUE(driver.Tap(std::string(kRewardPopup) + "/Window/OkButton"));
  EXPECT_FALSE(Find(kRewardPopup)->ActiveInHierarchy());
  // Nine ids here and one below make ten stacks: eight that the first list shows and two plants
  // that it leaves out.
  for (const char* id : {"fam_lampwick_1", "fam_puddlejump_2", "fam_kitewhisk_3", "plant_cobblebloom_1",
                         "fam_mossbeard_4", "fam_snowlark_1", "vase_blue", "fam_bustlebee_2", "plant_dewclover_4"})
    Inventory().Add(id, 1);
  // Three of one id take a single stack, so twelve cards in total count as 10 in the "10/16" label
  // below.
  Inventory().Add("fam_drizzlewing_3", 3);
  auto currency = run_.Container().Resolve<CurrencyModel>();
  // Spending the whole balance first makes the later sums independent of what the opening of the
  // game paid out: 0 + 30, less 10 for the first purchase, leaves 20.
  currency->SpendCurrency(currency->GetCurrentCurrency(CurrencyType::Hard), CurrencyType::Hard);
  currency->GainCurrency(30, CurrencyType::Hard);
  auto hud = run_.Container().Resolve<ui::HUDMediator>();
  auto controls = run_.Container().Resolve<ui::GuiControlsManager>();
  controls->SetGuiControlState(ui::GuiControlID::MobileButton, true);
  controls->SetGuiControlState(ui::GuiControlID::InventoryButton, true);
  auto phone = run_.Container().Resolve<ui::MobileMediator>();
  ASSERT_NE(phone->View(), nullptr);
  engine::Transform& phoneRoot = phone->View()->GetNode().GetTransform();
  // A lambda, because the panel is moved from window to window and its parent has to be read
  // afresh at each check.
  auto currencyParent = [&] { return hud->View()->CurrencyPanel()->GetTransform().GetParent(); };

  ASSERT_TRUE(driver.Tap(PathOf(hud->View()->ButtonsListener()->_showMobileButton->GetNode())));
  EXPECT_TRUE(phone->IsWindowActive());
  EXPECT_TRUE(Find("NewGuiRoot(Clone)/Mobile")->ActiveInHierarchy()) << "the phone's slot";
  // The slots under the gui root stand in the order of GuiPanelID, so a slot's sibling index can
  // be compared with the enum value.
  EXPECT_EQ(phoneRoot.GetParent()->GetSiblingIndex(), static_cast<int>(ui::GuiPanelID::Mobile));
  EXPECT_EQ(currencyParent(), &phoneRoot);
  ASSERT_TRUE(driver.Tap(std::string(kPhone) + "/Main/Inventory"));
  ASSERT_NE(Mediator().View(), nullptr);
  EXPECT_TRUE(View().GetNode().ActiveInHierarchy());
  EXPECT_EQ(View().GetNode().GetTransform().GetParent()->GetSiblingIndex(),
            static_cast<int>(ui::GuiPanelID::Inventory));
  EXPECT_EQ(View()._currentStacksLabel->text(), "10/16");
  EXPECT_EQ(Cards(), (Names{"fam_lampwick_1 1", "fam_puddlejump_2 1", "fam_kitewhisk_3 1", "fam_mossbeard_4 1",
                            "fam_snowlark_1 1", "vase_blue 1", "fam_bustlebee_2 1", "fam_drizzlewing_3 3"}));
  // Eight cards give a height of 300 and two give 100, which fits rows of three cards, 100 high: 8
  // cards need 3 rows, 2 need 1.
  EXPECT_FLOAT_EQ(View()._inventory->GetSizeDelta().y, 300.f);
  EXPECT_EQ(currencyParent(), &View().GetNode().GetTransform());
  EXPECT_TRUE(phone->IsWindowActive()) << "under the inventory";
  EXPECT_TRUE(Card("fam_drizzlewing_3")->_collectableView->_manyCardsBackground->ActiveSelf());
  EXPECT_FALSE(Card("vase_blue")->_collectableView->GetNode().ActiveSelf());

  ASSERT_TRUE(driver.Tap(Part("Toggles/Plants")));
  EXPECT_EQ(Cards(), (Names{"plant_cobblebloom_1 1", "plant_dewclover_4 1"}));
  EXPECT_FLOAT_EQ(View()._inventory->GetSizeDelta().y, 100.f);
  ASSERT_TRUE(driver.Tap(Part("Toggles/Familiars")));
  EXPECT_EQ(Cards().size(), 8u);

  // Capacity for crystals: 10, then 20.
  ASSERT_TRUE(driver.Tap(Part("Increase")));
  EXPECT_EQ(Message(), "Spend 10 crystals?");
  ASSERT_TRUE(driver.Tap(std::string(kAlertWindow) + "/ConfirmButton"));
  EXPECT_EQ(View()._currentStacksLabel->text(), "10/24");
  EXPECT_EQ(currency->GetCurrentCurrency(CurrencyType::Hard), 20);
  // The stacks bought show in the reward popup above the window; its ok button closes it.
  ASSERT_NE(Find(kRewardPopup), nullptr);
  EXPECT_TRUE(Find(kRewardPopup)->ActiveInHierarchy());
  EXPECT_EQ(Find(kRewardPopup)->GetTransform().GetParent()->GetSiblingIndex(), static_cast<int>(ui::GuiPanelID::Reward));
  EXPECT_EQ(TextOf(RewardSlot(1) + "/Count"), "8");
  EXPECT_EQ(TextOf(RewardSlot(1) + "/Name"), "Inventory space");
  EXPECT_FALSE(Find(RewardSlot(2))->ActiveSelf());
  EXPECT_FALSE(run_.log.ContainsSubstring(LogLevel::Info, "[Reward] not shown"));
  ASSERT_TRUE(driver.Tap(std::string(kRewardPopup) + "/Window/OkButton"));
  EXPECT_FALSE(Find(kRewardPopup)->ActiveInHierarchy());
  // The next price is 20, exactly the balance left, but the alert is closed instead of confirmed;
  // the "11/24" further down shows that no capacity was added.
  ASSERT_TRUE(driver.Tap(Part("Increase")));
  EXPECT_EQ(Message(), "Spend 20 crystals?");
  ASSERT_TRUE(driver.Tap(std::string(kAlertWindow) + "/CloseButton"));

  // A card caught while the window is closed shows at the next opening.
  ASSERT_TRUE(driver.Tap(Part("Close")));
  EXPECT_FALSE(View().GetNode().ActiveInHierarchy());
  EXPECT_EQ(currencyParent(), &phoneRoot) << "back on the phone";
  Inventory().Add("fam_nightmoth_2", 1);
  ASSERT_TRUE(driver.Tap(std::string(kPhone) + "/Main/Inventory"));
  ASSERT_NE(Card("fam_nightmoth_2"), nullptr);
  EXPECT_TRUE(Card("fam_nightmoth_2")->_collectableView->_star2->ActiveSelf());
  EXPECT_EQ(View()._currentStacksLabel->text(), "11/24");

  // The back key closes the inventory, then the phone; the panel is the HUD's again.
  driver.Back();
  EXPECT_FALSE(View().GetNode().ActiveInHierarchy());
  EXPECT_TRUE(phone->IsWindowActive());
  driver.Back();
  EXPECT_FALSE(phone->IsWindowActive());
  EXPECT_EQ(currencyParent(), &hud->View()->GetNode().GetTransform());
  // Looks at errors from the inventory and mobile tags alone; other errors of the run don't fail
  // this test, and lines known to IsStillToCome are let through.
  for (const auto& message : run_.log.Messages(LogLevel::Error))
    EXPECT_TRUE(!(message.starts_with("[Inventory") || message.starts_with("[Mobile")) ||
                testing::IsStillToCome(message))
        << message;
}

}  // namespace
}  // namespace app
