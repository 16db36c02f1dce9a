// The quantity dialog over its packaged template: what it shows for a ware, the quantities its slider gives,
// the wallet checks before a purchase is confirmed, the bank's success, and the one owner of each transaction.

#include "shops/windows/shop_transaction_mediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/localization/localization.h"
#include "shop_windows_fixture.h"

namespace shops {
namespace {

using app::CurrencyType;
using Lines = std::vector<std::string>;
using testing::Ware;

// Drives the quantity dialog through taps and slider moves on its packaged template, then compares
// labels, alerts and the calls its owner received. Tests build the interface first, set the wallet
// where a purchase depends on it, and open a transaction through Open() or StartTransaction.
// Results arrive on two paths, the owner passed with the transaction and the dialog's public
// events, and several tests check that the two differ. Both records are emptied when read during a
// test, so a check sees just what happened since the previous one.
class ShopTransactionTest : public ::testing::Test, protected testing::ShopWindowsFixture {
 protected:
  testing::RecordingOwner owner;
  // Stays empty unless the test calls Observe(). It is kept apart from the owner's calls because
  // the events do not report everything the owner hears.
  Lines events;

  // Call it after the interface is built, since Dialog() is resolved from the container. The lines
  // use the same wording as RecordingOwner, so one expected text can be checked against both
  // records.
  void Observe() {
    Dialog().TransactionConfirmed.Subscribe([this](const std::string& id, std::int32_t quantity, ShopTransactionType type) {
      events.push_back("confirmed " + id + " " + std::to_string(quantity) + " " + core::EnumToString(type));
    });
    Dialog().TransactionCancelled.Subscribe([this] { events.push_back("cancelled"); });
    Dialog().IterateLeftButtonClicked.Subscribe([this] { events.push_back("left"); });
    Dialog().IterateRightButtonClicked.Subscribe([this] { events.push_back("right"); });
  }
  // The defaults give a purchase without arrows over the solid fader. The owner is always the
  // fixture's own; tests that need a second owner call StartTransaction directly.
  void Open(std::shared_ptr<ShopWare> ware, std::int32_t stock, ShopTransactionType type = ShopTransactionType::Buy,
            bool iteration = false, bool solid = true) {
    Dialog().StartTransaction(std::move(ware), stock, type, iteration, solid, &owner);
  }
  bool DialogOpen() { return IsActive(kDialog); }
  bool SliderShown() { return IsActive(DialogPart("Window/Slider")); }
  // Sets the scroll bar directly instead of dragging it. The value is a fraction: 0 stands for one
  // unit and 1 for the largest quantity offered.
  void MoveSlider(float value) { DialogView()._quantityScrollBar->SetValue(value); }
};

TEST_F(ShopTransactionTest, TheTemplateReadsCleanlyAndTheDialogStartsHidden) {
  // StartInterface() is used instead of Start(), because Start() clears the log and Faults() would
  // then have nothing to report.
  StartInterface();
  EXPECT_EQ(Faults(), Lines{});
  EXPECT_FALSE(DialogOpen());
  Dialog().Show();
  EXPECT_FALSE(DialogOpen()) << "the dialog opens only through a transaction";
  // The tutorial's highlight points find these anchors.
  for (const char* anchor : {"Window/Slider/Bar/ShopCountWindowSlider", "Window/Confirm/ShopCountWindowOk",
                             "Window/Close/ShopCountWindowCancel"})
    EXPECT_NE(Find(DialogPart(anchor)), nullptr) << anchor;
}

TEST_F(ShopTransactionTest, AWareOfOneUnitOrNoneHidesTheSliderAndConfirmsOne) {
  Start();
  Give(1000, 0);
  struct Case {
    std::int32_t quantity;
    Lines heard;
    // Empty when the purchase goes through. The same field decides whether the dialog is expected
    // to stay open after the tap.
    std::string alert;
  };
  const Case cases[] = {
      {1, {"confirmed fam_lampwick_1 1 Buy"}, ""},
      // Nothing affordable: the one unit meets the bank alert and the dialog stays.
      {0, {}, Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWCOINS")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    // With 10 coins against a price of 20 even one unit is out of reach. The other case gets 1000,
    // so neither the bank alert nor the question about spending everything gets in the way.
    Give(c.quantity == 0 ? 10 : 1000, 0);
    Open(Ware("fam_lampwick_1", c.quantity, 20), 5);
    EXPECT_TRUE(DialogOpen());
    EXPECT_FALSE(SliderShown());
    // Holds for the ware with quantity 0 too: the dialog never offers fewer than one unit.
    EXPECT_EQ(DialogView().ScrollValueToCurrentValue(), 1);
    ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
    EXPECT_EQ(owner.Take(), c.heard);
    EXPECT_EQ(OpenAlert(), c.alert);
    EXPECT_EQ(DialogOpen(), !c.alert.empty());
    if (!c.alert.empty()) {
      ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
    }
    // The unaffordable case leaves its dialog open, so it is hidden here, and the owner's record
    // is emptied to keep a resulting cancel out of later checks.
    Dialog().Hide();
    owner.Take();
  }
}

TEST_F(ShopTransactionTest, TheSliderGivesOneToItsStepsAndTheLabelsFollowIt) {
  Start();
  Give(1000, 0);
  Open(Ware("fam_lampwick_1", 5, 20), 5);
  EXPECT_TRUE(SliderShown());
  EXPECT_EQ(Label("Window/Slider/Max"), "5");
  EXPECT_EQ(Label("Window/Info"), Text("SCRIPTABLE_TEXTDB_TEXT_HOWMANYTOBUY"));
  struct Case {
    // With five units the quantity is 1 + value * 4, so 0.25 gives 2 and 0.75 gives 4. The chosen
    // values land exactly on whole units, so rounding between steps is not covered.
    float value;
    std::int32_t quantity;
  };
  // The labels follow a move: the last case comes back to the start.
  for (const Case& c : {Case{0.25f, 2}, Case{0.5f, 3}, Case{0.75f, 4}, Case{1.f, 5}, Case{0.f, 1}}) {
    SCOPED_TRACE(c.value);
    MoveSlider(c.value);
    EXPECT_EQ(DialogView().ScrollValueToCurrentValue(), c.quantity);
    EXPECT_EQ(Label("Window/Slider/Current"), std::to_string(c.quantity));
    EXPECT_EQ(Label("Window/TotalPrice"), std::to_string(c.quantity * 20));
  }
  // The loop ended on one unit. Moving to 4 makes the confirm show that the slider's quantity is
  // passed on, not the ware's full 5.
  MoveSlider(0.75f);
  // The buy text is a pattern filled with the chosen quantity, unlike the sale text, which is
  // shown unchanged.
  EXPECT_EQ(Label("Window/Transaction"), "Buy 4 for");
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(owner.Take(), Lines{"confirmed fam_lampwick_1 4 Buy"});
  EXPECT_FALSE(DialogOpen());
}

TEST_F(ShopTransactionTest, OpeningShowsOneUnitsPriceAndASaleKeepsItsText) {
  Start();
  Open(Ware("fam_lampwick_1", 3, 10), 3, ShopTransactionType::Sell);
  EXPECT_EQ(Label("Window/TotalPrice"), "10") << "one unit's price";
  EXPECT_EQ(Label("Window/Info"), Text("SCRIPTABLE_TEXTDB_TEXT_HOWMANYTOSELL"));
  // Three units at 10 each make 30, while the opening label showed 10 because the slider starts at
  // one unit.
  MoveSlider(1.f);
  EXPECT_EQ(Label("Window/TotalPrice"), "30");
  EXPECT_EQ(Label("Window/Transaction"), Text("SCRIPTABLE_TEXTDB_TEXT_SELLFOR"));
  // A sale asks nothing of the wallet.
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(owner.Take(), Lines{"confirmed fam_lampwick_1 3 Sell"});
}

TEST_F(ShopTransactionTest, OnlyASoftTotalOfTheWholeSoftBalanceAsksBeforeItIsSpent) {
  Start();
  struct Case {
    const char* name;
    CurrencyType currency;
    // Each case buys two units at 20, a total of 40. A soft balance of 40 would drop to zero and
    // triggers the question, 41 leaves one coin and does not, and emptying the hard balance is
    // never questioned here.
    std::int32_t soft, hard;
    bool asks;
  };
  const Case cases[] = {
      {"whole soft balance", CurrencyType::Soft, 40, 0, true},
      {"one coin left", CurrencyType::Soft, 41, 0, false},
      {"whole hard balance", CurrencyType::Hard, 0, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(c.soft, c.hard);
    Open(Ware("frame_oak", 2, 20, c.currency), 2);
    MoveSlider(1.f);
    ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
    if (c.asks) {
      EXPECT_EQ(OpenAlert(), Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_SPENDALLCOINS"));
      EXPECT_EQ(owner.Take(), Lines{});
      // Declining must reach the owner neither as a confirm nor as a cancel, because the
      // transaction is still running.
      ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
      EXPECT_TRUE(DialogOpen()) << "declining leaves the dialog open";
      EXPECT_EQ(owner.Take(), Lines{});
      // A declined question is not remembered: the next confirm asks again, and only the alert's
      // own confirm button completes the purchase.
      ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
      ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
    }
    EXPECT_EQ(owner.Take(), Lines{"confirmed frame_oak 2 Buy"});
    EXPECT_FALSE(DialogOpen());
  }
}

TEST_F(ShopTransactionTest, TheSpendAllAnswerOfATransactionThatIsGoneDoesNothing) {
  Start();
  // Exactly the price of two units at 20, so the confirm below raises the question about spending
  // the whole balance.
  Give(40, 0);
  testing::RecordingOwner other;
  Open(Ware("frame_oak", 2, 20), 2);
  MoveSlider(1.f);
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  ASSERT_EQ(OpenAlert(), Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_SPENDALLCOINS"));
  // Another caller's transaction replaces it while the question is open.
  Dialog().StartTransaction(Ware("vase_blue", 1, 5), 1, ShopTransactionType::Buy, false, true, &other);
  EXPECT_EQ(owner.Take(), Lines{"cancelled"});
  // The alert outlives the transaction it asked about. Its answer must be tied to that
  // transaction, otherwise this tap would buy vase_blue without its owner's player having
  // confirmed it.
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  EXPECT_EQ(owner.Take(), Lines{});
  EXPECT_EQ(other.Take(), Lines{}) << "the answer was not about the new ware";
  EXPECT_TRUE(DialogOpen());
}

TEST_F(ShopTransactionTest, EveryWayOutClosesTheDialogAndOnlyTheArrowsIterate) {
  struct Case {
    const char* part;
    bool iteration, solid;
    // Expected as the single line in both the owner's record and the events, so an arrow must not
    // report a cancel as well although it closes the dialog.
    const char* heard;
  };
  const Case cases[] = {
      {"Window/Close", false, true, "cancelled"},
      {"Fader", false, true, "cancelled"},
      {"FaderCircle", true, false, "cancelled"},
      {"Window/Left", true, false, "left"},
      {"Window/Right", true, false, "right"},
  };
  Start();
  Observe();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Open(Ware("frame_oak", 2, 20), 2, ShopTransactionType::Buy, c.iteration, c.solid);
    // The solid flag picks which of the two faders is active, and iteration shows both arrows or
    // neither. Each row therefore sets the flags that make its own part tappable.
    EXPECT_EQ(IsActive(DialogPart("Fader")), c.solid);
    EXPECT_EQ(IsActive(DialogPart("FaderCircle")), !c.solid);
    EXPECT_EQ(IsActive(DialogPart("Window/Left")), c.iteration);
    EXPECT_EQ(IsActive(DialogPart("Window/Right")), c.iteration);
    ASSERT_TRUE(driver.Tap(DialogPart(c.part)));
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(owner.Take(), Lines{c.heard});
    // Emptying the events here keeps one row's line from appearing in the next.
    EXPECT_EQ(std::exchange(events, {}), Lines{c.heard});
  }
  Open(Ware("frame_oak", 2, 20), 2);
  driver.Back();
  EXPECT_FALSE(DialogOpen()) << "the back key presses close";
  EXPECT_EQ(owner.Take(), Lines{"cancelled"});
}

TEST_F(ShopTransactionTest, TheBanksSuccessOffersWhatIsNowAffordableAtMostTheStock) {
  // The bank is registered before Start() so that it is already in the container when the
  // interface is built.
  WithBank();
  Start();
  Give(10, 0);
  Open(Ware("frame_oak", 0, 20), 6);
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  ASSERT_EQ(OpenAlert(), Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWCOINS"));
  ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
  // Count() is the number of listeners. Two confirms that each met the bank alert must leave one,
  // or a single bank success would be handled twice.
  EXPECT_EQ(bank->purchased.Count(), 1u) << "one wait however often the player confirms";
  struct Case {
    // The offer is the smaller of what the balance buys and the stock of 6. At a price of 20, a
    // balance of 90 buys 4, and 1000 would buy 50 but is capped at 6.
    std::int32_t balance, offered;
  };
  for (const Case& c : {Case{90, 4}, Case{1000, 6}}) {
    SCOPED_TRACE(c.balance);
    // The first pass uses the wait left by the confirms above. Raising the event ends that wait,
    // so the second pass has to run into the bank alert again to start a new one.
    if (bank->purchased.Count() == 0) {
      // Short of the unit's price once more: the dialog waits again.
      Give(10, 0);
      // Back to one unit, so the total is 20 against a balance of 10.
      DialogView()._quantityScrollBar->SetValue(0.f);
      ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
      ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
    }
    // The balance must be in place before the event is raised, because the offer is worked out
    // from the wallet at that moment.
    Give(c.balance, 0);
    bank->purchased.Raise();
    // The wait is used up by one success, so a later bank purchase does not change the offer
    // unless the player runs short again.
    EXPECT_EQ(bank->purchased.Count(), 0u);
    EXPECT_TRUE(SliderShown());
    EXPECT_EQ(Label("Window/Slider/Max"), std::to_string(c.offered));
    MoveSlider(1.f);
    EXPECT_EQ(Label("Window/Slider/Current"), std::to_string(c.offered));
    EXPECT_EQ(Label("Window/TotalPrice"), std::to_string(c.offered * 20));
    EXPECT_EQ(Label("Window/Transaction"), "Buy " + std::to_string(c.offered) + " for");
  }
  // Six units cost 120 of the 1000 coins, so no alert stands between this tap and the confirm.
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(owner.Take(), Lines{"confirmed frame_oak 6 Buy"});
}

TEST_F(ShopTransactionTest, TheBanksSuccessReachesOnlyTheBuyDialogThatWaitsForIt) {
  WithBank();
  Start();
  // Less than the price of 20, so the confirm below meets the bank alert and the dialog starts to
  // wait.
  Give(10, 0);
  Open(Ware("frame_oak", 1, 20), 6);
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
  ASSERT_EQ(bank->purchased.Count(), 1u);
  Dialog().Hide();
  EXPECT_EQ(bank->purchased.Count(), 0u) << "the hide ends the wait";
  // A sale opened later is not rewritten by a bank purchase.
  Give(1000, 0);
  // The test keeps its own pointer to the ware so it can read the quantity after the bank event
  // has been raised.
  auto sale = Ware("fam_lampwick_1", 2, 10);
  Open(sale, 2, ShopTransactionType::Sell);
  bank->purchased.Raise();
  EXPECT_EQ(sale->Quantity, 2);
  EXPECT_EQ(Label("Window/Slider/Max"), "2");
}

TEST_F(ShopTransactionTest, EachTransactionEndsOnceForItsOwnerAlone) {
  Start();
  Give(1000, 0);
  Observe();
  testing::RecordingOwner other;
  // Opened twice by one owner (two quick taps): the first is cancelled, the second confirms once.
  Open(Ware("fam_lampwick_1", 1, 20), 1, ShopTransactionType::Sell);
  // Starting a transaction ends the running one even when the owner is the same, and the cancel
  // arrives during this call, before anything is confirmed.
  Open(Ware("fam_lampwick_1", 1, 20), 1, ShopTransactionType::Sell);
  EXPECT_EQ(owner.Take(), Lines{"cancelled"});
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(owner.Take(), Lines{"confirmed fam_lampwick_1 1 Sell"});
  // Replaced by another caller: the first hears its cancel, the confirm goes to the second only.
  Open(Ware("frame_oak", 1, 20), 1);
  Dialog().StartTransaction(Ware("vase_blue", 1, 5), 1, ShopTransactionType::Buy, false, true, &other);
  EXPECT_EQ(owner.Take(), Lines{"cancelled"});
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(other.Take(), Lines{"confirmed vase_blue 1 Buy"});
  EXPECT_EQ(owner.Take(), Lines{});
  // Hidden by the registry without a result.
  Open(Ware("frame_oak", 1, 20), 1);
  Root().HideAll();
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(owner.Take(), Lines{"cancelled"});
  // The tap is expected to fail because the hidden dialog's button can no longer be reached.
  ASSERT_FALSE(driver.Tap(DialogPart("Window/Confirm"))) << "nothing is left to confirm";
  log.Clear();
  EXPECT_EQ(owner.Take(), Lines{});
  // The first owner heard three cancels in this test, two from replacements and one from
  // HideAll(), and none of them appears here. A cancel tapped by the player does reach observers,
  // as the test of the ways out shows.
  EXPECT_EQ(events, (Lines{"confirmed fam_lampwick_1 1 Sell", "confirmed vase_blue 1 Buy"}))
      << "observers hear the results, not the replacements";
}

// An owner that opens the next transaction from its confirm, as the 3D shops do after a purchase.
struct ChainingOwner final : IShopTransactionOwner {
  // Must be set before the first confirm, which uses it without a check.
  ShopTransactionMediator* dialog = nullptr;
  // Ends the chain: only the first confirm opens another transaction, so the second leaves nothing
  // running.
  int confirmed = 0;
  // Starts a transaction while the dialog is still inside its confirm. The dialog must be done
  // with the old transaction before it calls the owner; otherwise the new start would cancel the
  // old one and reach the failure below.
  void OnTransactionConfirmed(const std::string&, std::int32_t, ShopTransactionType) override {
    if (++confirmed == 1) dialog->StartTransaction(Ware("vase_blue", 1, 5), 1, ShopTransactionType::Buy, false, true, this);
  }
  void OnTransactionCancelled() override { ADD_FAILURE() << "no cancel expected"; }
};

TEST_F(ShopTransactionTest, AnOwnerMayOpenTheNextTransactionFromItsHandler) {
  Start();
  Give(1000, 0);
  ChainingOwner chaining;
  chaining.dialog = &Dialog();
  Dialog().StartTransaction(Ware("frame_oak", 1, 20), 1, ShopTransactionType::Buy, false, true, &chaining);
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  // The dialog must not close after the handler returns, since that would hide the transaction the
  // handler has just opened.
  EXPECT_TRUE(DialogOpen());
  EXPECT_EQ(DialogView().Ware()->ID, "vase_blue");
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(chaining.confirmed, 2);
}

TEST_F(ShopTransactionTest, ThePicturesCardAndInfoBlockFollowTheWare) {
  Start();
  struct Case {
    const char* id;
    bool card;
    // Names the one info block that should be visible; an empty name means that all three stay
    // hidden.
    const char* block;
    // The description comes first, followed by the block's own values: speed and maximum charge
    // for a tool, restored power for a battery.
    Lines texts;
  };
  const Case cases[] = {
      {"fam_lampwick_1", true, "", {}},
      {"Camera0Soft", false, "Tool",
       {Text("SCRIPTABLE_TEXTDB_TEXT_TOOL_CAMERA0SOFT"), "6 " + Text("SCRIPTABLE_TEXTDB_TEXT_UNIT") + "/" +
        Text("SCRIPTABLE_TEXTDB_TEXT_HOUR"), "10 " + Text("SCRIPTABLE_TEXTDB_TEXT_UNIT")}},
      {"battery_small", false, "Battery", {Text("SCRIPTABLE_TEXTDB_TEXT_BATTERY_WEAK"), "25%"}},
      {"Bait", false, "Consumable", {Text("SCRIPTABLE_TEXTDB_TEXT_CONSUMABLE_BAIT")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared for every ware so that the error count checked further down belongs to this case
    // alone.
    log.Clear();
    auto ware = Ware(c.id, 1, 20);
    ware->IsCollectable = c.card;
    Open(ware, 1);
    EXPECT_EQ(IsActive(DialogPart("Window/Card/Collectable")), c.card);
    EXPECT_EQ(IsActive(DialogPart("Window/OutsideWare")), !c.card);
    // The packaged atlases have every one of these pictures.
    auto* picture = Find(DialogPart("Window/OutsideWare"))->GetComponent<engine::ui::Image>();
    // This runs for the card ware as well: its outside picture is hidden but still receives the
    // sprite.
    ASSERT_NE(picture->GetSprite(), nullptr);
    EXPECT_EQ(picture->GetSprite()->GetName(), c.id);
    EXPECT_NE(Find(DialogPart("Window/Currency"))->GetComponent<engine::ui::Image>()->GetSprite(), nullptr);
    for (const char* block : {"Tool", "Battery", "Consumable"})
      EXPECT_EQ(IsActive(DialogPart(std::string("Window/Infos/") + block)), c.block == std::string(block)) << block;
    if (c.texts.size() > 0) {
      EXPECT_EQ(Label(std::string("Window/Infos/") + c.block + "/Description"), c.texts[0]);
    }
    // Converted to a string so that the text is compared; two plain character pointers would
    // compare addresses.
    if (c.block == std::string("Battery")) {
      EXPECT_EQ(Label("Window/Infos/Battery/RestorePower"), c.texts[1]);
    }
    if (c.block == std::string("Tool")) {
      EXPECT_EQ(Label("Window/Infos/Tool/RestoreSpeed"), c.texts[1]);
      EXPECT_EQ(Label("Window/Infos/Tool/MaxCharge"), c.texts[2]);
    }
    if (c.card) {
      // The card ware's id is not found as an item, which costs one error line but does not keep
      // the dialog from opening with its card.
      EXPECT_EQ(Logged(engine::LogLevel::Error, "Transaction window can't find an item by id fam_lampwick_1"), 1u);
    }
    Dialog().Hide();
  }
}

TEST_F(ShopTransactionTest, ACurrencyWithoutAnIconIsLoggedAndTheDialogOpensWithoutOne) {
  Start();
  // The cast makes a currency value for which the settings hold no icon.
  Open(Ware("frame_oak", 2, 20, static_cast<CurrencyType>(7)), 2);
  EXPECT_TRUE(DialogOpen());
  EXPECT_EQ(Find(DialogPart("Window/Currency"))->GetComponent<engine::ui::Image>()->GetSprite(), nullptr);
  // The expected line is built with the same EnumToString call, so the test does not depend on how
  // such a value is spelled.
  EXPECT_EQ(Logged(engine::LogLevel::Error,
                   "Sprite for " + core::EnumToString(static_cast<CurrencyType>(7)) + " image isn't set in ProjectSettingsDB"),
            1u);
}

TEST_F(ShopTransactionTest, ABuyTextThatIsNoPatternIsShownAsItStandsWithAWarning) {
  Start();
  Give(1000, 0);
  // The pattern is filled with the quantity alone, so a placeholder for a second argument cannot
  // be resolved. The text is replaced before Open() so that the dialog reads the changed version.
  app::Localization::ReplaceKey("SCRIPTABLE_TEXTDB_TEXT_BUYFOR", "Buy {1} for");
  Open(Ware("frame_oak", 3, 20), 3);
  MoveSlider(1.f);
  EXPECT_EQ(Label("Window/Transaction"), "Buy {1} for");
  bool warned = false;
  // Only the start is compared, because the rest of the line gives the details of the format
  // error.
  for (const auto& line : log.Messages(engine::LogLevel::Warning))
    warned = warned || line.starts_with("[ShopTransaction] Bad format in 'SCRIPTABLE_TEXTDB_TEXT_BUYFOR': ");
  EXPECT_TRUE(warned);
  // A broken text affects the label only; the purchase still carries the slider's quantity of 3.
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_EQ(owner.Take(), Lines{"confirmed frame_oak 3 Buy"});
}

TEST_F(ShopTransactionTest, EveryTextTheDialogUsesIsInTheShippedTableInBothLanguages) {
  Start();
  Lines keys = {"SCRIPTABLE_TEXTDB_TEXT_BUYFOR", "SCRIPTABLE_TEXTDB_TEXT_SELLFOR",
                "SCRIPTABLE_TEXTDB_TEXT_HOWMANYTOBUY", "SCRIPTABLE_TEXTDB_TEXT_HOWMANYTOSELL",
                "SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWCOINS", "SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWGEMS",
                "SCRIPTABLE_TEXTDB_TEXT_ALERT_SPENDALLCOINS", "SCRIPTABLE_TEXTDB_TEXT_UNIT",
                "SCRIPTABLE_TEXTDB_TEXT_HOUR"};
  auto& tools = Get<collecting::ChargeToolsDb>();
  // Descriptions are collected from the shipped definitions, so a tool, battery or consumable
  // added there is checked without changing this test.
  for (const auto& tool : tools.ChargeTools) keys.push_back(tool.Description);
  for (const auto& battery : tools.Batteries) keys.push_back(battery.Description);
  for (const auto& consumable : Get<progress::SeasonConsumablesDb>().SeasonConsumables)
    keys.push_back(consumable.Description);
  const auto& table = app::Localization::dictionary();
  ASSERT_EQ(app::Localization::knownLanguages().size(), 2u);
  for (const auto& key : keys) {
    auto entry = table.find(key);
    // Must stop the test when the key is missing, because the loop below reads through the
    // iterator.
    ASSERT_NE(entry, table.end()) << key;
    for (const auto& text : entry->second) EXPECT_FALSE(text.empty()) << key;
  }
}

}  // namespace
}  // namespace shops
