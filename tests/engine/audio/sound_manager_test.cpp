/*
 * Configures a sound manager with short groups and playlists, steps the engine and reads back what
 * is playing. No audio is listened to: the tests look at the live instances, which are dropped
 * when a sound ends or is stopped, and at the event list, which keeps a record of what happened.
 * Clip lengths come from the configuration, so the moment a sound ends can be worked out from the
 * step sizes.
 */
#include "engine/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/recorder.h"

namespace engine::testing {
namespace {

// The number beside each clip is its length in seconds; the lengths are multiples of the 0.25 s
// step many tests use, so ends fall exactly on a step.
SoundManagerConfig TestConfig() {
  SoundManagerConfig config;
  config.groups = {
      {"Tap", {{"tap", 0.5f, false, ""}}},
      {"Rain", {{"rain", 2.f, true, ""}}},
      {"Voice", {{"voice_en", 1.f, false, "English"}, {"voice_ru", 1.f, false, "Russian"}}},
  };
  config.playlists = {{"City", {{"city_a", 2.f}, {"city_b", 1.f}}, true},
                      {"Once", {{"once", 1.f}}, false}};
  return config;
}

struct SoundManagerTest : EngineFixture, ::testing::Test {
  SoundManager* manager = nullptr;
  SoundManagerTest() {
    // A fixed seed keeps random choices the same from run to run.
    engine.GetRandom().SetSeed(7);
    manager = world.CreateNode("Sound")->AddComponent<SoundManager>();
    manager->Configure(TestConfig());
  }
  // Only for groups in the configuration: GetGroup gives null for an unknown name.
  bool Playing(const char* group) { return manager->GetGroup(group)->IsAnyPlaying(); }
};

TEST_F(SoundManagerTest, TheFirstLiveManagerIsTheInstance) {
  EXPECT_EQ(SoundManager::Instance(), manager);
  // A later manager doesn't replace a live one; it becomes the instance only once the first is
  // destroyed.
  auto* second = world.CreateNode("Second")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), manager);
  world.DestroyImmediate(manager->GetNode());
  EXPECT_EQ(SoundManager::Instance(), second);
  world.DestroyImmediate(second->GetNode());
  EXPECT_FALSE(SoundManager::Exists());
}

TEST_F(SoundManagerTest, AOneShotSoundPlaysForItsClipsLengthAndALoopUntilStopped) {
  const int tap = manager->PlaySound("Tap");
  manager->PlaySound("Rain");
  EXPECT_NE(tap, 0);
  EXPECT_TRUE(Playing("Tap"));
  // Two steps of 0.25 s add up to the 0.5 s of the clip, so it still plays after the first and has
  // ended after the second.
  engine.Step(0.25f);
  EXPECT_TRUE(Playing("Tap"));
  engine.Step(0.25f);
  EXPECT_FALSE(Playing("Tap"));

  // 20 x 0.25 s is 5 s, well past the 2 s length, so only looping can keep it alive.
  engine.RunFrames(20, 0.25f);
  EXPECT_TRUE(Playing("Rain"));
  EXPECT_TRUE(manager->GetGroup("Rain")->GetVariations()[0].IsLoop());
  manager->StopAllOfSound("Rain");
  EXPECT_FALSE(Playing("Rain"));

  const auto& events = manager->GetEvents();
  // Two plays, the natural end of the tap and the stop of the rain. Going round the loop adds no
  // event.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, SoundEventKind::Play);
  EXPECT_EQ(events[0].clip, "tap");
  EXPECT_EQ(events[2].kind, SoundEventKind::End);
  EXPECT_EQ(events[2].instanceId, tap);
  EXPECT_EQ(events[3].kind, SoundEventKind::Stop);
  EXPECT_EQ(events[3].name, "Rain");
}

