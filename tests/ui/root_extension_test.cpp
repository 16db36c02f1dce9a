/*
 * Checks how RootExtension puts new nodes under a parent and how it empties one. Given a panel id,
 * AddChild looks for a matching slot below the parent and falls back to the parent itself; without
 * an id it attaches directly and resets copies that have no rectangle transform. DestroyChildren
 * works in two stages, so its test looks once before and once after a frame step. The tests share
 * a root with three slots and a template whose values differ from the reset ones.
 */
#include "ui/root_extension.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "ui/scene_components.h"

namespace ui {
namespace {

class RootExtensionTest : public ::testing::Test {
 protected:
  RootExtensionTest() {
    RegisterSceneComponents();
    // Differs from the template's layer 1, so a test can tell a layer taken from the parent from
    // one that was kept.
    root->SetLayer(5);
    for (int i = 0; i < 3; ++i) engine::ui::RectTransform::CreateNode("Slot" + std::to_string(i), root);
  }
  // The flag decides whether the root has a RectTransform, which is what AddChild's treatment
  // depends on. Position (5, 6, 0) and scale 2 are far from the reset values 0 and 1, so a reset
  // cannot go unnoticed.
  static std::shared_ptr<engine::Template> Prefab(bool rect) {
    const std::string transform = rect ? R"({"type": "RectTransform"})" : "";
    return engine::Template::FromJson(
        nlohmann::json::parse(R"({"root": {"name": "Window", "position": [5, 6, 0], "scale": [2, 2, 2], "layer": 1,
                                   "components": [)" + transform + "]}}"),
        "Window");
  }

  // Members are initialised in declaration order: the engine must exist before the world is taken
  // from it and the root node is created.
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();
  engine::Node* root = engine::ui::RectTransform::CreateNode("Root");
};

TEST_F(RootExtensionTest, AWindowGoesIntoTheSlotOfItsIdKeepingItsLocalValues) {
  struct Case {
    GuiPanelID id;
    const char* parent;
  } const cases[] = {{GuiPanelID::GameInput, "Slot0"}, {GuiPanelID::AtticCustomization, "Slot2"},
                     // No such slot: directly under the parent.
                     {GuiPanelID::Warning, "Root"}};
  for (const Case& c : cases) {
    engine::Node* window = RootExtension::AddChild(root, *Prefab(true), c.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTransform().GetParent()->GetNode().GetName(), c.parent);
    EXPECT_EQ(window->GetTransform().GetLocalPosition(), glm::vec3(5.f, 6.f, 0.f));
    EXPECT_EQ(window->GetTransform().GetLocalScale(), glm::vec3(2.f));
  }
}

TEST_F(RootExtensionTest, AWindowWithoutARectangleTransformStaysUnparented) {
  // The copy is still returned, so the caller holds a node that has no parent.
  engine::Node* copy = RootExtension::AddChild(root, *Prefab(false), GuiPanelID::GameInput);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform().GetParent(), nullptr);
}

TEST_F(RootExtensionTest, AChildKeepsItsLocalLayoutWhenItIsInterfaceAndIsResetOtherwise) {
  engine::Node* interfaceCopy = RootExtension::AddChild(root, *Prefab(true));
  EXPECT_EQ(&interfaceCopy->GetTransform().GetParent()->GetNode(), root);
  EXPECT_EQ(interfaceCopy->GetTransform().GetLocalPosition(), glm::vec3(5.f, 6.f, 0.f));
  EXPECT_EQ(interfaceCopy->GetLayer(), 1);

  // The second call passes no template at all; the node it creates must end up with the same zero
  // position, unit scale and parent's layer as a plain copy.
  for (engine::Node* plain : {RootExtension::AddChild(root, *Prefab(false)), RootExtension::AddChild(root)}) {
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(&plain->GetTransform().GetParent()->GetNode(), root);
    EXPECT_EQ(plain->GetTransform().GetLocalPosition(), glm::vec3(0.f));
    EXPECT_EQ(plain->GetTransform().GetLocalScale(), glm::vec3(1.f));
    EXPECT_EQ(plain->GetLayer(), 5);
  }
  // Without a parent the copy is left as it is.
  engine::Node* loose = RootExtension::AddChild(nullptr, *Prefab(false));
  EXPECT_EQ(loose->GetTransform().GetParent(), nullptr);
  EXPECT_EQ(loose->GetTransform().GetLocalPosition(), glm::vec3(5.f, 6.f, 0.f));
}

TEST_F(RootExtensionTest, DestroyChildrenDetachesAtOnceAndDestroysAtTheEndOfTheFrame) {
  // Taken while the slot is still attached, since GetChild can no longer reach it after the call.
  engine::Ref<engine::Node> first = engine::Ref<engine::Node>::FromThis(root->GetChild(0));
  RootExtension::DestroyChildren(root->GetTransform());
  EXPECT_EQ(root->GetChildCount(), 0);
  // The reference already reads null here, before the frame has ended.
  EXPECT_EQ(first.Get(), nullptr);
  engine.Step(0.02f);
  EXPECT_EQ(world.FindNode("Slot0"), nullptr);
}

}  // namespace
}  // namespace ui
