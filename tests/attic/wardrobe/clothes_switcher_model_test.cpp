// The wardrobe over a game state: defaults and flags at start and after a load, putting on and buying
// clothes, the premium costume of the first store purchase, and the catalogue's look-ups.

#include "attic/wardrobe/clothes_switcher_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/models/currency_model.h"
#include "core/enum_info.h"
#include "engine/log.h"
#include "online/purchases/bank_model.h"
#include "online/purchases/in_app_settings.h"
#include "online/purchases/purchase_fixture.h"
#include "online/purchases/purchase_processor.h"

namespace attic {
namespace {

using online::PurchaseResult;
using world::CharacterType;

// Stands in for the store. It hands out its events by reference, so a test raises a completion
// itself. StartBuyingProduct refuses, so no purchase is reported here unless a test raises one.
class StoreFacade final : public online::IInAppPurchases {
 public:
  engine::Event<>& InitFinished() override { return initFinished_; }
  engine::Event<bool>& RestoreFinished() override { return restoreFinished_; }
  engine::Event<PurchaseResult, std::string>& PurchaseProcessCompleted() override { return completed_; }
  void Init() override {}
  bool IsPricesLoaded() const override { return false; }
  const std::vector<online::DiscountOffer>& DiscountOffers() const override { return settings_.DiscountOffers(); }
  const std::vector<online::EventOffer>& EventOffers() const override { return settings_.EventOffers(); }
  // Stays an empty optional, in step with IsPricesLoaded returning false. ProductPrices returns
  // the same member.
  const std::optional<std::vector<online::PriceInfo>>& OfferPrices() const override { return noPrices_; }
  const std::vector<online::ProductSetting>& ProductInfos() const override { return settings_.ProductSettings(); }
  const std::optional<std::vector<online::PriceInfo>>& ProductPrices() const override { return noPrices_; }
  bool StartBuyingProduct(const std::string&) override { return false; }
  bool RestorePurchases() override { return false; }
  std::int32_t DailyHardRewardAmount() const override { return 0; }

 private:
  // Default-built, and the offer and product lists above are references into it, so they live as
  // long as the facade does.
  online::InAppSettings settings_;
  std::optional<std::vector<online::PriceInfo>> noPrices_;
  engine::Event<> initFinished_;
  engine::Event<bool> restoreFinished_;
  engine::Event<PurchaseResult, std::string> completed_;
};

// Builds one catalogue entry and leaves both costs as ClothesData sets them. A test that cares
// about price fills in CostSoft and CostHard afterwards. A league other than None is what makes an
// item unlockable.
ClothesData Item(std::string name, CharacterType heroine, ClothesType type, bool isDefault = false,
                 app::LeagueNames league = app::LeagueNames::None) {
  ClothesData data;
  data.Name = std::move(name);
  data.Character = heroine;
  data.ClothesType = type;
  data.DefaultClothes = isDefault;
  data.LeagueToUnlock = league;
  return data;
}

// Per heroine a default costume and hat, a costume for sale and a league hat; for Tirelle the premium costume.
std::shared_ptr<ClothesDB> Catalogue() {
  // Four entries for each of the four heroines and the premium costume make 4 * 4 + 1 = 17. Later
  // checks rely on this count and on the order of the entries.
  auto db = std::make_shared<ClothesDB>();
  for (CharacterType heroine : core::EnumValues<CharacterType>()) {
    const std::string who = core::EnumToString(heroine);
    db->ClothesDatas.push_back(Item(who + "_Costume", heroine, ClothesType::Costume, true));
    db->ClothesDatas.push_back(Item(who + "_Hat", heroine, ClothesType::Hat, true));
    db->ClothesDatas.push_back(Item(who + "_Gown", heroine, ClothesType::Costume));
    // The league is what makes a crown start as Locked, while the gown above, with no league,
    // starts with no flag at all.
    db->ClothesDatas.push_back(Item(who + "_Crown", heroine, ClothesType::Hat, false, app::LeagueNames::Gold));
  }
  db->ClothesDatas.push_back(Item("Prem_Tirelle_1", CharacterType::Tirelle, ClothesType::Costume));
  return db;
}

// One list for both the save controller and the wardrobe's events, so a test can check the order
// between a save and an event and not just that both happened.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

struct WardrobeFixture {
  explicit WardrobeFixture(std::shared_ptr<ClothesDB> db = Catalogue()) {
    model.SaveController = save;
    model.ClothesDb = std::move(db);
    model.InAppPurchases = store;
    // Subscribed before Initialize runs, so the changes made while the defaults are handed out are
    // journalled too.
    model.OnClothesChanged() += [this] { journal.Add("changed"); };
    model.OnClothesBought() += [this](std::string name) { journal.Add("bought " + name); };
    model.OnClothesSet() += [this](CharacterType who) { journal.Add("set " + core::EnumToString(who)); };
  }
  // Reads the saved state directly instead of asking the model, so a check on flags does not
  // depend on the model's own queries.
  ClothesState Flags(const std::string& name) const { return save->state.ClothesState.at(name); }
  // Returns the lines and empties the journal in one go, so each check covers just what happened
  // since the last Take.
  std::vector<std::string> Take() { return std::exchange(journal.lines, {}); }

