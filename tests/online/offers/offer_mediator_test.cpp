// The offer window and its timers over the packaged offers: the texts of a shown offer, the kinds that enter
// the queue, shows and cooldowns ended on the game clock (also after the game was closed), and a purchase
// from the window with each way it can end.

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "app/definitions/attic_slot_count_db.h"
#include "app/definitions/unlocks_db.h"
#include "attic/attic_model.h"
#include "engine/network.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "online/offers/bonus_item.h"
#include "progress/default_location_upgrades_model.h"
#include "online/offers/offer_fixture.h"

namespace online {
namespace {

using engine::LogLevel;
using engine::NetworkReachability;
using Strings = std::vector<std::string>;
using F = testing::OfferFixture;
constexpr const char* kStarterKit = F::kStarterKit;
constexpr const char* kDecorKit = F::kDecorKit;
constexpr const char* kDiscount1 = F::kDiscount1;
constexpr const char* kGemPack1 = F::kGemPack1;
constexpr const char* kWindow = F::kWindow;

// Each TEST_F gets its own queue, clock and store from the fixture. The table tests use plain TEST
// and build one OfferFixture per row instead, since a queue changed by one row would change what
// the next one shows.
class OfferMediatorTest : public ::testing::Test, public testing::OfferFixture {
 protected:
  // `id` showing since a minute ago, the window opened.
  void ShowWindowOf(const std::string& id, std::int32_t priority = 1) {
    // The entry goes into the saved queue before Start(). A minute is well inside the shortest
    // show opened this way, 3600 s for the first discount, so the offer is still showing when the
    // window opens.
    Saved(id, priority, OfferStatus::Show, clock->CurrentTimeUtc().AddSeconds(-60));
    Start();
    Offers().Show();
  }
  // Walks the direct children of the grid in child order and skips those without a BonusItem.
  // Show() fills the grid anew, so the pointers must be collected again after it.
  std::vector<BonusItem*> GridEntries() {
    std::vector<BonusItem*> entries;
    engine::Transform& grid = View()._bonusgrid->GetTransform();
    for (int i = 0; i < grid.GetChildCount(); ++i)
      if (auto* entry = grid.GetChild(i)->GetNode().GetComponent<BonusItem>()) entries.push_back(entry);
    return entries;
  }
};

struct OfferTextCase {
  const char* name;
  const char* offer;
  float offerPrice;
  // The gem pack's store price; none: the store did not return the pack.
  std::optional<float> packPrice;
  NetworkReachability network;
  const char* locale;
  bool discountShown;
  const char* discount;
  const char* discounted;
  const char* full;
};

// A discount offer is compared with its gem pack: 1 - 1.25 / 2.00 is 37.5 %, shown as 38%, and 1 -
// 0.75 / 2.00 is 62.5 %, shown as 62%, so a half goes to the even number. An offer with an event
// rate ignores the pack and works back from its own price: 0.99 / (1 - 0.70) gives 3.30 and 1.50 /
// (1 - 0.50) gives 3.00.
TEST(OfferMediatorCases, TheWindowShowsTheRateAndBothPricesAsTheStoreAndTheNetworkAllow) {
  const OfferTextCase cases[] = {
      {"rate rounded up", kDiscount1, 1.25f, 2.0f, NetworkReachability::ReachableViaLocalAreaNetwork, nullptr, true,
       "38%", "1.25 USD", "$2.00"},
      {"half rounded to even", kDiscount1, 0.75f, 2.0f, NetworkReachability::ReachableViaLocalAreaNetwork, nullptr,
       true, "62%", "0.75 USD", "$2.00"},
      {"pack unknown to the store", kDiscount1, 1.25f, std::nullopt,
       NetworkReachability::ReachableViaLocalAreaNetwork, nullptr, true, "", "1.25 USD", ""},
      {"event rate gives the full price", kStarterKit, 0.99f, 2.0f, NetworkReachability::ReachableViaCarrierDataNetwork,
       nullptr, true, "70%", "0.99 USD", "3.30 USD"},
      {"half price", kDecorKit, 1.5f, 2.0f, NetworkReachability::ReachableViaLocalAreaNetwork, nullptr, true, "50%",
       "1.50 USD", "3.00 USD"},
      {"no network", kDiscount1, 1.25f, 2.0f, NetworkReachability::NotReachable, nullptr, false, "", "", ""},
      {"a comma locale", kDiscount1, 1.25f, 2.0f, NetworkReachability::ReachableViaLocalAreaNetwork, "de_DE.utf8", true,
       "38%", "1.25 USD", "$2.00"},
  };
  for (const OfferTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::OfferFixture fixture;
    engine::ScopedReachability network(c.network);
    // The locale must be installed on the machine: setlocale returns null otherwise, and the
    // assertion ends the whole test, later rows included. With a decimal comma in force the prices
    // must still read 1.25.
    if (c.locale) ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr);
    // The store's own text for the offer is "x" and turns up in no expected label: the discounted
    // price is built from the amount and the currency. The full price of a discount offer is the
    // pack's store text, $2.00.
    fixture.store->offerPrices = std::vector<PriceInfo>{testing::Price(c.offer, c.offerPrice, "USD", "x")};
    fixture.store->productPrices = std::vector<PriceInfo>{
        c.packPrice ? testing::Price(kGemPack1, *c.packPrice, "USD", "$2.00") : testing::Price(kGemPack1, 0.f, "", "")};
    fixture.Saved(c.offer, 1, OfferStatus::Show, fixture.clock->CurrentTimeUtc());
    fixture.Start();
    fixture.Offers().Show();
    // setlocale acts on the whole process, so the plain locale comes back before the expectations
    // and before the next row.
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(fixture.IsActive(kWindow));
    EXPECT_EQ(fixture.Shown("Discount"), c.discountShown);
    EXPECT_EQ(fixture.Label("Discount/Label"), c.discount);
    EXPECT_EQ(fixture.Label("Cost/Discounted"), c.discounted);
    EXPECT_EQ(fixture.Label("Cost/Full"), c.full);
    EXPECT_EQ(fixture.Label("Description"), ui::testing::WindowsFixture::Text(
                                                c.offer == std::string(kStarterKit) ? "OFFER_STARTERKIT_TEXT"
                                                : c.offer == std::string(kDecorKit) ? "OFFER_DECORKIT_TEXT"
                                                                                    : "OFFER_DISCOUNT1_TEXT"));
  }
}

// The kit has an event rate of 70 %, but a rate alone gives no amount to work from, so the rate is
// hidden along with both prices.
TEST_F(OfferMediatorTest, AnOfferTheStoreDidNotPriceShowsNoPriceAtAll) {
  store->offerPrices = std::vector<PriceInfo>{testing::Price(kStarterKit, 0.f, "", "")};
  ShowWindowOf(kStarterKit);
  EXPECT_EQ(Label("Cost/Discounted"), "");
  EXPECT_EQ(Label("Cost/Full"), "");
  EXPECT_FALSE(Shown("Discount"));
}

TEST_F(OfferMediatorTest, SeveralBonusesFillTheGridWithTheirPicturesAndOneBonusUsesTheSingleWidget) {
  PriceEverything();
  ShowWindowOf(kStarterKit);
  auto entries = GridEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_FALSE(Shown("SingleBonus"));
  Strings counts;
  for (BonusItem* entry : entries) counts.push_back(entry->Count->GetText());
  EXPECT_EQ(counts, (Strings{"100", "2", "8"}));
  ASSERT_NE(entries[1]->Icon->GetSprite(), nullptr);
  EXPECT_EQ(entries[1]->Icon->GetSprite()->GetName(), "battery_small");

  // Filled again: only the new list is in the grid.
  Offers().Show();
  EXPECT_EQ(GridEntries().size(), 3u);
}

TEST_F(OfferMediatorTest, ADiscountOfferShowsItsPacksCurrencyInTheSingleWidget) {
  PriceEverything();
  ShowWindowOf(kDiscount1, 2);
  EXPECT_TRUE(GridEntries().empty());
  EXPECT_TRUE(Shown("SingleBonus"));
  EXPECT_EQ(Label("SingleBonus/Count"), "50");
}

// The two kinds of card are added up: 2 + 1 and 3 + 0 make three and are enough, 1 + 1 makes two
// and is not. In the first row the kit is not yet due after the first Add and becomes due at the
// second.
TEST(OfferMediatorCases, TheStarterKitBecomesDueWithMoreThanTwoCleverCards) {
  struct Case {
    std::int32_t clever0;
    std::int32_t clever1;
    bool due;
  };
  for (const Case& c : {Case{2, 1, true}, Case{1, 1, false}, Case{3, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.clever0) + " and " + std::to_string(c.clever1));
    testing::OfferFixture fixture;
    fixture.Start();
    if (c.clever0 > 0) fixture.items->Inventory().Add("Clever_00", c.clever0);
    if (c.clever1 > 0) fixture.items->Inventory().Add("Clever_01", c.clever1);
    EXPECT_EQ(fixture.Status(kStarterKit), c.due ? "Show" : "absent");
    EXPECT_EQ(fixture.hudEvents, c.due ? Strings{"show OFFER_STARTERKIT_TITLE 86400"} : Strings{});
  }
}

// The threshold is 10 gems and is compared with the balance after the spending: 11 - 1 = 10 is
// due, 12 - 1 = 11 is not. The offer stays in Wait because nothing shows before the starter kit is
// in the queue.
TEST(OfferMediatorCases, ADiscountOfferIsDueWhileTheGemsAreAtMostItsThreshold) {
  struct Case {
    std::int32_t balance;
    bool due;
  };
  for (const Case& c : {Case{11, true}, Case{12, false}}) {
    SCOPED_TRACE(c.balance);
    testing::OfferFixture fixture;
    fixture.save->state.CurrencyState.CurrencyHard = c.balance;
    fixture.Start();
    fixture.wallet->SpendCurrency(1, app::CurrencyType::Hard);
    EXPECT_EQ(fixture.Status(kDiscount1), c.due ? "Wait" : "absent");
  }
}

// Both ends are midnights: 20 December 00:00 is inside and 10 January 00:00 is outside, while one
// minute before each of them gives the opposite answer. The level has to be exactly two, as levels
// 1 and 3 are refused on a day within the range.
TEST(OfferMediatorCases, ACalendarKitIsDueFromItsFirstDayUntilBeforeItsLastAtAtticLevelTwo) {
  // The shipped holiday kit runs from 20 December 2026 until 10 January 2027.
  struct Case {
    int level;
    core::DateTime now;
    bool due;
  };
  using app::testing::Utc;
  const Case cases[] = {{2, Utc(2026, 12, 20), true},         {2, Utc(2026, 12, 19, 23, 59), false},
                        {2, Utc(2026, 12, 31, 23, 59), true}, {2, Utc(2027, 1, 9, 23, 59), true},
                        {2, Utc(2027, 1, 10), false},         {1, Utc(2026, 12, 25), false},
                        {3, Utc(2026, 12, 25), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.now.Day()) + "." + std::to_string(c.now.Month()));
    testing::OfferFixture fixture;
    fixture.clock->Set(c.now);
    auto upgrades = std::make_shared<progress::DefaultLocationUpgradesModel>();
    upgrades->SaveController = fixture.save;
    upgrades->UnlocksDb = app::DefinitionAsset::Load<app::UnlocksDB>("Definitions/UnlocksDB");
    auto attic = std::make_shared<attic::AtticModel>();
    attic->SaveController = fixture.save;
    attic->AtticSlotCountDb = app::DefinitionAsset::Load<app::AtticSlotCountDB>("Definitions/AtticSlotCountDB");
    attic->LocationUpgradesModel = upgrades;
    attic->OnInjected();
    upgrades->Record(progress::LocationUpgradeID::UP_Attic_Attic)->Level = c.level;
    ASSERT_EQ(attic->Level(), c.level);
    // This attic is wired by hand, OnInjected() included, and is in the container before Start()
    // runs. The assertion above makes sure that it reads the level just written to the record,
    // without which the rows for levels 1 and 3 would prove nothing.
    fixture.container.RegisterInstance(attic);
    fixture.Start();
    EXPECT_EQ(fixture.Status("com.tolvo.glimmerhold.calendarkit"), c.due ? "Wait" : "absent");
  }
}

