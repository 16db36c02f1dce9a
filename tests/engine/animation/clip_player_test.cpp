/*
 * Plays clips through a clip player and compares the pose written to the node with the time kept
 * in each clip's state. The test clips map clip seconds straight to local y, so a height also
 * reads as a playback time. A test adds its clips, starts or samples them, and steps the engine,
 * which advances the enabled states and writes their pose.
 */
#include <gtest/gtest.h>

#include "engine/engine_module.h"
#include "engine/animation/clip_player.h"
#include "engine/transform.h"
#include "../glm_matchers.h"
#include "../recorder.h"

namespace engine::testing {
namespace {

// These tests rely on single steps of up to 3 s counting in full.
struct ClipPlayerTest : LongFrameEngineFixture, ::testing::Test {
  Node* node = world.CreateNode("Door");
  ClipPlayer* player = node->AddComponent<ClipPlayer>();

  static std::shared_ptr<const AnimationClip> Clip(std::string name, float length, WrapMode mode) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->wrapMode = mode;
    // Moves up by one unit per second.
    clip->curves.push_back({ClipProperty::LocalPositionY, AnimationCurve::Linear(0.f, 0.f, length, length)});
    return clip;
  }
};

TEST_F(ClipPlayerTest, AOnceClipPlaysToItsEndPoseThenStopsAndRewinds) {
  player->AddClip(Clip("Open", 1.f, WrapMode::Once));
  EXPECT_EQ(player->GetClipName(), "Open");
  EXPECT_FALSE(player->IsPlaying());
  ASSERT_TRUE(player->Play());
  engine.Step(0.5f);
  EXPECT_TRUE(player->IsPlaying("Open"));
  EXPECT_FLOAT_EQ(player->GetState("Open")->GetNormalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(node->GetTransform().GetLocalPosition().y, 0.5f);
  // The total of 1.25 s passes the 1 s end: the pose written is the one at 1 s, and only the
  // state's time goes back to 0.
  engine.Step(0.75f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->GetState("Open")->time, 0.f);
  EXPECT_FLOAT_EQ(node->GetTransform().GetLocalPosition().y, 1.f);
}

TEST_F(ClipPlayerTest, LoopAndClampForeverKeepPlaying) {
  player->AddClip(Clip("Spin", 1.f, WrapMode::Loop));
  player->AddClip(Clip("Hold", 1.f, WrapMode::ClampForever));
  player->Play("Spin");
  // 1.25 s wraps past the 1 s length to 0.25 s.
  engine.Step(1.25f);
  EXPECT_TRUE(player->IsPlaying("Spin"));
  EXPECT_FLOAT_EQ(node->GetTransform().GetLocalPosition().y, 0.25f);

  // Starting another clip stops the one that plays and rewinds it.
  player->Play("Hold");
  EXPECT_FALSE(player->IsPlaying("Spin"));
  EXPECT_EQ(player->GetState("Spin")->time, 0.f);
  engine.Step(3.f);
  EXPECT_TRUE(player->IsPlaying("Hold"));
  EXPECT_FLOAT_EQ(node->GetTransform().GetLocalPosition().y, 1.f);
}

TEST_F(ClipPlayerTest, PlayKeepsTheStateTimeAndSpeedScalesTheStep) {
  ClipState& state = player->AddClip(Clip("Slide", 2.f, WrapMode::Once));
  // A quarter of 2 s is 0.5 s, which Play must keep; the step then adds 0.25 s x speed 2, giving 1
  // s.
  state.SetNormalizedTime(0.25f);
  state.speed = 2.f;
  state.weight = 0.f;
  ASSERT_TRUE(player->Play("Slide"));
  EXPECT_EQ(state.weight, 1.f);
  EXPECT_EQ(state.time, 0.5f);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(state.time, 1.f);
  EXPECT_FALSE(player->Play("Missing"));
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, SampleWritesThePoseOfTheEnabledStatesOnce) {
  ClipState& state = player->AddClip(Clip("Lift", 4.f, WrapMode::Once));
  // Adding a clip doesn't enable its state, so the first Sample leaves y at 0.
  state.time = 3.f;
  player->Sample();
  EXPECT_FLOAT_EQ(node->GetTransform().GetLocalPosition().y, 0.f);
  state.enabled = true;
  player->Sample();
  EXPECT_FLOAT_EQ(node->GetTransform().GetLocalPosition().y, 3.f);
  EXPECT_FLOAT_EQ(state.time, 3.f);
}

TEST_F(ClipPlayerTest, ADisabledPlayerDoesNotAdvance) {
  player->AddClip(Clip("Open", 1.f, WrapMode::Once));
  player->Play();
  player->SetEnabled(false);
  engine.Step(0.5f);
  EXPECT_EQ(player->GetState("Open")->time, 0.f);
  // Disabling also takes the player off the module's list of members to advance.
  EXPECT_EQ(engine.FindModule<AnimatedMembers<ClipPlayer>>()->members.Size(), 0u);
  EXPECT_FALSE(player->SetClip("Missing"));
}

}  // namespace
}  // namespace engine::testing
