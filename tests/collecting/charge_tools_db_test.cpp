/*
 * Checks the definitions of charge tools, batteries and slot groups: their derived values, the
 * look-ups, the loading of the JSON asset and the validation that repairs a loaded database. Most
 * tests work on a small database built in memory or on JSON text assembled here, and the last one
 * reads the packaged assets. Look-ups return pointers into the database's own vectors, so results
 * are compared by address. A log capture starts after the set-up where only the lines of the
 * tested calls should count.
 */
#include "collecting/charge_tools_db.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/definitions/definition_asset.h"
#include "app/definitions/tools_db.h"
#include "app/items/item_component.h"
#include "app/items/item_db.h"
#include "app/localization/localization.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/scene_fixture.h"
#include "charge_tools_fixture.h"
#include "collecting/atlas_sprite.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "progress/season_consumables_db.h"

namespace collecting {
namespace {

using app::CurrencyType;
using engine::LogLevel;
using testing::MakeBattery;
using testing::Tool;

TEST(ChargeToolsDbTest, DerivedValuesTruncateTheirFloatProducts) {
  // The speed is delta * 3600 / span, cut towards zero: 1 over 600 gives 6, 1 over 7 gives 514.28
  // and so 514, and a delta of -1 gives -514 rather than -515. A span of zero or less gives 0
  // instead of a division.
  struct Case {
    std::int32_t delta, span, speed;
  } speeds[] = {{1, 600, 6}, {1, 7, 514}, {2, 300, 24}, {0, 600, 0}, {1, 0, 0}, {1, -5, 0}, {-1, 7, -514},
                // Beyond the int range it stays at the end of the range.
                {std::numeric_limits<std::int32_t>::max(), 1, std::numeric_limits<std::int32_t>::max()}};
  for (const auto& c : speeds) {
    ChargeDbItem tool = Tool("T", ToolType::CameraCharge, CurrencyType::Soft, 1, 0, c.span, c.delta, 10, 1);
    EXPECT_EQ(tool.RestoreSpeed(), c.speed) << c.delta << "/" << c.span;
  }
  // The span is held in seconds: 600 of them are ten minutes.
  EXPECT_EQ(Tool("T", ToolType::CameraCharge, CurrencyType::Soft, 1, 0, 600, 1, 10, 1).ActualTimeSpan(),
            core::TimeSpan(0, 10, 0));

  // The product has to be taken in float. 0.35f lies just below 0.35, and its float product with
  // 100 rounds to 35, while a double product would be 34.9999994 and truncate to 34.
  struct Power {
    float power;
    std::int32_t percent;
  } powers[] = {{0.35f, 35}, {0.5f, 50}, {0.25f, 25}, {1.f, 100}, {0.07f, 7}};
  for (const auto& c : powers)
    EXPECT_EQ(MakeBattery("B", BatteryType::Weak, 1, c.power).RestorePowerPercented(), c.percent) << c.power;
}

TEST(ChargeToolsDbTest, LookUpsByIdWarnOnAMissAndByTypeStaySilent) {
  auto db = testing::TestDb();
  std::vector<std::string> cameras, sickles;
  for (const auto* t : db->Cameras()) cameras.push_back(t->Id);
  for (const auto* t : db->Tools()) sickles.push_back(t->Id);
  EXPECT_EQ(cameras, (testing::Lines{"CamSoft1", "CamSoft2", "CamHard1", "CamHard2"}));
  EXPECT_EQ(sickles, (testing::Lines{"SickleSoft1", "SickleHard1"}));

  engine::LogCapture log;
  EXPECT_EQ(db->GetToolById("CamSoft2"), &db->ChargeTools[1]);
  EXPECT_EQ(db->GetBatteryById("strong"), &db->Batteries[1]);
  EXPECT_EQ(db->GetBatteryByType(BatteryType::Weak), &db->Batteries[0]);
  EXPECT_EQ(db->GetItemById("slots_hard"), &db->BatterySlots[2]);
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(db->GetToolById("camsoft1"), nullptr) << "ids compare exactly";
  EXPECT_EQ(db->GetBatteryById("weak "), nullptr);
  EXPECT_EQ(db->GetItemById(""), nullptr);
  // Removes the Strong battery so that the look-up by type misses. The log below still holds only
  // the three misses by id, which shows that this one is silent.
  db->Batteries.pop_back();
  EXPECT_EQ(db->GetBatteryByType(BatteryType::Strong), nullptr);
  EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{
                             {LogLevel::Warning, "***** [ChargeToolsDb] : Can't find item with id camsoft1"},
                             {LogLevel::Warning, "***** [ChargeToolsDb] : Can't find item with id weak "},
                             {LogLevel::Warning, "***** [ChargeToolsDb] : Can't find item with id "},
                         }));
}