TEST_F(SoundManagerTest, ADelayedSoundCountsAsPlayingFromTheCallAndEndsAfterDelayPlusLength) {
  // 1 s of delay and 0.5 s of clip make 1.5 s, or six steps of 0.25 s: five leave it playing, the
  // sixth ends it.
  manager->PlaySound("Tap", 1.f, std::nullopt, 1.f);
  EXPECT_TRUE(Playing("Tap"));
  EXPECT_EQ(manager->GetEvents().back().delay, 1.f);
  engine.RunFrames(5, 0.25f);
  EXPECT_TRUE(Playing("Tap"));
  engine.Step(0.25f);
  EXPECT_FALSE(Playing("Tap"));
}

TEST_F(SoundManagerTest, ThreeDSoundsFollowTheirTransformAndStopPerTransform) {
  Node* a = world.CreateNode("A");
  Node* b = world.CreateNode("B");
  // Three instances of one group: one follows a, one follows b and one has no transform.
  manager->PlaySound3DFollowTransform("Rain", a->GetTransform());
  manager->PlaySound3DFollowTransform("Rain", b->GetTransform());
  manager->PlaySound("Rain");

  // Moved after the sound started, so the position must be picked up during the step.
  a->GetTransform().SetPosition({3.f, 0.f, 0.f});
  engine.Step(0.1f);
  EXPECT_EQ(manager->GetInstances()[0].position, glm::vec3(3.f, 0.f, 0.f));
  EXPECT_EQ(manager->GetEvents()[0].transformId, a->GetTransform().GetInstanceID());

  // Stops only the instance that follows a; the list closes up, so b's instance is now first.
  manager->StopSoundOnTransform("Rain", a->GetTransform());
  ASSERT_EQ(manager->GetInstances().size(), 2u);
  EXPECT_EQ(manager->GetInstances()[0].followId, b->GetTransform().GetInstanceID());

  // The sound on a destroyed transform ends with it.
  world.Destroy(*b);
  // The step carries out the destruction and drops the sound that followed b, leaving the plain
  // one.
  engine.Step(0.1f);
  ASSERT_EQ(manager->GetInstances().size(), 1u);
  EXPECT_FALSE(manager->GetInstances()[0].is3D);
}

TEST_F(SoundManagerTest, TheLanguagePicksAmongLocalisedVariations) {
  // No language has been set yet, and the English variation is expected all four times.
  for (int i = 0; i < 4; ++i) manager->PlaySound("Voice");
  manager->SetLanguage("Russian");
  manager->PlaySound("Voice");
  // A language without variations of its own falls back to all of them.
  manager->SetLanguage("German");
  manager->PlaySound("Voice");
  const auto& instances = manager->GetInstances();
  // No step has run, so every sound is still live, in the order played. The last one, played in
  // German, may be either variation, so only its presence is checked.
  ASSERT_EQ(instances.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(instances[static_cast<std::size_t>(i)].clip, "voice_en");
  EXPECT_EQ(instances[4].clip, "voice_ru");
  EXPECT_EQ(manager->GetGroup("Voice")->GetVariations()[1].GetLanguage(), "Russian");
}

TEST_F(SoundManagerTest, MissingGroupsAndPlaylistsAreReported) {
  LogCapture log;
  EXPECT_EQ(manager->GetGroup("Nope"), nullptr);
  EXPECT_EQ(manager->PlaySound("Nope"), 0);
  EXPECT_FALSE(manager->StartPlaylist("Nope"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SoundManager] There is no sound group named \"Nope\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SoundManager] There is no playlist named \"Nope\""));
  // A refused sound leaves no instance behind.
  EXPECT_TRUE(manager->GetInstances().empty());
}

TEST_F(SoundManagerTest, VolumesAreClampedAndApplied) {
  // Volumes are kept within 0 to 1: 2 becomes 1, and -1 below becomes 0.
  manager->SetMasterVolume(2.f);
  EXPECT_EQ(manager->GetMasterVolume(), 1.f);
  manager->SetMasterVolume(0.f);
  manager->SetPlaylistMasterVolume(-1.f);
  EXPECT_EQ(manager->GetPlaylistMasterVolume(), 0.f);
  manager->PlaySound("Tap");
  // The event records the volume after the master volume is applied.
  EXPECT_EQ(manager->GetEvents().back().volume, 0.f);
  // Silent sounds still play.
  EXPECT_TRUE(Playing("Tap"));
}

