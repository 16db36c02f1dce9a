// The reward popup over its packaged template: built hidden into its slot, the entries in order with their
// counts, names and pictures, the grid's scale, more entries than slots, the faults of unknown keys, the
// buttons, the mediator's own copy of the entries and the compensation it pays.

#include "progress/reward/reward_mediator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/items/item_component.h"
#include "app/localization/localization.h"
#include "reward_popup_fixture.h"

namespace progress {
namespace {

using engine::LogLevel;
using Names = std::vector<std::string>;
using testing::Rewards;

class RewardMediatorTest : public ::testing::Test, protected testing::RewardPopupFixture {
 protected:
  // Clears the log once the interface is up, so that tests can compare whole lists of messages
  // with what the popup alone has logged.
  void Start() {
    StartInterface();
    log.Clear();
  }
  static app::Entity Compensated(std::string name, app::CurrencyType type, std::int32_t amount) {
    app::Entity entity;
    entity.Name = std::move(name);
    entity.CompensationReward = {type, amount};
    return entity;
  }
};

TEST_F(RewardMediatorTest, TheTemplateIsBuiltHiddenIntoItsSlotAndShowsEachEntryInOrder) {
  StartInterface();
  for (const auto& line : log.Lines())
    if (line.level == LogLevel::Error || line.level == LogLevel::Warning) ADD_FAILURE() << line.message;
  ASSERT_NE(Mediator().View(), nullptr);
  EXPECT_FALSE(IsActive(kPopup));
  // The popup hangs under a slot whose place among its siblings equals the Reward panel id, so the
  // order of the slots and the enum have to change together.
  EXPECT_EQ(Find(kPopup)->GetTransform().GetParent()->GetSiblingIndex(), static_cast<int>(ui::GuiPanelID::Reward));
  EXPECT_GE(View()._rewardItems.size(), 6u);
  EXPECT_FLOAT_EQ(View()._gridRescale, 0.8f);
  log.Clear();

  Get<IRewardPopup>().InitReward(Rewards{{"Hard", 5}, {"Soft", 50}, {"IncreaseInventory", 8}});
  EXPECT_TRUE(IsActive(kPopup));
  EXPECT_EQ(Shown(), (Names{"5 Gems", "50 Coins", "8 Inventory space"}));
  EXPECT_EQ(IconOf(1), "hud_currency_hard");
  EXPECT_EQ(IconOf(2), "hud_currency_soft");
  EXPECT_EQ(IconOf(3), "slot_open");
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
  EXPECT_EQ(&Get<IRewardPopup>(), static_cast<IRewardPopup*>(&Mediator())) << "one object under both keys";

  // A second reward replaces the first: the slots it does not use are hidden again.
  Mediator().InitReward(Rewards{{"Soft", 7}});
  EXPECT_EQ(Shown(), (Names{"7 Coins"}));
  Mediator().Hide();
  EXPECT_FALSE(IsActive(kPopup));
}

TEST_F(RewardMediatorTest, MoreThanFourEntriesShrinkTheGridAndEntriesBeyondTheSlotsAreNamedOnce) {
  Start();
  const std::size_t slots = View()._rewardItems.size();
  struct Case {
    int entries;
    float scale;
  };
  // Four entries keep full size and the fifth switches to 0.8. The factor is fixed: eight entries
  // get the same 0.8 as five.
  for (const Case& c : {Case{0, 1.f}, Case{4, 1.f}, Case{5, 0.8f}, Case{6, 0.8f}, Case{8, 0.8f}}) {
    log.Clear();
    Rewards rewards;
    // Keys have to differ or the map would merge them: five entries become Soft, Soft1, Soft2,
    // Soft3 and Soft4 with the quantities 1 to 5.
    for (int i = 0; i < c.entries; ++i) rewards["Soft" + std::string(i ? std::to_string(i) : "")] = i + 1;
    Mediator().InitReward(rewards);
    EXPECT_TRUE(IsActive(kPopup)) << c.entries << " entries: the popup opens, even empty";
    EXPECT_FLOAT_EQ(View().contentTransform->GetLocalScale().x, c.scale) << c.entries;
    EXPECT_FLOAT_EQ(View().contentTransform->GetLocalScale().y, c.scale) << c.entries;
    EXPECT_EQ(Shown().size(), std::min<std::size_t>(c.entries, slots)) << c.entries;
    // The text is built from the real number of slots, so the template may gain slots without
    // breaking this check. With six slots, eight entries must give "[Reward] 8 entries for 6
    // slots; the rest are not shown", and six entries no line.
    const std::string overflow = "[Reward] " + std::to_string(c.entries) + " entries for " + std::to_string(slots) +
                                 " slots; the rest are not shown";
    EXPECT_EQ(Logged(LogLevel::Warning, overflow), static_cast<std::size_t>(c.entries) > slots ? 1u : 0u)
        << c.entries;
  }
  // The first slots keep the first entries.
  EXPECT_EQ(Shown().front(), "1 Coins");
}

// The three keys fail at different depths: ghost has no item at all, battery_slots_start has one
// without a bonus, and bonus_gems has a bonus name but no picture, which is not logged. The count
// is shown in all three cases.
TEST_F(RewardMediatorTest, AKeyWithoutItemBonusOrAtlasShowsItsCountAndTheLines) {
  Start();
  struct Case {
    std::string key;
    Names errors;
    Names warnings;
    std::string name;
  };
  // Each case follows a shown "Soft": a slot without a name of its own keeps the earlier one.
  for (const Case& c : {Case{"ghost", {"Can't find item with ID=ghost"},
                             {"We haven't bonus component on this item", "Can't find texture on itemId ghost"}, "Coins"},
                        Case{"battery_slots_start",
                             {},
                             {"We haven't bonus component on this item",
                              "Can't find texture on itemId battery_slots_start"},
                             "Coins"},
                        Case{"bonus_gems", {}, {}, "Gems"}}) {
    Mediator().InitReward(Rewards{{"Soft", 1}});
    // The earlier reward is there to leave a name and picture in the slot; its messages are
    // dropped before the reward under test.
    log.Clear();
    Mediator().InitReward(Rewards{{c.key, 3}});
    EXPECT_EQ(Shown(), (Names{"3 " + c.name})) << c.key;
    EXPECT_EQ(log.Messages(LogLevel::Error), c.errors) << c.key;
    EXPECT_EQ(log.Messages(LogLevel::Warning), c.warnings) << c.key;
    EXPECT_EQ(IconOf(1), "hud_currency_soft") << c.key << ": no sprite found keeps the picture";
  }
}

TEST_F(RewardMediatorTest, TheOkAndFaderButtonsCloseThePopupAndKeepItsEntries) {
  Start();
  // The fader is the backdrop around the window: it is tapped beside it.
  for (const char* button : {"/Window/OkButton", "/Fader"}) {
    Mediator().InitReward(Rewards{{"Soft", 10}, {"Hard", 2}});
    Frame();
    if (std::string(button) == "/Fader")
      driver.TapAt(kBeside);
    else
      ASSERT_TRUE(driver.Tap(std::string(kPopup) + button));
    EXPECT_FALSE(IsActive(kPopup)) << button;
    // Closing only hides the popup. The entries stay, so Show without a new InitReward brings the
    // same two lines back.
    EXPECT_EQ(Mediator().ReceivedItem(), (Rewards{{"Soft", 10}, {"Hard", 2}})) << button;
    Mediator().Show();
    EXPECT_EQ(Shown(), (Names{"10 Coins", "2 Gems"})) << button << ": shown again as it was";
  }
}

TEST_F(RewardMediatorTest, ThePopupHoldsItsOwnCopyOfTheEntries) {
  Start();
  Rewards callers{{"Soft", 300}};
  Mediator().InitReward(callers);
  callers["Hard"] = 9;
  // The caller's map is changed after the call, and the held one by the compensation. 300 + 50
  // gives 350 in the popup's copy, and neither change reaches the other side.
  Mediator().GiveCompensation(Compensated("hat_star", app::CurrencyType::Soft, 50), false);
  EXPECT_EQ(callers, (Rewards{{"Soft", 300}, {"Hard", 9}})) << "the caller's map is not written";
  EXPECT_EQ(Mediator().ReceivedItem(), (Rewards{{"Soft", 350}}));
}

TEST_F(RewardMediatorTest, ACompensationPaysItsAmountHalvedWhenDerivedAndAddsToItsCurrencyEntry) {
  Start();
  struct Case {
    app::CurrencyType type;
    std::int32_t amount;
    bool derived;
    std::int32_t paid;
    std::string key;
  };
  // Halving is integer division that drops the remainder: 25 pays 12 and 3 pays 1. When not
  // derived, the full amount is paid.
  for (const Case& c : {Case{app::CurrencyType::Soft, 50, false, 50, "Soft"},
                        Case{app::CurrencyType::Soft, 25, true, 12, "Soft"},
                        Case{app::CurrencyType::Hard, 3, true, 1, "Hard"},
                        Case{app::CurrencyType::Hard, 4, false, 4, "Hard"}}) {
    // The entries are reset in each pass because compensations add up in them. The wallet is not
    // reset, so the test measures the difference in balance.
    Mediator().InitReward(Rewards{{"Soft", 100}});
    log.Clear();
    const std::int32_t before = Wallet().GetCurrentCurrency(c.type);
    Mediator().GiveCompensation(Compensated("dress_blue", c.type, c.amount), c.derived);
    EXPECT_EQ(Wallet().GetCurrentCurrency(c.type) - before, c.paid) << c.amount;
    // A Soft compensation joins the existing 100, so 12 gives 112. There is no Hard entry yet, so
    // one is created with just the amount paid.
    EXPECT_EQ(Mediator().ReceivedItem().at(c.key), c.key == "Soft" ? 100 + c.paid : c.paid) << c.amount;
    EXPECT_EQ(Logged(LogLevel::Info, "[Reward]: Item dress_blue is already gotten. Compensation " +
                                         std::to_string(c.paid) + " " + c.key + " recieved."),
              1u)
        << c.amount;
  }
}

TEST_F(RewardMediatorTest, ACompensationOfANegativeAmountOrAnUnknownCurrencyIsRefused) {
  Start();
  struct Case {
    app::CurrencyType type;
    std::int32_t amount;
    std::string line;
  };
  // The value 7 names no currency, so the log line falls back to the bare number. A refusal
  // changes nothing: wallet and entries stay as they were.
  for (const Case& c : {Case{app::CurrencyType::Soft, -5, "[Reward] Refused league reward -5 Soft"},
                        Case{static_cast<app::CurrencyType>(7), 5, "[Reward] Refused league reward 5 7"}}) {
    Mediator().InitReward(Rewards{{"Hard", 1}});
    log.Clear();
    // Both balances are read because the refused type may be no currency at all, and a payment
    // into either one would be wrong.
    const std::int32_t soft = Wallet().GetCurrentCurrency(app::CurrencyType::Soft);
    const std::int32_t hard = Wallet().GetCurrentCurrency(app::CurrencyType::Hard);
    Mediator().GiveCompensation(Compensated("dress_blue", c.type, c.amount), false);
    EXPECT_EQ(log.Messages(LogLevel::Error), (Names{c.line}));
    EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Soft), soft);
    EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Hard), hard);
    EXPECT_EQ(Mediator().ReceivedItem(), (Rewards{{"Hard", 1}}));
  }
}