TEST_F(OfferMediatorTest, AShowEndsOnTheGameClockAndTheStarterKitWaitsToShowAgain) {
  Start();
  items->Inventory().Add("Clever_00", 2);
  items->Inventory().Add("Clever_01", 1);
  ASSERT_EQ(Status(kStarterKit), "Show");
  Strings started;
  model->StartShowNewOffer.Subscribe([&started](std::string id) { started.push_back(id); });

  AdvanceClock(86399);
  EXPECT_EQ(Status(kStarterKit), "Show");
  AdvanceClock(2);
  EXPECT_EQ(Status(kStarterKit), "Cooldown");
  EXPECT_EQ(hudEvents.back(), "stop");
  // No cooldown: it waits again at the next timer update and, being the only one, shows again.
  AdvanceClock(0.01);
  EXPECT_EQ(started, Strings{kStarterKit});
  EXPECT_EQ(Status(kStarterKit), "Show");
  EXPECT_EQ(hudEvents.back(), "show OFFER_STARTERKIT_TITLE 86400");
}

// Deadlines are counted from the stored start of the show. The decor kit started 3 h ago and its 2
// h are over, but its cooldown lasts until hour 50. The discount started 72 h ago and was through
// with show and cooldown after 1 + 24 = 25 h.
TEST_F(OfferMediatorTest, TimeThatRanOutWhileTheGameWasClosedEndsAtTheFirstTimerUpdate) {
  const core::DateTime now = clock->CurrentTimeUtc();
  // The decor kit shows 2 h, then cools down 2 days; the discount cools down 1 day after its 1 h show.
  Saved(kDecorKit, 3, OfferStatus::Show, now.AddSeconds(-3 * 3600));
  Saved(kDiscount2, 2, OfferStatus::Cooldown, now.AddSeconds(-3 * 86400));
  Start();
  AdvanceClock(0.01);
  EXPECT_EQ(Status(kDecorKit), "Cooldown");
  EXPECT_EQ(Status(kDiscount2), "Complete");
  // The number in the event is the length of the show, not the time left: the saved kit is three
  // hours old and is still announced with 7200.
  EXPECT_EQ(hudEvents, (Strings{"show OFFER_DECORKIT_TITLE 7200", "stop"}));
}

