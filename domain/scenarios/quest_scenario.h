#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/nullable_string.h"
#include "domain/app/record_info.h"
#include "domain/progress/quest.h"
#include "domain/ui/dialog_data.h"

namespace scenarios {

// A code-built quest chain as stored; the command list and its running behaviour are not stored. The class is
// abstract: values are always of a concrete chain and are stored with their type name.
class QuestScenario {
 public:
  virtual ~QuestScenario() = 0;

  core::NullableString QuestScenarioId;
  // Index of the running command.
  std::int32_t State = 0;

  GLIMMER_RECORD(QuestScenario, "Zerv.Tavik.QuestScenarios.QuestScenario", DataContract,
                 GLIMMER_FIELD(QuestScenarioId), GLIMMER_FIELD(State))
};

inline QuestScenario::~QuestScenario() = default;

// The New Year chain; its design data travels with the save.
class NewYearQuest : public QuestScenario {
 public:
  core::NullableString QuestId;
  std::vector<ui::DialogData> FirstDialog;
  std::vector<ui::DialogData> SecondDialog;
  std::vector<ui::DialogData> ThirdDialog;
  std::vector<ui::DialogData> FinalDialog;
  std::vector<std::shared_ptr<progress::CollectibleParam>> FirstUpgrade;
  std::vector<std::shared_ptr<progress::CollectibleParam>> SecondUpgrade;
  std::vector<std::shared_ptr<progress::CollectibleParam>> ThirdUpgrade;
  std::vector<std::string> Messages;
  core::NullableString QuestTitles;
  std::vector<std::string> QuestDescriptions;
  std::int32_t Reward = 0;

  GLIMMER_DERIVED_RECORD(NewYearQuest, QuestScenario, "Zerv.Tavik.QuestScenarios.NewYearQuest", DataContract,
                         GLIMMER_FIELD(QuestId), GLIMMER_FIELD_FLAGS(FirstDialog, Array),
                         GLIMMER_FIELD_FLAGS(SecondDialog, Array), GLIMMER_FIELD_FLAGS(ThirdDialog, Array),
                         GLIMMER_FIELD_FLAGS(FinalDialog, Array), GLIMMER_FIELD(FirstUpgrade),
                         GLIMMER_FIELD(SecondUpgrade), GLIMMER_FIELD(ThirdUpgrade), GLIMMER_FIELD_FLAGS(Messages, Array),
                         GLIMMER_FIELD(QuestTitles), GLIMMER_FIELD_FLAGS(QuestDescriptions, Array),
                         GLIMMER_FIELD(Reward))
};

}  // namespace scenarios

// The concrete chains a stored "$type" may name.
template <>
struct app::PolymorphicSubclasses<scenarios::QuestScenario> {
  using type = app::TypeList<scenarios::NewYearQuest>;
};
