/*
 * Compile-time constants that tie C++ names to localisation keys, with no state and no code to
 * run. Each is a pointer to a string literal, so it lasts for the whole program, needs no freeing
 * and converts to the std::string_view that Localization::Get takes. The compiler checks a
 * constant's name but not the text of its literal. Get is documented to return a key the table
 * lacks as it is, so a misspelt literal would surface as raw key text instead of a build error.
 */
#pragma once

namespace app {

// The localisation keys that code names directly. A key is "SCRIPTABLE_TEXTDB_TEXT_" followed by the
// constant's name in upper case, except for the constants after the first group.
struct LocalizedText {
  // Tooltip gives TOOLTIP after the prefix. The literal is what a lookup compares, so renaming a
  // constant must leave its literal alone unless the table's key changes too.
  static constexpr const char* Tooltip = "SCRIPTABLE_TEXTDB_TEXT_TOOLTIP";
  static constexpr const char* Day = "SCRIPTABLE_TEXTDB_TEXT_DAY";
  static constexpr const char* Hour = "SCRIPTABLE_TEXTDB_TEXT_HOUR";
  static constexpr const char* Minute = "SCRIPTABLE_TEXTDB_TEXT_MINUTE";
  static constexpr const char* Second = "SCRIPTABLE_TEXTDB_TEXT_SECOND";
  // An underscore in the name is kept, and none is added between capitalised words:
  // Alert_UpgradeInProgress ends in ALERT_UPGRADEINPROGRESS, not ALERT_UPGRADE_IN_PROGRESS.
  static constexpr const char* Alert_UpgradeInProgress = "SCRIPTABLE_TEXTDB_TEXT_ALERT_UPGRADEINPROGRESS";
  static constexpr const char* Alert_LowCoins = "SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWCOINS";
  static constexpr const char* Alert_LowGems = "SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWGEMS";
  static constexpr const char* Alert_Skip = "SCRIPTABLE_TEXTDB_TEXT_ALERT_SKIP";
  static constexpr const char* Alert_SpendGems = "SCRIPTABLE_TEXTDB_TEXT_ALERT_SPENDGEMS";
  static constexpr const char* Alert_SpendCoins = "SCRIPTABLE_TEXTDB_TEXT_ALERT_SPENDCOINS";
  static constexpr const char* Alert_SpendDouble = "SCRIPTABLE_TEXTDB_TEXT_ALERT_SPENDDOUBLE";
  static constexpr const char* Alert_SpendAllCoins = "SCRIPTABLE_TEXTDB_TEXT_ALERT_SPENDALLCOINS";
  static constexpr const char* Alert_NoConnection = "SCRIPTABLE_TEXTDB_TEXT_ALERT_NOCONNECTION";
  static constexpr const char* Alert_VKGroupSuccess = "SCRIPTABLE_TEXTDB_TEXT_ALERT_VKGROUPSUCCESS";
  static constexpr const char* Alert_VKGroupFailure = "SCRIPTABLE_TEXTDB_TEXT_ALERT_VKGROUPFAILURE";
  static constexpr const char* Alert_VKEnterFailure = "SCRIPTABLE_TEXTDB_TEXT_ALERT_VKENTERFAILURE";
  static constexpr const char* Alert_InventorySlotsFull = "SCRIPTABLE_TEXTDB_TEXT_ALERT_INVENTORYSLOTSFULL";
  static constexpr const char* Alert_MaxSoftBatteriesBought = "SCRIPTABLE_TEXTDB_TEXT_ALERT_MAXSOFTBATTERIESBOUGHT";
  static constexpr const char* Alert_SeasonIsOver = "SCRIPTABLE_TEXTDB_TEXT_ALERT_SEASONISOVER";
  static constexpr const char* Alert_AlreadyHaveThis = "SCRIPTABLE_TEXTDB_TEXT_ALERT_ALREADYHAVETHIS";
  static constexpr const char* Yes = "SCRIPTABLE_TEXTDB_TEXT_YES";
  static constexpr const char* No = "SCRIPTABLE_TEXTDB_TEXT_NO";
  static constexpr const char* EnterLocation = "SCRIPTABLE_TEXTDB_TEXT_ENTERLOCATION";
  static constexpr const char* Cancel = "SCRIPTABLE_TEXTDB_TEXT_CANCEL";
  static constexpr const char* ToShop = "SCRIPTABLE_TEXTDB_TEXT_TOSHOP";
  static constexpr const char* Sell = "SCRIPTABLE_TEXTDB_TEXT_SELL";
  static constexpr const char* ToBank = "SCRIPTABLE_TEXTDB_TEXT_TOBANK";
  static constexpr const char* QuitGame = "SCRIPTABLE_TEXTDB_TEXT_QUITGAME";
  // Upper-casing drops case differences, so OK and a constant named Ok would end up with the same
  // key.
  static constexpr const char* OK = "SCRIPTABLE_TEXTDB_TEXT_OK";
  static constexpr const char* Buy = "SCRIPTABLE_TEXTDB_TEXT_BUY";
  static constexpr const char* NoStorage = "SCRIPTABLE_TEXTDB_TEXT_NOSTORAGE";
  static constexpr const char* SellQuestItem = "SCRIPTABLE_TEXTDB_TEXT_SELLQUESTITEM";
  static constexpr const char* LowToolLevel = "SCRIPTABLE_TEXTDB_TEXT_LOWTOOLLEVEL";
  static constexpr const char* NoTool = "SCRIPTABLE_TEXTDB_TEXT_NOTOOL";
  static constexpr const char* Selling = "SCRIPTABLE_TEXTDB_TEXT_SELLING";
  static constexpr const char* Buying = "SCRIPTABLE_TEXTDB_TEXT_BUYING";
  static constexpr const char* ConnectionRequired = "SCRIPTABLE_TEXTDB_TEXT_CONNECTIONREQUIRED";
  static constexpr const char* GoodsRestorationSuccess = "SCRIPTABLE_TEXTDB_TEXT_GOODSRESTORATIONSUCCESS";
  static constexpr const char* GoodsRestorationFailure = "SCRIPTABLE_TEXTDB_TEXT_GOODSRESTORATIONFAILURE";
  static constexpr const char* InvitationSentSuccess = "SCRIPTABLE_TEXTDB_TEXT_INVITATIONSENTSUCCESS";
  static constexpr const char* InvitationSentFailure = "SCRIPTABLE_TEXTDB_TEXT_INVITATIONSENTFAILURE";
  static constexpr const char* FunctionUnavailable = "SCRIPTABLE_TEXTDB_TEXT_FUNCTIONUNAVAILABLE";
  static constexpr const char* BuyFor = "SCRIPTABLE_TEXTDB_TEXT_BUYFOR";
  static constexpr const char* SellFor = "SCRIPTABLE_TEXTDB_TEXT_SELLFOR";
  static constexpr const char* HowManyToBuy = "SCRIPTABLE_TEXTDB_TEXT_HOWMANYTOBUY";
  static constexpr const char* HowManyToSell = "SCRIPTABLE_TEXTDB_TEXT_HOWMANYTOSELL";
  // InCity, InPark and InForest have keys separate from City, Park and Forest below, so a text
  // changed under one leaves its counterpart as it was.
  static constexpr const char* InCity = "SCRIPTABLE_TEXTDB_TEXT_INCITY";
  static constexpr const char* InPark = "SCRIPTABLE_TEXTDB_TEXT_INPARK";
  static constexpr const char* InForest = "SCRIPTABLE_TEXTDB_TEXT_INFOREST";
  static constexpr const char* NearTrees = "SCRIPTABLE_TEXTDB_TEXT_NEARTREES";
  static constexpr const char* NearBushes = "SCRIPTABLE_TEXTDB_TEXT_NEARBUSHES";
  static constexpr const char* NearUrban = "SCRIPTABLE_TEXTDB_TEXT_NEARURBAN";
  static constexpr const char* OpenField = "SCRIPTABLE_TEXTDB_TEXT_OPENFIELD";
  static constexpr const char* BuyingFailure = "SCRIPTABLE_TEXTDB_TEXT_BUYINGFAILURE";
  static constexpr const char* City = "SCRIPTABLE_TEXTDB_TEXT_CITY";
  static constexpr const char* Park = "SCRIPTABLE_TEXTDB_TEXT_PARK";
  static constexpr const char* Forest = "SCRIPTABLE_TEXTDB_TEXT_FOREST";
  // The storage permission keys form three sets of Alert, Text and Ok: one plain, one with Warn1
  // and one with Warn2. Alert is a suffix here, not the Alert_ prefix used above, and the digit is
  // carried over unchanged, so Warn1Alert ends in WARN1ALERT.
  static constexpr const char* AskForPermissionsStorageAlert = "SCRIPTABLE_TEXTDB_TEXT_ASKFORPERMISSIONSSTORAGEALERT";
  static constexpr const char* AskForPermissionsStorageText = "SCRIPTABLE_TEXTDB_TEXT_ASKFORPERMISSIONSSTORAGETEXT";
  static constexpr const char* AskForPermissionsStorageOk = "SCRIPTABLE_TEXTDB_TEXT_ASKFORPERMISSIONSSTORAGEOK";
  static constexpr const char* AskForPermissionsStorageWarn1Alert =
      "SCRIPTABLE_TEXTDB_TEXT_ASKFORPERMISSIONSSTORAGEWARN1ALERT";
  static constexpr const char* AskForPermissionsStorageWarn1Text =
      "SCRIPTABLE_TEXTDB_TEXT_ASKFORPERMISSIONSSTORAGEWARN1TEXT";
  static constexpr const char* AskForPermissionsStorageWarn1Ok =
      "SCRIPTABLE_TEXTDB_TEXT_ASKFORPERMISSIONSSTORAGEWARN1OK";
  static constexpr const char* AskForPermissionsStorageWarn2Alert =
      "SCRIPTABLE_TEXTDB_TEXT_ASKFORPERMISSIONSSTORAGEWARN2ALERT";
  static constexpr const char* AskForPermissionsStorageWarn2Text =
      "SCRIPTABLE_TEXTDB_TEXT_ASKFORPERMISSIONSSTORAGEWARN2TEXT";
  static constexpr const char* AskForPermissionsStorageWarn2Ok =
      "SCRIPTABLE_TEXTDB_TEXT_ASKFORPERMISSIONSSTORAGEWARN2OK";
  static constexpr const char* AdsBillboardAskForSdCardRead = "SCRIPTABLE_TEXTDB_TEXT_ADSBILLBOARDASKFORSDCARDREAD";
  static constexpr const char* AdsBillboardWaitForVideoLoad = "SCRIPTABLE_TEXTDB_TEXT_ADSBILLBOARDWAITFORVIDEOLOAD";
  // This key is distinct from that of FunctionUnavailable: the shortened Func stays short in the
  // key, giving FUNCUNAVAILABLE.
  static constexpr const char* AdsBillboardFuncUnavailable = "SCRIPTABLE_TEXTDB_TEXT_ADSBILLBOARDFUNCUNAVAILABLE";
  static constexpr const char* RequestPermissionForAds_VideoRewardLos =
      "SCRIPTABLE_TEXTDB_TEXT_REQUESTPERMISSIONFORADS_VIDEOREWARDLOS";
  static constexpr const char* BankViewTempUnavailable = "SCRIPTABLE_TEXTDB_TEXT_BANKVIEWTEMPUNAVAILABLE";

