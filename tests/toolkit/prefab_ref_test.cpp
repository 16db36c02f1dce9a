/*
 * Checks a placeholder component that swaps its node for an instance of a template. Template files
 * go into a temporary folder that serves as the resource root; a node holding PrefabRef is then
 * loaded from JSON, or built inactive and switched on. The swap happens at once, so the checks
 * follow without running a frame. The lookup functions also swap placeholders that are still
 * inactive. Results are read from the node tree, the captured log and the static list that
 * Receiver fills.
 */
#include "toolkit/prefab_ref.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/recorder.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/toolkit_components.h"

namespace toolkit {
namespace {

using engine::Node;

struct PrefabMarker : engine::Component {};

// Sits beside PrefabRef on the placeholder and notes the name of the node it is told about. The
// list is static and outlives a test, so it has to be cleared before use.
struct Receiver : engine::Component, IInstantiateReceiver {
  static inline std::vector<std::string> heard;
  void OnInstantiate(Node* instance) override { heard.push_back(instance ? instance->GetName() : "null"); }
};

// Hands out a node made in code, so that the placement of interface rectangles can be checked.
struct RectPrefabRef : PrefabRef {
  // Size 7 by 7 and scale 4 differ from the placeholder's 30 by 40 and from the expected scale of
  // 1, so values that were not overwritten show up.
  Node* CreateInstance() override {
    Node* go = engine::ui::RectTransform::CreateNode("Panel(Clone)");
    auto& rect = static_cast<engine::ui::RectTransform&>(go->GetTransform());
    rect.SetSizeDelta({7.f, 7.f});
    go->GetTransform().SetLocalScale(glm::vec3(4.f));
    return go;
  }
};

struct PrefabRefTest : engine::testing::EngineFixture, ::testing::Test {
  // Types have to be registered before a template naming them is read. Coin's own position and
  // scale differ from the slot's, which shows whether they leak into the result.
  PrefabRefTest() {
    RegisterToolkitComponents();
    engine::ComponentRegistry::Register<PrefabMarker>("PrefabRefTest.Marker");
    engine::ComponentRegistry::Register<Receiver>("PrefabRefTest.Receiver");
    Receiver::heard.clear();
    Write("Prefabs/Coin.template",
          R"({"root": {"name": "Coin", "position": [5, 5, 5], "scale": [2, 2, 2],
              "components": [{"type": "PrefabRefTest.Marker"}]}})");
    Write("Prefabs/BigCoin.template", R"({"root": {"name": "BigCoin"}})");
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << text;
  }
  // A parent moved and turned, holding one placeholder "Slot" for the given template.
  Node* PlaceholderUnderMovedParent(const std::string& prefab, bool usePrefabPosition) {
    nlohmann::json ref = {{"type", "PrefabRef"},
                          {"fields", {{"prefab", prefab}, {"usePrefabPosition", usePrefabPosition}}}};
    // nlohmann turns a braced list into an object when each element is a pair starting with a
    // string, and into an array otherwise. So position becomes an array of numbers, and components
    // becomes an array because its first element is an object.
    nlohmann::json doc = {
        {"root",
         {{"name", "Parent"},
          {"position", {10, 0, 0}},
          {"rotation", {0, 90, 0}},
          {"children",
           {{{"name", "Slot"},
             {"position", {1, 2, 3}},
             {"rotation", {0, 30, 0}},
             {"scale", {3, 3, 3}},
             {"components", {ref, {{"type", "PrefabRefTest.Receiver"}}}}}}}}}};
    auto original = engine::Template::FromJson(doc, "Parent");
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function
    // returning a pointer. Callers get null on failure and assert on it.
    EXPECT_TRUE(original);
    return original ? engine::Instantiate(*original) : nullptr;
  }

