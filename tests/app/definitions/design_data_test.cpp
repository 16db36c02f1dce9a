// The shipped design data: every data asset of the catalogues, models and definitions loads strictly without
// a single warning or error line, and what one asset names exists in the others.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/definitions/attic_slot_count_db.h"
#include "app/definitions/camera_level_settings.h"
#include "app/definitions/clothes_db_asset.h"
#include "app/definitions/daily_quest_db.h"
#include "app/definitions/definition_asset.h"
#include "app/definitions/illumination_db.h"
#include "app/definitions/item_prefabs_db.h"
#include "app/definitions/magic_db.h"
#include "app/definitions/npc_db.h"
#include "app/definitions/quest_scenario_db.h"
#include "app/definitions/season_quests_db.h"
#include "app/definitions/showcase_db.h"
#include "app/definitions/tools_db.h"
#include "app/definitions/ui_association.h"
#include "app/definitions/unlocks_db.h"
#include "app/definitions/upgrade_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/localization/byte_reader.h"
#include "app/models/up_inventory_settings.h"
#include "app/state/json_utils.h"
#include "engine/engine.h"
#include "shops/shop_slots_db.h"
#include "shops/shops_db.h"
#include "ui/scene_components.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/stand_in_components.h"
#include "engine/templates.h"
#include "engine/assets.h"
#include "engine/store/store.h"
#include "app/scenes/atlas_holder.h"
#include "app/items/item_component.h"
#include "core/errors.h"
#include "online/purchases/in_app_settings.h"

namespace app {
namespace {

using engine::LogLevel;

// Gives each test the packaged assets, an engine on a manual clock and a captured log. The
// destructor adds a condition to all of them: a single warning or error line fails the test, even
// when its own checks pass. A test here must therefore avoid lookups that log a miss.
class DesignDataTest : public ::testing::Test {
 protected:
  // The item templates carry interface parts (a frame's photo image).
  DesignDataTest() {
    engine::RegisterStandInComponents();
    ui::RegisterSceneComponents();
  }
  // Runs while the engine, the resource root and the log capture still exist, as members are
  // destroyed after this body. The link cache is reached through a static call and not through the
  // fixture, so it is emptied here and not left for the next test.
  ~DesignDataTest() override {
    CacheLinkSync::ClearCache();
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
    // The two counts above give only numbers; this loop puts the text of each offending line into
    // the report.
    for (const auto& line : log_.Lines())
      if (line.level != LogLevel::Info) ADD_FAILURE() << line.message;
  }

  template <class T>
  std::shared_ptr<T> Load(const std::string& name) {
    // A failed load is recorded but does not stop the test, so a caller that dereferences the
    // result must first assert that it is not null.
    auto asset = DefinitionAsset::Load<T>("Definitions/" + name);
    EXPECT_NE(asset, nullptr) << name;
    return asset;
  }
  // Does by hand what the container otherwise does: the link is assigned first, then OnInjected is
  // called, after which the tests read Items.
  std::shared_ptr<ItemDB> Catalogue() {
    auto db = std::make_shared<ItemDB>();
    db->ItemsDBTextLink = Load<ItemsDBTextLink>("ItemsDBTextLink");
    db->OnInjected();
    return db;
  }
  // Every key has an English and a Russian text in the packaged table.
  void ExpectLocalised(const std::vector<std::string>& keys) {
    auto table = engine::Resources::LoadBytes("Localization");
    ASSERT_TRUE(table);
    ByteReader reader(*table);
    std::map<std::string, std::vector<std::string>> rows;
    // Rows are indexed by their first column, and a key that occurs again replaces its earlier
    // row. Empty records are skipped, because they have no first column to read.
    while (const auto* record = reader.ReadCSV())
      if (!record->empty()) rows[(*record)[0]] = *record;
    for (const std::string& key : keys) {
      auto row = rows.find(key);
      // An ASSERT leaves only this helper: the first missing key ends the check of the keys after
      // it, while the calling test goes on.
      ASSERT_NE(row, rows.end()) << key;
      // Key, English, Russian: the size is checked before columns 1 and 2 are read.
      ASSERT_EQ(row->second.size(), 3u) << key;
      EXPECT_NE(row->second[1], "") << key;
      EXPECT_NE(row->second[2], "") << key;
    }
  }
  // An id the catalogue or the groups know, checked without the catalogue's miss message.
  bool IsItem(const ItemDB& items, std::string_view id) {
    // Several tests accept an id that may be a clothes name or a group instead of an item. There a
    // miss is a normal answer, and a logged one would fail the test in the destructor.
    for (const auto& item : items.Items)
      if (item->Id == id) return true;
    return false;
  }

