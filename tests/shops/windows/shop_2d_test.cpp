// The 2D shop window over its packaged templates: the buy list of a showcase with its discount panels, the
// sell and sell-only lists, the sell-quest warning, purchases and sales through the quantity dialog, the
// refresh on every change, and the grid's height.

#include "shops/windows/shop_2d_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/templates.h"
#include "shop_2d_fixture.h"
#include "shops/windows/hard_shop_view.h"

namespace shops {
namespace {

using Lines = std::vector<std::string>;

class Shop2DTest : public ::testing::Test, protected testing::Shop2DFixture {
 protected:
  // The discount ladder of the packaged showcase at a saved level and spending.
  void SaveDiscount(std::int32_t level, std::int32_t spent) {
    // The state is appended to the save, so tests call this before StartInterface. The level and
    // the spending are stored as given and need not agree with each other.
    auto state = std::make_shared<DiscountState>();
    state->ID = "showcase_main";
    state->Level = level;
    state->CurrencySoftSpentTotal = spent;
    save->state.DiscountStates.push_back(state);
  }
  // Shown, and one frame for the grid to lay out its cells where the finger finds them.
  void OpenShowcase(const std::string& id) {
    // The showcase id is handed over in the root's temporary string and must be set before Show.
    // An empty id is passed on as it is, which one test relies on.
    Root().StringTemp(id);
    Root().Show(ui::GuiPanelID::Shop2D);
    Frame();
  }
  void OpenSellOnly() {
    // Needs no showcase id: the list comes from the inventory.
    Shop().ShowSellOnly();
    Frame();
  }
  bool ShopOpen() { return IsActive(kWindow); }
  float ContentHeight() { return ShopView()._contentRect->GetSizeDelta().y; }
  // Despite the name this returns what is still held, not what was sold: after selling one of
  // three cards it gives "fam_lampwick_1 2".
  std::string Sold(const std::string& id) { return id + " " + std::to_string(Held().GetQuantity(id)); }
};

TEST_F(Shop2DTest, TheBuyListShowsTheShowcaseAtItsDiscountedPricesWithItsProgress) {
  SaveDiscount(1, 700);
  StartInterface();
  EXPECT_EQ(Faults(), Lines{}) << "the packaged templates read cleanly";
  // The start-up messages have just been checked, so the log is emptied before the window opens.
  log.Clear();
  OpenShowcase("showcase_main");
  EXPECT_TRUE(ShopOpen());
  // 5 % off, rounded up: 20 → 19.
  ASSERT_FALSE(Grid().empty());
  EXPECT_EQ(Grid()[0], "fam_lampwick_1 19x5");
  Lines ids;
  // The expected list is built from the showcase model, less the league rewards, so it follows the
  // design data. Comparing whole vectors checks order and counts as well as membership.
  for (const auto& [id, count] : Get<ShowcaseModel>().GetWares("showcase_main"))
    if (!Get<TradeHelper>().IsLeagueReserved(id)) ids.push_back(id + " " + std::to_string(count));
  Lines shown;
  for (Shop2DWareView* cell : ShopView().Cells())
    shown.push_back(cell->GetNode().GetName() + " " + std::to_string(cell->Ware()->Quantity));
  EXPECT_EQ(shown, ids) << "the showcase's wares in its order";
  EXPECT_EQ(ShopLabel("Mode/Label"), Text("SCRIPTABLE_TEXTDB_TEXT_BUYING"));
  EXPECT_TRUE(IsActive(ShopPart("DiscountInfo")));
  EXPECT_EQ(ShopLabel("DiscountInfo/Percent"), "5%");
  EXPECT_TRUE(IsActive(ShopPart("DiscountProgress")));
  EXPECT_EQ(ShopLabel("DiscountProgress/NextPercent"), "10%");
  EXPECT_EQ(ShopLabel("DiscountProgress/Spent"), "700/2000");
  // The bar shows the way within the current step, not the whole ladder. With 700 spent between
  // 500 and 2000, that is (700 - 500) / (2000 - 500) = 200 / 1500, although the label reads
  // 700/2000.
  EXPECT_FLOAT_EQ(ShopView()._progressBar->GetValue(), 200.f / 1500.f);
  EXPECT_EQ(hud->Take(), Lines{"currency update"});
}

TEST_F(Shop2DTest, AFreshLadderShowsNothingSpentAndTheLastLevelHidesTheProgress) {
  struct Case {
    const char* name;
    int level;
    const char* percent;
    bool progress;
  };
  for (const Case& c : {Case{"fresh", -1, "0%", true}, Case{"last level", 2, "10%", false}}) {
    SCOPED_TRACE(c.name);
    // Each case builds a fixture of its own, because the saved level has to be in place before the
    // interface starts. The test's own fixture is never started here.
    Shop2DFixture fresh;
    // A level of -1 means that no discount state is saved at all, which is not the same as a saved
    // level 0.
    if (c.level >= 0) {
      auto state = std::make_shared<DiscountState>();
      state->ID = "showcase_main";
      state->Level = c.level;
      fresh.save->state.DiscountStates.push_back(state);
    }
    fresh.StartInterface();
    fresh.Root().StringTemp("showcase_main");
    fresh.Root().Show(ui::GuiPanelID::Shop2D);
    EXPECT_EQ(fresh.ShopLabel("DiscountInfo/Percent"), c.percent);
    EXPECT_EQ(fresh.IsActive(fresh.ShopPart("DiscountProgress")), c.progress);
    // At the last level there is no next step, so the progress parts are hidden and their values
    // are not checked.
    if (c.progress) {
      EXPECT_EQ(fresh.ShopLabel("DiscountProgress/Spent"), "0/500");
      EXPECT_EQ(fresh.ShopView()._progressBar->GetValue(), 0.f);
      EXPECT_EQ(fresh.Grid()[0], "fam_lampwick_1 20x5");
    }
  }
}

TEST_F(Shop2DTest, TheProgressBarNeverDividesByAnEmptyStep) {
  StartInterface();
  struct Case {
    std::int32_t spent, last, next;
    float bar;
  };
  // The first case is (250 - 0) / (500 - 0) = 0.5. The second has a step of 500 - 500 = 0, which
  // would divide by zero. The third has a negative step; the plain formula would give -100 / -200
  // = 0.5, yet the bar has to stay at 0.
  for (const Case& c : {Case{250, 0, 500, 0.5f}, Case{600, 500, 500, 0.f}, Case{600, 700, 500, 0.f}}) {
    SCOPED_TRACE(c.last);
    ShopView().UpdateDiscountValues(0, 5, false, c.spent, c.last, c.next);
    EXPECT_EQ(ShopView()._progressBar->GetValue(), c.bar);
  }
}

TEST_F(Shop2DTest, ALeagueRewardIsLeftOutOfTheShowcaseAndCannotBeBought) {
  seasons->leagues.push_back({app::League{}, {app::Entity{"fam_lampwick_1", {}}}});
  StartInterface();
  Give(100, 0);
  OpenShowcase("showcase_main");
  ASSERT_FALSE(Grid().empty()) << "the showcase's other wares are still listed";
  // The trailing space ends the id, so a longer id that merely begins with the same text would not
  // be mistaken for this card.
  for (const std::string& cell : Grid()) EXPECT_FALSE(cell.starts_with("fam_lampwick_1 ")) << cell;
  // A confirm that names it anyway, as a stale cell would, is refused by the trade model.
  Shop().OnTransactionConfirmed("fam_lampwick_1", 1, ShopTransactionType::Buy);
  EXPECT_EQ(Soft(), 100);
  EXPECT_EQ(Held().GetQuantity("fam_lampwick_1"), 0);
  // A refused purchase must not run the follow-up that a completed one does; this message marks
  // that follow-up.
  EXPECT_EQ(Logged(engine::LogLevel::Info, "Items was bought, start shop update logic!"), 0u);
  EXPECT_EQ(Logged(engine::LogLevel::Error, "Item with ID=fam_lampwick_1 is reserved for a league reward!"), 1u);
}

TEST_F(Shop2DTest, AnUnknownOrEmptyShowcaseListsNothingAndSavesNothing) {
  StartInterface();
  for (const char* id : {"no_such_showcase", ""}) {
    SCOPED_TRACE(id);
    // Emptied for each id, so the count of one error below belongs to this opening alone.
    log.Clear();
    OpenShowcase(id);
    EXPECT_TRUE(ShopOpen());
    EXPECT_EQ(Grid(), Lines{});
    EXPECT_EQ(Logged(engine::LogLevel::Error, std::string("Can't find showcase with ID=") + id + " in both state and DB!"),
              1u);
    // Asking for an unknown showcase must not leave a new record in the save, nor cause one to be
    // written.
    EXPECT_EQ(save->state.ShowcaseStates.size(), 0u);
    EXPECT_EQ(save->saves, 0);
  }
}

TEST_F(Shop2DTest, BeforeItsFirstShowAChangeOnlyUpdatesTheHud) {
  StartInterface();
  log.Clear();
  // Taking the recorded calls also clears them, so the two updates below come from the two changes
  // that follow: one from the inventory, one from the currency.
  hud->Take();
  Held().Add("fam_lampwick_1", 1);
  Get<app::CurrencyModel>().GainCurrency(5, app::CurrencyType::Soft);
  EXPECT_EQ(hud->Take(), (Lines{"currency update", "currency update"}));
  EXPECT_EQ(Grid(), Lines{});
  // With no showcase chosen yet, a refresh must not look one up; doing so would log the error
  // about an unknown showcase.
  EXPECT_EQ(Faults(), Lines{}) << "no showcase was asked for";
}

TEST_F(Shop2DTest, SellOnlyListsTheHeldSellableCardsAtTheirPayingPriceAndKeepsItsMode) {
  StartInterface();
  // The grid follows the order in which the cards were added, so the expected list below walks the
  // same ids in the same order.
  for (const char* id : {"fam_puddlejump_2", "fam_lampwick_1", "plant_cobblebloom_1"}) Held().Add(id, 2);
  Get<ui::IGuiRoot>().Show(ui::GuiPanelID::Inventory);
  Get<IShop2DMediator>().ShowSellOnly();
  Frame();
  EXPECT_TRUE(ShopOpen());
  Lines expected;
  for (const char* id : {"fam_puddlejump_2", "fam_lampwick_1", "plant_cobblebloom_1"})
    if (Get<TradeHelper>().CheckIfIsSellable(id))
      expected.push_back(std::string(id) + " " + std::to_string(Get<TradeHelper>().GetSellPrice(id)) + "x2");
  EXPECT_EQ(Grid(), expected);
  EXPECT_EQ(Grid()[1], "fam_lampwick_1 10x2") << "ceil(0.5 × 20 × 1.0)";
  EXPECT_EQ(ShopLabel("Mode/Label"), Text("SCRIPTABLE_TEXTDB_TEXT_SELLING"));
  // Sell-only hides both discount panels. Selling reached with the mode button behaves
  // differently: there the discount panel stays visible.
  EXPECT_FALSE(IsActive(ShopPart("DiscountInfo")));
  EXPECT_FALSE(IsActive(ShopPart("DiscountProgress")));
  ASSERT_TRUE(driver.Tap(ShopPart("Mode")));
  EXPECT_FALSE(Shop().IsInBuyMode()) << "sell-only ignores the mode button";
  EXPECT_EQ(Grid(), expected);
}

TEST_F(Shop2DTest, TheModeButtonSwitchesBetweenTheShowcaseAndTheHeldCards) {
  StartInterface();
  Held().Add("fam_lampwick_1", 1);
  OpenShowcase("showcase_main");
  // Captured before switching, so that the comparison after the second tap proves a full round
  // trip back to the same wares and prices.
  const Lines showcase = Grid();
  ASSERT_TRUE(driver.Tap(ShopPart("Mode")));
  EXPECT_EQ(Grid(), Lines{"fam_lampwick_1 10x1"});
  EXPECT_EQ(ShopLabel("Mode/Label"), Text("SCRIPTABLE_TEXTDB_TEXT_SELLING"));
  EXPECT_TRUE(IsActive(ShopPart("DiscountInfo")));
  ASSERT_TRUE(driver.Tap(ShopPart("Mode")));
  EXPECT_EQ(Grid(), showcase);
}

TEST_F(Shop2DTest, ACardBoughtFromTheShowcaseCostsTheShownPriceAndIsSaved) {
  SaveDiscount(1, 700);
  StartInterface();
  // 100 coins at 19 each pay for five cards (95), which is also the whole stock. The dialog starts
  // at one card, so the total reads 19 and not 95.
  Give(100, 0);
  OpenShowcase("showcase_main");
  ASSERT_TRUE(driver.Tap(CellPath("fam_lampwick_1")));
  ASSERT_TRUE(IsActive(kDialog));
  EXPECT_EQ(Label("Window/Slider/Max"), "5") << "100 coins afford all five at 19";
  EXPECT_EQ(Label("Window/TotalPrice"), "19");
  const int savesBefore = save->saves;
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_FALSE(IsActive(kDialog));
  // One card was confirmed: 100 - 19 = 81.
  EXPECT_EQ(Soft(), 81);
  EXPECT_EQ(Held().GetQuantity("fam_lampwick_1"), 1);
  EXPECT_GT(save->saves, savesBefore);
  EXPECT_EQ(Logged(engine::LogLevel::Info, "Items was bought, start shop update logic!"), 1u);
  // The price holds too: the spending grows from 700 to 719, still short of the 2000 needed for
  // the next level.
  EXPECT_EQ(Grid()[0], "fam_lampwick_1 19x5") << "the showcase's count is never lowered";
}

TEST_F(Shop2DTest, APurchaseIsOfferedOnlyWhatTheWalletAffords) {
  StartInterface();
  // Without a saved discount a card costs 20, so 45 coins afford two although five are in stock.
  Give(45, 0);
  OpenShowcase("showcase_main");
  ASSERT_TRUE(driver.Tap(CellPath("fam_lampwick_1")));
  EXPECT_EQ(Label("Window/Slider/Max"), "2");
  // The far end of the slider selects the maximum, here two cards, which leaves 45 - 40 = 5 coins.
  DialogView()._quantityScrollBar->SetValue(1.f);
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(Soft(), 5);
  EXPECT_EQ(Held().GetQuantity("fam_lampwick_1"), 2);
}

TEST_F(Shop2DTest, SellingTheLastCardOfAKindPaysAndRemovesItsCell) {
  StartInterface();
  Give(100, 0);
  Held().Add("fam_lampwick_1", 1);
  Held().Add("fam_puddlejump_2", 1);
  OpenSellOnly();
  // Discards the calls made while opening, so that the later check sees the sale's own updates.
  hud->Take();
  ASSERT_TRUE(driver.Tap(CellPath("fam_lampwick_1")));
  ASSERT_TRUE(IsActive(kDialog));
  // With one card held there is no quantity to choose, so the dialog hides the slider.
  EXPECT_FALSE(IsActive(DialogPart("Window/Slider")));
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  // The sale pays half of 20, so 100 becomes 110.
  EXPECT_EQ(Soft(), 110);
  EXPECT_EQ(Held().GetQuantity("fam_lampwick_1"), 0);
  EXPECT_EQ(Logged(engine::LogLevel::Info, "Items was sold, start shop update logic!"), 1u);
  ASSERT_EQ(Grid().size(), 1u);
  EXPECT_TRUE(Grid()[0].starts_with("fam_puddlejump_2 "));
  EXPECT_FALSE(hud->Take().empty()) << "the HUD shows the new balance";
}

TEST_F(Shop2DTest, ACardACollectQuestNamesAsksFirstAndDecliningChangesNothing) {
  StartInterface();
  Give(100, 0);
  Held().Add("fam_lampwick_1", 2);
  // Any status counts: the whole log is read.
  quests->AddCollect("lampwick", progress::QuestStatus::Passed);
  OpenSellOnly();
  ASSERT_TRUE(driver.Tap(CellPath("fam_lampwick_1")));
  const std::string alert = OpenAlert();
  EXPECT_NE(alert.find(Text("SCRIPTABLE_TEXTDB_TEXT_SELLQUESTITEM")), std::string::npos) << alert;
  EXPECT_NE(alert.find(Text("SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LAMPWICK")), std::string::npos) << alert;
  EXPECT_FALSE(IsActive(kDialog));
  // Declining must leave no transaction behind: no dialog, the same balance and both cards still
  // held.
  ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
  EXPECT_FALSE(IsActive(kDialog));
  EXPECT_EQ(Soft(), 100);
  EXPECT_EQ(Sold("fam_lampwick_1"), "fam_lampwick_1 2");
  // The question comes again on a second tap; declining once is not remembered. Confirming then
  // leads to the usual quantity dialog.
  ASSERT_TRUE(driver.Tap(CellPath("fam_lampwick_1")));
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  ASSERT_TRUE(IsActive(kDialog));
  EXPECT_EQ(Label("Window/Info"), Text("SCRIPTABLE_TEXTDB_TEXT_HOWMANYTOSELL"));
}

TEST_F(Shop2DTest, EachSaleOrPurchaseHappensOnceWhateverTheTapsAndHides) {
  StartInterface();
  Give(100, 0);
  Held().Add("fam_lampwick_1", 3);
  OpenSellOnly();
  // Two quick taps on one cell: one dialog, one sale.
  ASSERT_TRUE(driver.Tap(CellPath("fam_lampwick_1")));
  // Stands for the second tap by calling the handler directly with the same ware while the dialog
  // is open. One confirm must then sell one card, taking 100 coins to 110 and three cards to two.
  Shop().OnTransactionStarted(ShopView().Cells()[0]->Ware());
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(Soft(), 110);
  EXPECT_EQ(Sold("fam_lampwick_1"), "fam_lampwick_1 2");
  // The registry hides every window while the dialog is open: nothing is sold.
  ASSERT_TRUE(driver.Tap(CellPath("fam_lampwick_1")));
  // Hiding while the dialog is open has to drop the transaction without confirming it, so balance
  // and cards stay as they were.
  Root().HideAll();
  EXPECT_FALSE(IsActive(kDialog));
  EXPECT_EQ(Soft(), 110);
  EXPECT_EQ(Sold("fam_lampwick_1"), "fam_lampwick_1 2");
  // Another caller's transaction replaces this window's: its confirm is not this window's sale.
  OpenSellOnly();
  ASSERT_TRUE(driver.Tap(CellPath("fam_lampwick_1")));
  // The dialog is given this object's address and reports the confirm to it, so it has to live
  // until the confirm below has been handled.
  testing::RecordingOwner other;
  // Starting a second transaction moves ownership to the new caller. The shop window must not
  // treat the confirm as its own, or the card would be sold without the other owner asking for it.
  Dialog().StartTransaction(testing::Ware("fam_lampwick_1", 1, 10), 1, ShopTransactionType::Sell, false, true, &other);
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(other.Take(), Lines{"confirmed fam_lampwick_1 1 Sell"});
  EXPECT_EQ(Soft(), 110);
  EXPECT_EQ(Sold("fam_lampwick_1"), "fam_lampwick_1 2");
}

TEST_F(Shop2DTest, TheListFollowsEveryChangeAlsoWhileHidden) {
  StartInterface();
  OpenSellOnly();
  Shop().Hide();
  // Cleared after hiding, so that the three updates below match the three changes made while
  // hidden: inventory, currency and discount.
  hud->Take();
  Held().Add("fam_lampwick_1", 1);
  EXPECT_EQ(Grid(), Lines{"fam_lampwick_1 10x1"});
  Get<app::CurrencyModel>().GainCurrency(5, app::CurrencyType::Soft);
  Get<DiscountModel>().DataUpdated.Raise();
  EXPECT_EQ(hud->Take(), (Lines{"currency update", "currency update", "currency update"}));
}

// A refresh refills the cells it has, so a sale does not copy the whole grid anew; what a cell shows is
// still only its new ware's.
TEST_F(Shop2DTest, ARefreshRefillsTheCellsItHasAndAddsOrRemovesOnlyTheDifference) {
  StartInterface();
  Held().Add("fam_lampwick_1", 3);
  Held().Add("fam_puddlejump_2", 1);
  OpenSellOnly();
  // A copy of the cell pointers. Comparing addresses later shows whether a cell was reused or
  // built anew, which names and labels could not tell.
  const std::vector<Shop2DWareView*> first = ShopView().Cells();
  ASSERT_EQ(first.size(), 2u);
  ASSERT_NE(first[0]->_texture->GetSprite(), nullptr) << "the packaged card has a picture";

  // The new card comes last in the inventory, so the first two cells keep their places and a third
  // is appended.
  Held().Add("fam_kitewhisk_1", 1);
  const std::vector<Shop2DWareView*> grown = ShopView().Cells();
  ASSERT_EQ(grown.size(), 3u);
  EXPECT_EQ(grown[0], first[0]);
  EXPECT_EQ(grown[1], first[1]);
  EXPECT_EQ(grown[2]->GetNode().GetName(), "fam_kitewhisk_1");

  // Removing all three lampwicks moves the others forward: cell 0 is refilled with the puddlejump,
  // cell 1 with the kitewhisk, and the third cell is surplus.
  Held().Remove("fam_lampwick_1", 3);
  const std::vector<Shop2DWareView*> shrunk = ShopView().Cells();
  ASSERT_EQ(shrunk.size(), 2u) << "the surplus cell leaves the grid at once";
  EXPECT_EQ(shrunk[0], first[0]);
  EXPECT_EQ(shrunk[0]->GetNode().GetName(), "fam_puddlejump_2");
  EXPECT_EQ(shrunk[0]->Ware()->ID, "fam_puddlejump_2");
  ASSERT_TRUE(driver.Tap(CellPath("fam_puddlejump_2")));
  ASSERT_TRUE(IsActive(kDialog)) << "a refilled cell still opens the dialog, for its new ware";
  // Proves that the refilled cell trades its new ware. A handler still bound to the first ware
  // would name the lampwick, which is no longer held.
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(Held().GetQuantity("fam_puddlejump_2"), 0);
  EXPECT_EQ(Held().GetQuantity("fam_kitewhisk_1"), 1);

  // After that sale the first cell shows the kitewhisk. Its ware is copied before the picture name
  // is changed, so the ware listed in the grid keeps its own.
  auto unpictured = std::make_shared<ShopWare>(*shrunk[0]->Ware());
  unpictured->TextureName = "no_such_picture";
  // A picture that cannot be found must reset both images; otherwise the refilled cell would keep
  // showing the previous ware's picture.
  shrunk[0]->Initialize(unpictured, &Get<app::AtlasHolder>());
  EXPECT_EQ(shrunk[0]->_texture->GetSprite(), nullptr) << "the template's empty picture, not the last ware's";
  EXPECT_EQ(shrunk[0]->_nonCollectableTexture->GetSprite(), nullptr);
}

TEST_F(Shop2DTest, TheContentIsAsHighAsTheRowsAtTheEndOfTheFrame) {
  StartInterface();
  const char* cards[] = {"fam_lampwick_1",  "fam_lampwick_2",  "fam_puddlejump_1", "fam_puddlejump_2",
                         "fam_kitewhisk_1", "fam_kitewhisk_2", "fam_mossbeard_1"};
  struct Case {
    int count;
    float height;
  };
  OpenSellOnly();
  // Rows hold three cells, 200 high with 10 between rows. Seven cards need three rows, 3 × 200 + 2
  // × 10 = 620; three cards fill one row of 200; none give 0.
  for (const Case& c : {Case{7, 620.f}, Case{3, 200.f}, Case{0, 0.f}}) {
    SCOPED_TRACE(c.count);
    // Empties the inventory of these cards first, so each case starts from zero and its count does
    // not add to the one before.
    for (const char* id : cards) Held().Remove(id, Held().GetQuantity(id));
    for (int i = 0; i < c.count; ++i) Held().Add(cards[i], 1);
    ASSERT_EQ(static_cast<int>(Grid().size()), c.count);
    // The cells are there as soon as the inventory changes, but the height is settled at the end
    // of the frame, so it must not be read before this.
    Frame();
    EXPECT_FLOAT_EQ(ContentHeight(), c.height);
  }
}

TEST(Shop2DViewTest, TheContentHeightCountsRowsAndNeverGoesBelowZero) {
  struct Case {
    int count, columns;
    float height;
  };
  // With no cells the formula would give 0 × 200 - 10 = -10, so the result is held at 0. A column
  // count of 0 or below works as one column: two cells make two rows, 2 × 200 + 10 = 410, with no
  // division by zero.
  for (const Case& c : {Case{7, 3, 620.f}, Case{3, 3, 200.f}, Case{0, 3, 0.f}, Case{2, 0, 410.f}, Case{2, -4, 410.f}}) {
    SCOPED_TRACE(std::to_string(c.count) + " in " + std::to_string(c.columns));
    EXPECT_FLOAT_EQ(Shop2DView::ContentHeight(c.count, c.columns, 200.f, 10.f), c.height);
  }
}

}  // namespace
}  // namespace shops