  // Must be declared before save, whose initialiser uses it; members are built in the order of
  // declaration.
  Journal journal;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>(journal);
  std::shared_ptr<StoreFacade> store = std::make_shared<StoreFacade>();
  // Declared last and so destroyed first, while the journal, the save controller and the store
  // still exist.
  ClothesSwitcherModel model;
};

TEST(ClothesSwitcherModelTest, AFreshStateGetsEveryDefaultOwnedInHeroineOrderAndTheOthersFlagged) {
  // Made before the model starts, so that errors logged by Initialize are caught.
  engine::LogCapture log;
  WardrobeFixture f;
  f.model.Initialize();
  // Four heroines with a costume and a hat each give eight changes. There is no "set" line and no
  // "save" line, so handing out a default is not the same path as SetClothes or BuyClothes.
  EXPECT_EQ(f.Take(), std::vector<std::string>(8, "changed"));
  std::vector<std::string> worn;
  // Costumes and hats are held apart, each keyed by heroine, so walking both in turn also checks
  // the order of the heroines.
  for (const auto& [who, name] : f.model.GetCurrentCostume()) worn.push_back(name);
  for (const auto& [who, name] : f.model.GetCurrentHat()) worn.push_back(name);
  EXPECT_EQ(worn, (std::vector<std::string>{"Tirelle_Costume", "Ebrith_Costume", "Olvane_Costume", "Idrel_Costume",
                                            "Tirelle_Hat", "Ebrith_Hat", "Olvane_Hat", "Idrel_Hat"}));
  // Flags in the order they were given: the defaults first, costume before hat, then the catalogue's order.
  std::vector<std::string> order;
  for (const auto& [name, flags] : f.save->state.ClothesState) order.push_back(name);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 2), (std::vector<std::string>{"Tirelle_Costume", "Tirelle_Hat"}));
  struct Case {
    const char* name;
    ClothesState flags;
  };
  // One item for each starting state: a default is owned, a gown for sale has no flag, a league
  // hat is locked, and the premium costume has no flag either, although it is not bought like a
  // gown.
  for (const Case& c : {Case{"Idrel_Hat", ClothesState::Purchased}, Case{"Olvane_Gown", ClothesState::None},
                        Case{"Ebrith_Crown", ClothesState::Locked}, Case{"Prem_Tirelle_1", ClothesState::None}}) {
    EXPECT_EQ(f.Flags(c.name), c.flags) << c.name;
  }
  // The whole catalogue of 17 has an entry, including items whose flag is None. An entry that says
  // None is therefore different from having no entry.
  EXPECT_EQ(f.save->state.ClothesState.size(), 17u);
  // Defaults and flags are written to the state in memory; the start itself does not trigger a
  // save.
  EXPECT_EQ(f.save->saves, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(ClothesSwitcherModelTest, AMissingDefaultIsAnErrorAndLeavesTheHeroineWithoutThatType) {
  engine::LogCapture log;
  auto db = Catalogue();
  // Idrel_Crown stays in the catalogue. It is also a hat for Idrel, but not a default one, so it
  // must not be used as a substitute.
  std::erase_if(db->ClothesDatas, [](const ClothesData& c) { return c.Name == "Idrel_Hat"; });
  WardrobeFixture f(db);
  f.model.Initialize();
  // Exactly one message, since one look-up out of eight fails. It names the type of clothes and
  // not the heroine.
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"Default Hat doesn't exist"});
  // The heroine has no key at all, as opposed to an empty name, so a reader of this map has to
  // allow for a missing heroine.
  EXPECT_FALSE(f.model.GetCurrentHat().contains(CharacterType::Idrel));
  EXPECT_TRUE(f.model.GetCurrentCostume().contains(CharacterType::Idrel));
}

