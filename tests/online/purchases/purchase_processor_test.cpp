/*
 * Checks what a finished purchase does to the player's save: currency, purchase dates, offer
 * states, events, the reward popup and the number of saves. Most tests use a fake facade and raise
 * its completion event by hand, which runs the processor at once without an engine or a store. The
 * last test joins the processor to the actual facade and store, to check the order of saving and
 * confirming. Balances start at known values, so expected sums are written as the start plus each
 * grant.
 */
#include "online/purchases/purchase_processor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/fake_save_controller.h"
#include "engine/log.h"
#include "online/purchases/purchase_fixture.h"
#include "progress/i_reward_popup.h"

namespace online {
namespace {

using engine::LogLevel;

// A facade that only records Init and raises completions when told to.
class FakeInAppPurchases : public IInAppPurchases {
 public:
  explicit FakeInAppPurchases(std::shared_ptr<online::InAppSettings> settings) : settings_(std::move(settings)) {}

  int inits = 0;
  // Taken inside Init, because the order of starting the facade and subscribing to it can no
  // longer be seen once both are done.
  std::size_t subscribersAtInit = 0;

  engine::Event<>& InitFinished() override { return initFinished_; }
  engine::Event<bool>& RestoreFinished() override { return restoreFinished_; }
  engine::Event<PurchaseResult, std::string>& PurchaseProcessCompleted() override { return completed_; }
  void Init() override {
    ++inits;
    subscribersAtInit = completed_.Count();
  }
  bool IsPricesLoaded() const override { return false; }
  const std::vector<DiscountOffer>& DiscountOffers() const override { return settings_->DiscountOffers(); }
  const std::vector<EventOffer>& EventOffers() const override { return settings_->EventOffers(); }
  // Prices stay absent in this fake, as before a store has answered; granting works from the
  // settings and does not need them.
  const std::optional<std::vector<PriceInfo>>& OfferPrices() const override { return noPrices_; }
  const std::vector<ProductSetting>& ProductInfos() const override { return settings_->ProductSettings(); }
  const std::optional<std::vector<PriceInfo>>& ProductPrices() const override { return noPrices_; }
  // The fake never starts a purchase. Completions come from the test raising the event, so the
  // processor is tested apart from the purchase flow.
  bool StartBuyingProduct(const std::string&) override { return false; }
  bool RestorePurchases() override { return false; }
  std::int32_t DailyHardRewardAmount() const override { return settings_->DailyHardRewardAmount; }

 private:
  std::shared_ptr<online::InAppSettings> settings_;
  std::optional<std::vector<PriceInfo>> noPrices_;
  engine::Event<> initFinished_;
  engine::Event<bool> restoreFinished_;
  engine::Event<PurchaseResult, std::string> completed_;
};

// OfferModel and RewardMediator are left unset, so packs must be granted without them; tests that
// need either assign it after construction. Init runs in the constructor, which means each test
// begins with the processor already subscribed.
class PurchaseProcessorTest : public ::testing::Test {
 protected:
  PurchaseProcessorTest() {
    // The models work on this same save state, so a test can read a balance straight from it after
    // a grant.
    saves->state.CurrencyState.CurrencyHard = 5;
    saves->state.CurrencyState.CurrencySoft = 0;
    currency->SaveController = saves;
    currency->OnInjected();
    bank->SaveController = saves;
    bank->OnInjected();
    processor->InAppPurchases = facade;
    processor->CurrentTimeProvider = clock;
    processor->BankModel = bank;
    processor->CurrencyModel = currency;
    processor->SaveController = saves;
    processor->CurrencyPurchased.Subscribe(
        [this](app::CurrencyType type, std::int32_t amount) { purchased.emplace_back(type, amount); });
    processor->ProductPurchased.Subscribe([this](std::string id) { products.push_back(std::move(id)); });
    processor->Init();
  }

  // The handlers run inside Raise, so results can be checked on the next line without a step.
  void Complete(PurchaseResult result, const std::string& id) { facade->PurchaseProcessCompleted().Raise(result, id); }
  std::int32_t Hard() const { return saves->state.CurrencyState.CurrencyHard; }
  std::int32_t Soft() const { return saves->state.CurrencyState.CurrencySoft; }

