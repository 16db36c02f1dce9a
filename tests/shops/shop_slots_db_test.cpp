// The slot and shop databases: strict reading of the polymorphic slot list, the look-ups, and the visitor
// dispatch of each slot class.

#include "shops/shop_slots_db.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "engine/log.h"
#include "shops/shops_db.h"

namespace shops {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

// Builds the JSON of one slot. `type` completes the class name, so "Tool" gives
// ToolShopSlotDefinition. `own` is pasted in just before the closing brace and must therefore be
// empty or start with a comma.
std::string Slot(const std::string& type, int id, int shop, const std::string& own) {
  return R"({"$type": "Zerv.Tavik.Data.Definition.)" + type + R"(ShopSlotDefinition, Tavik.Game", "_slotID": )" +
         std::to_string(id) + R"(, "_shopID": )" + std::to_string(shop) + R"(, "_minimalShopLevel": 1)" + own + "}";
}

// Joins the slots with commas inside the list member; an empty vector gives an empty list.
std::string Db(const std::vector<std::string>& slots) {
  std::string text = R"({"_shopSlots": [)";
  for (std::size_t i = 0; i < slots.size(); ++i) text += (i ? ", " : "") + slots[i];
  return text + "]}";
}

// One valid slot of each class with ids 1 to 4. Three belong to shop 0 and the decor slot to shop
// 1, which the look-up by shop relies on.
const std::string kInfinite = Slot("Infinite", 1, 0, R"(, "_itemID": "battery_small", "_stackQuantity": 10)");
const std::string kTool = Slot("Tool", 2, 0, R"(, "_toolType": "CameraCharge")");
// The enumerations are given as numbers here and by name in the tool slot, so both spellings are
// read. Decor type 1 is checked as Vase, currency 1 as Hard and shop 1 as Photo.
const std::string kDecor = Slot("Decor", 3, 1, R"(, "_decorType": 1, "_currencyType": 1)");
const std::string kSeason = Slot("Season", 4, 0, R"(, "_currencyType": 0, "_consumableType": "Tripod")");

// Says which overload each call reached.
struct RecordingVisitor final : ISetupVisitor, IOpenVisitor, IGetWareVisitor {
  // Setup and open calls share one list, so their relative order is checked as well.
  Lines calls;
  void Setup(ShopSlot*, const InfiniteShopSlotDefinition& d) override { calls.push_back("setup infinite " + d.ItemID()); }
  void Setup(ShopSlot*, const DecorShopSlotDefinition&) override { calls.push_back("setup decor"); }
  void Setup(ShopSlot*, const ToolShopSlotDefinition&) override { calls.push_back("setup tool"); }
  void Setup(ShopSlot*, const SeasonShopSlotDefinition&) override { calls.push_back("setup season"); }
  void Open(const InfiniteShopSlotDefinition&) override { calls.push_back("open infinite"); }
  void Open(const DecorShopSlotDefinition&) override { calls.push_back("open decor"); }
  void Open(const ToolShopSlotDefinition&) override { calls.push_back("open tool"); }
  void Open(const SeasonShopSlotDefinition&) override { calls.push_back("open season"); }
  // Only decor and tool slots have a ware overload; the other classes have to answer without the
  // visitor.
  std::string GetWareId(const DecorShopSlotDefinition&) override { return "a vase"; }
  std::string GetWareId(const ToolShopSlotDefinition&) override { return "a tool"; }
};

TEST(ShopSlotsDBTest, EachSlotClassIsReadAndAnswersTheVisitorsWithItsOwnOverload) {
  engine::LogCapture log;
  auto db = app::DefinitionAsset::FromJson<ShopSlotsDB>(Db({kInfinite, kTool, kDecor, kSeason}), "ShopSlotsDB");
  ASSERT_NE(db, nullptr);
  RecordingVisitor visitor;
  Lines wares;
  for (const auto& slot : db->ShopSlots()) {
    // A null slot is enough because the recording visitor ignores that argument.
    slot->AcceptSetup(nullptr, visitor);
    slot->AcceptOpen(visitor);
    wares.push_back(slot->AcceptGetWare(visitor));
  }
  EXPECT_EQ(visitor.calls, (Lines{"setup infinite battery_small", "open infinite", "setup tool", "open tool", "setup decor",
                                  "open decor", "setup season", "open season"}));
  // The infinite and season slots give an empty ware id.
  EXPECT_EQ(wares, (Lines{"", "a tool", "a vase", ""}));
  // The base class accepts each visitor but reaches no overload, so the record stays at the eight
  // calls made by the four slots above. Its type reads as Infinite.
  BaseShopSlotDefinition base;
  base.AcceptSetup(nullptr, visitor);
  base.AcceptOpen(visitor);
  EXPECT_EQ(base.AcceptGetWare(visitor), "");
  EXPECT_EQ(base.SlotType(), ShopSlotType::Infinite);
  EXPECT_EQ(visitor.calls.size(), 8u);

  // The cast succeeds only if the reader built the concrete class named in "$type", not just the
  // base.
  const auto* decor = dynamic_cast<const DecorShopSlotDefinition*>(db->GetShopSlotById(3));
  ASSERT_NE(decor, nullptr);
  EXPECT_EQ(decor->DecorType(), DecorType::Vase);
  EXPECT_EQ(decor->CurrencyType(), app::CurrencyType::Hard);
  EXPECT_EQ(decor->MinimalShopLevel(), 1);
  EXPECT_EQ(decor->GetShopID(), ShopID::Photo);
  const auto* season = dynamic_cast<const SeasonShopSlotDefinition*>(db->GetShopSlotById(4));
  ASSERT_NE(season, nullptr);
  EXPECT_EQ(season->ConsumableType(), progress::SeasonConsumableType::Tripod);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(ShopSlotsDBTest, LookUpsGoInListOrderAndMissesSayWhich) {
  engine::LogCapture log;
  // The extra tool slot repeats id 2 but sits in shop 2, which makes it possible to tell which of
  // the two a look-up returns.
  auto db = app::DefinitionAsset::FromJson<ShopSlotsDB>(
      Db({kInfinite, kTool, kDecor, kSeason, Slot("Tool", 2, 2, R"(, "_toolType": 1)")}), "ShopSlotsDB");
  ASSERT_NE(db, nullptr);
  // A repeated id is reported as an error, yet the database still loads with both entries.
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Shop slot id 2 is used twice"}));
  log.Clear();
  // Shop 0 gives ids 1, 2 and 4 in list order. Id 2 appears once because its duplicate is in
  // another shop.
  EXPECT_EQ(db->GetSlotIDsByShopId(ShopID::Main), (std::vector<std::int32_t>{1, 2, 4}));
  EXPECT_EQ(db->GetSlotIDsByShopId(ShopID::SeasonConsumable), std::vector<std::int32_t>{});
  // Listing by type does not merge duplicates, so id 2 comes back twice.
  EXPECT_EQ(db->GetSlotIDsByType(ShopSlotType::Tool), (std::vector<std::int32_t>{2, 2}));
  // The first definition of an id wins.
  EXPECT_EQ(db->GetShopSlotById(2)->GetShopID(), ShopID::Main);
  EXPECT_EQ(db->GetShopSlotType(4), ShopSlotType::SeasonConsumable);
  // A missing id falls back to Infinite and logs an error, so the returned type alone does not
  // prove that the slot exists.
  EXPECT_EQ(db->GetShopSlotType(77), ShopSlotType::Infinite);
  EXPECT_EQ(db->GetShopSlotById(77), nullptr);
  // The two look-ups word their miss differently: the type look-up has no space before the number
  // and the slot look-up has one.
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Can't find shop slot with ID=77", "Can't find shop slot with ID= 77"}));

  // A database that was never read from JSON answers the list look-ups with empty results.
  ShopSlotsDB empty;
  EXPECT_TRUE(empty.GetSlotIDsByShopId(ShopID::Main).empty());
  EXPECT_TRUE(empty.GetSlotIDsByType(ShopSlotType::Decor).empty());
}

TEST(ShopSlotsDBTest, BadSlotListsAreRefusedWithTheElementAndTheMember) {
  struct Case {
    const char* name;
    std::string text;
    std::string reason;
  };
  // Each text breaks one rule of the strict reader. The last field is a fragment that the error
  // must contain, so that the cause can be found from the log.
  const std::vector<Case> cases = {
      {"unknown class", Db({Slot("Magic", 1, 0, "")}), "Type not allowed"},
      {"no class", Db({R"({"_slotID": 1, "_shopID": 0, "_minimalShopLevel": 0})"}), "_shopSlots[0] names no slot class"},
      {"missing member", Db({Slot("Tool", 1, 0, "")}), "_toolType"},
      {"unknown member", Db({Slot("Tool", 1, 0, R"(, "_toolType": 3, "_price": 4)")}), "_price"},
      {"unknown enumeration name", Db({Slot("Tool", 1, 0, R"(, "_toolType": "Hammer")")}), "Hammer"},
      {"wrong kind", Db({Slot("Infinite", 1, 0, R"(, "_itemID": 5, "_stackQuantity": 1)")}), "_itemID"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the single expected error belongs to that case alone.
    engine::LogCapture log;
    EXPECT_EQ(app::DefinitionAsset::FromJson<ShopSlotsDB>(c.text, "Definitions/ShopSlotsDB"), nullptr) << c.name;
    const auto errors = log.Messages(LogLevel::Error);
    // An assertion rather than an expectation, because the next lines read the first element.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find("Definitions/ShopSlotsDB"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.name << ": " << errors[0];
  }
}

TEST(ShopsDBTest, UpgradeRecordsAreFoundByShopAndAFallingTableIsAWarning) {
  engine::LogCapture log;
  // Main is listed twice, with requirements 1 and 5, and the investment table of Photo falls from
  // 50 to 20.
  auto db = app::DefinitionAsset::FromJson<ShopsDB>(R"({"_shopUpgrades": [
      {"_shopID": 0, "_hardShopLevelRequirement": 1, "_upgradeInvestmentRequiredCurrencyHard": [0, 100, 300]},
      {"_shopID": 1, "_hardShopLevelRequirement": 0, "_upgradeInvestmentRequiredCurrencyHard": [0, 50, 20]},
      {"_shopID": 0, "_hardShopLevelRequirement": 5, "_upgradeInvestmentRequiredCurrencyHard": []}],
      "_leagueReservedItems": ["vase_blue"]})", "ShopsDB");
  ASSERT_NE(db, nullptr);
  // A falling table only warns, and the database is still built.
  EXPECT_EQ(log.Messages(LogLevel::Warning), (Lines{"[ShopsDB] The investment table of shop Photo decreases"}));
  // The value 1 comes from the first Main record; the later one with 5 is not used.
  EXPECT_EQ(db->GetShopUpgradesData(ShopID::Main)->HardShopLevelRequirement(), 1);
  EXPECT_EQ(db->GetShopUpgradesData(ShopID::Main)->UpgradeInvestmentRequiredCurrencyHard(), (std::vector<std::int32_t>{0, 100, 300}));
  EXPECT_EQ(db->GetShopUpgradesData(ShopID::Garden), nullptr);
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Can't find shop upgrade data for ID=Garden"}));
  EXPECT_TRUE(db->IsLeagueReservedItem("vase_blue"));
  EXPECT_FALSE(db->IsLeagueReservedItem("vase_clay"));
  log.Clear();
  // This text has an empty upgrade list and no _leagueReservedItems member. It gives no database
  // and one error.
  EXPECT_EQ(app::DefinitionAsset::FromJson<ShopsDB>(R"({"_shopUpgrades": []})", "Definitions/ShopsDB"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace shops
