#include "scenarios/tutorial/help_arrow_view.h"

#include <gtest/gtest.h>

#include "core/di/scene_object_builder.h"
#include "engine/material.h"
#include "engine/render/renderer.h"
#include "engine/scene_test_types.h"
#include "engine/vector_math.h"
#include "scenarios/fake_interactive_objects.h"
#include "scenarios/tutorial/help_arrow_controller.h"

namespace scenarios {
namespace {

constexpr world::InteractiveObjectID kGirls = world::InteractiveObjectID::NPC_BusStop_Girls;

// A heroine with a pivot, the main camera looking along +Z, and the arrow's view on the heroine, steered by
// the real controller over scripted object positions.
struct HelpArrowViewTest : engine::testing::SceneFixture, ::testing::Test {
  core::di::SceneObjectBuilder container;
  std::shared_ptr<testing::FakeInteractiveObjects> objects = std::make_shared<testing::FakeInteractiveObjects>();
  std::shared_ptr<HelpArrowController> arrow = std::make_shared<HelpArrowController>();
  engine::Node* heroine = world.CreateNode("Heroine");
  engine::Node* pivot = world.CreateNode("Pivot");
  HelpArrowView* view = nullptr;

  HelpArrowViewTest() {
    Put("Prefabs/Tutorial/HelpArrow.template", R"({"root": {"name": "HelpArrow", "children": [{"name": "Inner"}]}})");
    arrow->InteractiveObjectsManager = objects;
    arrow->OnInjected();
    container.RegisterInstance<IHelpArrowController>(arrow);
    container.RegisterSceneObject<engine::Camera>("Main Camera");
    engine::Node* camera = world.CreateNode("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition({0.f, 10.f, -10.f});
    pivot->GetTransform().SetParent(&heroine->GetTransform(), false);
    pivot->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    heroine->SetActive(false);
    view = heroine->AddComponent<HelpArrowView>();
    view->_arrowPrefab = engine::AssetRef<engine::Template>("Prefabs/Tutorial/HelpArrow");
    view->_rotateAxelPointer = engine::Ref<engine::Transform>::FromThis(&pivot->GetTransform());
    view->_transformDefenitions = {{{0.f, 0.f, 0.f}, {}, {1.f, 1.f, 1.f}},
                                   {{0.f, 2.f, 0.f}, {}, {2.f, 2.f, 2.f}},
                                   {{0.f, 4.f, 0.f}, {}, {3.f, 3.f, 3.f}}};
    heroine->SetActive(true);
  }
  ~HelpArrowViewTest() override { arrow->OnDispose(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.05f);
  }
  engine::Node* Instance() { return view->Arrow(); }
  glm::vec3 Goal(glm::vec3 target) {
    const glm::vec3 from = pivot->GetTransform().GetPosition();
    return from + engine::Normalized(target - from) * 3.f;
  }
};

TEST_F(HelpArrowViewTest, PointsAtTheTeleporterThenAtTheObjectAndHidesNearIt) {
  ASSERT_TRUE(Instance());
  EXPECT_EQ(Instance()->GetName(), "HelpArrow(Clone)");
  EXPECT_EQ(Instance()->GetTransform().GetParent(), nullptr) << "at the scene root";
  EXPECT_FALSE(Instance()->ActiveSelf()) << "off until a target is wanted and found";
  // The girls are in another location: the manager answers with the teleporter towards them.
  objects->Place(kGirls, {0.f, 0.f, 20.f});
  arrow->EnableArrow(kGirls);
  EXPECT_TRUE(Instance()->ActiveSelf());
  Frames(30);
  EXPECT_LT(glm::distance(Instance()->GetTransform().GetPosition(), Goal({0.f, 0.f, 20.f})), 0.01f);
  // The location switch registers the girls themselves: no further call.
  objects->Place(kGirls, {20.f, 0.f, 0.f});
  Frames(30);
  EXPECT_LT(glm::distance(Instance()->GetTransform().GetPosition(), Goal({20.f, 0.f, 0.f})), 0.01f);

  // Within squared distance 6 of the pivot it hides while still wanted; further out it shows again.
  heroine->GetTransform().SetPosition({18.5f, 0.f, 0.f});
  Frames(1);
  EXPECT_FALSE(Instance()->ActiveSelf());
  EXPECT_TRUE(arrow->IsArrowEnabled());
  heroine->GetTransform().SetPosition({17.f, 0.f, 0.f});
  Frames(1);
  EXPECT_TRUE(Instance()->ActiveSelf());

  arrow->DisableArrow();
  EXPECT_FALSE(Instance()->ActiveSelf());
  EXPECT_EQ(arrow->ArrowTarget(), glm::vec3(20.f, 0.f, 0.f));
}

TEST_F(HelpArrowViewTest, TheInnerArrowBendsBetweenThePosesByHowItFacesTheCamera) {
  engine::Transform& inner = *Instance()->GetTransform().GetChild(0);
  const auto faceAt = [&](glm::vec3 direction) {
    objects->Place(kGirls, pivot->GetTransform().GetPosition() + direction * 1000.f);
    arrow->EnableArrow(kGirls);
    Frames(40);
  };
  // Straight along the camera's forward the value is exactly 0, a breakpoint: the pose stays as it was.
  inner.SetLocalPosition({7.f, 7.f, 7.f});
  faceAt({0.f, 0.f, 1.f});
  EXPECT_EQ(inner.GetLocalPosition(), glm::vec3(7.f, 7.f, 7.f));
  struct Case {
    float degreesFromForward;  // the arrow's heading about +Y, from the camera's forward
    glm::vec3 position;
    glm::vec3 scale;
  };
  // Pose value = sin(heading): 0.5 lies half-way between poses 0 and 1, -0.5 between poses 1 and 2.
  const Case cases[] = {{30.f, {0.f, 1.f, 0.f}, {1.5f, 1.5f, 1.5f}}, {-30.f, {0.f, 3.f, 0.f}, {2.5f, 2.5f, 2.5f}}};
  for (const auto& c : cases) {
    const float r = glm::radians(c.degreesFromForward);
    faceAt({std::sin(r), 0.f, std::cos(r)});
    EXPECT_LT(glm::distance(inner.GetLocalPosition(), c.position), 1e-3f) << c.degreesFromForward;
    EXPECT_LT(glm::distance(inner.GetLocalScale(), c.scale), 1e-3f) << c.degreesFromForward;
  }
  // Fewer than three poses: nothing changes.
  view->_transformDefenitions.pop_back();
  inner.SetLocalPosition({7.f, 7.f, 7.f});
  faceAt({std::sin(0.5f), 0.f, std::cos(0.5f)});
  EXPECT_EQ(inner.GetLocalPosition(), glm::vec3(7.f, 7.f, 7.f));
}

TEST_F(HelpArrowViewTest, ThePointerFadesOutNearItsTargetAndHidesAtOnceWithoutOne) {
  engine::Node* holder = world.CreateNode("Pointer");
  engine::Node* visible = world.CreateNode("Visible");
  visible->GetTransform().SetParent(&holder->GetTransform(), false);
  auto* renderer = visible->AddComponent<engine::Renderer>();
  renderer->SetMaterials({std::make_shared<engine::Material>("pointer")});
  engine::Node* target = world.CreateNode("Target");
  target->GetTransform().SetPosition({0.f, 0.f, 50.f});
  holder->SetActive(false);
  auto* pointer = holder->AddComponent<TutorialPointer>();
  pointer->Target = engine::Ref<engine::Transform>::FromThis(&target->GetTransform());
  holder->SetActive(true);

  // Far from its target it comes up to full in a second.
  for (int i = 0; i < 25; ++i) engine.Step(0.05f);
  EXPECT_FLOAT_EQ(pointer->Alpha(), 1.f);
  EXPECT_TRUE(visible->ActiveSelf());
  EXPECT_FLOAT_EQ(renderer->GetMaterials()[0]->GetFloat("_alpha"), 1.f);
  // Within 5 units it loses 1 per second: hidden after one second.
  target->GetTransform().SetPosition({0.f, 0.f, 4.f});
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  EXPECT_NEAR(pointer->Alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(renderer->GetMaterials()[0]->GetFloat("_alpha"), 0.5f, 1e-4f);
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  EXPECT_FALSE(visible->ActiveSelf());
  // Without a target: hidden at once.
  target->GetTransform().SetPosition({0.f, 0.f, 50.f});
  for (int i = 0; i < 25; ++i) engine.Step(0.05f);
  EXPECT_TRUE(visible->ActiveSelf());
  engine::Destroy(target);
  engine.Step(0.05f);
  engine.Step(0.05f);
  EXPECT_EQ(pointer->Alpha(), 0.f);
  EXPECT_FALSE(visible->ActiveSelf());
}

}  // namespace
}  // namespace scenarios
