/*
 * Raises teleport events on a fake scene manager and checks what MusicController then does to a
 * real SoundManager and to a video player's volume. The fixture builds a small world with the
 * sound manager and two camera nodes, and registers what the controller needs in a container. A
 * test resolves the controller through Music() first, then raises events and reads the volumes or
 * the event list drained by Events(). The sound and music switches live in the fake save state,
 * which tests and controller share.
 */
#include "world/music_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "core/di/container.h"
#include "engine/audio/sound_manager.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/render/camera.h"
#include "engine/resources.h"
#include "engine/video_player.h"
#include "engine/world.h"
#include "toolkit/audio/sound_extensions.h"
#include "fake_scene_manager.h"

namespace world {
namespace {

using app::Teleport;
using engine::SoundEventKind;

using FakeSceneManager = testing::FakeSceneManager;

class MusicControllerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 30.f;

  MusicControllerTest() {
    engine::World& world = engine_.GetWorld();
    sounds_ = world.CreateNode("SoundManager")->AddComponent<engine::SoundManager>();
    EXPECT_TRUE(sounds_->LoadConfiguration("Audio/SoundGroups"));
    camera_ = world.CreateNode("Main Camera")->AddComponent<engine::Camera>();
    engine::Node* videoNode = world.CreateNode("Video Camera");
    player_ = videoNode->AddComponent<engine::VideoPlayer>();
    auto video = std::make_shared<VideoCamera>();
    video->_mediaPlayer = engine::Ref<engine::VideoPlayer>::FromThis(player_);
    videoNode->AddComponent(video);

    // Nothing is resolved yet, so a test can still change save_->state or the player's volume
    // before the controller first reads them. Scene objects are registered by node name, which
    // must match the nodes created above.
    container_.RegisterInstance<app::ISceneManager>(scenes_);
    container_.RegisterSceneObject<engine::Camera>("Main Camera");
    container_.RegisterInstance<app::ISaveController>(save_);
    container_.RegisterSceneObject<VideoCamera>("Video Camera");
    container_.RegisterSingleton<MusicController>();
  }

  std::shared_ptr<MusicController> Music() { return container_.Resolve<MusicController>(); }

  // What the sound manager did since the last call, as "start Forest", "play Forest 3D", "stop Cars", ...
  std::vector<std::string> Events() {
    // Reading also empties the record, so a second call in a row returns nothing. On the way it
    // checks that a 3D sound hangs on the main camera's transform and that a 2D sound carries
    // transform id 0.
    std::vector<std::string> lines;
    for (const engine::SoundEvent& event : sounds_->GetEvents()) {
      switch (event.kind) {
        case SoundEventKind::Play:
          EXPECT_EQ(event.transformId, event.is3D ? camera_->GetTransform().GetInstanceID() : 0) << event.name;
          lines.push_back("play " + event.name + (event.is3D ? " 3D" : ""));
          break;
        case SoundEventKind::Stop: lines.push_back("stop " + event.name); break;
        case SoundEventKind::End: lines.push_back("end " + event.name); break;
        case SoundEventKind::PlaylistStart: lines.push_back("start " + event.name); break;
        case SoundEventKind::PlaylistStop: lines.push_back("stop playlist " + event.name); break;
      }
    }
    sounds_->ClearEvents();
    return lines;
  }

