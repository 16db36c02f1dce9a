/*
 * Checks the helpers that dress a heroine's renderer: swapping one material, finding a transform
 * by name, rebinding bones and copying the mesh of a whole clothes model. The fixture builds a
 * fresh small skeleton and an empty renderer for each test. The tests pass in materials and meshes
 * that differ by name and compare names and addresses, so order and identity are checked as well
 * as count.
 */
#include "app/models/skinned_mesh_tools.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_fixture.h"

namespace app {
namespace {

using Names = std::vector<std::string>;

// A null slot reads as "-", so it keeps its place in the compared list instead of crashing the
// test.
Names MaterialNames(const engine::SkinnedMeshRenderer& renderer) {
  Names names;
  for (const auto& m : renderer.GetSharedMaterials()) names.push_back(m ? m->GetName() : "-");
  return names;
}

std::vector<std::shared_ptr<engine::Material>> Materials(const Names& names) {
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (const auto& n : names) materials.push_back(std::make_shared<engine::Material>(n));
  return materials;
}

struct SkinnedMeshToolsTest : testing::SceneFixture, ::testing::Test {
  // Root "Heroine" with the skeleton Hips > Spine > Head and a second "Head" under Hips/Extra.
  SkinnedMeshToolsTest() {
    heroine = Node("Heroine");
    engine::Node* hips = Node("Hips", heroine);
    spine = Node("Spine", hips);
    head = Node("Head", spine);
    // Both Heads lie three levels below the root; this one is added after the Spine branch, so a
    // walk in child order meets it second.
    Node("Head", Node("Extra", hips));
    body = heroine->AddComponent<engine::SkinnedMeshRenderer>();
  }
  engine::Node* heroine;
  engine::Node* spine;
  engine::Node* head;
  engine::SkinnedMeshRenderer* body;
};

TEST_F(SkinnedMeshToolsTest, SetMaterialReplacesTheFirstMaterialThatIsNotBody) {
  struct Case {
    Names before;
    Names after;
  };
  // In the first case Body_A is passed over and Skirt at index 1 becomes Dress. In the second
  // Shoes is replaced but the Skirt after it stays. LegsBody shows that "Body" counts anywhere in
  // the name. Without a candidate, or with an empty list, nothing is appended.
  for (const auto& c : {Case{{"Body_A", "Skirt", "Body_B"}, {"Body_A", "Dress", "Body_B"}},
                        Case{{"Shoes", "Skirt"}, {"Dress", "Skirt"}},
                        Case{{"Body_A", "LegsBody"}, {"Body_A", "LegsBody"}},
                        Case{{}, {}}}) {
    body->SetSharedMaterials(Materials(c.before));
    SkinnedMeshTools::SetMaterial(*body, std::make_shared<engine::Material>("Dress"));
    EXPECT_EQ(MaterialNames(*body), c.after);
  }
}

TEST_F(SkinnedMeshToolsTest, FindChildByNameSearchesDepthFirstFromTheRoot) {
  engine::Transform& root = heroine->GetTransform();
  // The root itself is a candidate, not just its descendants.
  EXPECT_EQ(SkinnedMeshTools::FindChildByName("Heroine", root), &root);
  EXPECT_EQ(SkinnedMeshTools::FindChildByName("Head", root), &head->GetTransform());
  EXPECT_EQ(SkinnedMeshTools::FindChildByName("Tail", root), nullptr);
}

TEST_F(SkinnedMeshToolsTest, TheClothesTakeTheHeroinesBonesByName) {
  engine::Node* dress = Node("Dress");
  engine::Node* dressSpine = Node("Spine", dress);
  engine::Node* dressTail = Node("Tail", dress);
  auto* dressMesh = dress->AddComponent<engine::SkinnedMeshRenderer>();
  auto mesh = std::make_shared<engine::Mesh>("dress");
  dressMesh->SetSharedMesh(mesh);
  dressMesh->SetSharedMaterials(Materials({"Body", "Cloth"}));
  // One bone has a namesake in the heroine, one has none and one is null already.
  dressMesh->SetBones({engine::Ref<engine::Transform>::FromThis(&dressSpine->GetTransform()),
                       engine::Ref<engine::Transform>::FromThis(&dressTail->GetTransform()), nullptr});

  SkinnedMeshTools::ProcessBonedObject(*body, *dressMesh, heroine->GetTransform());
  EXPECT_EQ(body->GetSharedMesh(), mesh);
  EXPECT_EQ(MaterialNames(*body), (Names{"Body", "Cloth"}));
  // Skin weights refer to bones by index, so the list keeps its length of 3: an unmatched bone
  // becomes null in its slot and is not dropped.
  ASSERT_EQ(body->GetBones().size(), 3u);
  EXPECT_EQ(body->GetBones()[0].Get(), &spine->GetTransform());
  EXPECT_EQ(body->GetBones()[1].Get(), nullptr);
  EXPECT_EQ(body->GetBones()[2].Get(), nullptr);
}

TEST_F(SkinnedMeshToolsTest, TheLastActiveRendererOfTheModelWins) {
  engine::Node* model = Node("Model");
  auto* first = Node("A", model)->AddComponent<engine::SkinnedMeshRenderer>();
  auto* second = Node("B", model)->AddComponent<engine::SkinnedMeshRenderer>();
  engine::Node* hidden = Node("C", model);
  auto* inactive = hidden->AddComponent<engine::SkinnedMeshRenderer>();
  // C comes last in child order, so without this it would win over B.
  hidden->SetActive(false);
  first->SetSharedMesh(std::make_shared<engine::Mesh>("first"));
  second->SetSharedMesh(std::make_shared<engine::Mesh>("second"));
  inactive->SetSharedMesh(std::make_shared<engine::Mesh>("inactive"));

  SkinnedMeshTools::AddSkinnedMeshTo(*body, *model, heroine->GetTransform());
  ASSERT_NE(body->GetSharedMesh(), nullptr);
  EXPECT_EQ(body->GetSharedMesh()->GetName(), "second");
}

}  // namespace
}  // namespace app
