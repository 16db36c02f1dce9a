// The inventory window over its packaged templates: what a show builds and in which order, the filters of
// the two toggles, the capacity purchase through the real alert, and the faults of missing parts.

#include "ui/inventory/inventory_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/templates.h"
#include "inventory_fixture.h"
#include "progress/recording_reward_popup.h"

namespace ui {
namespace {

using app::CollectibleGroupType;
using engine::LogLevel;
using Names = std::vector<std::string>;

// Seven familiar kinds, two plant kinds and a ware, in this order.
const Names kHeld = {"fam_lampwick_1",  "fam_puddlejump_2",  "plant_cobblebloom_1", "fam_kitewhisk_3",
                     "fam_mossbeard_4", "vase_blue",         "fam_snowlark_1",      "plant_dewclover_4",
                     "fam_bustlebee_2", "fam_drizzlewing_3"};
// kHeld without its two plants, in the same order: 10 - 2 = 8 entries. vase_blue belongs to no
// group and is still listed under the familiars filter.
const Names kFamiliarsAndWares = {"fam_lampwick_1", "fam_puddlejump_2", "fam_kitewhisk_3", "fam_mossbeard_4",
                                  "vase_blue",      "fam_snowlark_1",   "fam_bustlebee_2", "fam_drizzlewing_3"};
const Names kPlants = {"plant_cobblebloom_1", "plant_dewclover_4"};

class InventoryMediatorTest : public ::testing::Test, protected testing::InventoryFixture {
 protected:
  // Each id is added on its own, so the ten different ids of kHeld fill ten stacks, the 10 of the
  // "10/16" label. The ids go in one after another because the tests compare the cards with the
  // order of arrival.
  void Hold(const Names& ids, int quantity = 1) {
    for (const auto& id : ids) Inventory().Add(id, quantity);
  }
  std::vector<std::string> familiarReports;
};

// Proves the order inside a show by looking at the window from within the HUD call: the cards must
// already be there, while the Extra group must still be closed. The second half checks that the
// close button and the back key both give the currency panel back.
TEST_F(InventoryMediatorTest, ShowFillsTheLabelAndTheGridBeforeItBorrowsTheCurrencyPanelAndOpensTheExtraSlots) {
  StartInterface();
  // The packaged templates read cleanly and the view finds every part; only the collaborators of the models
  // that these tests leave out are missing.
  for (const auto& line : log.Lines())
    if ((line.level == LogLevel::Error || line.level == LogLevel::Warning) &&
        !line.message.starts_with("Can't resolve type "))
      ADD_FAILURE() << line.message;
  // The start-up lines were judged above. Clearing here makes the last loop of the test answer for
  // the show, the close and the back key alone.
  log.Clear();
  Hold(kHeld);
  // At the moment the currency panel is borrowed: the cards there and the Extra group's open slots.
  hud->onCall = [this] {
    // The fake HUD appends this text to the call it records, so the state is read at the moment of
    // the call and not after the show has finished.
    return std::to_string(Cards().size()) + " cards, extra " +
           std::to_string(SlotGroups().GetOpenSlotsCount(collecting::BatterySlotType::Extra));
  };
  EXPECT_FALSE(View().GetNode().ActiveSelf()) << "built hidden";
  EXPECT_TRUE(hud->Take().empty()) << "the start-up hide of a window never shown gives no currency panel back";
  Mediator().Show();
  EXPECT_TRUE(IsActive(kWindow));
  EXPECT_EQ(StacksLabel(), "10/16");
  EXPECT_EQ(CardNames(), kFamiliarsAndWares);
  // Rows are rounded up: 8 cards at three to a row make 3 rows, the last with two cards.
  EXPECT_FLOAT_EQ(ContentHeight(), 300.f) << "8 cards in 3 rows of 100";
  EXPECT_TRUE(View()._sellButton->GetNode().ActiveSelf());
  EXPECT_TRUE(View()._familiarsGroupToggle->IsOn());
  EXPECT_EQ(hud->Take(), (Names{"currency on Inventory 8 cards, extra 0"}));
  // The recorded call said "extra 0" and the count is 1 now, so the group was opened after the
  // panel was borrowed and before Show returned.
  EXPECT_EQ(SlotGroups().GetOpenSlotsCount(collecting::BatterySlotType::Extra), 1);
  // The Extra slot is among the open ones after the show.
  int open = 0;
  for (const auto& slot : View().Slots()) open += slot->Open ? 1 : 0;
  // Three Start slots, one Soft slot and the Extra slot that the show has just opened.
  EXPECT_EQ(open, 3 + 1 + 1);

  // Without the callback the calls are recorded bare, which is why the texts expected below carry
  // no card count.
  hud->onCall = nullptr;
  ASSERT_TRUE(driver.Tap(Part("Close")));
  EXPECT_FALSE(IsActive(kWindow));
  EXPECT_EQ(hud->Take(), (Names{"currency off none"}));
  Mediator().Show();
  // Drops the record of the second borrowing, so that the next Take holds nothing but what the
  // back key caused.
  hud->Take();
  driver.Back();
  EXPECT_FALSE(IsActive(kWindow)) << "the back key presses the close button";
  EXPECT_EQ(hud->Take(), (Names{"currency off none"}));
  for (const auto& line : log.Lines())
    if (line.level == LogLevel::Error || line.level == LogLevel::Warning) ADD_FAILURE() << line.message;
}

// Drives BuildInventory directly, without showing the window, and so tests the filter and the grid
// height apart from the toggles.
TEST_F(InventoryMediatorTest, EachFilterListsItsItemsInInventoryOrderInRowsOfThree) {
  Start();
  Hold(kHeld);
  struct Case {
    CollectibleGroupType filter;
    Names cards;
    float height;
  };
  // A filter with no flag and one with both flags list everything, the vase included: 10 cards
  // need 4 rows, so 400. The plants filter leaves 2 cards in a single row, so 100. Each build
  // replaces the cards of the one before.
  for (const Case& c : {Case{CollectibleGroupType::Familiars, kFamiliarsAndWares, 300.f},
                        Case{CollectibleGroupType::Plants, kPlants, 100.f},
                        Case{CollectibleGroupType{}, kHeld, 400.f},
                        Case{CollectibleGroupType::Familiars | CollectibleGroupType::Plants, kHeld, 400.f}}) {
    Mediator().BuildInventory(c.filter);
    EXPECT_EQ(CardNames(), c.cards) << core::ToInt(c.filter);
    EXPECT_FLOAT_EQ(ContentHeight(), c.height) << core::ToInt(c.filter);
  }
  // Removes the whole quantity of each id, so no stack is left and the following build must also
  // clear the cards of the last case.
  for (const auto& id : kHeld) Inventory().Remove(id, Inventory().GetQuantity(id));
  Mediator().BuildInventory(CollectibleGroupType::Familiars);
  EXPECT_TRUE(Cards().empty());
  EXPECT_FLOAT_EQ(ContentHeight(), 0.f) << "an empty inventory has no rows";
}

// Covers the kinds of entry a card can get: familiars and a plant with stars, a ware without them,
// and an id that the item lookups do not know. The unknown one must still get a card with its
// count, only without a picture.
TEST_F(InventoryMediatorTest, ACardShowsItsIconCountAndCollectableView) {
  Start();
  Inventory().Add("fam_puddlejump_2", 2);
  Inventory().Add("fam_lampwick_3", 3);
  Inventory().Add("plant_dewclover_4", 1);
  Inventory().Add("vase_blue", 5);
  Inventory().SpecialAdd("ghost_item", 2);
  // The error list at the end is compared as a whole, so whatever was logged while the inventory
  // was filled must not be in it.
  log.Clear();
  Mediator().BuildInventory(CollectibleGroupType{});
  struct Expected {
    std::string id;
    std::string quantity;
    bool collectable;
    int stars;
    CollectibleGroupType group;
    std::string texture;
    bool iconShown;
  };
  const std::vector<Expected> expected = {
      {"fam_puddlejump_2", "2", true, 2, CollectibleGroupType::Familiars, "fam_puddlejump_2", true},
      {"fam_lampwick_3", "3", true, 3, CollectibleGroupType::Familiars, "fam_lampwick_3", true},
      {"plant_dewclover_4", "1", true, 4, CollectibleGroupType::Plants, "plant_dewclover_4", true},
      {"vase_blue", "5", false, 0, CollectibleGroupType{}, "vase_blue", true},
      {"ghost_item", "2", false, 0, CollectibleGroupType{}, "", false}};
  const auto cards = Cards();
  // An assertion and not an expectation, because the loop and the lines after it index both lists
  // by position.
  ASSERT_EQ(cards.size(), expected.size());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Expected& e = expected[i];
    InventoryItemViewNew& card = *cards[i];
    EXPECT_EQ(card.GetNode().GetName(), e.id);
    EXPECT_EQ(card._quantityLabel->text(), e.quantity) << e.id;
    EXPECT_EQ(card.Item().IsCollectable, e.collectable) << e.id;
    EXPECT_EQ(card.Item().Stars, e.stars) << e.id;
    EXPECT_EQ(card.Item().CollectibleGroupType, e.group) << e.id;
    EXPECT_EQ(card.Item().TextureName, e.texture) << e.id;
    EXPECT_EQ(card._collectableView->GetNode().ActiveSelf(), e.collectable) << e.id;
    EXPECT_EQ(card._texture->atlas() != nullptr, e.iconShown) << e.id;
  }
  // The first card stands for two pieces and the second for three. The background for many cards
  // is off at 2 and on at 3, which holds the threshold between them.
  ui::CollectableView& twoStars = *cards[0]->_collectableView.Get();
  EXPECT_TRUE(twoStars._star2->ActiveSelf());
  EXPECT_FALSE(twoStars._manyCardsBackground->ActiveSelf());
  EXPECT_TRUE(cards[1]->_collectableView->_manyCardsBackground->ActiveSelf()) << "three cards of a familiar";
  // The third card is the four-star plant, which gets the rare border and the plant icon.
  EXPECT_TRUE(cards[2]->_collectableView->_rareCardBorder->ActiveSelf());
  EXPECT_TRUE(cards[2]->_collectableView->_plantIcon->ActiveSelf());
  // The stars, the card check and the icon each look the id up.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Names{"Can't find item with ID=ghost_item", "Can't find item with ID=ghost_item",
                   "Can't find ware with ID=ghost_item in items database!", "Can't find item with ID=ghost_item"}));
}