TEST_F(OfferMediatorTest, EveryCooldownEndsOnItsOwnDeadlineWhateverTheQueueOrder) {
  const core::DateTime now = clock->CurrentTimeUtc();
  // First in the queue, but its cooldown ends last (in 200 s).
  Saved(kDiscount1, 2, OfferStatus::Cooldown, now.AddSeconds(200 - 3600 - 86400));
  Saved(kDecorKit, 3, OfferStatus::Cooldown, now.AddSeconds(100 - 7200 - 172800));
  // Its show ends in 50 s, which arms every cooldown again.
  Saved(kStarterKit, 1, OfferStatus::Show, now.AddSeconds(50 - 86400));
  Start();

  // Counted from Start(), the deadlines are 50 s for the starter kit's show, 100 s for the decor
  // kit and 200 s for the discount, and the steps stop at 60, 120, 180 and 210 s. A timer that
  // ended the first cooldown in the queue instead of its own would end the discount at 100 s.
  AdvanceClock(60);
  EXPECT_EQ(Status(kStarterKit), "Cooldown");
  AdvanceClock(60);
  EXPECT_EQ(Status(kDecorKit), "Complete");
  EXPECT_EQ(Status(kDiscount1), "Cooldown");
  AdvanceClock(60);
  EXPECT_EQ(Status(kDiscount1), "Cooldown");
  AdvanceClock(30);
  // Lapsed: it leaves the queue and the chain counts the lapse.
  EXPECT_EQ(Status(kDiscount1), "absent");
  EXPECT_EQ(save->state.DiscountCancelCount, 1);
}