TEST(RewardMediatorWithoutTemplateTest, AMissingTemplateIsNamedOnceAndShowOnlyLogs) {
  testing::RewardPopupFixture fixture(false);
  fixture.StartInterface();
  EXPECT_EQ(fixture.Logged(LogLevel::Error, "[RewardMediator] No window template Reward"), 1u);
  EXPECT_EQ(fixture.Mediator().View(), nullptr);
  fixture.log.Clear();
  // The entries are stored even though there is no view, so ReceivedItem holds them while nothing
  // is shown. Hide adds no message of its own: the list below has one line for both calls.
  fixture.Mediator().InitReward(Rewards{{"Soft", 5}});
  fixture.Mediator().Hide();
  EXPECT_EQ(fixture.log.Messages(LogLevel::Error), (Names{"[RewardMediator] The popup was not built: nothing to show"}));
  EXPECT_EQ(fixture.Mediator().ReceivedItem(), (Rewards{{"Soft", 5}}));
}

TEST(RewardTextsTest, EveryBonusNameOfThePackagedCatalogueIsInThePackagedTable) {
  testing::RewardPopupFixture fixture;
  const auto& items = fixture.Get<app::ItemDB>().Items;
  std::size_t named = 0;
  for (const auto& item : items) {
    const auto* bonus = item ? item->GetComponent<app::BonusComponent>() : nullptr;
    if (!bonus) continue;
    ++named;
    EXPECT_TRUE(app::Localization::Exists(bonus->BonusName)) << item->Id << ": " << bonus->BonusName;
    // The fallback to the key makes a missing text fail here too, as does an entry that merely
    // repeats its own key.
    EXPECT_NE(app::Localization::Get(bonus->BonusName).value_or(bonus->BonusName), bonus->BonusName) << item->Id;
  }
  // Without this the loop would pass on a catalogue where no item has a bonus.
  EXPECT_GE(named, 3u) << "the catalogue names no bonus";
  for (const char* id : {"Soft", "Hard", "IncreaseInventory"})
    EXPECT_NE(fixture.Get<app::ItemDB>().GetById(id)->GetComponent<app::BonusComponent>(), nullptr) << id;
}

}  // namespace
}  // namespace progress