// Follows the grid through toggle taps, a change of the inventory and a second show. The rule
// behind it is that the cards change when a toggle goes on or the window is shown, not when a
// toggle goes off or an item arrives.
TEST_F(InventoryMediatorTest, TheTogglesRebuildOnlyWhenTurnedOnAndTheFamiliarsComeBackWithTheNextShow) {
  Start();
  Hold(kHeld);
  // Subscribed before the first show, so that a report made during that show would be caught as
  // well.
  View().OnFamiliarToggleClicked += [this](bool on) { familiarReports.push_back(on ? "on" : "off"); };
  Mediator().Show();
  EXPECT_TRUE(familiarReports.empty()) << "the familiars toggle was on already";
  // One tap moves both toggles: the plants go on and rebuild the grid, and the familiars, being in
  // the same group, go off and report it.
  ASSERT_TRUE(driver.Tap(Part("Toggles/Plants")));
  EXPECT_EQ(CardNames(), kPlants);
  EXPECT_EQ(familiarReports, (Names{"off"}));
  // Turning a toggle off rebuilds nothing.
  Mediator().OnPlantToggleClicked(false);
  // The handlers are called by hand here, so the toggles themselves do not move and the plants
  // stay selected for the steps below.
  Mediator().OnFamiliarToggleClicked(false);
  EXPECT_EQ(CardNames(), kPlants);

  // An item arriving while the window is open waits for the next build.
  Inventory().Add("fam_nightmoth_2", 1);
  EXPECT_EQ(CardNames(), kPlants);
  Mediator().Hide();
  // Forgets the "off" of the plants tap. What is left after the next show is the report of that
  // show alone.
  familiarReports.clear();
  Mediator().Show();
  // Shown from the plants view: the familiars toggle reports its switch-on and the grid is built once more.
  EXPECT_EQ(familiarReports, (Names{"on"}));
  Names withNew = kFamiliarsAndWares;
  // The new familiar was added last, so it comes after all the cards that were there before.
  withNew.push_back("fam_nightmoth_2");
  EXPECT_EQ(CardNames(), withNew);
  EXPECT_TRUE(Cards().back()->_collectableView->_star2->ActiveSelf());
  ASSERT_TRUE(driver.Tap(Part("Toggles/Familiars")));
  EXPECT_EQ(CardNames(), withNew) << "tapping the toggle that is on changes nothing";
}

