/*
 * Tests the components that tie a sound to a node's life: one plays while enabled, one plays at
 * start until destroyed, and one plays on a click. The fixture sets up a manager with a short tap
 * and a looping forest sound, and the tests compare the events and instances it records.
 */
#include "toolkit/audio/sound_components.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_manager.h"
#include "engine/recorder.h"

namespace toolkit {
namespace {

using engine::SoundEventKind;

struct SoundComponentsTest : engine::testing::EngineFixture, ::testing::Test {
  engine::SoundManager* manager = nullptr;
  SoundComponentsTest() {
    manager = world.CreateNode("SoundManager")->AddComponent<engine::SoundManager>();
    engine::SoundManagerConfig config;
    config.groups = {{"ButtonTap", {{"tap", 0.5f, false, ""}}}, {"Forest", {{"forest", 9.f, true, ""}}}};
    manager->Configure(config);
  }
  // Reduces the events to kind and transform id, so that a whole sequence can be compared in one
  // expectation.
  std::vector<std::pair<SoundEventKind, int>> Events() {
    std::vector<std::pair<SoundEventKind, int>> out;
    for (const auto& e : manager->GetEvents()) out.emplace_back(e.kind, e.transformId);
    return out;
  }
};

TEST_F(SoundComponentsTest, SoundBetweenEnableAndDisablePlaysWhileEnabledOnItsTransform) {
  engine::Node* node = world.CreateNode("Ambience");
  // The node is inactive while the component is added, so enabling happens after _sound has been
  // set. A new component holds None and would have nothing to play.
  node->SetActive(false);
  auto* sound = node->AddComponent<SoundBetweenEnableAndDisable>();
  sound->_sound = Sound::Forest;
  const int id = node->GetTransform().GetInstanceID();

  node->SetActive(true);
  sound->SetEnabled(false);
  EXPECT_EQ(Events(), (std::vector<std::pair<SoundEventKind, int>>{{SoundEventKind::Play, id},
                                                                    {SoundEventKind::Stop, id}}));
}

TEST_F(SoundComponentsTest, SoundOnStartPlaysBeforeTheFirstFrameAndStopsWhenDestroyed) {
  engine::Node* node = world.CreateNode("Start");
  node->AddComponent<SoundOnStart>()->_sound = Sound::Forest;
  // Adding the component plays nothing yet, which leaves time to assign _sound before the first
  // step.
  EXPECT_TRUE(manager->GetEvents().empty());
  engine.Step(0.1f);
  ASSERT_EQ(manager->GetEvents().size(), 1u);
  world.DestroyImmediate(*node);
  EXPECT_TRUE(manager->GetInstances().empty());
  EXPECT_EQ(manager->GetEvents().back().kind, SoundEventKind::Stop);
}

TEST_F(SoundComponentsTest, NewComponentsHoldNoneExceptTapSoundWhichTapsTheButtonSound) {
  engine::Node* node = world.CreateNode("Button");
  EXPECT_EQ(node->AddComponent<SoundOnStart>()->_sound, Sound::None);
  EXPECT_EQ(node->AddComponent<SoundBetweenEnableAndDisable>()->_sound, Sound::None);
  auto* tap = node->AddComponent<TapSound>();
  // SetSound has not been called, so this click shows the built-in default.
  tap->OnClick();
  ASSERT_EQ(manager->GetEvents().size(), 1u);
  EXPECT_EQ(manager->GetEvents()[0].name, "ButtonTap");
  EXPECT_FALSE(manager->GetEvents()[0].is3D);
  tap->SetSound(Sound::None);
  tap->OnClick();
  // A click with None adds nothing, so the count is still the one from the first click.
  EXPECT_EQ(manager->GetEvents().size(), 1u);
}

}  // namespace
}  // namespace toolkit
