/*
 * Tests a cue that plays and stops one sound on a target node, judged by the events the sound
 * manager recorded. The fixture points the cue at one node and keeps a second one for playing the
 * same sound elsewhere.
 */
#include <gtest/gtest.h>

#include "toolkit/animation/sound_animation_event.h"
#include "toolkit/audio/sound_extensions.h"
#include "fx_test_support.h"

namespace toolkit {
namespace {

using engine::SoundEventKind;

struct SoundAnimationEventTest : testing::FxFixture, ::testing::Test {
  // Members are built in declaration order, so the manager and both nodes exist before the
  // constructor body sets up the cue.
  engine::SoundManager* manager = AddSoundManager();
  engine::Node* hero = world.CreateNode("Hero");
  engine::Node* other = world.CreateNode("Other");
  SoundAnimationEvent cue;

  SoundAnimationEventTest() {
    cue.SetSound(Sound::CharRun);
    cue.TargetNode = engine::Ref<engine::Node>::FromThis(hero);
  }
  std::vector<engine::SoundEvent> Events() const { return {manager->GetEvents().begin(), manager->GetEvents().end()}; }
};

TEST_F(SoundAnimationEventTest, ANewCueHasItsDefaults) {
  const SoundAnimationEvent fresh;
  EXPECT_EQ(fresh.Sound(), Sound::None);
  EXPECT_EQ(fresh.TimeToPlay(), 1.f);
  EXPECT_EQ(fresh.TimeToStop(), -1.f);
  EXPECT_EQ(fresh.AnimationName(), "");
  EXPECT_FALSE(fresh.TargetNode.WasAssigned());
}

TEST_F(SoundAnimationEventTest, PlaysAsA3DSoundOnItsTargetUnlessTheSoundPlaysAnywhere) {
  cue.Play();
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].kind, SoundEventKind::Play);
  EXPECT_TRUE(Events()[0].is3D);
  EXPECT_EQ(Events()[0].transformId, hero->GetTransform().GetInstanceID());
  // The sound is still playing from the first call, so the second one adds no event.
  cue.Play();
  EXPECT_EQ(Events().size(), 1u);

  // Stopping comes before clearing, so that the stop event is wiped too and the one event counted
  // below is the play on the other node.
  SoundExtensions::Stop(Sound::CharRun);
  manager->ClearEvents();
  SoundExtensions::Play(Sound::CharRun, other->GetTransform());
  cue.Play();
  EXPECT_EQ(Events().size(), 1u) << "playing elsewhere also holds the cue back";
}

TEST_F(SoundAnimationEventTest, StopNeedsTheSoundPlayingAndLeaveStopsOnlyItsOwnTarget) {
  cue.Stop();
  EXPECT_TRUE(Events().empty());
  SoundExtensions::Play(Sound::CharRun, other->GetTransform());
  // The cue's own target has nothing playing, so the sound started on the other node must survive
  // this call.
  cue.Leave();
  EXPECT_TRUE(SoundExtensions::IsPlaying(Sound::CharRun)) << "the other node's sound goes on";

  SoundExtensions::Stop(Sound::CharRun);
  cue.Play();
  cue.Stop();
  EXPECT_FALSE(SoundExtensions::IsPlaying(Sound::CharRun));
}

TEST_F(SoundAnimationEventTest, AMissingTargetMakesTheCueDoNothing) {
  cue.TargetNode.Reset();
  cue.Play();
  cue.Leave();
  EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace toolkit