TEST(ClothesSwitcherModelTest, ASavedWardrobeKeepsItsFlagsAndNewCatalogueItemsGetTheirsAtTheNextStart) {
  WardrobeFixture f;
  // The state is filled before Initialize, which reads it to decide what is still to be given.
  f.save->state.CurrentClothesData = {{CharacterType::Ebrith, "Ebrith_Gown"}};
  // Each of these differs from what a fresh start would give: the gown would have None, the crown
  // Locked and the costume Purchased. If the start overwrote saved flags, the checks below would
  // see it.
  f.save->state.ClothesState = {{"Ebrith_Gown", ClothesState::Purchased}, {"Ebrith_Crown", ClothesState::Purchased},
                                {"Ebrith_Costume", ClothesState::None}};
  f.model.Initialize();
  EXPECT_EQ(f.model.GetCurrentCostume().at(CharacterType::Ebrith), "Ebrith_Gown");
  // Ebrith's saved costume stays worn: 7 defaults are given.
  EXPECT_EQ(f.Take().size(), 7u);
  EXPECT_EQ(f.Flags("Ebrith_Crown"), ClothesState::Purchased);
  // The default costume is marked as owned when it is handed out. Ebrith already wears a gown, so
  // that does not happen and the saved None stands.
  EXPECT_EQ(f.Flags("Ebrith_Costume"), ClothesState::None);
  // No hat was saved for Ebrith, so she gets the default one, and with it the flag. Costume and
  // hat are decided separately.
  EXPECT_EQ(f.Flags("Ebrith_Hat"), ClothesState::Purchased);
  // An item with no saved entry gets the flag its league calls for, as on a fresh start.
  EXPECT_EQ(f.Flags("Tirelle_Crown"), ClothesState::Locked);
}

