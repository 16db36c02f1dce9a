/*
 * Checks the text keys declared on LocalizedText in two ways. The first test works on strings
 * alone: it compares each listed constant with the key its name implies, or with a key written out
 * by hand where the name does not give it. The second loads the text table from the source tree's
 * assets and looks up the same constants there, expecting a text in each language. Both tests read
 * their constants from the tables at the top, so a constant that is added to neither table is not
 * checked at all.
 */
#include "app/localization/localized_text.h"

#include <gtest/gtest.h>

#include <string>

#include "app/localization/localization.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"

namespace app {
namespace {

// Holds two borrowed pointers and copies no text, so whatever a row points at has to live as long
// as the static tables below.
struct Constant {
  const char* name;
  const char* value;
};
// Takes the printed name and the value from one token, so the two cannot drift apart:
// CONSTANT(Day) becomes {"Day", LocalizedText::Day}. A constant that is renamed or removed in
// LocalizedText stops the tables from compiling.
#define CONSTANT(name) \
  Constant { #name, LocalizedText::name }

// Constants whose key is the prefix SCRIPTABLE_TEXTDB_TEXT_ plus the upper-case name. Underscores
// come only from the name itself and none is added between words, so Alert_LowCoins gives
// SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWCOINS. Order does not matter here, unlike in the two exception
// tables.
const Constant kRuleConstants[] = {
    CONSTANT(Tooltip),
    CONSTANT(Day),
    CONSTANT(Hour),
    CONSTANT(Minute),
    CONSTANT(Second),
    CONSTANT(Alert_UpgradeInProgress),
    CONSTANT(Alert_LowCoins),
    CONSTANT(Alert_LowGems),
    CONSTANT(Alert_Skip),
    CONSTANT(Alert_SpendGems),
    CONSTANT(Alert_SpendCoins),
    CONSTANT(Alert_SpendDouble),
    CONSTANT(Alert_SpendAllCoins),
    CONSTANT(Alert_NoConnection),
    CONSTANT(Alert_VKGroupSuccess),
    CONSTANT(Alert_VKGroupFailure),
    CONSTANT(Alert_VKEnterFailure),
    CONSTANT(Alert_InventorySlotsFull),
    CONSTANT(Alert_MaxSoftBatteriesBought),
    CONSTANT(Alert_SeasonIsOver),
    CONSTANT(Alert_AlreadyHaveThis),
    CONSTANT(Yes),
    CONSTANT(No),
    CONSTANT(EnterLocation),
    CONSTANT(Cancel),
    CONSTANT(ToShop),
    CONSTANT(Sell),
    CONSTANT(ToBank),
    CONSTANT(QuitGame),
    CONSTANT(OK),
    CONSTANT(Buy),
    CONSTANT(NoStorage),
    CONSTANT(SellQuestItem),
    CONSTANT(LowToolLevel),
    CONSTANT(NoTool),
    CONSTANT(Selling),
    CONSTANT(Buying),
    CONSTANT(ConnectionRequired),
    CONSTANT(GoodsRestorationSuccess),
    CONSTANT(GoodsRestorationFailure),
    CONSTANT(InvitationSentSuccess),
    CONSTANT(InvitationSentFailure),
    CONSTANT(FunctionUnavailable),
    CONSTANT(BuyFor),
    CONSTANT(SellFor),
    CONSTANT(HowManyToBuy),
    CONSTANT(HowManyToSell),
    CONSTANT(InCity),
    CONSTANT(InPark),
    CONSTANT(InForest),
    CONSTANT(NearTrees),
    CONSTANT(NearBushes),
    CONSTANT(NearUrban),
    CONSTANT(OpenField),
    CONSTANT(BuyingFailure),
    CONSTANT(City),
    CONSTANT(Park),
    CONSTANT(Forest),
    CONSTANT(AskForPermissionsStorageAlert),
    CONSTANT(AskForPermissionsStorageText),
    CONSTANT(AskForPermissionsStorageOk),
    CONSTANT(AskForPermissionsStorageWarn1Alert),
    CONSTANT(AskForPermissionsStorageWarn1Text),
    CONSTANT(AskForPermissionsStorageWarn1Ok),
    CONSTANT(AskForPermissionsStorageWarn2Alert),
    CONSTANT(AskForPermissionsStorageWarn2Text),
    CONSTANT(AskForPermissionsStorageWarn2Ok),
    CONSTANT(AdsBillboardAskForSdCardRead),
    CONSTANT(AdsBillboardWaitForVideoLoad),
    CONSTANT(AdsBillboardFuncUnavailable),
    CONSTANT(RequestPermissionForAds_VideoRewardLos),
    CONSTANT(BankViewTempUnavailable),
};

// The expected keys for names that do not follow the rule, spelled out because they cannot be
// derived. Units would give a key ending in _UNITS, but its key ends in _UNIT; ShopUpgradeComplete
// has an extra ALERT_ before its name. These strings are compared exactly, so a spelling may only
// change together with the constant and the text table.
const Constant kExceptions[] = {
    {"Units", "SCRIPTABLE_TEXTDB_TEXT_UNIT"},
    {"LeagueRequirement", "SCRIPTABLE_TEXTDB_TEXT_LEGUE_REQUIREMENT"},
    {"AdditionalRequirements", "SCRIPTABLE_TEXTDB_TEXT_ADDITIONAL_REQUIREMENTS"},
    {"LowChargesEmptySlots", "SCRIPTABLE_TEXTDB_TEXT_LOWCHARGES"},
    {"LowChargesNotEmptySlots", "SCRIPTABLE_TEXTDB_TEXT_LOWCHARGES_NOT_EMPTY"},
    {"CollectableLightCycleDay", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LIGHTCYCLE_DAY"},
    {"CollectableLightCycleNight", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LIGHTCYCLE_NIGHT"},
    {"CollectableLightCycleAny", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LIGHTCYCLE_ANY"},
    {"CollectableWeatherClear", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_WEATHER_CLEAR"},
    {"CollectableWeatherRain", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_WEATHER_RAIN"},
    {"CollectableWeatherAny", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_WEATHER_ANY"},
    {"CollectableBiomeGrass", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_GRASS"},
    {"CollectableBiomeUrban", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_URBAN"},
    {"CollectableBiomeNature", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_NATURE"},
    {"CollectableBiomeWater", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_WATER"},
    {"CollectableLocationCity", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LOCATION_CITY"},
    {"CollectableLocationPark", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LOCATION_PARK"},
    {"CollectableLocationForest", "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LOCATION_FOREST"},
    {"HSSpawnMagicTutorMagicTutorialEbrithBeforeCast",
     "SCRIPTABLE_TEXTDB_TEXT_HSSPAWNMAGICTUTORMAGICTUTORIALIDRELBEFORECAST"},
    {"AllSlotsUnlock", "CHARGETOOLS_ALLSLOTSUNLOCK"},
    {"ShopUpgradeComplete", "SCRIPTABLE_TEXTDB_TEXT_ALERT_SHOPUPGRADECOMPLETE"},
    {"GrandEnchantressLeague", "SCRIPTABLE_TEXTDB_TEXT_GRANDENCHANTRESS_LEAGUE"},
    {"DiamondLeague", "SCRIPTABLE_TEXTDB_TEXT_DIAMOND_LEAGUE"},
    {"PlatinaLeague", "SCRIPTABLE_TEXTDB_TEXT_PLATINA_LEAGUE"},
    {"GoldLeague", "SCRIPTABLE_TEXTDB_TEXT_GOLD_LEAGUE"},
    {"SilverLeague", "SCRIPTABLE_TEXTDB_TEXT_SILVER_LEAGUE"},
    {"BronzeLeague", "SCRIPTABLE_TEXTDB_TEXT_BRONZE_LEAGUE"},
    {"NoneLeague", "SCRIPTABLE_TEXTDB_TEXT_NONE_LEAGUE"},
};

// The same names as in kExceptions, in the same order, but with the values read from
// LocalizedText. The first test pairs the two tables by index, so a row has to be added, moved or
// removed in both.
const Constant kDeclaredExceptions[] = {
    CONSTANT(Units),
    CONSTANT(LeagueRequirement),
    CONSTANT(AdditionalRequirements),
    CONSTANT(LowChargesEmptySlots),
    CONSTANT(LowChargesNotEmptySlots),
    CONSTANT(CollectableLightCycleDay),
    CONSTANT(CollectableLightCycleNight),
    CONSTANT(CollectableLightCycleAny),
    CONSTANT(CollectableWeatherClear),
    CONSTANT(CollectableWeatherRain),
    CONSTANT(CollectableWeatherAny),
    CONSTANT(CollectableBiomeGrass),
    CONSTANT(CollectableBiomeUrban),
    CONSTANT(CollectableBiomeNature),
    CONSTANT(CollectableBiomeWater),
    CONSTANT(CollectableLocationCity),
    CONSTANT(CollectableLocationPark),
    CONSTANT(CollectableLocationForest),
    CONSTANT(HSSpawnMagicTutorMagicTutorialEbrithBeforeCast),
    CONSTANT(AllSlotsUnlock),
    CONSTANT(ShopUpgradeComplete),
    CONSTANT(GrandEnchantressLeague),
    CONSTANT(DiamondLeague),
    CONSTANT(PlatinaLeague),
    CONSTANT(GoldLeague),
    CONSTANT(SilverLeague),
    CONSTANT(BronzeLeague),
    CONSTANT(NoneLeague),
};
#undef CONSTANT

// Works on its own copy and changes only the letters a to z, whatever the locale. Digits and
// underscores stay, so Warn1Ok becomes WARN1OK.
std::string Upper(std::string text) {
  // The reference makes the change land in the string itself. For 'd' the sum is 'd' - 'a' + 'A',
  // three places after 'A', which is 'D'.
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

TEST(LocalizedTextTest, KeysArePrefixedUpperCaseNamesExceptTheListedOnes) {
  // The values are wrapped in std::string so that characters are compared, not pointers. The name
  // is printed because the key alone may not show which row failed.
  for (const auto& c : kRuleConstants)
    EXPECT_EQ(std::string(c.value), "SCRIPTABLE_TEXTDB_TEXT_" + Upper(c.name)) << c.name;
  // Has to stop the test on a mismatch, since the loop uses one index for both tables and would
  // read past the end of the shorter one.
  ASSERT_EQ(std::size(kDeclaredExceptions), std::size(kExceptions));
  for (std::size_t i = 0; i < std::size(kExceptions); ++i) {
    // Comparing the names first shows when the tables have slipped out of step, which would
    // otherwise look like a series of wrong keys.
    EXPECT_STREQ(kDeclaredExceptions[i].name, kExceptions[i].name);
    EXPECT_STREQ(kDeclaredExceptions[i].value, kExceptions[i].value) << kExceptions[i].name;
    // Keeps the exception list honest: once a key matches the rule, its row belongs in
    // kRuleConstants.
    EXPECT_NE(std::string(kExceptions[i].value), "SCRIPTABLE_TEXTDB_TEXT_" + Upper(kExceptions[i].name))
        << kExceptions[i].name << " is listed as an exception but follows the rule";
  }
}

TEST(LocalizedTextTest, EveryKeyHasATextInEachShippedLanguage) {
  engine::TempFolder data;
  const auto previous = engine::FileSystem::PersistentDataPath();
  // Points the persistent data at an empty temporary folder, so the machine's own saved data plays
  // no part. The folder is declared outside the inner block and so outlives the scoped objects in
  // it.
  engine::FileSystem::SetPersistentDataPath(data.Path());
  {
    // Reads the real assets folder, so editing the shipped text table can make this test fail
    // without any code change. The three scoped objects are destroyed in reverse order at the end
    // of the block.
    engine::ScopedResourceRoot shipped(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets");
    engine::ScopedPreferences prefs;
    ScopedLocalization localization;
    const auto& dictionary = Localization::dictionary();
    const auto& languages = Localization::knownLanguages();
    // The checks below run once per language, so with an empty list they would pass without
    // looking at a single text.
    ASSERT_GE(languages.size(), 2u);
    // The two tables differ in length and so in type; taking the start of each turns both into
    // plain pointers that one loop can walk.
    for (const auto* list : {std::begin(kRuleConstants), std::begin(kDeclaredExceptions)}) {
      // A pointer carries no length, so the matching end is found by asking which table the start
      // belongs to.
      const auto* end = list == std::begin(kRuleConstants) ? std::end(kRuleConstants) : std::end(kDeclaredExceptions);
      for (const auto* c = list; c != end; ++c) {
        auto entry = dictionary.find(std::string_view(c->value));
        // The entry is dereferenced next, which is not allowed for the end iterator, so a missing
        // key must stop the test here.
        ASSERT_NE(entry, dictionary.end()) << c->value;
        // Position i in a row is the text for languages[i]. A row of another length would break
        // that pairing, and a shorter one would be read out of bounds.
        ASSERT_EQ(entry->second.size(), languages.size()) << c->value;
        // An empty text is reported without stopping, so one run names each language the key
        // lacks.
        for (std::size_t i = 0; i < languages.size(); ++i)
          EXPECT_FALSE(entry->second[i].empty()) << c->value << " in " << languages[i];
      }
    }
  }
  engine::FileSystem::SetPersistentDataPath(previous);
}

}  // namespace
}  // namespace app