  engine::LogCapture log;
  // Has to stay above the facade, whose initialiser copies this pointer; members are initialised
  // in the order of declaration.
  std::shared_ptr<InAppSettings> settings =
      app::DefinitionAsset::FromJson<InAppSettings>(testing::kSettingsJson, "test");
  std::shared_ptr<FakeInAppPurchases> facade = std::make_shared<FakeInAppPurchases>(settings);
  std::shared_ptr<app::testing::FakeSaveController> saves = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 12, 27, 12));
  std::shared_ptr<app::CurrencyModel> currency = std::make_shared<app::CurrencyModel>();
  std::shared_ptr<BankModel> bank = std::make_shared<BankModel>();
  std::shared_ptr<PurchaseProcessor> processor = std::make_shared<PurchaseProcessor>();
  std::vector<std::pair<app::CurrencyType, std::int32_t>> purchased;
  std::vector<std::string> products;
};

TEST_F(PurchaseProcessorTest, InitStartsTheFacadeThenListensToItsCompletions) {
  EXPECT_EQ(facade->inits, 1);
  // No subscriber at that moment means that Init is called first and the subscription follows. A
  // facade that raised completions inside Init itself would not be heard.
  EXPECT_EQ(facade->subscribersAtInit, 0u);
  EXPECT_TRUE(facade->PurchaseProcessCompleted().Contains(
      engine::MakeDelegate(processor.get(), &PurchaseProcessor::OnPurchaseProcessCompleted)));
  EXPECT_EQ(facade->PurchaseProcessCompleted().Count(), 1u);
}

TEST_F(PurchaseProcessorTest, OnlyTheFirstPurchaseOfAPackGivesItsExtra) {
  Complete(PurchaseResult::Succeeded, "pack.hard");
  // The pack's 100 plus its first-purchase extra of 50 makes 150; the second purchase below adds
  // the plain 100.
  EXPECT_EQ(Hard(), 5 + 150);
  clock->AdvanceMilliseconds(60'000);
  Complete(PurchaseResult::Succeeded, "pack.hard");
  EXPECT_EQ(Hard(), 5 + 150 + 100);
  // Another pack keeps its own first purchase; this one has no extra.
  Complete(PurchaseResult::Succeeded, "pack.soft");
  Complete(PurchaseResult::Succeeded, "pack.soft");
  EXPECT_EQ(Soft(), 2000);

  using app::CurrencyType;
  // The event carries the amount actually given, so the extra is part of the first entry and not
  // an event of its own.
  EXPECT_EQ(purchased, (std::vector<std::pair<CurrencyType, std::int32_t>>{
                           {CurrencyType::Hard, 150}, {CurrencyType::Hard, 100}, {CurrencyType::Soft, 1000},
                           {CurrencyType::Soft, 1000}}));
  EXPECT_EQ(products, (std::vector<std::string>{"pack.hard", "pack.hard", "pack.soft", "pack.soft"}));
  core::DateTime date;
  ASSERT_TRUE(bank->TryGetPurchaseDate("pack.hard", date));
  // One minute after the start, which is the time of the second purchase: a later purchase
  // replaces the stored date.
  EXPECT_EQ(date, app::testing::Utc(2026, 12, 27, 12, 1));
  // Four purchases and four saves, so each grant is written on its own and not gathered with
  // others.
  EXPECT_EQ(saves->saves, 4);
}

// The reward popup, one line per call.
struct RecordingRewardPopup final : progress::IRewardPopup {
  std::vector<std::string> shown;
  // Writes each reward as "key amount;" in the map's order. An empty map still adds an entry, an
  // empty string, so a call without rewards can be told from no call.
  void InitReward(const core::OrderedMap<std::string, std::int32_t>& rewards) override {
    std::string line;
    for (const auto& [key, amount] : rewards) line += key + " " + std::to_string(amount) + ";";
    shown.push_back(line);
  }
};

TEST_F(PurchaseProcessorTest, APackShowsWhatItGaveInTheRewardPopupOrLogsItWithoutOne) {
  Complete(PurchaseResult::Succeeded, "pack.hard");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Reward] not shown: Hard 150"));

  auto popup = std::make_shared<RecordingRewardPopup>();
  // Assigned after Init has run, so the processor must look the popup up when it grants. The first
  // purchase is already used up, which is why the popup shows 100 and not 150.
  processor->RewardMediator = popup;
  Complete(PurchaseResult::Succeeded, "pack.hard");
  Complete(PurchaseResult::Succeeded, "pack.soft");
  EXPECT_EQ(popup->shown, (std::vector<std::string>{"Hard 100;", "Soft 1000;"}));
}