TEST(ClothesSwitcherModelTest, PuttingOnAndBuyingFollowTheirOwnRules) {
  struct Case {
    const char* what;
    std::function<void(ClothesSwitcherModel&)> call;
    std::vector<std::string> journal;
    int saves;
  };
  // Putting on checks neither ownership nor lock, but the name must be in the catalogue: an
  // unknown one raises nothing. It does not save. Buying saves first and raises its events
  // afterwards, and runs in full again for an item already owned. Buying does not raise "set",
  // since it does not dress anyone.
  const std::vector<Case> cases = {
      {"put on a hat not owned", [](ClothesSwitcherModel& m) { m.SetClothes("Olvane_Crown"); },
       {"changed", "set Olvane"}, 0},
      {"put on an unknown name", [](ClothesSwitcherModel& m) { m.SetClothes("Nightgown"); }, {}, 0},
      {"buy", [](ClothesSwitcherModel& m) { m.BuyClothes("Olvane_Gown"); }, {"save", "changed", "bought Olvane_Gown"}, 1},
      {"buy an owned item", [](ClothesSwitcherModel& m) { m.BuyClothes("Olvane_Costume"); },
       {"save", "changed", "bought Olvane_Costume"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new wardrobe for each case, so that a purchase or a change of hat does not carry over into
    // the next one.
    WardrobeFixture f;
    f.model.Initialize();
    // Drops the eight "changed" lines of the start, which would otherwise come before the lines of
    // the case.
    f.Take();
    c.call(f.model);
    EXPECT_EQ(f.Take(), c.journal);
    EXPECT_EQ(f.save->saves, c.saves);
  }
  WardrobeFixture f;
  f.model.Initialize();
  f.model.SetClothes("Olvane_Crown");
  EXPECT_EQ(f.model.GetCurrentHat().at(CharacterType::Olvane), "Olvane_Crown");
  // Wearing the hat does not grant it: the lock is still there and Purchased has not been added.
  EXPECT_EQ(f.Flags("Olvane_Crown"), ClothesState::Locked);
  auto copy = f.model.GetCurrentCostume();
  // Changes the test's own map. To dress a heroine, code has to go through SetClothes, which also
  // raises the events.
  copy[CharacterType::Olvane] = "Olvane_Gown";
  EXPECT_EQ(f.model.GetCurrentCostume().at(CharacterType::Olvane), "Olvane_Costume");
}

TEST(ClothesSwitcherModelTest, TheQueriesReadTheFlagsAndALeagueGrantKeepsTheLock) {
  WardrobeFixture f;
  f.model.Initialize();
  // The crown starts as Locked. Buying adds Purchased beside that flag instead of replacing it, so
  // afterwards both are set.
  f.model.BuyClothes("Idrel_Crown");
  // Unlike SetClothes, BuyClothes does not need the name to be in the catalogue; the flag is
  // stored under whatever name it gets.
  f.model.BuyClothes("Not_In_Catalogue");
  struct Case {
    const char* name;
    // The last field reads as "not purchased, or locked". Idrel_Crown is purchased and locked,
    // which makes it true. A name without saved flags, such as Nothing_Saved, answers false to all
    // three queries, so the last is not simply worked out from the other two.
    bool purchased, locked, notPurchasedOrLocked;
  };
  for (const Case& c : {Case{"Idrel_Crown", true, true, true}, Case{"Tirelle_Crown", false, true, true},
                        Case{"Idrel_Gown", false, false, true}, Case{"Idrel_Costume", true, false, false},
                        Case{"Not_In_Catalogue", true, false, false}, Case{"Nothing_Saved", false, false, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(f.model.IsPurchased(c.name), c.purchased);
    EXPECT_EQ(f.model.IsLocked(c.name), c.locked);
    EXPECT_EQ(f.model.IsNotPurchasedOrLocked(c.name), c.notPurchasedOrLocked);
  }
  const auto owned = f.model.GetAllPurchasedClothes();
  // Eight defaults, Idrel_Crown and Not_In_Catalogue. A locked item counts as owned once it has
  // the Purchased flag.
  EXPECT_EQ(owned.size(), 10u);
  // The list follows the order in which the entries were made. Idrel_Crown had its entry from the
  // start and keeps its place; the unknown name got one just now and so comes last.
  EXPECT_EQ(owned.back(), "Not_In_Catalogue");
}

TEST(ClothesSwitcherModelTest, OnlyTheFirstSuccessfulStorePurchaseGrantsThePremiumCostume) {
  WardrobeFixture f;
  f.model.Initialize();
  f.Take();
  for (PurchaseResult result : {PurchaseResult::Failed, PurchaseResult::Cancelled})
    f.store->PurchaseProcessCompleted().Raise(result, "pack_1");
  // Neither result touches the wardrobe, and neither uses up the grant: the success that follows
  // still brings the costume.
  EXPECT_TRUE(f.Take().empty());
  // The product's name plays no part, since any successful purchase counts as the first one.
  f.store->PurchaseProcessCompleted().Raise(PurchaseResult::Succeeded, "any_product");
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"save", "changed", "bought Prem_Tirelle_1"}));
  EXPECT_EQ(f.Flags("Prem_Tirelle_1"), ClothesState::Purchased);
  f.store->PurchaseProcessCompleted().Raise(PurchaseResult::Succeeded, "pack_2");
  // The costume is already owned, so a second success brings neither another save nor another
  // event.
  EXPECT_TRUE(f.Take().empty());
}

TEST(ClothesSwitcherModelTest, AWardrobeBuiltBeforeTheProcessorStartsHearsTheCompletionAfterIt) {
  WardrobeFixture f;
  auto processor = std::make_shared<online::PurchaseProcessor>();
  processor->InAppPurchases = f.store;
  // With a processor set, Initialize has something to wait for. The other tests leave this empty,
  // and there the wardrobe subscribes to the store at once.
  f.model.PurchaseProcessor = processor;
  f.model.Initialize();
  // Nothing is subscribed yet. Had the wardrobe subscribed here, it would stand ahead of the
  // processor.
  EXPECT_TRUE(f.store->PurchaseProcessCompleted().Empty());
  processor->Init();
  const auto handlers = f.store->PurchaseProcessCompleted().Handlers();
  ASSERT_EQ(handlers.size(), 2u);
  // Delegates compare equal when object and method match, so this pins down who comes first. The
  // processor must grant what was bought before the wardrobe adds its costume.
  EXPECT_EQ(handlers[0], engine::MakeDelegate(processor.get(), &online::PurchaseProcessor::OnPurchaseProcessCompleted));
  EXPECT_EQ(handlers[1], engine::MakeDelegate(&f.model, &ClothesSwitcherModel::OnAnyPurchase));
  // Initialize runs once, and a started processor is not waited for.
  f.model.Initialize();
  EXPECT_EQ(f.store->PurchaseProcessCompleted().Count(), 2u);
}

// Through the real purchase facade over the store stand-in, with the wardrobe built before the processor
// starts: the pack and then the premium costume are granted and saved while the store still holds the
// purchase, and the store is told only afterwards.
TEST(ClothesSwitcherModelTest, TheFirstStorePurchaseIsGrantedProcessorFirstAndSavedBeforeTheStoreConfirmsIt) {
  online::testing::PurchaseFixture shop;
  // Adds to each line whether the store still held an unconfirmed purchase at that moment. That
  // turns the order between a grant, a save and the confirmation into plain text.
  struct StoreJournal {
    engine::Store& store;
    std::vector<std::string> lines;
    void Add(const std::string& line) {
      lines.push_back(line + (store.UnconfirmedPurchases().empty() ? ", confirmed" : ", pending"));
    }
  } journal{shop.store, {}};
  auto save = std::make_shared<app::testing::FakeSaveController>(journal);
  auto currency = std::make_shared<app::CurrencyModel>();
  currency->SaveController = save;
  // Called by hand once the save controller is set, because no container builds these objects
  // here.
  currency->OnInjected();
  auto bank = std::make_shared<online::BankModel>();
  bank->SaveController = save;
  bank->OnInjected();
  auto processor = std::make_shared<online::PurchaseProcessor>();
  processor->InAppPurchases = shop.purchases;
  processor->CurrentTimeProvider = shop.clock;
  processor->BankModel = bank;
  processor->CurrencyModel = currency;
  processor->SaveController = save;
  processor->CurrencyPurchased.Subscribe(
      [&journal](app::CurrencyType, std::int32_t amount) { journal.Add("pack " + std::to_string(amount)); });
  ClothesSwitcherModel wardrobe;
  wardrobe.SaveController = save;
  wardrobe.ClothesDb = Catalogue();
  wardrobe.InAppPurchases = shop.purchases;
  wardrobe.PurchaseProcessor = processor;
  // Only the purchase event is journalled, so "changed" does not appear among the lines expected
  // below.
  wardrobe.OnClothesBought() += [&journal](std::string name) { journal.Add("bought " + name); };
  // Must come before the processor's Init, as in the order under test; the wardrobe then waits and
  // ends up behind the processor.
  wardrobe.Initialize();
  processor->Init();
  shop.Step();
  // Forgets whatever the start wrote, so that the list holds the lines of the purchase alone.
  journal.lines.clear();

  ASSERT_TRUE(shop.purchases->StartBuyingProduct("pack.soft"));
  shop.Step();
  // The pack is credited and saved, then the wardrobe makes the second save and raises its event.
  // All four lines are pending: if the store were told first and the game stopped before the save,
  // the purchase would be paid for and lost.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"pack 1000, pending", "save, pending", "save, pending",
                                                     "bought Prem_Tirelle_1, pending"}));
  EXPECT_EQ(save->state.ClothesState.at("Prem_Tirelle_1"), ClothesState::Purchased);
  EXPECT_TRUE(shop.store.UnconfirmedPurchases().empty());
  EXPECT_EQ(shop.store.ConfirmedPurchases(), (std::vector<std::string>{"pack.soft"}));
}

