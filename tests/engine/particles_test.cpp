/*
 * Steps particle systems through fixed frames and checks when they emit, play and stop. Playing
 * outlasts emission: a one-shot system emits for its duration and goes on until its last particles
 * have died. Frame lengths are binary fractions such as 0.25, so the summed times are exact and
 * the checks can sit right on a boundary.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>

#include "recorder.h"

namespace engine::testing {
namespace {

struct ParticlesTest : LongFrameEngineFixture, ::testing::Test {
  // A lifetime of 0 leaves no particles to wait for, so such a one-shot system finishes exactly at
  // its duration.
  ParticleSystem* MakeSystem(const char* name, float duration, bool loop, float lifetime, Node* parent = nullptr) {
    Node* node = world.CreateNode(name, parent);
    auto* system = node->AddComponent<ParticleSystem>();
    system->duration = duration;
    system->loop = loop;
    system->startLifetime = lifetime;
    return system;
  }
};

TEST_F(ParticlesTest, AOneShotSystemPlaysUntilItsLastParticlesDie) {
  ParticleSystem* system = MakeSystem("Sparks", 1.f, false, 0.5f);
  EXPECT_TRUE(system->IsStopped());
  system->Play();
  EXPECT_TRUE(system->IsPlaying());

  engine.RunFrames(4, 0.25f);
  // Emission is over at 1 s, the particles emitted last live until 1.5 s.
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying());
  engine.Step(0.25f);
  // This is 1.25 s, with the last particles still alive; the next step reaches 1.5 s and ends the
  // system.
  EXPECT_TRUE(system->IsPlaying());
  engine.Step(0.25f);
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticlesTest, StopEndsPlayingAtOnceAndClearingAlsoRemovesTheParticles) {
  ParticleSystem* kept = MakeSystem("Kept", 2.f, false, 1.f);
  ParticleSystem* cleared = MakeSystem("Cleared", 2.f, false, 1.f);
  kept->Play();
  cleared->Play();
  engine.Step(0.5f);

  kept->Stop();
  cleared->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(kept->IsPlaying());
  EXPECT_TRUE(kept->HasParticles());
  EXPECT_TRUE(cleared->IsStopped());

  // Stopping came at 0.5 s and particles live for 1 s, so the last of them die at 1.5 s. This step
  // reaches 1.25 s, the next one 1.5 s.
  engine.Step(0.75f);
  EXPECT_TRUE(kept->HasParticles());
  engine.Step(0.25f);
  EXPECT_TRUE(kept->IsStopped());
}

TEST_F(ParticlesTest, ALoopingSystemKeepsPlayingAndWrapsItsTime) {
  ParticleSystem* system = MakeSystem("Smoke", 1.f, true, 0.5f);
  system->Play();
  engine.RunFrames(10, 0.25f);
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_TRUE(system->IsEmitting());
  // Ten frames make 2.5 s, which is two full loops of 1 s and 0.5 s into the third.
  EXPECT_FLOAT_EQ(system->GetTime(), 0.5f);
}

TEST_F(ParticlesTest, PlayingAPlayingSystemGoesOn) {
  ParticleSystem* system = MakeSystem("Sparks", 1.f, false, 0.f);
  system->Play();
  engine.Step(0.5f);
  system->Play();
  // The second Play neither restarts the clock nor adds time; otherwise the system would still be
  // playing after the next half second.
  EXPECT_FLOAT_EQ(system->GetTime(), 0.5f);
  engine.Step(0.5f);
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticlesTest, ChildSystemsFollowOnlyOnActiveDescendants) {
  ParticleSystem* root = MakeSystem("Root", 1.f, false, 0.f);
  ParticleSystem* child = MakeSystem("Child", 1.f, false, 0.f, &root->GetNode());
  ParticleSystem* hidden = MakeSystem("Hidden", 1.f, false, 0.f, &root->GetNode());
  hidden->GetNode().SetActive(false);

  root->Play();
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_FALSE(hidden->IsPlaying());
  root->Stop();
  EXPECT_FALSE(child->IsPlaying());

  // Passing false limits the call to this system, so the child stopped above stays stopped.
  root->Play(false);
  EXPECT_TRUE(root->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticlesTest, DeactivatingStopsAndClearsAndPlayOnAwakePlaysOnActivation) {
  ParticleSystem* system = MakeSystem("Fire", 1.f, true, 1.f);
  // Set after the component was added to an active node, so it is the reactivation below that acts
  // on it.
  system->playOnAwake = true;
  system->Play();
  system->GetNode().SetActive(false);
  EXPECT_TRUE(system->IsStopped());
  system->GetNode().SetActive(true);
  EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticlesTest, SystemsAdvanceByGameTime) {
  ParticleSystem* paused = MakeSystem("Paused", 1.f, false, 0.f);
  paused->Play();
  engine.SetTimeScale(0.f);
  // Two seconds of frames pass, twice the duration, but a time scale of 0 turns them into no game
  // time.
  engine.RunFrames(8, 0.25f);
  EXPECT_TRUE(paused->IsPlaying());
  EXPECT_FLOAT_EQ(paused->GetTime(), 0.f);

  engine.SetTimeScale(1.f);
  engine.RunFrames(4, 0.25f);
  EXPECT_FALSE(paused->IsPlaying());
}

TEST_F(ParticlesTest, WithEmissionOffAPlayingSystemMakesNoNewParticles) {
  ParticleSystem* rain = MakeSystem("Rain", 1.f, true, 0.5f);
  EXPECT_TRUE(rain->IsEmissionEnabled());
  rain->Play();
  engine.RunFrames(2, 0.25f);
  EXPECT_TRUE(rain->HasParticles());
  rain->SetEmissionEnabled(false);
  // Emission and playing are separate states: the switch ends the first at once and leaves the
  // second alone, so turning it back on needs no new Play.
  EXPECT_FALSE(rain->IsEmitting());
  EXPECT_TRUE(rain->IsPlaying());
  // The last particles die half a second after the switch; the system plays on without any.
  engine.RunFrames(3, 0.25f);
  EXPECT_FALSE(rain->HasParticles());
  EXPECT_TRUE(rain->IsPlaying());
  rain->SetEmissionEnabled(true);
  EXPECT_TRUE(rain->IsEmitting());
  engine.Step(0.25f);
  EXPECT_TRUE(rain->HasParticles());
}

}  // namespace
}  // namespace engine::testing