namespace shops {
namespace {

// A template missing parts: one line per part names the template and the part, and the views still work.
TEST_F(Shop2DTest, EachMissingPartOfAShopTemplateIsNamedAndTheRestWorks) {
  StartInterface();
  struct Case {
    const char* path;
    std::vector<const char*> erased;
    // Compared as a whole and in order, so an extra message fails the test just as a missing one
    // does.
    Lines errors;
  };
  const Case cases[] = {
      {"Prefabs/UI/ShopTransaction",
       {"_quantityScrollBar", "_iterateLeftButton"},
       {"[ShopTransactionView] The template ShopTransaction(Clone) has no _quantityScrollBar",
        "[ShopTransactionView] The template ShopTransaction(Clone) has no _iterateLeftButton"}},
      {"Prefabs/UI/Shop2D", {"_showcase"}, {"[Shop2DView] The template Shop2D(Clone) has no _showcase"}},
      {"Prefabs/UI/HardShop", {"_showcase"}, {"[HardShopView] The template HardShop(Clone) has no _showcase"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto packaged = engine::Template::Load(c.path);
    ASSERT_NE(packaged, nullptr);
    // The document is copied, so erasing fields leaves the loaded template as it was.
    nlohmann::json document = packaged->GetDocument();
    // In these three templates the view is the root's second component, hence index 1. Reordering
    // the components in a template would make this erase from the wrong one.
    for (const char* field : c.erased) document["root"]["components"][1]["fields"].erase(field);
    auto edited = engine::Template::FromJson(document, std::string("Edited") + c.path);
    ASSERT_NE(edited, nullptr);
    // Starts capturing after the templates are loaded and before the copy is made, so the errors
    // compared below come from instantiation.
    engine::LogCapture capture;
    engine::Node* copy = engine::Instantiate(*edited, world.FindNode(kSlots));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error), c.errors);
    // A copy carries one of the three views and GetComponent gives null for the others, so each
    // case runs the block for its own template.
    if (auto* dialog = copy->GetComponent<ShopTransactionView>()) {
      auto ware = testing::Ware("frame_oak", 5, 20);
      dialog->StartTransaction(ware, app::CollectibleGroupType::Familiars, "info", "text", nullptr, true, true,
                               nullptr, ShopTransactionType::Buy);
      EXPECT_EQ(dialog->ScrollValueToCurrentValue(), 1) << "without the slider one unit";
      // The limit is written into the ware that was passed in: it drops from 5 to 3 even though
      // there is no slider to adjust.
      dialog->UpdateMaxQuantity(3);
      EXPECT_EQ(ware->Quantity, 3);
    }
    if (auto* grid = copy->GetComponent<Shop2DView>()) {
      // Without the showcase part there is nowhere to put cells, so a ware is given on purpose:
      // the list has to stay empty without failing.
      grid->BuildGrid({testing::Ware("frame_oak", 1, 20)}, nullptr);
      EXPECT_TRUE(grid->Cells().empty());
      // No value is checked here; the point is that the discount parts can still be updated after
      // the grid could not be built.
      grid->UpdateDiscountValues(5, 10, false, 600, 500, 2000);
    }
    if (auto* list = copy->GetComponent<HardShopView>()) {
      list->BuildGrid({testing::Ware("frame_oak", 1, 20)});
      EXPECT_TRUE(list->Cells().empty());
    }
    // Destroyed at once, so that no copy from this case is left in the scene when the next one is
    // made.
    world.DestroyImmediate(*copy);
  }
}

}  // namespace
}  // namespace shops