  // Keys that do not follow the naming rule.
  static constexpr const char* Units = "SCRIPTABLE_TEXTDB_TEXT_UNIT";
  // The key says LEGUE where the name says League. The literal has to match the table's key letter
  // for letter, so changing the spelling on one side alone would break the lookup.
  static constexpr const char* LeagueRequirement = "SCRIPTABLE_TEXTDB_TEXT_LEGUE_REQUIREMENT";
  static constexpr const char* AdditionalRequirements = "SCRIPTABLE_TEXTDB_TEXT_ADDITIONAL_REQUIREMENTS";
  // The key without a suffix belongs to the empty slots case, and the one ending in NOT_EMPTY to
  // the other. Neither mentions slots, so the pair is easy to swap by mistake.
  static constexpr const char* LowChargesEmptySlots = "SCRIPTABLE_TEXTDB_TEXT_LOWCHARGES";
  static constexpr const char* LowChargesNotEmptySlots = "SCRIPTABLE_TEXTDB_TEXT_LOWCHARGES_NOT_EMPTY";
  // Collectable keys put an underscore between their parts but keep a compound part joined:
  // CollectableLightCycleDay gives COLLECTABLE_LIGHTCYCLE_DAY.
  static constexpr const char* CollectableLightCycleDay = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LIGHTCYCLE_DAY";
  static constexpr const char* CollectableLightCycleNight = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LIGHTCYCLE_NIGHT";
  static constexpr const char* CollectableLightCycleAny = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LIGHTCYCLE_ANY";
  static constexpr const char* CollectableWeatherClear = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_WEATHER_CLEAR";
  static constexpr const char* CollectableWeatherRain = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_WEATHER_RAIN";
  static constexpr const char* CollectableWeatherAny = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_WEATHER_ANY";
  // Light cycle and weather each have an Any key; biome and location have none, so code choosing
  // among these constants cannot count on one.
  static constexpr const char* CollectableBiomeGrass = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_GRASS";
  static constexpr const char* CollectableBiomeUrban = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_URBAN";
  static constexpr const char* CollectableBiomeNature = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_NATURE";
  static constexpr const char* CollectableBiomeWater = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_WATER";
  static constexpr const char* CollectableLocationCity = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LOCATION_CITY";
  static constexpr const char* CollectableLocationPark = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LOCATION_PARK";
  static constexpr const char* CollectableLocationForest = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LOCATION_FOREST";
  // The name says Ebrith and the key says IDREL, so neither can be derived from the other, and a
  // search for one word will not find the other side.
  static constexpr const char* HSSpawnMagicTutorMagicTutorialEbrithBeforeCast =
      "SCRIPTABLE_TEXTDB_TEXT_HSSPAWNMAGICTUTORMAGICTUTORIALIDRELBEFORECAST";
  // The one key here without the SCRIPTABLE_TEXTDB_TEXT_ prefix, so code that assumes the prefix
  // on every key would not fit it.
  static constexpr const char* AllSlotsUnlock = "CHARGETOOLS_ALLSLOTSUNLOCK";
  // The key has an ALERT_ part that the name lacks; by the rule it would belong to
  // Alert_ShopUpgradeComplete.
  static constexpr const char* ShopUpgradeComplete = "SCRIPTABLE_TEXTDB_TEXT_ALERT_SHOPUPGRADECOMPLETE";
  // League keys take a single underscore, before LEAGUE: GrandEnchantressLeague gives
  // GRANDENCHANTRESS_LEAGUE, with its first two words joined.
  static constexpr const char* GrandEnchantressLeague = "SCRIPTABLE_TEXTDB_TEXT_GRANDENCHANTRESS_LEAGUE";
  static constexpr const char* DiamondLeague = "SCRIPTABLE_TEXTDB_TEXT_DIAMOND_LEAGUE";
  static constexpr const char* PlatinaLeague = "SCRIPTABLE_TEXTDB_TEXT_PLATINA_LEAGUE";
  static constexpr const char* GoldLeague = "SCRIPTABLE_TEXTDB_TEXT_GOLD_LEAGUE";
  static constexpr const char* SilverLeague = "SCRIPTABLE_TEXTDB_TEXT_SILVER_LEAGUE";
  static constexpr const char* BronzeLeague = "SCRIPTABLE_TEXTDB_TEXT_BRONZE_LEAGUE";
  // NoneLeague has a real key in the same pattern, so it can be looked up like the named leagues,
  // unlike an empty key, for which Get is documented to give no text.
  static constexpr const char* NoneLeague = "SCRIPTABLE_TEXTDB_TEXT_NONE_LEAGUE";
};

}  // namespace app
