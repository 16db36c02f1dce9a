/*
 * Defines plain data holders for quest progress, slots, shops and event quests, with no behaviour
 * beyond their constructors. Each one names its listed fields in a GLIMMER_RECORD beside a
 * type-name string, and a field missing from that list is not part of the record. QuestsState
 * joins the quest types: it holds daily quests, open quests and completed ones as lists of shared
 * pointers.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "domain/app/inventory_id.h"
#include "domain/app/record_info.h"
#include "domain/progress/quest.h"

// Records of earlier versions that the running game neither creates nor stores; none of them is a data
// contract.
namespace app {

struct DailyQuestState {
  std::string Name;
  bool IsCompleted = false;
  bool IsClaimed = false;
  std::vector<std::string> Targets;

  GLIMMER_RECORD(DailyQuestState, "Zerv.Tavik.Data.State.DailyQuestState", Plain, GLIMMER_FIELD(Name),
                 GLIMMER_FIELD(IsCompleted), GLIMMER_FIELD(IsClaimed), GLIMMER_FIELD(Targets))
};

struct QuestState {
  // Declared because the constructor with arguments would otherwise remove the default one.
  QuestState() = default;
  // Takes no status, so QuestStatus keeps its value-initialised state until someone sets it.
  QuestState(InventoryId id, std::int32_t quantity, std::string questName)
      : Id(std::move(id)), Quantity(quantity), QuestName(std::move(questName)) {}

  InventoryId Id;
  std::int32_t Quantity = 0;
  std::string QuestName;
  // Never stored.
  progress::QuestStatus QuestStatus{};

  GLIMMER_RECORD(QuestState, "Zerv.Tavik.Data.State.QuestState", Plain, GLIMMER_FIELD(Id), GLIMMER_FIELD(Quantity),
                 GLIMMER_FIELD(QuestName))
};

struct QuestsState {
  core::DateTime LastDailyQuestGenerated;
  // Copying a QuestsState copies the pointers, not the quests: a change made through one copy
  // shows in the other. An entry can also be null.
  std::vector<std::shared_ptr<DailyQuestState>> DailyQuests;
  std::vector<std::shared_ptr<QuestState>> Quests;
  std::vector<std::shared_ptr<QuestState>> CompleteQuests;

  GLIMMER_RECORD(QuestsState, "Zerv.Tavik.Data.State.QuestsState", Plain, GLIMMER_FIELD(LastDailyQuestGenerated),
                 GLIMMER_FIELD(DailyQuests), GLIMMER_FIELD(Quests), GLIMMER_FIELD(CompleteQuests))
};

struct SimpleQuestState {
  SimpleQuestState() = default;
  SimpleQuestState(InventoryId id, std::int32_t quantity) : Id(std::move(id)), Quantity(quantity) {}

  InventoryId Id;
  std::int32_t Quantity = 0;

  GLIMMER_RECORD(SimpleQuestState, "Zerv.Tavik.Data.State.SimpleQuestState", Plain, GLIMMER_FIELD(Id),
                 GLIMMER_FIELD(Quantity))
};

struct SlotState {
  std::string Name;
  std::string Container;

  GLIMMER_RECORD(SlotState, "Zerv.Tavik.Data.State.SlotState", Plain, GLIMMER_FIELD(Name), GLIMMER_FIELD(Container))
};

struct ShopsState {
  // No fields are listed, so the type name is all this record carries.
  GLIMMER_RECORD(ShopsState, "Zerv.Tavik.Data.State.ShopsState", Plain)
};

struct EventQuestState {
  EventQuestState() = default;
  EventQuestState(std::string eventQuest, std::string callback)
      : EventQuest(std::move(eventQuest)), Callback(std::move(callback)) {}

  std::string EventQuest;
  std::string Callback;

  GLIMMER_RECORD(EventQuestState, "Zerv.Tavik.Data.State.EventQuestState", Plain, GLIMMER_FIELD(EventQuest),
                 GLIMMER_FIELD(Callback))
};

}  // namespace app
