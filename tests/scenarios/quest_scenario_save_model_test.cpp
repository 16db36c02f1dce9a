/*
 * Checks that the save model works directly on the game state's map, where saving under a name
 * already present replaces that entry.
 */
#include "scenarios/quest_scenario_save_model.h"

#include <gtest/gtest.h>

#include "app/fake_save_controller.h"

namespace scenarios {
namespace {

struct QuestScenarioSaveModelTest : ::testing::Test {
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  app::GameState& State() { return save->state; }
};

TEST_F(QuestScenarioSaveModelTest, ReplacesAndRemovesSavesInTheGameStatesOwnMap) {
  QuestScenarioSaveModel model;
  model.SaveController = save;
  // No container builds the model here, so the controller is set by hand and OnInjected follows
  // it.
  model.OnInjected();
  auto first = std::make_shared<ScenarioSave>();
  first->ScenarioName = "A";
  auto second = std::make_shared<ScenarioSave>();
  second->ScenarioName = "B";
  auto replacement = std::make_shared<ScenarioSave>();
  replacement->ScenarioName = "A";
  model.SaveScenarioProgress(first);
  model.SaveScenarioProgress(second);
  // The order goes from A, B to B, A, so second comes first.
  model.SaveScenarioProgress(replacement);
  // A live view of the game state's own map; the replacement takes its place at the end.
  EXPECT_EQ(&model.GetAllSaves(), &State().ScenarioSaves);
  ASSERT_EQ(State().ScenarioSaves.size(), 2u);
  EXPECT_EQ(State().ScenarioSaves.begin()->second, second);
  EXPECT_EQ(State().ScenarioSaves.at("A"), replacement);
  model.RemoveSave("A");
  // No save is called Z; the call changes nothing and the size stays 1.
  model.RemoveSave("Z");
  EXPECT_FALSE(State().ScenarioSaves.contains("A"));
  EXPECT_EQ(State().ScenarioSaves.size(), 1u);
}

}  // namespace
}  // namespace scenarios