TEST_F(SoundManagerTest, PlaylistsStepThroughTheirSongsLoopingOrNot) {
  ASSERT_TRUE(manager->StartPlaylist("City"));
  EXPECT_EQ(manager->GetCurrentSong(), "city_a");
  // 8 x 0.25 s plays out the 2 s first song, and 4 x 0.25 s the 1 s second, after which the
  // looping list starts again.
  engine.RunFrames(8, 0.25f);
  EXPECT_EQ(manager->GetCurrentSong(), "city_b");
  engine.RunFrames(4, 0.25f);
  EXPECT_EQ(manager->GetCurrentSong(), "city_a");

  // Starting a playlist replaces the one that is playing. This one doesn't loop, so it stops after
  // its single 1 s song.
  ASSERT_TRUE(manager->StartPlaylist("Once"));
  EXPECT_EQ(manager->GetCurrentPlaylist(), "Once");
  engine.RunFrames(4, 0.25f);
  EXPECT_FALSE(manager->IsPlaylistPlaying());

  manager->StartPlaylist("City");
  manager->StopAllPlaylists();
  EXPECT_EQ(manager->GetCurrentPlaylist(), "");
  EXPECT_EQ(manager->GetEvents().back().kind, SoundEventKind::PlaylistStop);
}

TEST_F(SoundManagerTest, AudioIgnoresTheGamesTimeScale) {
  manager->PlaySound("Tap");
  // Game time stands still at scale 0, yet the 0.5 s tap still ends, because audio advances by
  // unscaled time.
  engine.SetTimeScale(0.f);
  engine.Step(0.5f);
  EXPECT_FALSE(Playing("Tap"));
}

TEST(SoundConfigTest, ReadsTheDocumentAndReportsTheFirstFault) {
  auto config = SoundManagerConfig::FromJson(nlohmann::json::parse(R"({
    "Groups": [{"Name": "Tap", "Variations": [{"Clip": "tap", "Length": 0.2},
                                               {"Clip": "tap_ru", "Length": 0.3, "Language": "Russian", "Loop": true}]}],
    "Playlists": [{"Name": "City", "Songs": [{"Clip": "city", "Length": 90}]}]})"));
  ASSERT_TRUE(config);
  EXPECT_EQ(config->groups[0].variations[1], (SoundVariationData{"tap_ru", 0.3f, true, "Russian"}));
  // The document leaves out the playlist's loop setting, so this checks the default.
  EXPECT_TRUE(config->playlists[0].loop);

  struct Case {
    const char* document;
    const char* error;
  };
  // A variation may have length 0 but a song may not. The message names the group or playlist when
  // its name could be read, and otherwise just says what kind of entry it was.
  const Case cases[] = {
      {R"({})", "The sound configuration has no \"Groups\""},
      {R"({"Groups": [{"Name": "A", "Variations": []}]})", "Sound group \"A\" has no variation"},
      {R"({"Groups": [{"Name": "A", "Variations": [{"Clip": "a", "Length": -1}]}]})",
       "Sound group \"A\": \"Length\" must be a number of seconds >= 0"},
      {R"({"Groups": [], "Playlists": [{"Name": "P", "Songs": [{"Clip": "p", "Length": 0}]}]})",
       "Playlist \"P\": \"Length\" must be a number of seconds > 0"},
      {R"({"Groups": [{"Name": 3}]})", "A sound group: \"Name\" must be a string"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so an earlier case's message can't satisfy a later one.
    LogCapture log;
    EXPECT_FALSE(SoundManagerConfig::FromJson(nlohmann::json::parse(c.document))) << c.document;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("[SoundManager] Invalid sound configuration: ") + c.error))
        << c.document;
  }
}

}  // namespace
}  // namespace engine::testing