TEST_F(OfferMediatorTest, TheForcedStarterKitFillsTheWindowWithoutTouchingTheHudCountdown) {
  PriceEverything();
  Saved(kDiscount1, 2, OfferStatus::Show, clock->CurrentTimeUtc());
  Start();
  hudEvents.clear();
  Offers().ForceInit();
  Offers().Show();
  EXPECT_EQ(View().StoreId(), kStarterKit);
  EXPECT_TRUE(hudEvents.empty());
  // Once only: the next show is the showing offer again.
  Offers().Show();
  EXPECT_EQ(View().StoreId(), kDiscount1);
  EXPECT_EQ(hudEvents, Strings{"show OFFER_DISCOUNT1_TITLE 3600"});
}

TEST_F(OfferMediatorTest, ShowAndHideLendTheCurrencyPanelAndGiveItBack) {
  PriceEverything();
  ShowWindowOf(kStarterKit);
  Offers().Hide();
  Offers().Hide();
  EXPECT_EQ(hud->Take(), (Strings{"currency on Offer", "currency off none"}));
}

struct OfferPurchaseCase {
  const char* name;
  testing::OfferStoreFacade::Start start;
  // The store's answer when the request was accepted.
  std::optional<PurchaseResult> result;
  NetworkReachability network;
  const char* alert;
  std::size_t started;
  const char* status;
  bool windowOpen;
};