TEST_F(PurchaseProcessorTest, AStoredPurchaseDateEndsTheFirstPurchaseBonus) {
  // A purchase delivered again by a restore after an earlier grant.
  saves->state.BankBuyDate.insert_or_assign("pack.hard", app::testing::Utc(2026, 1, 1));
  Complete(PurchaseResult::Succeeded, "pack.hard");
  // A date in the save is enough to end the extra, however old it is and whatever put it there.
  EXPECT_EQ(Hard(), 5 + 100);
}

TEST_F(PurchaseProcessorTest, ResultsOtherThanSucceededAndUnknownLotsGrantNothing) {
  Complete(PurchaseResult::Failed, "pack.hard");
  Complete(PurchaseResult::Cancelled, "pack.soft");
  Complete(PurchaseResult::Succeeded, "no.such.lot");
  EXPECT_EQ(Hard(), 5);
  EXPECT_EQ(Soft(), 0);
  EXPECT_TRUE(purchased.empty());
  EXPECT_FALSE(bank->IsItemWereBought("pack.hard"));
  // The unknown lot reports success but changes nothing, so it is not saved either.
  EXPECT_EQ(saves->saves, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "!!! Unknown lot purchased: no.such.lot"));
  // The completion is logged whatever its result; this line comes from the cancelled purchase.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[PurchaseProcessor] Purchase process completed: pack.soft"));
}

TEST_F(PurchaseProcessorTest, OffersAreMarkedBoughtGiveTheirBonusesAndAreSaved) {
  auto offers = std::make_shared<OfferModel>();
  offers->SaveController = saves;
  offers->CurrentTimeProvider = clock;
  offers->OnInjected();
  // "offer.event2" is deliberately not added to the model, which lets the test cover a purchase of
  // an offer that the model does not hold.
  offers->AddOffer("offer.event1", 0, 0.f);
  offers->AddOffer("offer.discount", 1, 0.f);
  processor->OfferModel = offers;
  auto popup = std::make_shared<RecordingRewardPopup>();
  processor->RewardMediator = popup;
  std::vector<std::string> offersBought;
  processor->OfferPurchased.Subscribe([&offersBought](std::string id) { offersBought.push_back(std::move(id)); });

  Complete(PurchaseResult::Succeeded, "offer.event1");
  // The amount comes from the offer's own bonus list, a single entry of 30 Hard.
  EXPECT_EQ(Hard(), 5 + 30);
  // The discount pays its pack's amount, never the pack's first-purchase extra, and leaves its date alone.
  Complete(PurchaseResult::Succeeded, "offer.discount");
  EXPECT_EQ(Hard(), 5 + 30 + 100);
  EXPECT_FALSE(bank->IsItemWereBought("pack.hard"));
  // An event offer without bonuses shows no popup.
  Complete(PurchaseResult::Succeeded, "offer.event2");

  EXPECT_EQ(popup->shown, (std::vector<std::string>{"Hard 30;", "Hard 100;"}));
  // "offer.event2" is reported as bought although it gave nothing and showed no popup.
  EXPECT_EQ(offersBought, (std::vector<std::string>{"offer.event1", "offer.discount", "offer.event2"}));
  EXPECT_EQ(offers->Find("offer.event1")->OfferStatus, OfferStatus::Bought);
  EXPECT_EQ(offers->Find("offer.discount")->OfferStatus, OfferStatus::Bought);
  EXPECT_EQ(offers->Find("offer.discount")->PurchaseTime, clock->CurrentTimeUtc());
  // The event offer bought before it does not count here: this id follows discounts.
  EXPECT_EQ(offers->GetLastDiscountId(), "offer.discount");
  // One save for each of the three completions, including the offer without bonuses.
  EXPECT_EQ(saves->saves, 3);
  // Offers have their own event, so a listener for packs is not told about them.
  EXPECT_TRUE(products.empty());
}