  // Members are built in this order and torn down in reverse: the folder must exist before root
  // reads its path, and outlive it. They are ready before the constructor body, which already
  // writes files.
  engine::TempFolder folder;
  engine::ScopedResourceRoot root{folder.Path()};
  engine::LogCapture log;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PrefabRefTest, PlaceholderIsReplacedInTheSameFrameWithItsPlacement) {
  const glm::quat parentRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  const glm::quat slotRotation = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0));
  struct Case {
    bool usePrefabPosition;
    glm::vec3 localPosition;
    glm::quat localRotation;
  };
  // Turning (1, 2, 3) by 90 degrees about y gives (3, 2, -1), so the second case expects local
  // position (13, 2, -1) and a turn of 120 degrees.
  const Case cases[] = {
      {false, {1, 2, 3}, slotRotation},
      // The placeholder's world values are taken over as local values.
      {true, glm::vec3(10, 0, 0) + parentRotation * glm::vec3(1, 2, 3), parentRotation * slotRotation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usePrefabPosition);
    Receiver::heard.clear();
    log.Clear();
    Node* parent = PlaceholderUnderMovedParent("Prefabs/Coin", c.usePrefabPosition);
    ASSERT_TRUE(parent);
    // No frame has run: the placeholder is already gone and the instance carries its name.
    ASSERT_EQ(parent->GetChildCount(), 1);
    Node* instance = parent->GetChild(0);
    EXPECT_TRUE(engine::IsAlive(instance));
    EXPECT_EQ(instance->GetName(), "Slot");
    EXPECT_TRUE(instance->GetComponent<PrefabMarker>());
    EXPECT_FALSE(instance->GetComponent<PrefabRef>());
    const engine::Transform& t = instance->GetTransform();
    ExpectNear(t.GetLocalPosition(), c.localPosition);
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(t.GetLocalRotation(), c.localRotation)), 1.f, 1e-4f);
    EXPECT_EQ(t.GetLocalScale(), glm::vec3(1.f));
    // Coin has no Receiver, so this single entry came from the one on the placeholder.
    EXPECT_EQ(Receiver::heard, std::vector<std::string>{"Slot"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=#FF9090>Prefab 'Slot' instantiated</color>"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

// No such file is written. The placeholder goes all the same, and its receiver is not called, not
// even with null, which would have left an entry.
TEST_F(PrefabRefTest, FailingTemplateIsReportedAndThePlaceholderStillGoes) {
  Node* parent = PlaceholderUnderMovedParent("Prefabs/Missing", false);
  ASSERT_TRUE(parent);
  EXPECT_EQ(parent->GetChildCount(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Parent(Clone)/Slot : can't create instance!"));
  EXPECT_TRUE(Receiver::heard.empty());
}

TEST_F(PrefabRefTest, DontChangeParentLeavesTheInstanceAtTheRoot) {
  Node* holder = world.CreateNode("Holder");
  Node* slot = world.CreateNode("Slot", holder);
  // Kept inactive until both fields are set, because SetActive(true) performs the swap.
  slot->SetActive(false);
  auto* ref = slot->AddComponent<PrefabRef>();
  ref->prefab = engine::AssetRef<engine::Template>("Prefabs/Coin");
  ref->dontChangeParent = true;
  slot->SetActive(true);
  EXPECT_EQ(holder->GetChildCount(), 0);
  Node* instance = world.FindNode("Slot");
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->GetParent(), nullptr);
  EXPECT_TRUE(instance->GetComponent<PrefabMarker>());
}

TEST_F(PrefabRefTest, InterfacePlaceholderCopiesItsRectangle) {
  Node* canvas = engine::ui::RectTransform::CreateNode("Canvas");
  Node* slot = engine::ui::RectTransform::CreateNode("Slot", canvas);
  slot->SetActive(false);
  auto& source = static_cast<engine::ui::RectTransform&>(slot->GetTransform());
  source.SetAnchors({0.1f, 0.2f}, {0.7f, 0.9f});
  source.SetPivot({0.25f, 0.75f});
  source.SetSizeDelta({30.f, 40.f});
  source.SetAnchoredPosition({12.f, -8.f});
  // Read back after the rectangle is set, so writing it again changes the depth and leaves x and y
  // as the anchored position made them.
  glm::vec3 local = source.GetLocalPosition();
  local.z = 6.f;
  source.SetLocalPosition(local);
  slot->AddComponent<RectPrefabRef>();
  slot->SetActive(true);

  ASSERT_EQ(canvas->GetChildCount(), 1);
  Node* instance = canvas->GetChild(0);
  EXPECT_EQ(instance->GetName(), "Slot");
  auto& copy = static_cast<engine::ui::RectTransform&>(instance->GetTransform());
  EXPECT_EQ(copy.GetAnchorMin(), glm::vec2(0.1f, 0.2f));
  EXPECT_EQ(copy.GetAnchorMax(), glm::vec2(0.7f, 0.9f));
  EXPECT_EQ(copy.GetPivot(), glm::vec2(0.25f, 0.75f));
  EXPECT_NEAR(copy.GetSizeDelta().x, 30.f, 1e-4f);
  EXPECT_NEAR(copy.GetSizeDelta().y, 40.f, 1e-4f);
  EXPECT_NEAR(copy.GetAnchoredPosition().x, 12.f, 1e-4f);
  EXPECT_NEAR(copy.GetAnchoredPosition().y, -8.f, 1e-4f);
  EXPECT_FLOAT_EQ(copy.GetLocalPosition().z, 6.f);
  EXPECT_EQ(copy.GetLocalScale(), glm::vec3(1.f));
}

TEST_F(PrefabRefTest, LookupsReplaceTheInactivePlaceholdersTheyMeet) {
  Node* top = world.CreateNode("Top");
  // A placeholder without a template does not count; the one after it does.
  Node* empty = world.CreateNode("Empty", top);
  empty->SetActive(false);
  empty->AddComponent<PrefabRef>();
  Node* slot = world.CreateNode("Slot", top);
  slot->SetActive(false);
  slot->AddComponent<PrefabRef>()->prefab = engine::AssetRef<engine::Template>("Prefabs/Coin");

  // No live marker exists yet, so the search has to swap the Slot placeholder for a Coin and
  // return the marker of the new instance.
  PrefabMarker* marker = PrefabRef::FindComponentInChildren<PrefabMarker>(*top);
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->GetNode().GetName(), "Slot");
  EXPECT_EQ(marker->GetNode().GetParent(), top);
  EXPECT_FALSE(engine::IsAlive(slot));
  EXPECT_TRUE(engine::IsAlive(empty));
  // Now a plain T is found first, without touching the placeholder.
  EXPECT_EQ(PrefabRef::FindComponentInChildren<PrefabMarker>(*top), marker);
  EXPECT_TRUE(engine::IsAlive(empty));

  Node* other = world.CreateNode("Other", top);
  other->SetActive(false);
  other->AddComponent<PrefabRef>()->prefab = engine::AssetRef<engine::Template>("Prefabs/BigCoin");
  Node* found = PrefabRef::FindChild(*top, "Other");
  ASSERT_TRUE(found);
  EXPECT_NE(found, other);
  EXPECT_EQ(found->GetName(), "Other");
  EXPECT_EQ(PrefabRef::FindChild(*top, "Nobody"), nullptr);
  EXPECT_EQ(PrefabRef::Find("Top"), top);
}

// The template holds a reference to itself, so swapping would go on without end; the logged error
// shows that the nesting is cut off.
TEST_F(PrefabRefTest, SelfNestingTemplateStopsWithAnError) {
  Write("Prefabs/Loop.template",
        R"({"root": {"name": "Loop", "components": [{"type": "PrefabRef", "fields": {"prefab": "Prefabs/Loop"}}]}})");
  Node* slot = world.CreateNode("Slot");
  slot->SetActive(false);
  slot->AddComponent<PrefabRef>()->prefab = engine::AssetRef<engine::Template>("Prefabs/Loop");
  slot->SetActive(true);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "nest deeper"));
}

}  // namespace
}  // namespace toolkit
