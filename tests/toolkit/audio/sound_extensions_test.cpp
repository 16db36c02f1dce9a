/*
 * Tests the static functions that play, stop and query a sound by its enum value, passing the
 * request to the sound manager in the scene. Most tests create a manager through the fixture, make
 * calls and then read its events, for the history of plays and stops, or its instances, for what
 * is active now. The remaining cases cover the value None, a group the manager lacks, and a scene
 * without a manager.
 */
#include "toolkit/audio/sound_extensions.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_manager.h"
#include "engine/log.h"
#include "engine/recorder.h"

namespace toolkit {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SoundEventKind;

// Builds three groups whose differences the tests rely on: ButtonTap is short and does not loop,
// Rain loops, and Forest mixes a variation that does not loop with one that does. Park is left out
// on purpose by the tests that need an unknown group.
engine::SoundManagerConfig Config() {
  engine::SoundManagerConfig config;
  config.groups = {{"ButtonTap", {{"tap", 0.5f, false, ""}}},
                   {"Rain", {{"rain", 4.f, true, ""}}},
                   {"Forest", {{"forest", 4.f, false, ""}, {"forest_loop", 4.f, true, ""}}}};
  return config;
}

struct SoundExtensionsTest : engine::testing::EngineFixture, ::testing::Test {
  // Creates and configures a manager on a new node. Tests call it once at the start, or not at all
  // when the scene should have no manager.
  engine::SoundManager* Manager() {
    auto* manager = world.CreateNode("SoundManager")->AddComponent<engine::SoundManager>();
    manager->Configure(Config());
    return manager;
  }
};

TEST_F(SoundExtensionsTest, EveryCallIgnoresNone) {
  engine::SoundManager* manager = Manager();
  engine::Node* node = world.CreateNode("Node");
  // Capturing starts after the manager is set up, so the empty log checked at the end speaks for
  // the calls with None alone.
  LogCapture log;
  SoundExtensions::Play(Sound::None);
  SoundExtensions::PlayWithDelay(Sound::None, 1.f);
  SoundExtensions::Play(Sound::None, node->GetTransform());
  SoundExtensions::PlayAfterStop(Sound::None);
  SoundExtensions::PlayAfterStopWithDelay(Sound::None, 1.f);
  SoundExtensions::Stop(Sound::None);
  SoundExtensions::Stop(Sound::None, node->GetTransform());
  EXPECT_FALSE(SoundExtensions::IsPlaying(Sound::None));
  EXPECT_FALSE(SoundExtensions::IsLoop(Sound::None));
  EXPECT_TRUE(manager->GetEvents().empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundExtensionsTest, PlayFormsReachTheGroupNamedLikeTheSound) {
  engine::SoundManager* manager = Manager();
  engine::Node* node = world.CreateNode("Node");
  SoundExtensions::Play(Sound::ButtonTap);
  SoundExtensions::PlayWithDelay(Sound::Rain, 2.f);
  // Passing a transform is what makes the sound 3D and puts the transform's id in the event; the
  // plain call above gives an event that is not 3D.
  SoundExtensions::Play(Sound::Forest, node->GetTransform());

  const auto& events = manager->GetEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "ButtonTap");
  EXPECT_FALSE(events[0].is3D);
  EXPECT_EQ(events[0].volume, 1.f);
  EXPECT_EQ(events[1].name, "Rain");
  EXPECT_EQ(events[1].delay, 2.f);
  EXPECT_EQ(events[2].name, "Forest");
  EXPECT_TRUE(events[2].is3D);
  EXPECT_EQ(events[2].transformId, node->GetTransform().GetInstanceID());
  EXPECT_TRUE(SoundExtensions::IsPlaying(Sound::Forest));
}

TEST_F(SoundExtensionsTest, PlayAfterStopPlaysOnlyWhenNothingOfTheGroupPlays) {
  engine::SoundManager* manager = Manager();
  SoundExtensions::PlayAfterStop(Sound::ButtonTap);
  SoundExtensions::PlayAfterStop(Sound::ButtonTap);
  // The first call is still playing, so both this one and the one before it are dropped and one
  // instance remains.
  SoundExtensions::PlayAfterStopWithDelay(Sound::ButtonTap, 1.f);
  EXPECT_EQ(manager->GetInstances().size(), 1u);
  // The tap is configured with 0.5, so after this step it has ended and the group is free again.
  engine.Step(0.5f);
  SoundExtensions::PlayAfterStopWithDelay(Sound::ButtonTap, 1.f);
  EXPECT_EQ(manager->GetInstances().size(), 1u);
  // The count is 1 both before and after, so the full delay of 1 is what proves that this is a new
  // instance and not the first tap.
  EXPECT_EQ(manager->GetInstances()[0].delayLeft, 1.f);
}

TEST_F(SoundExtensionsTest, StopEverywhereOrOnOneTransform) {
  engine::SoundManager* manager = Manager();
  engine::Node* a = world.CreateNode("A");
  engine::Node* b = world.CreateNode("B");
  SoundExtensions::Play(Sound::Rain, a->GetTransform());
  SoundExtensions::Play(Sound::Rain, b->GetTransform());
  SoundExtensions::Play(Sound::Rain);

  // Three instances exist: on A, on B and on no transform. Stopping on A leaves two, and the call
  // without a transform then ends both.
  SoundExtensions::Stop(Sound::Rain, a->GetTransform());
  EXPECT_EQ(manager->GetInstances().size(), 2u);
  SoundExtensions::Stop(Sound::Rain);
  EXPECT_FALSE(SoundExtensions::IsPlaying(Sound::Rain));
  EXPECT_EQ(manager->GetEvents().back().kind, SoundEventKind::Stop);
}

TEST_F(SoundExtensionsTest, IsLoopHoldsWhenAnyVariationLoops) {
  Manager();
  EXPECT_TRUE(SoundExtensions::IsLoop(Sound::Rain));
  // One looping variation is enough: "forest" does not loop but "forest_loop" does.
  EXPECT_TRUE(SoundExtensions::IsLoop(Sound::Forest));
  EXPECT_FALSE(SoundExtensions::IsLoop(Sound::ButtonTap));
}

TEST_F(SoundExtensionsTest, AGroupMissingFromTheManagerIsReportedAndReadsAsSilent) {
  Manager();
  LogCapture log;
  EXPECT_FALSE(SoundExtensions::IsPlaying(Sound::Park));
  EXPECT_FALSE(SoundExtensions::IsLoop(Sound::Park));
  SoundExtensions::Play(Sound::Park);
  // The two queries and the play report one error each, so queries on an unknown group are not
  // silent even though they return false.
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SoundManager] There is no sound group named \"Park\""));
}

TEST_F(SoundExtensionsTest, WithoutASoundManagerStopsAndQueriesAreQuietAndPlaysWarn) {
  engine::Node* node = world.CreateNode("Node");
  LogCapture log;
  SoundExtensions::Stop(Sound::Rain);
  SoundExtensions::Stop(Sound::Rain, node->GetTransform());
  EXPECT_FALSE(SoundExtensions::IsPlaying(Sound::Rain));
  EXPECT_FALSE(SoundExtensions::IsLoop(Sound::Rain));
  // Checked before the plays below, because those do log and would hide a message from a stop or a
  // query.
  EXPECT_TRUE(log.Lines().empty());

  SoundExtensions::Play(Sound::Rain);
  // The form with a transform gives the same warning as the plain one, with the sound's own name
  // in it.
  SoundExtensions::Play(Sound::Photo, node->GetTransform());
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (std::vector<std::string>{"[SoundExtensions] No sound manager in the scene; Rain is not played",
                                      "[SoundExtensions] No sound manager in the scene; Photo is not played"}));
}

}  // namespace
}  // namespace toolkit