namespace progress {
namespace {

class LeagueRewardTest : public ::testing::Test, protected testing::RewardPopupFixture {
 protected:
  void SetUp() override {
    const auto piece = &RewardPopupFixture::ClothesPiece;
    clothes->ClothesDatas = {piece("dress_gold", attic::ClothesType::Costume),
                             piece("hat_gold", attic::ClothesType::Hat),
                             piece("hat_star", attic::ClothesType::Hat)};
    // set_broken points to a dress that is not in ClothesDatas, while its hat, hat_star, exists
    // and is also used as a single piece.
    clothes->ClothingSets = {{"set_gold", world::CharacterType{}, "dress_gold", "hat_gold"},
                             {"set_broken", world::CharacterType{}, "dress_missing", "hat_star"}};
    StartInterface();
    log.Clear();
  }
  static app::Entity Thing(std::string name, app::CurrencyType type, std::int32_t amount) {
    app::Entity entity;
    entity.Name = std::move(name);
    entity.CompensationReward = {type, amount};
    return entity;
  }
  RewardMediator& Mediator() { return Get<RewardMediator>(); }
};

TEST_F(LeagueRewardTest, EachThingIsGrantedOrCompensatedAndThePopupShowsWhatCame) {
  using app::CurrencyType;
  // softPaid is the change in the wallet: the league's 300 plus any compensation. A thing already
  // owned pays in full and gets no entry, so hat_star gives 350. A set with one owned piece pays
  // half and still counts as given: 25 / 2 = 12 gives 312, with set_gold in the popup and only the
  // dress bought. An unknown name adds nothing beyond the 300.
  struct Case {
    const char* name;
    std::set<std::string> owned;
    std::vector<std::string> stored;
    app::Entity entity;
    Rewards shown;
    std::vector<std::string> bought;
    std::int32_t softPaid;
  } cases[] = {
      {"clothes owned", {"hat_star"}, {}, Thing("hat_star", CurrencyType::Soft, 50), {{"Soft", 350}}, {}, 350},
      {"clothes new", {}, {}, Thing("hat_star", CurrencyType::Soft, 50), {{"Soft", 300}, {"hat_star", 1}},
       {"hat_star"}, 300},
      {"a set of which the hat is owned", {"hat_gold"}, {}, Thing("set_gold", CurrencyType::Soft, 25),
       {{"Soft", 312}, {"set_gold", 1}}, {"dress_gold"}, 312},
      {"a set owned whole", {"hat_gold", "dress_gold"}, {}, Thing("set_gold", CurrencyType::Soft, 25),
       {{"Soft", 325}}, {}, 325},
      {"a set new", {}, {}, Thing("set_gold", CurrencyType::Soft, 25), {{"Soft", 300}, {"set_gold", 1}},
       {"dress_gold", "hat_gold"}, 300},
      {"a decoration stored", {}, {"frame_oak"}, Thing("frame_oak", CurrencyType::Soft, 40), {{"Soft", 340}}, {},
       340},
      {"a decoration new", {}, {}, Thing("frame_oak", CurrencyType::Soft, 40), {{"Soft", 300}, {"frame_oak", 1}},
       {}, 300},
      {"nothing known", {}, {}, Thing("no_such_thing", CurrencyType::Soft, 40), {{"Soft", 300}}, {}, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mediator, wallet and log are shared by the cases, so both fakes are put back to the
    // case's starting state here.
    wardrobe->owned = c.owned;
    wardrobe->bought.clear();
    attic->stored.clear();
    attic->received.clear();
    for (const auto& id : c.stored) attic->Store(id);
    const std::int32_t soft = Wallet().GetCurrentCurrency(CurrencyType::Soft);
    // A leftover entry that must disappear: a league reward starts a new set of entries, unlike
    // GiveCompensation, which adds to the held ones.
    Mediator().InitReward(Rewards{{"Hard", 9}});
    const std::vector<app::Entity> things{c.entity};
    Mediator().GiveLeagueReward({CurrencyType::Soft, 300}, &things);
    EXPECT_EQ(Mediator().ReceivedItem(), c.shown) << "the held entries are replaced";
    EXPECT_EQ(wardrobe->bought, c.bought);
    EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft) - soft, c.softPaid);
    EXPECT_TRUE(View().GetNode().ActiveSelf());
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find the type for entity no_such_thing"));
}

TEST_F(LeagueRewardTest, ANewDecorationIsDeliveredAtOnceWithItsMarkAndASetsMissingPieceIsNamed) {
  const std::vector<app::Entity> things{Thing("frame_oak", app::CurrencyType::Soft, 40),
                                        Thing("set_broken", app::CurrencyType::Hard, 4)};
  Mediator().GiveLeagueReward({app::CurrencyType::Hard, 10}, &things);
  // The delivery time must equal the clock's current time, which means no delay, and the last word
  // shows that the new mark was passed as true.
  EXPECT_EQ(attic->received, (std::vector<std::string>{"frame_oak at " + clock->CurrentTimeUtc().ToIsoString() +
                                                        " new"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Reward] Can't find an item for clothing set set_broken"));
  // Only the hat of the broken set was new: the set counts, with half its compensation.
  EXPECT_EQ(wardrobe->bought, (std::vector<std::string>{"hat_star"}));
  // 10 Hard from the league plus half of the set's 4 makes 12. The Soft compensation of frame_oak
  // is not paid, because the frame was new.
  EXPECT_EQ(Mediator().ReceivedItem(), (Rewards{{"Hard", 12}, {"frame_oak", 1}, {"set_broken", 1}}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Reward] currency reward 10 Hard recieved"));

  // A null list is allowed: the currency still comes in and replaces the earlier entries, and a
  // warning is logged.
  Mediator().GiveLeagueReward({app::CurrencyType::Soft, 5}, nullptr);
  EXPECT_EQ(Mediator().ReceivedItem(), (Rewards{{"Soft", 5}}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "League doesn't contain any enteties to reward."));
}

}  // namespace
}  // namespace progress
