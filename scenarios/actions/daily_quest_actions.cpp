/*
 * Scenario actions that do their work on entry and wait for nothing. Fields and services are bound
 * by name through DeclareFields and DeclareDependencies; OnDerivedEnter then passes the field
 * values to a model or manager, or sets a flag in the game state, and calls Finish last. A missing
 * service only skips its own call, so the action still finishes and the scenario moves on.
 */
#include "scenarios/actions/daily_quest_actions.h"

#include "engine/field_binder.h"
#include "scenarios/enum_field_names.h"
#include "scenarios/quest_scenario_manager.h"
#include "scenarios/season_quests_manager.h"

namespace scenarios {
namespace {

// Makes one parameter object per entry, in the order given; two entries with the same name stay
// separate. The quantity goes into the parameter, not into the id, whose last argument is fixed at
// 1.
std::vector<std::shared_ptr<progress::CollectibleParamForDailyQuests>> DailyQuestItems(
    const std::vector<ItemCreator>& creators) {
  std::vector<std::shared_ptr<progress::CollectibleParamForDailyQuests>> items;
  for (const auto& creator : creators)
    items.push_back(std::make_shared<progress::CollectibleParamForDailyQuests>(
        app::InventoryId(creator.Type, creator.Name, 1), creator.Quantity));
  return items;
}

}  // namespace

void ItemCreator::DeclareFields(engine::FieldSink& f) {
  f("Name", Name);
  f("Quantity", Quantity);
  f("Type", Type, EnumFieldNames<app::InventoryType>());
}

void AddDailyQuestToPlayer::DeclareFields(engine::FieldSink& f) {
  f("Name", Name);
  f("Description", Description);
  f("ActivityType", ActivityType, EnumFieldNames<progress::DailyActivity>());
  f("Targets", Targets);
  f("Rewards", Rewards);
  ScenarioBaseAction::DeclareFields(f);
}

void AddDailyQuestToPlayer::DeclareDependencies(core::di::DependencySink& d) {
  d("DailyQuestModel", DailyQuestModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void AddDailyQuestToPlayer::OnDerivedEnter() {
  // Built anew on each entry, so entering the state again hands over another quest and leaves
  // those given earlier untouched.
  auto quest = std::make_shared<progress::DailyQuest>();
  quest->Name = Name;
  quest->Description = Description;
  quest->ActivityType = ActivityType;
  // An item without a name is a design error: the inventory id refuses it, and the machine logs it.
  quest->Targets = DailyQuestItems(Targets);
  quest->Rewards = DailyQuestItems(Rewards);
  // Handed over only after both lists are converted, so the model never receives a half-filled
  // quest.
  if (DailyQuestModel) DailyQuestModel->AddDailyQuest(std::move(quest));
  Finish();
}

void SwitchGeneratorDailyQuest::DeclareFields(engine::FieldSink& f) {
  f("EnablePhotoFamiliars", EnablePhotoFamiliars);
  f("EnableCutPlants", EnableCutPlants);
  f("EnableBuyItems", EnableBuyItems);
  f("EnableAdsQuests", EnableAdsQuests);
  ScenarioBaseAction::DeclareFields(f);
}

void SwitchGeneratorDailyQuest::DeclareDependencies(core::di::DependencySink& d) {
  d("DailyQuestModel", DailyQuestModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void SwitchGeneratorDailyQuest::OnDerivedEnter() {
  // The four flags are matched by position, and as all are bools a swapped pair would still
  // compile: keep this order in step with the parameter's type. Every entry sends all four, so a
  // flag left unset is sent as false, not skipped.
  if (DailyQuestModel)
    DailyQuestModel->GeneratorIsActive({EnablePhotoFamiliars, EnableCutPlants, EnableBuyItems, EnableAdsQuests});
  Finish();
}

void SwitchGeneratorSeasonQuest::DeclareFields(engine::FieldSink& f) {
  f("Enable", Enable);
  ScenarioBaseAction::DeclareFields(f);
}

void SwitchGeneratorSeasonQuest::DeclareDependencies(core::di::DependencySink& d) {
  d("SeasonQuestsManager", SeasonQuestsManager);
  ScenarioBaseAction::DeclareDependencies(d);
}

void SwitchGeneratorSeasonQuest::OnDerivedEnter() {
  // Enable is passed on as it is and starts as false, so an action with the field left unset sends
  // false.
  if (SeasonQuestsManager) SeasonQuestsManager->IsActivated(Enable);
  Finish();
}

void SwitchOnNeyYearQuest::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("QuestScenarioManager", QuestScenarioManager);
  ScenarioBaseAction::DeclareDependencies(d);
}

void SwitchOnNeyYearQuest::OnDerivedEnter() {
  // The flag is set before CheckDB so that the check runs on the updated state; the other way
  // round it would still run with the old value. Without a game state the flag is skipped but the
  // check still runs. No save is requested here.
  if (app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr)
    state->NewYearQuestEnabled = true;
  if (QuestScenarioManager) QuestScenarioManager->CheckDB();
  Finish();
}

}  // namespace scenarios