// All three lists are searched in a fixed order: tools, then batteries, then slot groups. The
// battery wins over the slot group first, and loses once a tool with the same id is added.
TEST(ChargeToolsDbTest, AnIdOfAToolAndABatteryFindsTheToolFirst) {
  ChargeToolsDb db;
  db.BatterySlots = {testing::Slots("same", BatterySlotType::Start, 0, 1)};
  db.Batteries = {MakeBattery("same", BatteryType::Weak, 1, 0.5f)};
  EXPECT_EQ(db.GetItemById("same"), &db.Batteries[0]);
  db.ChargeTools = {Tool("same", ToolType::ShovelCharge, CurrencyType::Soft, 1, 0, 1, 1, 1, 1)};
  EXPECT_EQ(db.GetItemById("same"), &db.ChargeTools[0]);
}

TEST(ChargeToolsDbTest, GetBatteriesWritesTheCountsIntoTheSharedDefinitions) {
  auto db = testing::TestDb();
  // The map's order differs from the database's, which lists weak first, and one id is unknown.
  // This tells apart a result that follows the map from one that follows the definitions.
  core::OrderedMap<std::string, std::int32_t> owned{{"strong", 2}, {"gone", 9}, {"weak", 0}};
  engine::LogCapture log;
  auto first = db->GetBatteries(owned);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], &db->Batteries[1]) << "in the map's order";
  EXPECT_EQ(first[0]->Quantity, 2);
  EXPECT_EQ(first[1]->Quantity, 0);
  // The counts are stored in the definitions themselves, so a new call changes what the pointers
  // of an earlier result show. A caller that needs the old counts has to copy them first.
  auto second = db->GetBatteries({{"strong", 5}});
  EXPECT_EQ(first[0]->Quantity, 5) << "the later call's counts stand";
  EXPECT_EQ(second, (std::vector<Battery*>{&db->Batteries[1]}));
  EXPECT_TRUE(log.Lines().empty()) << "unknown ids are skipped silently";
}

TEST(ChargeToolsDbTest, TheLowestCapacityIsTheEarliestOfTheSmallest) {
  ChargeToolsDb db;
  EXPECT_EQ(db.GetBatteryWithLowestCapacity(), nullptr);
  // The last two tie at 0.25 and the earlier one must win, so a later battery replaces the best
  // only when it is strictly smaller.
  db.Batteries = {MakeBattery("a", BatteryType::Strong, 1, 0.5f), MakeBattery("b", BatteryType::Weak, 1, 0.25f),
                  MakeBattery("c", BatteryType::Weak, 1, 0.25f)};
  EXPECT_EQ(db.GetBatteryWithLowestCapacity(), &db.Batteries[1]);
}

// A whole data asset with one record of each kind; each case spoils one thing.
std::string Asset(const std::string& tool, const std::string& battery, const std::string& slots) {
  // Each argument is pasted in as raw JSON, so it has to be a complete record with its braces.
  return R"({"ChargeTools": [)" + tool + R"(], "Batteries": [)" + battery + R"(], "BatterySlots": [)" + slots + "]}";
}
// The failing cases look for exact pieces of these records, spaces included, so a change to the
// formatting here has to be repeated in their search strings.
const std::string kTool = R"({"Id": "cam", "Level": 1, "ToolType": 3, "CurrencyType": 0, "Description": "D",
  "Sprite": "S", "ChargeStartCount": 5, "TimeSpan": 600, "ChargeTimeDelta": 1, "MaxCharge": 10, "ActionDelta": 1})";