// Takes one purchase through, declines the next and lets a third fail for want of money. The price
// rises by steps, 10 and then 20, and moves on only after a purchase that was paid.
TEST_F(InventoryMediatorTest, ACapacityPurchaseAsksTheStepPriceAndGrantsEightStacks) {
  auto popup = std::make_shared<progress::testing::RecordingRewardPopup>();
  container.RegisterInstance<progress::IRewardPopup>(popup);
  Start();
  Hold(kHeld);
  // Enough for both steps, 10 + 20. The second purchase below therefore stops at the answer and
  // not at the balance.
  SetHard(30);
  // A card waiting for room stays waiting: this purchase does not collect it.
  Get<app::PermomentCollectModel>().SetItemToPermomentModel("snowlark", 2, collecting::CollectableType::Familiar);
  Mediator().Show();
  ASSERT_TRUE(driver.Tap(Part("Increase")));
  EXPECT_EQ(AlertMessage(), "Spend 10 crystals?");
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  // Capacity grows from 16 to 16 + 8 = 24 while the ten stacks stay as they are.
  EXPECT_EQ(StacksLabel(), "10/24");
  // 30 - 10 leaves 20, exactly the price of the next step.
  EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Hard), 20);
  EXPECT_EQ(popup->rewards, (Names{"IncreaseInventory 8"}));
  EXPECT_TRUE(character->calls.empty());
  EXPECT_TRUE(Get<app::PermomentCollectModel>().IsActivatePermoment());

  ASSERT_TRUE(driver.Tap(Part("Increase")));
  EXPECT_EQ(AlertMessage(), "Spend 20 crystals?");
  ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
  EXPECT_EQ(StacksLabel(), "10/24") << "no is no";
  EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Hard), 20);

  // Now 5 is less than 20. The price asked is still 20, since the declined purchase did not count
  // as a step.
  SetHard(5);
  ASSERT_TRUE(driver.Tap(Part("Increase")));
  EXPECT_EQ(AlertMessage(), "Spend 20 crystals?");
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  // The alert is open again after the confirmation, this time to tell of the shortage.
  EXPECT_TRUE(IsActive(kAlert));
  EXPECT_EQ(AlertMessage(), "Not enough crystals!");
  EXPECT_EQ(StacksLabel(), "10/24");
  EXPECT_EQ(Inventory().Capacity(), 24);
  EXPECT_EQ(popup->rewards, (Names{"IncreaseInventory 8"})) << "no reward for a refused purchase";
}

