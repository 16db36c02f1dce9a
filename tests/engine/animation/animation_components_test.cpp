/*
 * Checks that Animator and ClipPlayer components can be described in a template file, loaded,
 * instantiated and played. Each test writes its JSON into a temporary folder that serves as the
 * resource root, then loads it by a path without extension. The animator finds its controller
 * through such a path too, while the clip player carries its clips inside the template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animation_components.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "../recorder.h"

namespace engine::testing {
namespace {

// The keys of the curve are listed backwards on purpose, time 2 before time 0, to show that
// reading puts them in order.
constexpr const char* kDoor = R"({"root": {
  "name": "Door",
  "components": [
    {"type": "Animator", "fields": {"controller": "Controllers/Door", "speed": 2, "applyRootMotion": true}},
    {"type": "ClipPlayer", "fields": {"clip": "Swing", "clips": [
      {"name": "Open", "length": 1},
      {"name": "Swing", "length": 2, "wrapMode": "Loop", "curves": [
        {"property": "LocalPositionY", "curve": {"keys": [{"time": 2, "value": 4, "inTangent": 2},
                                                          {"time": 0, "value": 0, "outTangent": 2}]}}]}
    ]}}
  ]
}})";

constexpr const char* kController = R"({"layers": [{"name": "Base Layer", "states": [{"name": "Closed", "length": 4}]}]})";

// The member order matters: root needs the path of folder, so folder is built first and destroyed
// last.
struct AnimationComponentsTest : LongFrameEngineFixture, ::testing::Test {
  TempFolder folder;
  ScopedResourceRoot root{folder.Path()};

  AnimationComponentsTest() {
    // The component types have to be registered before a template that names them is loaded.
    RegisterAnimationComponents();
    Put("Controllers/Door.json", kController);
    Put("Prefabs/Door.template", kDoor);
  }
  void Put(const std::filesystem::path& relative, std::string_view content) {
    std::filesystem::create_directories((folder / relative).parent_path());
    std::ofstream(folder / relative, std::ios::binary) << content;
  }
};

TEST_F(AnimationComponentsTest, TemplatesCarryAnimatorsAndClipPlayers) {
  auto door = Template::Load("Prefabs/Door");
  ASSERT_NE(door, nullptr);
  Node* copy = Instantiate(*door);
  ASSERT_NE(copy, nullptr);

  auto* animator = copy->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->GetController(), nullptr);
  EXPECT_EQ(animator->GetController()->GetName(), "Controllers/Door");
  EXPECT_EQ(animator->GetSpeed(), 2.f);
  EXPECT_TRUE(animator->GetApplyRootMotion());

  auto* player = copy->GetComponent<ClipPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetStateCount(), 2);
  // The "clip" field picks the default by name, not by position: Swing is second in the list, and
  // Play without a name starts it.
  EXPECT_EQ(player->GetClipName(), "Swing");
  EXPECT_EQ(player->GetState("Swing")->wrapMode, WrapMode::Loop);
  player->Play();
  engine.Step(0.5f);
  // 0.5 s x 2 / 4 s of the animator; the clip's curve keys were sorted when read.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  // The curve runs from 0 to 4 in two seconds with a slope of 2 at both ends, so it is a straight
  // line and gives 1 at 0.5 s. The animator's speed of 2 does not affect the clip player.
  EXPECT_FLOAT_EQ(copy->GetTransform().GetLocalPosition().y, 1.f);

  // A copy of the live node carries the same data.
  Node* second = Instantiate(*copy);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetComponent<Animator>()->GetController(), animator->GetController());
  EXPECT_EQ(second->GetComponent<ClipPlayer>()->GetState("Swing")->GetClip().curves.at(0).curve,
            player->GetState("Swing")->GetClip().curves.at(0).curve);
  EXPECT_EQ(second->GetComponent<ClipPlayer>()->GetClipName(), "Swing");
}

TEST_F(AnimationComponentsTest, AMissingControllerLeavesTheAnimatorEmpty) {
  LogCapture log;
  Put("Prefabs/Lost.template",
      R"({"root": {"name": "Lost", "components": [{"type": "Animator", "fields": {"controller": "Controllers/Lost"}}]}})");
  Node* copy = Instantiate(*Template::Load("Prefabs/Lost"));
  ASSERT_NE(copy, nullptr);
  // A controller that can't be found doesn't stop the node from being created; the animator just
  // has no layers, and the error names the path.
  EXPECT_EQ(copy->GetComponent<Animator>()->GetLayerCount(), 0);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Controllers/Lost"));
}

}  // namespace
}  // namespace engine::testing