TEST_F(PurchaseProcessorTest, APacksBonusIsItsCurrencyAndAMissingPackGivesAnEmptyPopup) {
  auto popup = std::make_shared<RecordingRewardPopup>();
  processor->RewardMediator = popup;
  EXPECT_TRUE(processor->GetBankBonusList("no.pack").empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find bank link with storeId no.pack"));
  // Called directly, AddItems opens the popup even for an empty list. Skipping the popup for an
  // offer without bonuses is therefore decided by the caller, not in here.
  processor->AddItems({});
  EXPECT_EQ(popup->shown, (std::vector<std::string>{""}));
  const auto soft = processor->GetBankBonusList("pack.soft");
  ASSERT_EQ(soft.size(), 1u);
  EXPECT_EQ(soft[0].CollectItemId, "Soft");
  EXPECT_EQ(soft[0].OfferBonusType, ui::BonusType::Soft);
  // The plain amount of the pack. The list leaves out the first-purchase extra, which is why a
  // discount built on a pack does not pay it.
  EXPECT_EQ(soft[0].Count, 1000);
}

// The whole road through the store: the pack is granted and saved while the store still holds the purchase
// unconfirmed, and confirmed afterwards.
TEST(PurchaseRoadTest, APackBoughtAtTheStoreIsSavedBeforeTheStoreIsToldItWasGranted) {
  // Declared first, so it is destroyed last, after the processor and models that use its facade
  // and clock.
  testing::PurchaseFixture fixture;
  // What the store still holds unconfirmed at each save.
  struct Journal {
    engine::Store& store;
    std::vector<std::vector<std::string>> unconfirmed;
    // The text passed in is ignored; what counts is the moment of the call. The store's list is
    // copied then, because it will have changed by the time the test compares it.
    void Add(const std::string&) { unconfirmed.push_back(store.UnconfirmedPurchases()); }
  } journal{fixture.store, {}};
  // The controller reports into the local journal, which is read again at the end, so the journal
  // must outlive it.
  auto saves = std::make_shared<app::testing::FakeSaveController>(journal);
  saves->state.CurrencyState.CurrencySoft = 0;
  auto currency = std::make_shared<app::CurrencyModel>();
  currency->SaveController = saves;
  currency->OnInjected();
  auto bank = std::make_shared<BankModel>();
  bank->SaveController = saves;
  bank->OnInjected();
  auto processor = std::make_shared<PurchaseProcessor>();
  processor->InAppPurchases = fixture.purchases;
  processor->CurrentTimeProvider = fixture.clock;
  processor->BankModel = bank;
  processor->CurrencyModel = currency;
  processor->SaveController = saves;

  // Takes the place of StartStore: the processor's Init starts the facade, and the step below
  // brings the store's answer.
  processor->Init();
  fixture.Step();
  ASSERT_TRUE(fixture.purchases->StartBuyingProduct("pack.soft"));
  fixture.Step();

  EXPECT_EQ(saves->state.CurrencyState.CurrencySoft, 1000);
  // One entry means one save, and "pack.soft" in it means that the store had not been told yet.
  // Confirming first would leave the entry empty, and a failure between the two would then lose a
  // paid purchase.
  EXPECT_EQ(journal.unconfirmed, (std::vector<std::vector<std::string>>{{"pack.soft"}}));
  EXPECT_TRUE(fixture.store.UnconfirmedPurchases().empty());
  EXPECT_EQ(fixture.store.ConfirmedPurchases(), (std::vector<std::string>{"pack.soft"}));
}

}  // namespace
}  // namespace online