  // The names of every clothes item and clothing set of the packaged wardrobe.
  std::set<std::string> WardrobeNames() {
    // Items and sets share one set of names, because a reward may name either and the callers do
    // not need to know which.
    std::set<std::string> names;
    // A wardrobe that does not load leaves the set empty; Load has already recorded the failure.
    if (auto clothes = Load<ClothesDBAsset>("ClothesDB")) {
      for (const auto& data : clothes->ClothesDatas) names.insert(data.Name);
      for (const auto& set : clothes->ClothingSets) names.insert(set.Name);
    }
    return names;
  }

  // The order of these members matters: the log capture is built first and destroyed last, so it
  // also hears what the resource root and the engine log, and the root is in place before the
  // engine starts.
  engine::LogCapture log_;
  engine::ScopedResourceRoot root_{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
};

// The results are dropped on purpose: Load itself fails on null, and the destructor on any
// warning. An asset added to the definitions needs its line here to be covered.
TEST_F(DesignDataTest, EveryDataAssetLoadsStrictly) {
  Load<CollectableGroupsDB>("CollectableGroupsDB");
  Load<UpInventorySettings>("UpInventorySettings");
  Load<ToolsDB>("ToolsDB");
  Load<CameraLevelSettings>("CameraLevelSettings");
  Load<IlluminationDB>("IlluminationDB");
  Load<ItemPrefabsDB>("ItemPrefabsDB");
  Load<UIAssociation>("UIAssociation");
  Load<NpcDB>("NpcDB");
  Load<MagicDB>("MagicDB");
  Load<UnlocksDB>("UnlocksDB");
  Load<UpgradeDB>("UpgradeDB");
  Load<AtticSlotCountDB>("AtticSlotCountDB");
  Load<ShowcaseDB>("ShowcaseDB");
  Load<DailyQuestDB>("DailyQuestDB");
  Load<SeasonQuestsDB>("SeasonQuestsDB");
  Load<QuestScenarioDB>("QuestScenarioDB");
  Load<shops::ShopSlotsDB>("ShopSlotsDB");
  Load<shops::ShopsDB>("ShopsDB");
  // The catalogue is assembled from its text link and not read as one record, so its loading is
  // judged by the items it ends up with.
  EXPECT_FALSE(Catalogue()->Items.empty());
}

TEST_F(DesignDataTest, TheShopsFindEveryWareTheyNameAndEachShopHasItsLevels) {
  auto items = Catalogue();
  auto slots = Load<shops::ShopSlotsDB>("ShopSlotsDB");
  auto shopsDb = Load<shops::ShopsDB>("ShopsDB");
  ASSERT_NE(slots, nullptr);
  ASSERT_NE(shopsDb, nullptr);
  for (shops::ShopID shop : {shops::ShopID::Main, shops::ShopID::Photo, shops::ShopID::Garden})
    EXPECT_NE(shopsDb->GetShopUpgradesData(shop), nullptr) << core::EnumName(shop);
  // League rewards are catalogue items, clothes or clothing sets; all three must exist.
  const std::set<std::string> wardrobe = WardrobeNames();
  for (const auto& id : shopsDb->LeagueReservedItems())
    EXPECT_TRUE(IsItem(*items, id) || wardrobe.contains(id)) << id;
  // Each kind of slot names its ware differently: an infinite slot holds an item id, a season slot
  // a consumable type, and a decor slot only a kind and a currency.
  for (const auto& slot : slots->ShopSlots()) {
    if (const auto* infinite = dynamic_cast<const shops::InfiniteShopSlotDefinition*>(slot.get())) {
      EXPECT_TRUE(IsItem(*items, infinite->ItemID())) << slot->SlotID();
    }
    if (const auto* season = dynamic_cast<const shops::SeasonShopSlotDefinition*>(slot.get())) {
      // The enum's name serves as the item id, so renaming a consumable type without its item
      // breaks the booth.
      EXPECT_TRUE(IsItem(*items, core::EnumToString(season->ConsumableType()))) << slot->SlotID();
    }
    if (const auto* decor = dynamic_cast<const shops::DecorShopSlotDefinition*>(slot.get())) {
      // A decor slot names no ware, so the test collects each item it could pick: a decoration of
      // the slot's kind that also has a price in the slot's currency. An item that lacks either
      // component is no candidate.
      std::set<std::string> candidates;
      for (const auto& item : items->Items) {
        const auto* kind = item->GetComponent<DecorComponent>();
        const auto* price = item->GetComponent<Tradable>();
        if (kind && price && kind->DecorType == decor->DecorType() && price->CurrencyType == decor->CurrencyType())
          candidates.insert(item->Id);
      }
      // A pair of booths shows two different wares.
      EXPECT_GE(candidates.size(), 2u) << slot->SlotID();
    }
  }
}

// A booth shows its ware's own template; the default one is only for a booth with nothing to show. The wares:
// the endless booths' batteries, the season kinds, the decorations a decor booth may pick, the next tool
// levels, and every charge tool (the soft ones on the tool booths, the hard ones on the main shop's stand).
TEST_F(DesignDataTest, EveryWareABoothMayShowHasItsOwnTemplate) {
  auto items = Catalogue();
  auto slots = Load<shops::ShopSlotsDB>("ShopSlotsDB");
  auto prefabs = Load<ItemPrefabsDB>("ItemPrefabsDB");
  ASSERT_NE(slots, nullptr);
  ASSERT_NE(prefabs, nullptr);
  // The next tool levels are named by no slot, so they are entered by hand; the other wares are
  // gathered from the data below.
  std::set<std::string> wares{"CameraLevel2", "SickleLevel2"};
  for (const auto& slot : slots->ShopSlots()) {
    if (const auto* infinite = dynamic_cast<const shops::InfiniteShopSlotDefinition*>(slot.get()))
      wares.insert(infinite->ItemID());
    if (const auto* season = dynamic_cast<const shops::SeasonShopSlotDefinition*>(slot.get()))
      wares.insert(core::EnumToString(season->ConsumableType()));
    // The same choice as in the test above, but here each candidate is kept, since any of them may
    // end up on the booth and needs its template.
    if (const auto* decor = dynamic_cast<const shops::DecorShopSlotDefinition*>(slot.get()))
      for (const auto& item : items->Items) {
        const auto* kind = item->GetComponent<DecorComponent>();
        const auto* price = item->GetComponent<Tradable>();
        if (kind && price && kind->DecorType == decor->DecorType() && price->CurrencyType == decor->CurrencyType())
          wares.insert(item->Id);
      }
  }
  // A missing asset becomes an empty object, so it fails at the named check on the next line and
  // not with an exception from the parser.
  const auto chargeTools = nlohmann::json::parse(engine::Resources::LoadText("Definitions/ChargeToolsDB").value_or("{}"));
  ASSERT_TRUE(chargeTools.contains("ChargeTools"));
  for (const auto& tool : chargeTools["ChargeTools"]) wares.insert(tool["Id"].get<std::string>());
  // Each source above gave its wares.
  for (const char* ware : {"battery_small", "Lens", "frame_oak", "vase_blue", "Camera0Soft", "Camera0Hard"})
    EXPECT_TRUE(wares.contains(ware)) << ware;
  // A ware the database does not know still gets the default template, so a non-null result proves
  // little. The error count is taken before and after the lookup: if it grew, the ware has no
  // template of its own.
  for (const std::string& ware : wares) {
    const std::size_t errors = log_.Count(LogLevel::Error);
    EXPECT_NE(prefabs->GetPrefab(ware), nullptr) << ware;
    EXPECT_EQ(log_.Count(LogLevel::Error), errors) << ware << " falls back to the default template";
  }
}

// The shops refuse what the design reserves for the leagues: so every clothes item, set and decoration the
// packaged league replies give (the season's leagues and the reward replies) must be on that list.
TEST_F(DesignDataTest, EveryLeagueRewardOfThePackagedLeaguesIsReservedFromTheShops) {
  auto shopsDb = Load<shops::ShopsDB>("ShopsDB");
  ASSERT_NE(shopsDb, nullptr);
  const std::string fixtures = std::string(GLIMMER_SOURCE_DIR) + "/tests/progress/fixtures/";
  auto read = [&](const std::string& file) {
    std::ifstream in(fixtures + file);
    // Parsing is told not to throw. A missing or malformed file gives a discarded value, which is
    // no object and so fails the is_object checks below.
    return Json::parse(in, nullptr, false);
  };
  std::vector<std::string> rewarded;
  auto addEntities = [&](const Json& list) {
    // The replies carry their entity lists as JSON text inside JSON, hence the second parse. A
    // field that is not a string holds no list and is passed over.
    if (!list.is_string()) return;
    for (const Json& entity : Json::parse(list.get<std::string>(), nullptr, false))
      if (entity.is_object() && entity.contains("Name")) rewarded.push_back(entity["Name"].get<std::string>());
  };
  const Json season = read("season.json");
  ASSERT_TRUE(season.is_object());
  const Json& leagues = season["LeaguesData"];
  const auto count = leagues[0].get<std::size_t>();
  // The array starts with the number of leagues n, and the entity lists stand at n + 1 to 2n: with
  // three leagues, at positions 4, 5 and 6. Positions 1 to n are not read here.
  for (std::size_t i = 1; i <= count; ++i) addEntities(leagues[count + i]);
  const Json rewards = read("rewards.json");
  ASSERT_TRUE(rewards.is_object());
  for (const char* reply : {"full", "noBorder"}) addEntities(rewards[reply][3]);
  // Without this a change in the shape of the replies could leave the list empty, and the loop
  // below would pass without having checked a name.
  EXPECT_GE(rewarded.size(), 6u) << "the fixtures still give clothes, sets and decorations";
  for (const std::string& name : rewarded) EXPECT_TRUE(shopsDb->IsLeagueReservedItem(name)) << name;
  const std::set<std::string> wardrobe = WardrobeNames();
  // Two names fixed by hand, so that an empty or truncated wardrobe is noticed here as well.
  EXPECT_TRUE(wardrobe.contains("Tirelle_Gold_Set") && wardrobe.contains("Ebrith_Costume_Gold"));
}

TEST_F(DesignDataTest, TheCatalogueHasDistinctIdsAndGroupsNameItsCardsByStarLevel) {
  auto items = Catalogue();
  std::set<std::string> ids;
  // insert reports false for an id already in the set, so the second occurrence is the one named
  // in the failure.
  for (const auto& item : items->Items) EXPECT_TRUE(ids.insert(item->Id).second) << "twice: " << item->Id;

  auto groups = Load<CollectableGroupsDB>("CollectableGroupsDB");
  ASSERT_NE(groups, nullptr);
  EXPECT_FALSE(groups->Familiars().empty());
  EXPECT_FALSE(groups->Plants().empty());
  for (const auto& group : groups->CollectibleGroups) {
    const bool familiar = group.GroupType == CollectibleGroupType::Familiars;
    // Stops the test at a third kind of group, because the star levels below are known for these
    // two only.
    ASSERT_TRUE(familiar || group.GroupType == CollectibleGroupType::Plants) << group.Name;
    // The position in ItemsId decides the stars. A familiar group has four cards with 1 to 4
    // stars; a plant group has two, so its second card, at index 1, must have 4 stars and not 2.
    const std::vector<std::int32_t> stars =
        familiar ? std::vector<std::int32_t>{1, 2, 3, 4} : std::vector<std::int32_t>{1, 4};
    // Has to be fatal: the loop below indexes ItemsId by the length of the star list.
    ASSERT_EQ(group.ItemsId.size(), stars.size()) << group.Name;
    for (std::size_t i = 0; i < stars.size(); ++i) {
      auto card = items->GetById(group.ItemsId[i]);
      EXPECT_EQ(ItemExtentions::GetStarsIfExists(*card), stars[i]) << group.ItemsId[i];
      // Compares two truths, so it fails both for a familiar card without the component and for a
      // plant card that has it.
      EXPECT_EQ(familiar, card->GetComponent<FamiliarComponent>() != nullptr) << group.ItemsId[i];
      EXPECT_NE(card->GetComponent<Inventoriable>(), nullptr) << group.ItemsId[i];
      // The link must hold in both directions: the group lists the card, and the card names the
      // group.
      const auto* link = card->GetComponent<CollectableGroupComponent>();
      EXPECT_TRUE(link && link->GroupId == group.Name) << group.ItemsId[i];
    }
  }
  // Some groups are bound to a time of day and a weather, and some are not.
  EXPECT_FALSE(std::ranges::empty(groups->RareEntitiesNames()));
  // Strictly fewer names than groups, so at least one group stays free of such a condition.
  EXPECT_LT(std::ranges::distance(groups->RareEntitiesNames()), static_cast<long>(groups->CollectibleGroups.size()));
  for (const char* ware : {"CameraLevel2", "SickleLevel2"}) EXPECT_TRUE(IsItem(*items, ware)) << ware;
}

TEST_F(DesignDataTest, WhatTheDatabasesNameExists) {
  auto items = Catalogue();
  auto groups = Load<CollectableGroupsDB>("CollectableGroupsDB");
  ASSERT_NE(groups, nullptr);
  // A requirement or quest target may name a whole group or a single item. The group is tried
  // first, and IsItem answers for the rest without logging a miss.
  auto known = [&](const std::string& id) { return groups->GetByID(id) || IsItem(*items, id); };

  auto prefabs = Load<ItemPrefabsDB>("ItemPrefabsDB");
  ASSERT_NE(prefabs, nullptr);
  // Loads the template behind each link, so a path that is well formed but leads nowhere is caught
  // as well.
  for (const NodeCacheLink* link : prefabs->GetAllCaches()) {
    EXPECT_NE(engine::Template::Load(link->ResourcePath()), nullptr) << link->ResourcePath();
  }
  auto unlocks = Load<UnlocksDB>("UnlocksDB");
  ASSERT_NE(unlocks, nullptr);
  for (const auto& unlock : unlocks->LocationUnlocks)
    for (const auto& r : unlock.Requirements) EXPECT_TRUE(known(r.ID)) << unlock.Name << ": " << r.ID;
  for (const auto& upgrade : unlocks->LocationUpgrades)
    for (const auto& level : upgrade.UpgradeLevels)
      for (const auto& r : level.Requirements) EXPECT_TRUE(known(r.ID)) << upgrade.Name << ": " << r.ID;
  // Fatal, because the attic's upgrade is fetched again further down and dereferenced without
  // another check.
  ASSERT_NE(unlocks->GetLocationUpgradeData(progress::LocationUpgradeID::UP_Attic_Attic), nullptr);

  auto showcases = Load<ShowcaseDB>("ShowcaseDB");
  ASSERT_NE(showcases, nullptr);
  // Showcase wares must be single items: a group id, accepted for the requirements above, does not
  // pass here.
  for (const auto& showcase : showcases->Showcases())
    for (const auto& [id, quantity] : showcase.Wares()) EXPECT_TRUE(IsItem(*items, id)) << id;

  auto quests = Load<DailyQuestDB>("DailyQuestDB");
  ASSERT_NE(quests, nullptr);
  for (const auto* t : quests->GetAllTemplates())
    for (const auto* list : {&t->Targets, &t->Rewards})
      for (const auto& target : *list) EXPECT_TRUE(known(target->Id.Name)) << t->Description << ": " << target->Id.Name;

  auto slots = Load<AtticSlotCountDB>("AtticSlotCountDB");
  ASSERT_NE(slots, nullptr);
  auto upgradeLevels =
      unlocks->GetLocationUpgradeData(progress::LocationUpgradeID::UP_Attic_Attic)->UpgradeLevels.size();
  // Levels count from 0, so an upgrade with four entries needs slot counts for levels 0 to 3. A
  // level left out would have no entry in the map once the player reaches it.
  for (std::size_t level = 0; level < upgradeLevels; ++level)
    EXPECT_TRUE(slots->SlotCounts().contains(static_cast<std::int32_t>(level))) << level;
}

TEST_F(DesignDataTest, EveryNpcHasBothPortraitsPackaged) {
  auto npcs = Load<NpcDB>("NpcDB");
  ASSERT_NE(npcs, nullptr);
  // Both portraits are resolved for each character, and a failure prints the link's path, which is
  // what has to be corrected in the data.
  for (const NpcDef& npc : npcs->Npces) {
    EXPECT_NE(npc.RegularPortrait(), nullptr) << npc.Name << ": " << npc.RegularPortraitLink.ResourcePath();
    EXPECT_NE(npc.PhonePortrait(), nullptr) << npc.Name << ": " << npc.PhonePortraitLink.ResourcePath();
  }
}

TEST_F(DesignDataTest, EveryHeroineSpellAndCameraLevelIsDefined) {
  auto npcs = Load<NpcDB>("NpcDB");
  auto icons = Load<UIAssociation>("UIAssociation");
  ASSERT_TRUE(npcs && icons);
  // Runs over the enum and not over the data, so a heroine added to the code fails here until her
  // definition and both icons exist.
  for (auto heroine : core::EnumValues<world::CharacterType>()) {
    const NpcDef* npc = npcs->Get(heroine);
    ASSERT_NE(npc, nullptr) << core::EnumName(heroine);
    // The stored name has to equal the enum's name letter for letter.
    EXPECT_EQ(npc->Name, core::EnumName(heroine));
    EXPECT_NE(icons->GetCharacterIconTextureName(heroine), "") << core::EnumName(heroine);
    EXPECT_NE(icons->GetNpcIconTextureName(npc->ID), "") << core::EnumName(heroine);
  }
  // -1 has all bits set, so each of these three calls asks for the textures of all flags at once,
  // and no returned name may be empty.
  for (const auto& name : icons->GetLocationTextureNames(static_cast<Location>(-1))) EXPECT_NE(name, "");
  for (const auto& name : icons->GetWeatherTextureNames(static_cast<Weather>(-1))) EXPECT_NE(name, "");
  for (const auto& name : icons->GetLightCycleTextureNames(static_cast<LightCycle>(-1))) EXPECT_NE(name, "");

  auto magic = Load<MagicDB>("MagicDB");
  ASSERT_NE(magic, nullptr);
  for (auto spell : core::EnumValues<collecting::SpellType>())
    EXPECT_NE(magic->GetSpell(spell), nullptr) << core::EnumName(spell);

  auto tools = Load<ToolsDB>("ToolsDB");
  ASSERT_NE(tools, nullptr);
  // Camera levels run from 0 to 2; a level counts as defined when reading its stats does not
  // throw.
  for (std::int32_t level = 0; level <= 2; ++level) EXPECT_NO_THROW(tools->GetCameraStats(level)) << level;
  auto prices = Load<UpInventorySettings>("UpInventorySettings");
  ASSERT_NE(prices, nullptr);
  EXPECT_FALSE(prices->HardToUpInventory().empty());
}

// What the season quests and the new-year chain rely on of the shipped data: a character who gives season
// quests, a familiar and a plant group reachable at any time from the start, the tree's upgrade of three
// levels, and every text key of both assets in both languages.
TEST_F(DesignDataTest, TheSeasonQuestsAndTheNewYearChainFindWhatTheyName) {
  auto npcs = Load<NpcDB>("NpcDB");
  auto seasons = Load<SeasonQuestsDB>("SeasonQuestsDB");
  auto chains = Load<QuestScenarioDB>("QuestScenarioDB");
  auto groups = Load<CollectableGroupsDB>("CollectableGroupsDB");
  auto unlocks = Load<UnlocksDB>("UnlocksDB");
  // One fatal check for all five, since each is dereferenced below.
  ASSERT_TRUE(npcs && seasons && chains && groups && unlocks);
  auto items = Catalogue();

  std::set<world::InteractiveObjectID> givers;
  for (const NpcDef& npc : npcs->Npces)
    if (npc.CanGenerateSeasonQuest) givers.insert(npc.ID);
  // The set is compared whole: letting another character give season quests means changing this
  // expectation together with the data.
  EXPECT_EQ(givers, (std::set<world::InteractiveObjectID>{world::InteractiveObjectID::NPC_BusStop_Girls,
                                                          world::InteractiveObjectID::NPC_City_Guide}));

  std::set<CollectibleGroupType> fromTheStart;
  for (const CollectibleGroup& group : groups->CollectibleGroups) {
    // Leaves only groups open from the first day: no unlock, all times of day, all weathers, and
    // at least one card. -1 stands for all flags, so any narrower value makes the group
    // conditional and skips it.
    if (group.UnlockID != UnlockID{} || group.LightCycle != static_cast<LightCycle>(-1) ||
        group.Weather != static_cast<Weather>(-1) || group.ItemsId.empty())
      continue;
    fromTheStart.insert(group.GroupType);
    for (const auto& id : group.ItemsId) {
      auto card = items->GetById(id);
      const std::int32_t stars = ItemExtentions::GetStarsIfExists(*card);
      // The card of an open group must have a star level from 1 to 4 and a texture name.
      EXPECT_TRUE(stars >= 1 && stars <= 4) << id;
      EXPECT_NE(ItemExtensions::GetTextureName(*card), "") << id;
    }
  }
  // Both kinds have to remain after the filter; if conditions were put on the last open plant
  // group, this set would shrink to the familiars.
  EXPECT_EQ(fromTheStart, (std::set<CollectibleGroupType>{CollectibleGroupType::Familiars, CollectibleGroupType::Plants}));

  EXPECT_EQ(seasons->UpdateHour, 4);
  // Collects the distinct target amounts; only the presence of 1 and 5 is required, and other
  // amounts may occur beside them.
  std::set<std::int32_t> amounts;
  for (const SeasonQuestTemplate& entry : seasons->AllSeasonQuests()) amounts.insert(entry.Quest->TargetsAmount);
  EXPECT_TRUE(amounts.contains(1) && amounts.contains(5));
  EXPECT_EQ(seasons->TimeRewardCoupleTable.size(), 3u);

  const auto* tree = unlocks->GetLocationUpgradeData(progress::LocationUpgradeID::UP_Attic_ChristmasTree);
  ASSERT_NE(tree, nullptr);
  EXPECT_GE(tree->UpgradeLevels.size(), 4u);  // the starting level and three more
  const auto& newYear = *chains->NewYearQuest;
  // Targets of the three upgrade stages are looked up among the groups only, so an item id would
  // fail here.
  for (const auto* targets : {&newYear.FirstUpgrade, &newYear.SecondUpgrade, &newYear.ThirdUpgrade})
    for (const auto& target : *targets) EXPECT_NE(groups->GetByID(target->CollectItemName), nullptr);

  // Gathers the text keys of both assets and checks them in one pass at the end. Nothing is erased
  // from the list, unlike in the unlock test, so an empty text is looked up like any other key.
  std::vector<std::string> keys = {newYear.QuestTitles};
  for (const auto* list : {&newYear.Messages, &newYear.QuestDescriptions}) keys.insert(keys.end(), list->begin(), list->end());
  for (const auto* lines : {&newYear.FirstDialog, &newYear.SecondDialog, &newYear.ThirdDialog, &newYear.FinalDialog})
    for (const auto& line : *lines) keys.push_back(line.Text);
  for (const SeasonQuestTemplate& entry : seasons->AllSeasonQuests()) {
    const scenarios::SeasonQuest& q = *entry.Quest;
    keys.insert(keys.end(), {q.FirstMessage, q.FirstTitle, q.FirstDescription, q.Title, q.Description,
                             q.DescriptionForQuestAfterColldown});
    keys.insert(keys.end(), q.Dialog.begin(), q.Dialog.end());
    keys.insert(keys.end(), q.FinalDialog.begin(), q.FinalDialog.end());
  }
  ExpectLocalised(keys);
}

TEST_F(DesignDataTest, EveryUnlockIsDesignedAndTheUnlockAndUpgradeTextsAreLocalised) {
  auto unlocks = Load<UnlocksDB>("UnlocksDB");
  ASSERT_NE(unlocks, nullptr);
  std::vector<std::string> keys;
  // Runs over the enum, so a new UnlockID fails until the database has a definition for it.
  for (const UnlockID id : core::EnumValues<UnlockID>()) {
    const LocationUnlockDefinition* unlock = unlocks->GetLocationUnlockData(id);
    ASSERT_NE(unlock, nullptr) << core::EnumToString(id);
    keys.insert(keys.end(), {unlock->Name, unlock->QuestTitle, unlock->QuestMessage});
  }
  struct Upgrade {
    progress::LocationUpgradeID id;
    std::size_t entries;  // 0: any number above one
  };
  // The first two upgrades have a fixed number of entries; for the others it is enough that an
  // upgrade exists. The starting look counts as an entry, so 4 means three steps to build.
  for (const Upgrade upgrade : {Upgrade{progress::LocationUpgradeID::UP_Attic_Attic, 4},
                                Upgrade{progress::LocationUpgradeID::UP_City_SquareFontain, 3},
                                Upgrade{progress::LocationUpgradeID::UP_Attic_ChristmasTree, 0},
                                Upgrade{progress::LocationUpgradeID::UP_Park_BridgeToCity, 0},
                                Upgrade{progress::LocationUpgradeID::Up_Forest_HubBridge, 0}}) {
    const LocationUpgradeDefinition* design = unlocks->GetLocationUpgradeData(upgrade.id);
    ASSERT_NE(design, nullptr) << core::EnumToString(upgrade.id);
    if (upgrade.entries != 0) {
      EXPECT_EQ(design->UpgradeLevels.size(), upgrade.entries) << design->Name;
    }
    EXPECT_GT(design->UpgradeLevels.size(), 1u) << design->Name;
  }
  // Covers each upgrade in the database, not only the five named above.
  for (const LocationUpgradeDefinition& design : unlocks->LocationUpgrades) {
    keys.push_back(design.Name);
    // Entry 0 is the look before any upgrade; every later one is built and named in the quest log.
    for (std::size_t i = 1; i < design.UpgradeLevels.size(); ++i) {
      // A title is required for each step that can be built, whereas an empty message is accepted
      // and drops out below.
      EXPECT_NE(design.UpgradeLevels[i].QuestTitle, "") << design.Name << " " << i;
      keys.insert(keys.end(), {design.UpgradeLevels[i].QuestTitle, design.UpgradeLevels[i].QuestMessage});
    }
  }
  // Empty texts are removed before the lookup, because an unlock or upgrade may leave a text out;
  // a key that is given must still be in the table.
  std::erase(keys, std::string());
  ExpectLocalised(keys);
}

TEST_F(DesignDataTest, EveryOfferAndPackIsSoldAtTheStoreAndNamesWhatExists) {
  auto settings = Load<online::InAppSettings>("InAppSettings");
  auto items = Catalogue();
  auto shopsDb = Load<shops::ShopsDB>("ShopsDB");
  auto atlases = engine::Assets::Load<AtlasHolder>("Definitions/AtlasHolder");
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(shopsDb, nullptr);
  ASSERT_NE(atlases, nullptr);
  auto catalog = engine::Resources::LoadText(engine::Store::kCatalogResource);
  ASSERT_TRUE(catalog);
  std::set<std::string> sold;
  // Held by value: the parsed document is a temporary that ends with this statement, so a
  // reference into it would dangle.
  const nlohmann::json products = nlohmann::json::parse(*catalog)["products"];
  for (const auto& product : products)
    sold.insert(product["id"].get<std::string>());

  std::set<std::string> ids;
  std::set<std::string> packs;
  std::set<std::string> discounts;
  std::vector<std::string> keys;
  // One set of ids serves packs, discounts and event offers, so an id used in two of these lists
  // is reported as well as one repeated within a list.
  const auto sell = [&](const std::string& id) {
    EXPECT_TRUE(ids.insert(id).second) << "twice: " << id;
    EXPECT_TRUE(sold.contains(id)) << "not at the store: " << id;
  };
  for (const auto& pack : settings->ProductSettings()) {
    sell(pack.StoreId);
    packs.insert(pack.StoreId);
  }
  for (const auto& offer : settings->DiscountOffers()) {
    sell(offer.StoreId);
    discounts.insert(offer.StoreId);
    keys.insert(keys.end(), {offer.OfferName, offer.Description});
  }
  // A second pass, because an offer may point to one that comes later in the list; the set of
  // discounts has to be complete first.
  for (const auto& offer : settings->DiscountOffers()) {
    EXPECT_TRUE(packs.contains(offer.BankPackStoreId)) << offer.StoreId;
    // The link to a further discount may be empty, which ends the chain. The link on the next line
    // may not: an empty id is not among the discounts.
    EXPECT_TRUE(offer.StoreIdUpDiscount.empty() || discounts.contains(offer.StoreIdUpDiscount)) << offer.StoreId;
    EXPECT_TRUE(discounts.contains(offer.StoreIdUpPack)) << offer.StoreId;
  }
  for (const auto& offer : settings->EventOffers()) {
    sell(offer.StoreId);
    keys.insert(keys.end(), {offer.OfferName, offer.Description});
    for (const auto* picture : {&offer.IconName, &offer.HudIcon})
      EXPECT_NE(atlases->GetAtlasByTextureName(*picture), nullptr) << offer.StoreId << " " << *picture;
    // Only this type of event offer has its dates checked; for the others the date fields are not
    // read here.
    if (offer.EventOfferType == online::EventOfferType::CalendarKit) {
      try {
        // The constructor throws for a day that does not exist, such as 31 February. The catch
        // turns that into a failure naming the offer, so the remaining offers are still checked.
        const core::DateTime start(offer.yearStart, offer.monthStart, offer.dayStart);
        const core::DateTime end(offer.yearEnd, offer.monthEnd, offer.dayEnd);
        // Strictly earlier: an offer that ends on the day it starts fails.
        EXPECT_LT(start, end) << offer.StoreId;
      } catch (const core::ArgumentError&) {
        ADD_FAILURE() << "no real dates: " << offer.StoreId;
      }
    }
    for (const auto& bonus : offer.ItemsReceivedIfBuy) {
      // A bonus must not give away what is reserved for the leagues, the same list the shops
      // respect.
      EXPECT_FALSE(shopsDb->IsLeagueReservedItem(bonus.CollectItemId)) << offer.StoreId << " " << bonus.CollectItemId;
      // Fatal and ahead of GetById, whose result is dereferenced on the next line.
      ASSERT_TRUE(IsItem(*items, bonus.CollectItemId)) << offer.StoreId << " " << bonus.CollectItemId;
      const auto* component = items->GetById(bonus.CollectItemId)->GetComponent<BonusComponent>();
      // The bonus picture comes from this component, so an item without it cannot be shown in the
      // offer.
      ASSERT_NE(component, nullptr) << bonus.CollectItemId;
      EXPECT_NE(atlases->GetAtlasByTextureName(component->TextureName), nullptr)
          << bonus.CollectItemId << " " << component->TextureName;
    }
  }
  // Discount offers need both pictures in an atlas just as event offers do; a name in no atlas
  // gives null.
  for (const auto& offer : settings->DiscountOffers())
    for (const auto* picture : {&offer.IconName, &offer.HudIcon})
      EXPECT_NE(atlases->GetAtlasByTextureName(*picture), nullptr) << offer.StoreId << " " << *picture;
  ExpectLocalised(keys);
}

}  // namespace
}  // namespace app
