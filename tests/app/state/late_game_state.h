/*
 * Builds a large GameState in memory for tests that load or write a big record. Names and numbers
 * come from the loop indices, so a test can address an entry by a known id such as quest_7 or
 * message_9. The encyclopedia is the exception: Pedia.Add stamps its entries from the device
 * clock, so two calls give equal records just while that clock stands still.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/state/game_state.h"

namespace app::testing {

// A late-game state: a full inventory, a long encyclopedia, many quests and messages, every map in use.
inline GameState LateGameState() {
  GameState s;
  s.CurrencyState = {987654, 4321};
  for (int i = 0; i < 2000; ++i) {
    s.InventoryKeys.push_back("item_" + std::to_string(i));
    // Keys and counts are parallel lists joined by index, so both are pushed in the same pass.
    // Counts run from 1 to 17: index 16 gets 17 and index 17 starts again at 1.
    s.InventoryValues.push_back(i % 17 + 1);
  }
  // Four star levels per group: i = 5 gives group_1 with 2 stars, and i = 299 gives group_74 with
  // 4. No pair repeats, which matters because Add keeps one entry per pair.
  for (int i = 0; i < 300; ++i) s.Pedia.Add("group_" + std::to_string(i / 4), i % 4 + 1);
  for (int i = 0; i < 200; ++i) {
    auto quest = std::make_shared<progress::Quest>();
    quest->Id = "quest_" + std::to_string(i);
    quest->QuestTitle = "QUEST_TITLE_" + std::to_string(i);
    quest->QuestDescription = "QUEST_DESCRIPTION_" + std::to_string(i);
    quest->QuestStatus = progress::QuestStatus::Collecting;
    quest->InteractiveObjectID = world::InteractiveObjectID::NPC_City_Guide;
    quest->CooldownParam = std::make_shared<progress::CooldownParam>();
    quest->CooldownParam->TimeQuestStart = core::DateTime(2024, 5, 1, 10, 0, 0, 0, core::DateTimeKind::Utc);
    for (int k = 0; k < 3; ++k) {
      auto target = std::make_shared<progress::CollectibleParam>();
      target->CollectItemName = "group_" + std::to_string(k);
      target->CollectItemTexture = "tex_" + std::to_string(k);
      target->NeedToCollect = 5;
      quest->CollectibleParams.push_back(target);
    }
    s.Quests.insert_or_assign(quest->Id, quest);
  }
  for (int i = 0; i < 100; ++i) {
    auto id = "message_" + std::to_string(i);
    s.Messages.insert_or_assign(id, std::make_shared<progress::Message>(id, "NPC_Tirelle", progress::RecencyStatus::New,
                                                                       "MESSAGE_TEXT_" + std::to_string(i)));
  }
  for (auto id : core::EnumValues<world::InteractiveObjectID>()) {
    s.InteractiveObjectsIsVisible[id] = true;
    s.InteractiveObjectsIsActive[id] = false;
    s.InteractiveObjectsIsMarked[id] = false;
  }
  for (auto id : core::EnumValues<ui::GuiControlID>()) s.GuiControlsState[id] = true;
  for (auto id : core::EnumValues<progress::AchievementsTypes>()) {
    s.AchievementTotalCollected[id] = 100;
    s.AchievementCurrentStages[id] = 3;
  }
  for (int i = 0; i < 40; ++i) {
    auto item = std::make_shared<attic::CustStorageItem>();
    item->StorageId = "storage_" + std::to_string(i);
    item->ItemId = "decor_" + std::to_string(i);
    s.StorageItems.insert_or_assign(item->StorageId, item);
    // The slot holds the storage id, not the item: slot 7 holds storage_7, the key under which
    // StorageItems has decor_7.
    s.SlotItems[shops::DecorType::Frame][i] = item->StorageId;
    s.ClothesState["clothes_" + std::to_string(i)] = attic::ClothesState::Purchased;
  }
  for (int i = 0; i < 20; ++i) {
    auto daily = std::make_shared<progress::DailyQuest>();
    daily->Name = "daily_" + std::to_string(i);
    daily->Targets.push_back(std::make_shared<progress::CollectibleParamForDailyQuests>(
        InventoryId(InventoryType::Familiar, "group_1", 2), 3));
    s.DailyQuests.push_back(daily);
    auto save = std::make_shared<scenarios::ScenarioSave>();
    save->ScenarioName = "scenario_" + std::to_string(i);
    save->ExecutedActions = std::vector<std::string>{"State 1", "State 2", "State 3"};
    s.ScenarioSaves.insert_or_assign(*save->ScenarioName, save);
  }
  auto chain = std::make_shared<scenarios::NewYearQuest>();
  chain->QuestScenarioId = "new_year";
  // A derived record in a map of scenarios, so its JSON needs a type name to be read back.
  s.QuestScenarios.insert_or_assign("new_year", chain);
  s.TutorialStageTimeCounter = 123456.789;
  return s;
}

}  // namespace app::testing
