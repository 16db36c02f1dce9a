/*
 * Gathers the wallet and the state of the feature subsystems into one record that is saved and
 * loaded as a whole. The structs are plain data: the initialisers describe a new game, models then
 * change the members directly, and the record list at the end names what is stored. Because models
 * keep references to members, loaded contents have to be put into the existing object instead of a
 * new one. A change to a member therefore touches its declaration, its starting value and its
 * entry in the list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/daily_quest_reward_box.h"
#include "app/state/pedia_collection.h"
#include "app/state/teleport.h"
#include "core/date_time.h"
#include "core/ordered_map.h"
#include "domain/app/record_info.h"
// The records below belong to the feature subsystems; the game state holds them all.
#include "domain/attic/clothes_state.h"
#include "domain/attic/cust_storage_item.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/collecting/collectable_type.h"
#include "domain/collecting/spell_active.h"
#include "domain/online/offer_state.h"
#include "domain/progress/achievements_types.h"
#include "domain/progress/daily_quest.h"
#include "domain/progress/location_states.h"
#include "domain/progress/message.h"
#include "domain/progress/quest.h"
#include "domain/progress/season_consumable_state.h"
#include "domain/scenarios/quest_scenario.h"
#include "domain/scenarios/scenario_save.h"
#include "domain/scenarios/season_quest.h"
#include "domain/shops/shop_states.h"
#include "domain/ui/gui_control_id.h"
#include "domain/world/character_type.h"
#include "domain/world/interactive_object_id.h"

namespace app {

// The wallet; the currency model is its only writer.
struct CurrencyState {
  // Both balances are signed 32-bit numbers starting at zero; the record sets no lower or upper
  // limit, so range checks belong to the code that writes them.
  std::int32_t CurrencySoft = 0;
  std::int32_t CurrencyHard = 0;

  GLIMMER_RECORD(CurrencyState, "Zerv.Tavik.Data.State.CurrencyState", DataContract, GLIMMER_FIELD(CurrencySoft),
                 GLIMMER_FIELD(CurrencyHard))
};

// Everything the game remembers from one run to the next. One object lives for the whole process: models
// hold references to its members and change them in place, and a later load replaces its contents in place.
// Members are stored in this order under these names; every one is required when read.
struct GameState {
  // Elements are held through shared pointers, so an element keeps its address when the vector
  // grows, and a copied list still shares its elements with the first. The type itself allows null
  // elements.
  template <class T>
  using List = std::vector<std::shared_ptr<T>>;
  template <class K, class V>
  using Map = core::OrderedMap<K, V>;

  // A new state starts at 5. It is the first member in the stored order.
  std::int32_t JSonVersion = 5;
  // The type is written with its namespace because the member has the same name and hides the type
  // inside this struct.
  app::CurrencyState CurrencyState;
  PediaCollection Pedia;
  // Keys and numbers are two separate vectors, both empty at the start; the record itself does not
  // force their lengths to match.
  std::vector<std::string> InventoryKeys;
  std::vector<std::int32_t> InventoryValues;
  // A stored number of its own, not derived from the vectors above: a new state has capacity 16
  // while both vectors are empty.
  std::int32_t InventoryCapacity = 16;
  std::int32_t UpInventorySlotLvl = 0;
  std::int32_t InventoryCameraCharges = 0;
  std::int32_t InventorySickleCharges = 0;
  std::int32_t CameraLevel = 0;
  std::int32_t SickleLevel = 0;
  List<shops::DiscountState> DiscountStates;
  List<shops::ShowcaseState> ShowcaseStates;
  List<shops::ShopState> ShopStates;
  List<shops::ToolShopSlotState> ToolShopSlotStates;
  List<shops::DecorShopSlotState> DecorShopSlotStates;
  // The values are shared pointers, as in the lists, so copying the map does not copy the saves
  // behind it.
  Map<std::string, std::shared_ptr<scenarios::ScenarioSave>> ScenarioSaves;
  Map<std::string, std::shared_ptr<progress::Quest>> Quests;
  world::CharacterType Character = world::CharacterType::Tirelle;
  bool IsTutorialEnabled = true;
  List<progress::DailyQuest> DailyQuests;
  DailyQuestRewardBox RewardBox;
  bool FirstScenarioGiven = false;
  Map<std::string, std::shared_ptr<progress::Message>> Messages;
  // Three independent maps over the same key type; an object may have an entry in one and none in
  // another.
  Map<world::InteractiveObjectID, bool> InteractiveObjectsIsVisible;
  Map<world::InteractiveObjectID, bool> InteractiveObjectsIsActive;
  Map<world::InteractiveObjectID, bool> InteractiveObjectsIsMarked;
  List<progress::UnlocksState> Unlocks;
  List<progress::LocationUpgradesState> LocationUpgrades;
  // These flags are stored beside the data they are named after and are not computed from it, so
  // code that changes the data must set them itself.
  bool MessagesHasNewData = false;
  bool DailyQuestHasNewData = false;
  bool QuestStateHasNewData = false;
  // Starts with four entries, all false. A vector of bool packs its elements, so a plain bool
  // reference can be bound to none of them; hold the vector and an index instead.
  std::vector<bool> DailyQuestGeneratorActivate{false, false, false, false};
  core::DateTime LastDailyQuestUpdate;
  List<collecting::SpellActive> SpellsList;
  bool ActivateSeasonQuestGenerator = false;
  scenarios::SeasonQuestState SeasonQuestState;
  Teleport LastVisitedTeleportName = Teleport::TELEPORT_BUSSTOP;
  bool PhotoTutorialPassed = false;
  // Both keys are present with false from the start, so a new state already has an answer for
  // Familiar and Plant.
  Map<collecting::CollectableType, bool> IsFirstTaken{{collecting::CollectableType::Familiar, false},
                                                      {collecting::CollectableType::Plant, false}};
  std::vector<std::string> SentEvents;
  Map<std::string, core::DateTime> BankBuyDate;
  Map<ui::GuiControlID, bool> GuiControlsState;
  core::DateTime TokenExpiresIn;
  // Optional, so that no token at all stays distinct from an empty one.
  std::optional<std::string> LastTokenReceived;
  core::DateTime LastUpdateAds;
  core::DateTime LastShowedAdsTime;
  std::int32_t ShowedAdsCountInUpdate = 0;
  List<online::OfferState> OffersQueue;
  std::optional<std::string> LastDiscountId;
  std::int32_t DiscountCancelCount = 0;
  Map<std::string, std::shared_ptr<attic::CustStorageItem>> StorageItems;
  // Two levels of keys: a decor type leads to an inner map from a number to a string. The next
  // member has the same shape but separate contents, so a change to one does not reach the other.
  Map<shops::DecorType, Map<std::int32_t, std::string>> SlotItems;
  Map<shops::DecorType, Map<std::int32_t, std::string>> SlotCollectiblesSet;
  bool IsSoundEnabled = true;
  bool IsMusicEnabled = true;
  Map<std::string, std::shared_ptr<scenarios::QuestScenario>> QuestScenarios;
  bool RegularWeatherChangeEnabled = false;
  // A double, unlike the whole-number counters around it, so fractions are kept.
  double TutorialStageTimeCounter = 0.0;
  // The spelling is part of the stored form. Since each member is required when read, renaming it
  // would make existing saves fail to load.
  bool AdsButonEnabled = false;
  bool NewYearQuestEnabled = false;
  bool VKRewardReceived = false;
  Map<world::CharacterType, std::string> CurrentClothesData;
  Map<world::CharacterType, std::string> CurrentHatsData;
  // The values are held directly, without shared pointers, so copying this map copies the states
  // too.
  Map<std::string, attic::ClothesState> ClothesState;
  collecting::ChargeToolsState ChargeToolsState;
  Map<progress::AchievementsTypes, std::int32_t> AchievementTotalCollected;
  Map<progress::AchievementsTypes, std::int32_t> AchievementCurrentStages;
  Map<progress::SeasonConsumableType, std::shared_ptr<progress::SeasonConsumableState>> SeasonConsumablesState;
  std::int32_t HighestLeagueBorder = 0;

  // The order here is the stored order and follows the declarations above. A new member needs an
  // entry at its matching place, and because reading requires each listed member, saves written
  // before it was added need handling. DailyQuestGeneratorActivate is the one entry that carries
  // the Array flag, as the vector of bool in the reward box does.
  GLIMMER_RECORD(GameState, "Zerv.Tavik.Data.State.GameState", DataContract, GLIMMER_FIELD(JSonVersion),
                 GLIMMER_FIELD(CurrencyState), GLIMMER_FIELD(Pedia), GLIMMER_FIELD(InventoryKeys),
                 GLIMMER_FIELD(InventoryValues), GLIMMER_FIELD(InventoryCapacity), GLIMMER_FIELD(UpInventorySlotLvl),
                 GLIMMER_FIELD(InventoryCameraCharges), GLIMMER_FIELD(InventorySickleCharges),
                 GLIMMER_FIELD(CameraLevel), GLIMMER_FIELD(SickleLevel), GLIMMER_FIELD(DiscountStates),
                 GLIMMER_FIELD(ShowcaseStates), GLIMMER_FIELD(ShopStates), GLIMMER_FIELD(ToolShopSlotStates),
                 GLIMMER_FIELD(DecorShopSlotStates), GLIMMER_FIELD(ScenarioSaves), GLIMMER_FIELD(Quests),
                 GLIMMER_FIELD(Character), GLIMMER_FIELD(IsTutorialEnabled), GLIMMER_FIELD(DailyQuests),
                 GLIMMER_FIELD(RewardBox), GLIMMER_FIELD(FirstScenarioGiven), GLIMMER_FIELD(Messages),
                 GLIMMER_FIELD(InteractiveObjectsIsVisible), GLIMMER_FIELD(InteractiveObjectsIsActive),
                 GLIMMER_FIELD(InteractiveObjectsIsMarked), GLIMMER_FIELD(Unlocks), GLIMMER_FIELD(LocationUpgrades),
                 GLIMMER_FIELD(MessagesHasNewData), GLIMMER_FIELD(DailyQuestHasNewData),
                 GLIMMER_FIELD(QuestStateHasNewData), GLIMMER_FIELD_FLAGS(DailyQuestGeneratorActivate, Array),
                 GLIMMER_FIELD(LastDailyQuestUpdate), GLIMMER_FIELD(SpellsList),
                 GLIMMER_FIELD(ActivateSeasonQuestGenerator), GLIMMER_FIELD(SeasonQuestState),
                 GLIMMER_FIELD(LastVisitedTeleportName), GLIMMER_FIELD(PhotoTutorialPassed),
                 GLIMMER_FIELD(IsFirstTaken), GLIMMER_FIELD(SentEvents), GLIMMER_FIELD(BankBuyDate),
                 GLIMMER_FIELD(GuiControlsState), GLIMMER_FIELD(TokenExpiresIn), GLIMMER_FIELD(LastTokenReceived),
                 GLIMMER_FIELD(LastUpdateAds), GLIMMER_FIELD(LastShowedAdsTime), GLIMMER_FIELD(ShowedAdsCountInUpdate),
                 GLIMMER_FIELD(OffersQueue), GLIMMER_FIELD(LastDiscountId), GLIMMER_FIELD(DiscountCancelCount),
                 GLIMMER_FIELD(StorageItems), GLIMMER_FIELD(SlotItems), GLIMMER_FIELD(SlotCollectiblesSet),
                 GLIMMER_FIELD(IsSoundEnabled), GLIMMER_FIELD(IsMusicEnabled), GLIMMER_FIELD(QuestScenarios),
                 GLIMMER_FIELD(RegularWeatherChangeEnabled), GLIMMER_FIELD(TutorialStageTimeCounter),
                 GLIMMER_FIELD(AdsButonEnabled), GLIMMER_FIELD(NewYearQuestEnabled), GLIMMER_FIELD(VKRewardReceived),
                 GLIMMER_FIELD(CurrentClothesData), GLIMMER_FIELD(CurrentHatsData), GLIMMER_FIELD(ClothesState),
                 GLIMMER_FIELD(ChargeToolsState), GLIMMER_FIELD(AchievementTotalCollected),
                 GLIMMER_FIELD(AchievementCurrentStages), GLIMMER_FIELD(SeasonConsumablesState),
                 GLIMMER_FIELD(HighestLeagueBorder))
};

}  // namespace app
