/*
 * Checks the cheat that fills the collection with cards of all groups, using a fake save and a
 * container that injects both dependencies. The model works directly on the Pedia inside the
 * save's state, so entries seeded there count as already owned.
 */
#include "app/models/collections_model.h"

#include <gtest/gtest.h>

#include "app/fake_save_controller.h"
#include "core/di/container.h"

namespace app {
namespace {

TEST(CollectionsModelTest, TheCheatAddsEveryStarLevelOnce) {
  auto save = std::make_shared<testing::FakeSaveController>();
  auto groups = std::make_shared<CollectableGroupsDB>();
  for (auto [name, type] :
       {std::pair{"owl", CollectibleGroupType::Familiars}, std::pair{"clover", CollectibleGroupType::Plants}}) {
    CollectibleGroup g;
    g.Name = name;
    g.GroupType = type;
    groups->CollectibleGroups.push_back(g);
  }
  save->state.Pedia.Add("owl", 2);
  core::di::Container container;
  container.RegisterInstance<ISaveController>(save);
  container.RegisterInstance(groups);
  container.RegisterSingleton<CollectionsModel>();
  auto model = container.Resolve<CollectionsModel>();
  ASSERT_EQ(model->Pedia(), &save->state.Pedia);

  // The second call must add nothing. The seeded "owl 2" keeps its first place, then the owl gains
  // stars 1, 3 and 4, while the plant gets only 1 and 4.
  model->DEBUG_GetAllCollectables();
  model->DEBUG_GetAllCollectables();
  std::vector<std::string> entries;
  for (const auto& e : model->Pedia()->_list) entries.push_back(e->Name + " " + std::to_string(e->Stars));
  EXPECT_EQ(entries, (std::vector<std::string>{"owl 2", "owl 1", "owl 3", "owl 4", "clover 1", "clover 4"}));
}

}  // namespace
}  // namespace app
