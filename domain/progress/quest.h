/*
 * Defines the quests of the log and the parts they are made of. A quest holds its texts, status
 * and type, a list of collect targets and an optional wait. Code that only displays quests works
 * through the abstract view, whose getters return the fields of the stored class directly, without
 * computing anything. Targets and waits are held by shared pointer, so whoever obtains one sees
 * later changes to it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/enum_info.h"
#include "core/nullable_string.h"
#include "domain/app/record_info.h"
#include "domain/world/interactive_object_id.h"

namespace progress {

// Completed is 0, so it is also what a zero-initialized status means.
#define GLIMMER_QUEST_STATUS(X) X(Completed, 0) X(Collecting, 1) X(Cooldown, 2) X(Passed, 3) X(Text, 4)
GLIMMER_ENUM(QuestStatus, GLIMMER_QUEST_STATUS)

#define GLIMMER_QUEST_TYPE(X) X(Collect, 0) X(WaitTime, 1) X(TextDescription, 2)
GLIMMER_ENUM(QuestType, GLIMMER_QUEST_TYPE)

// The read badge of quests and phone messages.
#define GLIMMER_RECENCY_STATUS(X) X(New, 0) X(Important, 1) X(Readed, 2) X(Collected, 3) X(CollectedAndReaded, 4)
GLIMMER_ENUM(RecencyStatus, GLIMMER_RECENCY_STATUS)

// A wait: it is over when TimeQuestStart plus SecondsToUnlock is not later than the game clock.
struct CooldownParam {
  core::DateTime TimeQuestStart;
  // Counted from TimeQuestStart: a start at 10:00:00 with 90 seconds ends at 10:01:30, and that
  // exact moment already counts as over. With 0 the wait is over at its start.
  std::int32_t SecondsToUnlock = 0;
  std::int32_t UnlockTimePrice = 0;

  GLIMMER_RECORD(CooldownParam, "Zerv.Tavik.Data.State.CooldownParam", DataContract, GLIMMER_FIELD(TimeQuestStart),
                 GLIMMER_FIELD(SecondsToUnlock), GLIMMER_FIELD(UnlockTimePrice))
};

// One collect target: a collectable group name or an item id, and the counts.
struct CollectibleParam {
  core::NullableString CollectItemName;
  core::NullableString CollectItemTexture;
  std::int32_t Collected = 0;
  // With Collected at 2 and NeedToCollect at 5, three pieces are missing. Both start at 0, so a
  // default target already has as many as it needs.
  std::int32_t NeedToCollect = 0;

  GLIMMER_RECORD(CollectibleParam, "Zerv.Tavik.Data.State.CollectibleParam", DataContract,
                 GLIMMER_FIELD(CollectItemName), GLIMMER_FIELD(CollectItemTexture), GLIMMER_FIELD(Collected),
                 GLIMMER_FIELD(NeedToCollect))
};

// The read view of a quest; only the badge can be set through it.
class IQuest {
 public:
  virtual ~IQuest() = default;
  // The getters that return references give access to the quest's own fields, so a reference must
  // not outlive the quest and shows later changes.
  virtual const std::string& GetId() const = 0;
  virtual const std::string& GetQuestTitle() const = 0;
  virtual const std::string& GetQuestDescription() const = 0;
  virtual progress::QuestStatus GetQuestStatus() const = 0;
  virtual progress::QuestType GetQuestType() const = 0;
  virtual bool GetMark() const = 0;
  virtual world::InteractiveObjectID GetInteractiveObjectID() const = 0;
  // May be null, so check it before reading the wait.
  virtual const std::shared_ptr<progress::CooldownParam>& GetCooldownParam() const = 0;
  // The list is const, but its pointers lead to modifiable targets: writing Collected through one
  // changes the quest itself.
  virtual const std::vector<std::shared_ptr<CollectibleParam>>& GetCollectibleParams() const = 0;
  virtual progress::RecencyStatus GetRecencyStatus() const = 0;
  virtual void SetRecencyStatus(progress::RecencyStatus status) = 0;
};

// A quest of the log, stored under its own members' names. A new quest holds no cooldown (null).
class Quest : public IQuest {
 public:
  core::NullableString Id;
  core::NullableString QuestTitle;
  core::NullableString QuestDescription;
  // A default quest starts as Completed, so code that creates one has to set the status
  // explicitly.
  progress::QuestStatus QuestStatus{};
  progress::QuestType QuestType{};
  bool Mark = false;
  world::InteractiveObjectID InteractiveObjectID{};
  // The namespace in the type is needed because the member of the same name hides the type within
  // the class.
  std::shared_ptr<progress::CooldownParam> CooldownParam;
  std::vector<std::shared_ptr<CollectibleParam>> CollectibleParams;
  progress::RecencyStatus RecencyStatus{};

  // The plain string type has no null state, so whether the stored id is null can be seen only on
  // the field.
  const std::string& GetId() const override { return Id; }
  const std::string& GetQuestTitle() const override { return QuestTitle; }
  const std::string& GetQuestDescription() const override { return QuestDescription; }
  progress::QuestStatus GetQuestStatus() const override { return QuestStatus; }
  progress::QuestType GetQuestType() const override { return QuestType; }
  bool GetMark() const override { return Mark; }
  world::InteractiveObjectID GetInteractiveObjectID() const override { return InteractiveObjectID; }
  const std::shared_ptr<progress::CooldownParam>& GetCooldownParam() const override { return CooldownParam; }
  const std::vector<std::shared_ptr<CollectibleParam>>& GetCollectibleParams() const override {
    return CollectibleParams;
  }
  progress::RecencyStatus GetRecencyStatus() const override { return RecencyStatus; }
  // Overwrites the badge without checking the previous value; it raises no event and saves nothing
  // itself.
  void SetRecencyStatus(progress::RecencyStatus status) override { RecencyStatus = status; }

  // Names all ten data members; a field added to the class needs its own entry here to belong to
  // the record.
  GLIMMER_RECORD(Quest, "Zerv.Tavik.Data.State.Quest", DataContract, GLIMMER_FIELD(Id), GLIMMER_FIELD(QuestTitle),
                 GLIMMER_FIELD(QuestDescription), GLIMMER_FIELD(QuestStatus), GLIMMER_FIELD(QuestType),
                 GLIMMER_FIELD(Mark), GLIMMER_FIELD(InteractiveObjectID), GLIMMER_FIELD(CooldownParam),
                 GLIMMER_FIELD(CollectibleParams), GLIMMER_FIELD(RecencyStatus))
};

}  // namespace progress