TEST(ClothesSwitcherModelTest, ALoadedStateGetsItsDefaultsAndFlagsWithoutASecondSubscription) {
  WardrobeFixture f;
  f.model.Initialize();
  f.model.SetClothes("Tirelle_Gown");
  app::GameState loaded;
  // The loaded state holds one hat and its flags and nothing else, so seven of the eight defaults
  // are missing.
  loaded.CurrentHatsData = {{CharacterType::Olvane, "Olvane_Crown"}};
  loaded.ClothesState = {{"Olvane_Crown", ClothesState::Purchased | ClothesState::Locked}};
  f.save->state = std::move(loaded);
  f.Take();
  // The event is all the model gets; Initialize is not called again after a load.
  f.save->StateReplaced().Raise();
  EXPECT_EQ(f.Take().size(), 7u);
  // The gown put on earlier belonged to the replaced state. Nothing of it is carried over, so
  // Tirelle is back in her default.
  EXPECT_EQ(f.model.GetCurrentCostume().at(CharacterType::Tirelle), "Tirelle_Costume");
  EXPECT_EQ(f.model.GetCurrentHat().at(CharacterType::Olvane), "Olvane_Crown");
  // Both flags survive together. Working the flags out again from the league would leave just
  // Locked.
  EXPECT_EQ(f.Flags("Olvane_Crown"), ClothesState::Purchased | ClothesState::Locked);
  EXPECT_EQ(f.Flags("Tirelle_Crown"), ClothesState::Locked);
  // One handler, the one from Initialize. Going through the whole start again on each load would
  // add another.
  EXPECT_EQ(f.store->PurchaseProcessCompleted().Count(), 1u);
}