// The capacity must not depend on the popup that announces it: two purchases go through with no
// popup registered.
TEST_F(InventoryMediatorTest, WithoutTheRewardPopupTheCapacityIsGrantedAndTheRewardLogged) {
  Start();
  SetHard(100);
  Mediator().Show();
  for (int purchase = 0; purchase < 2; ++purchase) {
    Mediator().OnIncreaseButtonClick();
    ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  }
  // Two steps of eight: 16 + 8 + 8 = 32. The prices paid are 10 and 20, which leaves 70 of the
  // 100.
  EXPECT_EQ(Inventory().Capacity(), 32);
  EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Hard), 100 - 10 - 20);
  // The notice about the absent mediator comes once for both purchases, whereas each reward is
  // logged by itself.
  EXPECT_EQ(Logged(LogLevel::Info, "[Phone] RewardMediator is not built yet: rewards are logged only"), 1u);
  EXPECT_EQ(Logged(LogLevel::Info, "[Reward] not shown: IncreaseInventory 8"), 2u);
}

// The window may close only if something takes its place, so a press without a shop must leave it
// open and the currency panel borrowed.
TEST_F(InventoryMediatorTest, SellingOpensTheShopInSellModeAndClosesOnlyWhenThereIsAShop) {
  Start();
  Mediator().Show();
  hud->Take();
  ASSERT_TRUE(driver.Tap(Part("Sell")));
  // The second tap shows that the notice is not repeated; it also needs the window to be still
  // open after the first.
  ASSERT_TRUE(driver.Tap(Part("Sell")));
  EXPECT_TRUE(IsActive(kWindow)) << "no shop to go to";
  EXPECT_EQ(Logged(LogLevel::Info, "[Phone] Shop2DMediator is not built yet: selling does nothing"), 1u);
  EXPECT_TRUE(hud->Take().empty());

  auto shop = std::make_shared<testing::InventoryNeighbours>();
  // Registered after the start and after two presses that found no shop. The third press reaches
  // it, so an earlier miss is not remembered.
  container.RegisterInstance<shops::IShop2DMediator>(shop);
  ASSERT_TRUE(driver.Tap(Part("Sell")));
  EXPECT_EQ(shop->calls, (Names{"sell only"}));
  EXPECT_FALSE(IsActive(kWindow));
  EXPECT_EQ(hud->Take(), (Names{"currency off none"}));
}

