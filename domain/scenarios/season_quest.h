/*
 * Defines the record that serves as both design data and saved progress of a season quest, and the
 * generator state that points at the quest now running. A running quest starts as a copy of a
 * template; from then on the two share only the cooldown object. Each record macro lists its
 * type's fields one by one, so a new member of SeasonQuest has to be added there and in the
 * hand-written copy constructor too.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/nullable_string.h"
#include "domain/app/collectible_flags.h"
#include "domain/app/record_info.h"
#include "domain/progress/quest.h"
#include "domain/world/interactive_object_id.h"

namespace scenarios {

// A season quest: both a design template and the saved running quest.
struct SeasonQuest {
  // Spelled out because declaring any other constructor removes the implicit default one.
  SeasonQuest() = default;
  // A quest made from a template: every stored member is copied (the cooldown is shared, not copied), except
  // RewardIndex, which starts at 0.
  SeasonQuest(const SeasonQuest& other);
  // A quest can't be overwritten in place; to replace one, build a new object. With the copy
  // operations declared there is no implicit move either, so moving a quest really copies it and
  // resets RewardIndex.
  SeasonQuest& operator=(const SeasonQuest&) = delete;

  core::NullableString Id;
  world::InteractiveObjectID InteractiveObjectID{};
  core::NullableString FirstMessage;
  core::NullableString FirstTitle;
  core::NullableString FirstDescription;
  core::NullableString Title;
  core::NullableString Description;
  std::vector<std::string> Dialog;
  std::vector<std::string> FinalDialog;
  core::NullableString DescriptionForQuestAfterColldown;
  std::int32_t TargetsAmount = 0;
  app::LightCycle LightCycle = app::LightCycle::Morning;
  app::Weather Weather = app::Weather::Clear;
  std::shared_ptr<progress::CooldownParam> CooldownParam;
  std::int32_t State = 0;
  std::int32_t RewardIndex = 0;

  GLIMMER_RECORD(SeasonQuest, "Zerv.Tavik.Data.Definition.Quest.SeasonQuest", DataContract, GLIMMER_FIELD(Id),
                 GLIMMER_FIELD(InteractiveObjectID), GLIMMER_FIELD(FirstMessage), GLIMMER_FIELD(FirstTitle),
                 GLIMMER_FIELD(FirstDescription), GLIMMER_FIELD(Title), GLIMMER_FIELD(Description),
                 GLIMMER_FIELD_FLAGS(Dialog, Array), GLIMMER_FIELD_FLAGS(FinalDialog, Array),
                 GLIMMER_FIELD(DescriptionForQuestAfterColldown), GLIMMER_FIELD(TargetsAmount),
                 GLIMMER_FIELD(LightCycle), GLIMMER_FIELD(Weather), GLIMMER_FIELD(CooldownParam), GLIMMER_FIELD(State),
                 GLIMMER_FIELD(RewardIndex))
};

// A member missing from this list would silently take its default instead of the template's value.
// For example, a template with State 2 and RewardIndex 3 gives a quest with State 2 and
// RewardIndex 0.
inline SeasonQuest::SeasonQuest(const SeasonQuest& other)
    : Id(other.Id),
      InteractiveObjectID(other.InteractiveObjectID),
      FirstMessage(other.FirstMessage),
      FirstTitle(other.FirstTitle),
      FirstDescription(other.FirstDescription),
      Title(other.Title),
      Description(other.Description),
      Dialog(other.Dialog),
      FinalDialog(other.FinalDialog),
      DescriptionForQuestAfterColldown(other.DescriptionForQuestAfterColldown),
      TargetsAmount(other.TargetsAmount),
      LightCycle(other.LightCycle),
      Weather(other.Weather),
      CooldownParam(other.CooldownParam),
      State(other.State),
      RewardIndex(0) {}

// The state of the season-quest generator; no current quest in a new record.
struct SeasonQuestState {
  core::DateTime LastUpdate;
  // Null while no quest is running, so test it before use.
  std::shared_ptr<SeasonQuest> CurrentSeasonQuest;
  std::int32_t QuestCounter = 0;

  GLIMMER_RECORD(SeasonQuestState, "SeasonQuestState", DataContract, GLIMMER_FIELD(LastUpdate),
                 GLIMMER_FIELD(CurrentSeasonQuest), GLIMMER_FIELD(QuestCounter))
};

}  // namespace scenarios