  // Members are built in this order and destroyed in reverse: the asset root is set before the
  // engine exists, and the container lets go of the controller while the world is still there.
  engine::ScopedResourceRoot resources_{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
  engine::SoundManager* sounds_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::VideoPlayer* player_ = nullptr;
  std::shared_ptr<FakeSceneManager> scenes_ = std::make_shared<FakeSceneManager>();
  std::shared_ptr<app::testing::FakeSaveController> save_ = std::make_shared<app::testing::FakeSaveController>();
  core::di::Container container_;
};

TEST_F(MusicControllerTest, EachLocationGetsItsLoopAndPlaylistInItsOrder) {
  struct Case {
    Teleport to;
    std::vector<std::string> events;
  };
  // The lists are compared in order: the city starts its playlist before its loop, the forest and
  // the park do it the other way round. An empty list means that the arrival causes no sound
  // event.
  const std::vector<Case> cases = {
      {Teleport::TELEPORT_BUSSTOP, {"play Forest 3D", "start Forest"}},
      {Teleport::TELEPORT_FOREST, {"play Forest 3D", "start Forest"}},
      {Teleport::TELEPORT_PARK, {"play Park 3D", "start Park"}},
      {Teleport::TELEPORT_CITY, {"start City", "play Cars 3D"}},
      {Teleport::TELEPORT_ATTIC, {"start Attic"}},
      {Teleport::TELEPORT_SCHOOL, {}},
      {Teleport::TELEPORT_CITYMAP, {}},
      {Teleport::TELEPORT_SQUARE, {}},
      {Teleport::TELEPORT_CITYGRAY, {}},
      {Teleport::EMPTY, {}},
  };
  auto music = Music();
  for (const Case& c : cases) {
    scenes_->OnTeleportStarted().Raise(c.to);
    // Throws away the stop lines for the previous case's music, so that only what the arrival
    // causes is compared.
    Events();
    scenes_->OnTeleportComplete().Raise(c.to);
    EXPECT_EQ(Events(), c.events) << core::EnumToString(c.to);
  }
}

TEST_F(MusicControllerTest, AStartedTeleportStopsThePlaylistAndEveryAmbientLoop) {
  auto music = Music();
  scenes_->Arrive(Teleport::TELEPORT_CITY);
  // Forest is not part of the city's music; playing it by hand shows that the stop also reaches a
  // loop the controller did not start for this location.
  toolkit::SoundExtensions::Play(toolkit::Sound::Forest);
  toolkit::SoundExtensions::Play(toolkit::Sound::ButtonTap);
  Events();
  scenes_->OnTeleportStarted().Raise(Teleport::TELEPORT_SCHOOL);
  EXPECT_EQ(Events(), (std::vector<std::string>{"stop playlist City", "stop Cars", "stop Forest"}));
  EXPECT_FALSE(sounds_->IsPlaylistPlaying());
  // Sounds that are not location music play on.
  EXPECT_TRUE(toolkit::SoundExtensions::IsPlaying(toolkit::Sound::ButtonTap));
}

TEST_F(MusicControllerTest, TheLocationMusicPlaysOnOverFramesUntilTheNextTeleport) {
  auto music = Music();
  scenes_->Arrive(Teleport::TELEPORT_PARK);
  // Longer than the loop's clip and the playlist's first song.
  engine_.RunFrames(30 * 120, kFrame);
  EXPECT_TRUE(toolkit::SoundExtensions::IsPlaying(toolkit::Sound::Park));
  EXPECT_EQ(sounds_->GetCurrentPlaylist(), "Park");
  scenes_->OnTeleportStarted().Raise(Teleport::TELEPORT_ATTIC);
  engine_.Step(kFrame);
  EXPECT_FALSE(toolkit::SoundExtensions::IsPlaying(toolkit::Sound::Park));
  scenes_->OnTeleportComplete().Raise(Teleport::TELEPORT_ATTIC);
  EXPECT_EQ(sounds_->GetCurrentPlaylist(), "Attic");
}

TEST_F(MusicControllerTest, TheStoredSwitchesAreAppliedWhenInjectedAndToTheVideoSound) {
  save_->state.IsSoundEnabled = false;
  save_->state.IsMusicEnabled = false;
  // 0.5 is neither of the volumes expected below, so the 0 must come from the controller. The
  // later 1 shows that switching on sets full volume and does not bring 0.5 back.
  player_->SetVolume(0.5f);
  auto music = Music();
  EXPECT_EQ(sounds_->GetMasterVolume(), 0.f);
  EXPECT_EQ(sounds_->GetPlaylistMasterVolume(), 0.f);
  EXPECT_EQ(player_->GetVolume(), 0.f);
  // The switches changed elsewhere are applied again at the next arrival.
  save_->state.IsSoundEnabled = true;
  scenes_->Arrive(Teleport::TELEPORT_SCHOOL);
  EXPECT_EQ(sounds_->GetMasterVolume(), 1.f);
  EXPECT_EQ(player_->GetVolume(), 1.f);
}

TEST_F(MusicControllerTest, WithMusicOffAPlaylistStillStartsAtVolumeZero) {
  save_->state.IsMusicEnabled = false;
  auto music = Music();
  scenes_->Arrive(Teleport::TELEPORT_BUSSTOP);
  ASSERT_EQ(sounds_->GetCurrentPlaylist(), "Forest");
  // Without this flag the test would pass when no PlaylistStart was recorded at all. The events
  // are read directly because Events() leaves out the volume.
  bool started = false;
  for (const engine::SoundEvent& event : sounds_->GetEvents()) {
    if (event.kind != SoundEventKind::PlaylistStart) continue;
    started = true;
    EXPECT_EQ(event.volume, 0.f);
  }
  EXPECT_TRUE(started);
}

TEST_F(MusicControllerTest, SwitchingTwiceRestoresEachFlagAndItsVolume) {
  auto music = Music();
  music->SwitchSoundsEnabled();
  EXPECT_FALSE(save_->state.IsSoundEnabled);
  EXPECT_EQ(sounds_->GetMasterVolume(), 0.f);
  EXPECT_EQ(player_->GetVolume(), 0.f);
  EXPECT_EQ(sounds_->GetPlaylistMasterVolume(), 1.f);
  music->SwitchSoundsEnabled();
  EXPECT_TRUE(save_->state.IsSoundEnabled);
  EXPECT_EQ(sounds_->GetMasterVolume(), 1.f);
  EXPECT_EQ(player_->GetVolume(), 1.f);

  music->SwitchMusicEnabled();
  EXPECT_FALSE(save_->state.IsMusicEnabled);
  EXPECT_EQ(sounds_->GetPlaylistMasterVolume(), 0.f);
  EXPECT_EQ(sounds_->GetMasterVolume(), 1.f);
  music->SwitchMusicEnabled();
  EXPECT_TRUE(save_->state.IsMusicEnabled);
  EXPECT_EQ(sounds_->GetPlaylistMasterVolume(), 1.f);
}

TEST_F(MusicControllerTest, WithoutTheMainCameraOnlyTheVolumesAreApplied) {
  auto music = Music();
  // The camera goes only after the controller has been resolved, and one frame runs before the
  // arrival. Sound is then switched off so that the arrival still has an effect to measure: the
  // master volume falls to 0.
  engine_.GetWorld().Destroy(camera_->GetNode());
  engine_.Step(kFrame);
  save_->state.IsSoundEnabled = false;
  Events();
  scenes_->Arrive(Teleport::TELEPORT_CITY);
  EXPECT_EQ(sounds_->GetMasterVolume(), 0.f);
  EXPECT_FALSE(sounds_->IsPlaylistPlaying());
  // rfind with position 0 tests the prefix: "stop Cars" gives 0, "play Cars 3D" gives npos. Stops
  // are allowed, a play or a playlist start is not.
  for (const std::string& line : Events()) EXPECT_EQ(line.rfind("stop", 0), 0u) << line;
}

TEST_F(MusicControllerTest, DisposedItNoLongerFollowsTeleports) {
  auto music = Music();
  // The test keeps its pointer, so the silence comes from OnDispose itself and not from the
  // controller being destroyed.
  music->OnDispose();
  scenes_->Arrive(Teleport::TELEPORT_CITY);
  EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace world