// Every public call used here has to bear a window that was never built.
TEST_F(InventoryMediatorTest, AMissingTemplateIsReportedOnceAndShowBuildsNothing) {
  // An empty link has to be in place before the interface starts, because the window is built from
  // the provider then.
  provider->Inventory = app::NodeCacheLink();
  engine::LogCapture capture;
  StartInterface();
  // Asked of the mediator, which returns a pointer; the fixture's View() gives a reference and has
  // nothing to refer to here.
  EXPECT_EQ(Mediator().View(), nullptr);
  Mediator().Show();
  Mediator().Hide();
  Mediator().BuildInventory(CollectibleGroupType::Familiars);
  Mediator().UpdateStacksValues(16);
  // One error comes from the build and one from the four calls together.
  EXPECT_EQ(Errors(capture),
            (Names{"[InventoryMediator] No window template Inventory",
                   "[InventoryMediator] The window was not built: nothing to show"}));
  EXPECT_TRUE(hud->Take().empty());
}

// The cards come from a template of their own, so its absence costs the grid and nothing else: the
// label counts the inventory's stacks, not the cards.
TEST_F(InventoryMediatorTest, AMissingCardTemplateLeavesTheGridEmptyAndTheRestWorking) {
  provider->InventoryItem = app::NodeCacheLink();
  engine::LogCapture capture;
  StartInterface();
  Hold(kHeld);
  Mediator().Show();
  EXPECT_TRUE(Cards().empty());
  EXPECT_EQ(StacksLabel(), "10/16");
  // Start 3, Soft 3, Hard 2, StartOffer 1 and Extra 1, open and closed together.
  EXPECT_EQ(View().Slots().size(), 3u + 3u + 2u + 1u + 1u);
  EXPECT_EQ(Errors(capture), (Names{"[InventoryMediator] No card template InventoryItem"}));
}

TEST_F(InventoryMediatorTest, EachMissingPartOfTheWindowIsNamedOnceAndTheRestWorks) {
  Start();
  auto packaged = engine::Template::Load("Prefabs/UI/Inventory");
  ASSERT_NE(packaged, nullptr);
  // A copy, so the edits below do not touch the packaged template.
  nlohmann::json document = packaged->GetDocument();
  // The view has to be the second component of the template's root. If the components are
  // reordered, this index must follow.
  auto& fields = document["root"]["components"][1]["fields"];
  fields.erase("_groupToggles");
  fields.erase("_currentStacksLabel");
  auto edited = engine::Template::FromJson(document, "EditedInventory");
  ASSERT_NE(edited, nullptr);
  engine::LogCapture capture;
  // The errors are logged while the copy is being instantiated, before any method of the view is
  // called.
  engine::Node* copy = engine::Instantiate(*edited, world.FindNode("NewGuiRoot(Clone)"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(capture.Messages(LogLevel::Error), (Names{"[InventoryViewNew] The window has no _currentStacksLabel",
                                                      "[InventoryViewNew] The window has no _groupToggles"}));
  auto* view = copy->GetComponent<InventoryViewNew>();
  int plants = 0;
  view->OnPlantToggleClicked += [&](bool on) { plants += on ? 1 : 0; };
  // There is no label to write to, so this passes if it simply returns.
  view->UpdateStacksValues(1, 2);
  view->HighlightToggle(CollectibleGroupType::Plants);
  EXPECT_EQ(plants, 1) << "the toggles report without their group";
}

}  // namespace
}  // namespace ui
