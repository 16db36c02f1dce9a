/*
 * Checks the helpers that pose or start a clip on a ClipPlayer by clip name. The fixture puts one
 * clip, "Open", on a door node and keeps a pointer to its state, so each test can compare the
 * state's time and weight with the node's x position. Sampling poses the node at once, while
 * playing needs an engine step to move it.
 */
#include <gtest/gtest.h>

#include "engine/animation/clip_player.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "toolkit/animation/animation_extensions.h"
#include "../../engine/recorder.h"

namespace toolkit {
namespace {

struct AnimationExtensionsTest : engine::testing::EngineFixture, ::testing::Test {
  // The initializers run in declaration order: the root must exist before the door, and the door
  // before its player.
  engine::Node* root = world.CreateNode("Root");
  engine::Node* door = world.CreateNode("Door", root);
  engine::ClipPlayer* player = door->AddComponent<engine::ClipPlayer>();
  engine::ClipState* state = nullptr;

  void SetUp() override {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Open";
    clip->length = 2.f;
    // x goes from 0 to 4 in 2 s, so x is twice the clip time in seconds.
    clip->curves.push_back({engine::ClipProperty::LocalPositionX, engine::AnimationCurve::Linear(0.f, 0.f, 2.f, 4.f)});
    state = &player->AddClip(clip);
  }
  float X() const { return door->GetTransform().GetLocalPosition().x; }
};

TEST_F(AnimationExtensionsTest, SampleShowsOnePoseAndLeavesTheStateDisabled) {
  AnimationExtensions::Sample(*player, "Open", 0.5f);
  EXPECT_FLOAT_EQ(X(), 1.f);
  EXPECT_EQ(state->time, 0.5f);
  EXPECT_EQ(state->weight, 1.f);
  EXPECT_FALSE(state->enabled);
  // Normalized 0.75 of a 2 s clip is 1.5 s, so x is 3.
  AnimationExtensions::SampleNormalized(*player, "Open", 0.75f);
  EXPECT_FLOAT_EQ(X(), 3.f);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationExtensionsTest, PlayStartsTheClipAtItsSpeedAndNormalizedTime) {
  // A weight other than 1 shows that Play sets it back to full.
  state->weight = 0.2f;
  AnimationExtensions::Play(*player, "Open", 2.f, 0.25f);
  EXPECT_TRUE(player->IsPlaying("Open"));
  EXPECT_EQ(state->weight, 1.f);
  EXPECT_EQ(state->time, 0.5f);
  // Play starts at 0.25 * 2 s = 0.5 s; at speed 2 a step of 0.25 s adds 0.5 s, giving time 1 and x
  // 2.
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(state->time, 1.f);
  EXPECT_FLOAT_EQ(X(), 2.f);
}

TEST_F(AnimationExtensionsTest, AMissingClipThrowsWithTheNodePathAndChangesNothing) {
  // The unary plus turns each lambda into a plain function pointer, so that the braced list has a
  // single element type.
  for (auto call : {+[](engine::ClipPlayer& p) { AnimationExtensions::Sample(p, "Close", 0.f); },
                    +[](engine::ClipPlayer& p) { AnimationExtensions::SampleNormalized(p, "Close", 0.f); },
                    +[](engine::ClipPlayer& p) { AnimationExtensions::Play(p, "Close", 1.f, 0.f); }}) {
    try {
      call(*player);
      ADD_FAILURE() << "no error";
    } catch (const engine::MissingObjectError& e) {
      EXPECT_STREQ(e.what(), "Animation 'Close' not found in 'Root/Door'");
    }
  }
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(X(), 0.f);
}

}  // namespace
}  // namespace toolkit