// A request the store refuses or throws on still counts as started, whereas without a network the
// store is not asked. In every row the loader, the disabled button and the purchase flag must be
// at rest in the end, since a flag left set would have the next purchase refused.
TEST(OfferMediatorCases, APurchaseFromTheWindowEndsItsWaitHoweverItEnds) {
  using S = testing::OfferStoreFacade::Start;
  const NetworkReachability online = NetworkReachability::ReachableViaLocalAreaNetwork;
  const OfferPurchaseCase cases[] = {
      {"bought", S::Accept, PurchaseResult::Succeeded, online, "", 1, "Bought", false},
      {"cancelled", S::Accept, PurchaseResult::Cancelled, online, "", 1, "Show", true},
      {"failed", S::Accept, PurchaseResult::Failed, online, "SCRIPTABLE_TEXTDB_TEXT_BUYINGFAILURE", 1, "Show", true},
      {"refused", S::Refuse, std::nullopt, online, "SCRIPTABLE_TEXTDB_TEXT_BUYINGFAILURE", 1, "Show", true},
      {"thrown", S::Throw, std::nullopt, online, "SCRIPTABLE_TEXTDB_TEXT_BUYINGFAILURE", 1, "Show", true},
      {"no network", S::Accept, std::nullopt, NetworkReachability::NotReachable,
       "SCRIPTABLE_TEXTDB_TEXT_CONNECTIONREQUIRED", 0, "Show", true},
  };
  for (const OfferPurchaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::OfferFixture fixture;
    engine::ScopedReachability network(c.network);
    fixture.store->start = c.start;
    fixture.PriceEverything();
    fixture.Saved(kStarterKit, 1, OfferStatus::Show, fixture.clock->CurrentTimeUtc());
    fixture.Start();
    fixture.Offers().Show();
    fixture.Frame();
    ASSERT_TRUE(fixture.driver.Tap(std::string(kWindow) + "/Window/Buy"));
    // Between the tap and the store's answer the window waits, with the loader up and Buy
    // disabled. Raising the completion plays the part of that answer.
    if (c.result) {
      EXPECT_TRUE(fixture.Get<ui::LoaderMediator>().View()->ActiveSelf());
      EXPECT_TRUE(fixture.Shown("DisabledBuy"));
      fixture.store->PurchaseProcessCompleted().Raise(*c.result, kStarterKit);
    }
    fixture.Frame();
    EXPECT_FALSE(fixture.Get<ui::LoaderMediator>().View()->ActiveSelf());
    EXPECT_FALSE(fixture.Shown("DisabledBuy"));
    EXPECT_FALSE(fixture.Offers().IsPurchaseInProgress());
    // *c.alert looks at the first character: an empty string expects no open alert, and the other
    // strings are text keys.
    EXPECT_EQ(fixture.OpenAlert(), *c.alert ? fixture.Text(c.alert) : "");
    EXPECT_EQ(fixture.store->started.size(), c.started);
    EXPECT_EQ(fixture.Status(kStarterKit), c.status);
    EXPECT_EQ(fixture.IsActive(kWindow), c.windowOpen);
    // An empty result compares unequal to Failed, so the refused and thrown requests expect the
    // alert without this log line.
    EXPECT_EQ(fixture.Logged(LogLevel::Error, "Purchase failed"), c.result == PurchaseResult::Failed ? 1u : 0u);
  }
}

TEST_F(OfferMediatorTest, ABoughtOfferCoolsDownFromItsPurchaseAndItsShowTimerNoLongerFires) {
  PriceEverything();
  ShowWindowOf(kStarterKit);
  Offers().BuyCurrentOffer(kStarterKit);
  // The processor marks it bought first, as the first listener of the completion.
  model->SetOfferBought(kStarterKit);
  store->PurchaseProcessCompleted().Raise(PurchaseResult::Succeeded, kStarterKit);
  EXPECT_EQ(Status(kStarterKit), "Bought");
  // The show had 86400 - 60 = 86340 s left at the purchase, so two days pass the moment when its
  // timer would have moved it to Cooldown.
  AdvanceClock(2 * 86400);
  EXPECT_EQ(Status(kStarterKit), "Bought");
}

TEST_F(OfferMediatorTest, ASecondBuyWhileOneWaitsIsRefusedWithAWarning) {
  PriceEverything();
  ShowWindowOf(kStarterKit);
  Offers().BuyCurrentOffer(kStarterKit);
  Offers().BuyCurrentOffer(kStarterKit);
  EXPECT_EQ(store->started.size(), 1u);
  EXPECT_EQ(Logged(LogLevel::Warning, "Purchase already started"), 1u);
}

TEST_F(OfferMediatorTest, AQueuedIdThatNamesNoOfferShowsNothing) {
  Saved("com.tolvo.glimmerhold.gone", 1, OfferStatus::Show, clock->CurrentTimeUtc());
  Start();
  Offers().Show();
  // The status Show is not enough: the id must also name an offer. The window keeps its empty
  // store id, and one warning is expected for the start and the show together.
  EXPECT_EQ(Logged(LogLevel::Warning, "Can't activate offer with storeId com.tolvo.glimmerhold.gone"), 1u);
  EXPECT_EQ(View().StoreId(), "");
}

}  // namespace
}  // namespace online