const std::string kBattery =
    R"({"Id": "bat", "Level": 1, "Type": 0, "Sprite": "S", "Description": "D", "RestorePower": 0.25})";
const std::string kSlots = R"({"Id": "slot", "SlotType": 0, "Open": 0, "SlotCount": 3, "CurrencyType": 0,
  "OpenPrice": 0, "OrderOpen": 0, "OrderClose": 0})";

// Changes the first occurrence only. The searched text must be present: otherwise find returns
// npos and std::string::replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

struct ChargeToolsDbFileTest : app::testing::SceneFixture, ::testing::Test {
  // The file is stored with its extension but loaded without it, and the error lines quote the
  // name without it too.
  std::shared_ptr<ChargeToolsDb> LoadText(const std::string& text) {
    Put("Definitions/ChargeToolsDB.json", text);
    return ChargeToolsDb::Load("Definitions/ChargeToolsDB");
  }
};

TEST_F(ChargeToolsDbFileTest, AnUnreadableAssetGivesNoDatabaseAndNamesTheFileTheRecordAndTheMember) {
  // Each case changes one record and leaves the other two valid, so the single error line can only
  // be about that change. The last case shows that ids must be unique across the lists, not just
  // within one.
  struct Case {
    const char* label;
    std::string text;
    std::string expected;
  } cases[] = {
      {"unknown member", Asset(Replace(kTool, R"("Id": "cam")", R"("Id": "cam", "Colour": 1)"), kBattery, kSlots),
       "Colour"},
      {"missing member", Asset(kTool, Replace(kBattery, R"("Level": 1, )", ""), kSlots), "Level"},
      {"wrong kind", Asset(kTool, kBattery, Replace(kSlots, R"("Open": 0)", R"("Open": "none")")), "Open"},
      {"duplicate id", Asset(kTool, Replace(kBattery, R"("Id": "bat")", R"("Id": "cam")"), kSlots),
       "the Id \"cam\" of Batteries[0] is already the Id of ChargeTools[0]"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(LoadText(c.text), nullptr) << c.label;
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.label;
    const std::string line = log.Messages(LogLevel::Error)[0];
    EXPECT_NE(line.find("'Definitions/ChargeToolsDB'"), std::string::npos) << line;
    EXPECT_NE(line.find(c.expected), std::string::npos) << line;
  }
  // The counterpart to the cases above: the unchanged records load, so the failures there come
  // from the changes and not from the base text.
  engine::LogCapture log;
  EXPECT_NE(LoadText(Asset(kTool, kBattery, kSlots)), nullptr);
}

TEST(ChargeToolsDbValidateTest, ValuesTheGameCannotUseAreNamedAndTheUnusableRecordsLeftOut) {
  using app::CurrencyType;
  auto db = testing::TestDb();
  db->ChargeTools.push_back(Tool("NoPeriod", ToolType::ShovelCharge, CurrencyType::Soft, 2, 1, 0, 1, 5, 1));
  db->ChargeTools.push_back(Tool("NoMax", ToolType::ShovelCharge, CurrencyType::Soft, 3, 0, 60, 1, 0, 1));
  db->ChargeTools.push_back(Tool("OldCamera", ToolType::Camera, CurrencyType::Soft, 1, 1, 60, 1, 5, 1));
  // The cast makes a currency value that has no enumerator, as a number read from data could.
  db->ChargeTools.push_back(Tool("Coins", ToolType::ShovelCharge, static_cast<CurrencyType>(5), 1, 1, 60, 1, 5, 1));
  db->Batteries[1].RestorePower = 1.5f;
  // Every ordered comparison with NaN is false, so a check that only looks for values too low or
  // too high would let it through. It has to be tested for lying inside the range.
  db->Batteries.push_back(MakeBattery("nan", BatteryType::Weak, 1, std::nanf("")));
  db->BatterySlots[1].Open = 9;
  db->BatterySlots.pop_back();
  engine::LogCapture log;
  // The result is false although the database has been repaired in place and can still be queried,
  // as the checks after the log show.
  EXPECT_FALSE(db->Validate());
  // The order shows the passes. Tools that must go are reported first, although they were added
  // last; then come the remaining tools, the batteries and the slot groups. Missing types are
  // looked for at the end, so the Strong battery that was just left out counts as missing. The
  // CamHard1 line comes from the test database itself, not from a change made above.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (testing::Lines{
                "[ChargeToolsDb] Tool \"OldCamera\" has the tool type Camera, which is not a chargeable tool; it is left out",
                "[ChargeToolsDb] Tool \"Coins\" has no currency 5; it is left out",
                "[ChargeToolsDb] Tool \"CamHard1\" starts with 12 charge, above its MaxCharge 10",
                "[ChargeToolsDb] Tool \"NoPeriod\" needs a TimeSpan > 0, has 0; it gets no recharge timer",
                "[ChargeToolsDb] Tool \"NoMax\" needs a MaxCharge > 0, has 0",
                "[ChargeToolsDb] Battery \"strong\" needs a RestorePower in (0, 1], has 1.500000; it is left out",
                "[ChargeToolsDb] Battery \"nan\" needs a RestorePower in (0, 1], has nan; it is left out",
                "[ChargeToolsDb] Slot group \"slots_soft\" opens 9 of 4 slots; taken as 4 of 4",
                "[ChargeToolsDb] No battery of type Strong: that type counts as having no battery",
                "[ChargeToolsDb] No slot group of type Extra: its slots stay closed",
            }));
  EXPECT_EQ(db->FindToolById("OldCamera"), nullptr);
  EXPECT_EQ(db->FindToolById("Coins"), nullptr);
  // A tool without a usable period is reported but kept: it can still be found, and its speed is
  // 0.
  ASSERT_NE(db->FindToolById("NoPeriod"), nullptr);
  EXPECT_EQ(db->FindToolById("NoPeriod")->RestoreSpeed(), 0);
  // Of weak, strong and nan, only weak has a power inside the range.
  EXPECT_EQ(db->Batteries.size(), 1u);
  EXPECT_EQ(db->GetBatteryByType(BatteryType::Strong), nullptr);
  EXPECT_EQ(db->BatterySlots[1].Open, 4);
}