TEST(ClothesDBTest, LookUpsTakeTheFirstMatchAndNameWhatIsMissing) {
  engine::LogCapture log;
  ClothesDB db = *Catalogue();
  // The same name a second time, with another heroine and another type, so that the check below
  // can tell which entry was found.
  db.ClothesDatas.push_back(Item("Tirelle_Gown", CharacterType::Idrel, ClothesType::Hat));
  ASSERT_NE(db.GetClothesData("Tirelle_Gown"), nullptr);
  EXPECT_EQ(db.GetClothesData("Tirelle_Gown")->Character, CharacterType::Tirelle);
  EXPECT_EQ(db.GetClothesData("Cape"), nullptr);

  const ClothingSet set{"Gold_Ebrith", CharacterType::Ebrith, "Ebrith_Gown", "No_Such_Hat"};
  const auto datas = db.GetClothingSetDatas(&set);
  // The result keeps a place for each piece, costume first and hat second. A missing piece is a
  // null pointer in its place, so callers must check each element.
  ASSERT_EQ(datas.size(), 2u);
  EXPECT_EQ(datas[0]->Name, "Ebrith_Gown");
  EXPECT_EQ(datas[1], nullptr);
  // A null set gives an empty list, not two null pointers, and logs the last of the three messages
  // below.
  EXPECT_TRUE(db.GetClothingSetDatas(nullptr).empty());
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"Clothes Cape doesn't exist", "Clothes No_Such_Hat doesn't exist", "ClothesDB doesn't exist"}));
}

TEST(ClothesDBTest, APriceKeepsItsPartsApartAndNeverGoesNegative) {
  struct Case {
    std::int32_t soft, hard;
    app::CurrencyData price;
  };
  // CurrencyData takes the hard amount first and the soft one second, the reverse of this struct:
  // 30 soft and 7 hard become CurrencyData(7, 30). A soft cost of -5 counts as 0 and leaves the 12
  // hard as they are.
  for (const Case& c : {Case{150, 0, app::CurrencyData(0, 150)}, Case{0, 40, app::CurrencyData(40, 0)},
                        Case{-5, 12, app::CurrencyData(12, 0)}, Case{30, 7, app::CurrencyData(7, 30)}}) {
    ClothesData data = Item("x", CharacterType::Tirelle, ClothesType::Hat);
    data.CostSoft = c.soft;
    data.CostHard = c.hard;
    EXPECT_EQ(data.GetCurrencyData(), c.price) << c.soft << " " << c.hard;
  }
  // Being unlockable depends on the league alone; the two items differ in nothing else.
  EXPECT_TRUE(Item("x", CharacterType::Idrel, ClothesType::Hat, false, app::LeagueNames::Bronze).IsUnlockable());
  EXPECT_FALSE(Item("x", CharacterType::Idrel, ClothesType::Hat).IsUnlockable());
}

}  // namespace
}  // namespace attic