TEST(ChargeToolsDbValidateTest, EveryCameraLevelNeedsPhotoStats) {
  auto db = testing::TestDb();
  app::ToolsDB tools;
  tools.CameraStats.resize(1);
  // Stats for level 1 alone leave both level 2 cameras uncovered, and each is reported by its own
  // line. One more entry for level 2 settles both.
  tools.CameraStats[0].CameraLevel = 1;
  engine::LogCapture log;
  EXPECT_FALSE(db->CheckCameraStats(tools));
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (testing::Lines{"[ChargeToolsDb] Camera \"CamSoft2\" has level 2, which has no camera stats in the tools database",
                            "[ChargeToolsDb] Camera \"CamHard2\" has level 2, which has no camera stats in the tools database"}));
  tools.CameraStats.resize(2);
  tools.CameraStats[1].CameraLevel = 2;
  EXPECT_TRUE(db->CheckCameraStats(tools));
}

// The packaged data: it reads without a line, and what it names exists in the catalogue, the atlases, the
// localisation and the photo stats.
struct ShippedChargeToolsTest : ::testing::Test {
  // Runs after the test body while the members are still alive, and turns every captured line
  // above Info into a failure. A test on this fixture therefore fails on any warning during engine
  // start or loading, even if all its own checks pass.
  ~ShippedChargeToolsTest() override {
    app::CacheLinkSync::ClearCache();
    for (const auto& line : log.Lines())
      if (line.level != LogLevel::Info) ADD_FAILURE() << line.message;
  }
  // Declared first so that it already captures while the resource root and the engine are being
  // set up. The root in turn has to be in place before the engine is created.
  engine::LogCapture log;
  engine::ScopedResourceRoot root{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
};

TEST_F(ShippedChargeToolsTest, TheDatabaseNamesOnlyWhatExists) {
  auto db = ChargeToolsDb::Load("Definitions/ChargeToolsDB");
  auto tools = app::DefinitionAsset::Load<app::ToolsDB>("Definitions/ToolsDB");
  ASSERT_TRUE(db && tools);
  EXPECT_TRUE(db->CheckCameraStats(*tools));
  EXPECT_EQ(db->GetToolById("Camera0Soft")->Level, 1);
  EXPECT_EQ(db->GetToolById("Tool0Soft")->Level, 1);
  EXPECT_EQ(db->GetToolById("Camera0Soft")->RestoreSpeed(), 6);
  EXPECT_EQ(db->GetToolById("Camera0Hard")->RestoreSpeed(), 514);

  app::ItemDB items;
  // Put together by hand: the link is assigned first, then the injection hook is called, and only
  // then are items looked up.
  items.ItemsDBTextLink = app::DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink");
  items.OnInjected();
  auto atlases = engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder");
  ASSERT_TRUE(atlases);
  // The shared base type lets one loop check all three kinds of record. The pointers go into the
  // database's vectors, which must not grow while they are in use.
  std::vector<const IdItem*> records;
  for (const auto& t : db->ChargeTools) records.push_back(&t);
  for (const auto& b : db->Batteries) records.push_back(&b);
  for (const auto& s : db->BatterySlots) records.push_back(&s);
  for (const IdItem* record : records) {
    const auto item = items.GetById(record->Id);
    // An id missing from the catalogue gives a null component here, so the check below fails with
    // that id instead of dereferencing a null item.
    const auto* decor = item ? item->GetComponent<app::DecorComponent>() : nullptr;
    ASSERT_NE(decor, nullptr) << record->Id;
    EXPECT_EQ(decor->DecorType, shops::DecorType::Chargable) << record->Id;
  }
  {
    // The table must be loaded before the first look-up: a localisation of its own.
    testing::PackagedLocalization localization;
    const auto& dictionary = app::Localization::dictionary();
    const std::size_t languages = app::Localization::knownLanguages().size();
    EXPECT_GE(languages, 2u);
    // Only tools and batteries have a description and a sprite; slot group records carry neither,
    // so they are absent here and from the atlas checks.
    std::vector<std::string> keys;
    for (const auto& t : db->ChargeTools) keys.push_back(t.Description);
    for (const auto& b : db->Batteries) keys.push_back(b.Description);
    for (const auto& key : keys) {
      auto entry = dictionary.find(std::string_view(key));
      ASSERT_NE(entry, dictionary.end()) << key;
      // An entry needs exactly one text per known language, so a forgotten translation shows up as
      // a wrong size and a blank one as an empty text.
      ASSERT_EQ(entry->second.size(), languages) << key;
      for (const auto& text : entry->second) EXPECT_FALSE(text.empty()) << key;
    }
  }
  for (const auto& t : db->ChargeTools) EXPECT_NE(AtlasSprite(atlases.get(), t.Sprite), nullptr) << t.Sprite;
  for (const auto& b : db->Batteries) EXPECT_NE(AtlasSprite(atlases.get(), b.Sprite), nullptr) << b.Sprite;

  auto consumables = app::DefinitionAsset::Load<progress::SeasonConsumablesDb>("Definitions/SeasonConsumablesDB");
  ASSERT_TRUE(consumables);
  // Walks the enum rather than the records, so a type added to the enum without a record in the
  // data fails here.
  for (auto type : core::EnumValues<progress::SeasonConsumableType>()) {
    const progress::SeasonConsumable* consumable = consumables->GetByType(type);
    ASSERT_NE(consumable, nullptr) << core::EnumName(type);
    EXPECT_NE(AtlasSprite(atlases.get(), consumable->Active), nullptr) << consumable->Active;
    EXPECT_NE(AtlasSprite(atlases.get(), consumable->Disabled), nullptr) << consumable->Disabled;
    EXPECT_GT(consumable->LiveHours, 0);
  }
}

}  // namespace
}  // namespace collecting
