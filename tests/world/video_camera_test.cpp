/*
 * Runs a VideoCamera inside a real engine whose clock moves only when a test steps it, and checks
 * what the camera does to its panel, material, player and log. The fixture builds a temporary
 * resource folder with a video manifest, then a camera node with a player and a hidden panel, and
 * counts the camera's start and finish events. A test requests a video, looks at the state set
 * within the call, then steps frames of 0.125 s and looks at the counts. The rule behind most
 * cases is that an accepted request ends in one finish event, on a later frame than the call,
 * whether the video played or failed.
 */
#include "world/video_camera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/component_registry.h"
#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "world/scene_components.h"

namespace world {
namespace {

using engine::LogLevel;

class VideoCameraTest : public ::testing::Test {
 protected:
  VideoCameraTest() {
    // The durations are whole multiples of the 0.125 s frame, which floats hold exactly: 0.5 s is
    // four frames and 0.25 s is two, so rounding cannot shift a count.
    std::filesystem::create_directories(folder_.Path() / "Videos");
    std::ofstream(folder_.Path() / "Videos" / "VideoList.json") << R"({"videos": [
        {"name": "Tolvo_logo_ru.mp4", "duration": 0.5}, {"name": "Teleport.mp4", "duration": 0.25},
        {"name": "UnlockArea.mp4", "duration": 0.25}]})";
    engine::World& world = engine_.GetWorld();
    engine::Node* node = world.CreateNode("Video Camera");
    panel_ = world.CreateNode("Panel", node);
    panel_->SetActive(false);
    player_ = node->AddComponent<engine::VideoPlayer>();
    // Filled before the camera's creation hook binds the player, as a scene file would.
    auto camera = std::make_shared<VideoCamera>();
    camera->_mediaPlayer = engine::Ref<engine::VideoPlayer>::FromThis(player_);
    camera->_videoPanel = engine::Ref<engine::Node>::FromThis(panel_);
    // The logo has no entry here, so it can only play without the key; the tests use Spell.mp4 as
    // the keyed name that is missing.
    camera->_videoCutColor = {{"Teleport.mp4", {0.f, 1.f, 0.f, 1.f}, "Textures/TeleportStart"},
                              {"UnlockArea.mp4", {1.f, 0.f, 1.f, 1.f}, "Textures/UnlockStart"}};
    camera_ = static_cast<VideoCamera*>(node->AddComponent(camera));
    camera_->VideoStarted += engine::MakeDelegate(this, &VideoCameraTest::OnStarted);
    camera_->VideoFinished += engine::MakeDelegate(this, &VideoCameraTest::OnFinished);
    // One frame passes before the test body, so requests reach a world that has already been
    // stepped. Tests compare frames with a callFrame they read themselves, not with zero.
    engine_.Step(0.125f);
  }

  void OnStarted() { ++started_; }
  void OnFinished() {
    ++finished_;
    // Kept so that a test can tell a finish raised inside the PlayVideoByName call from one raised
    // on a later frame; the count alone would not show it.
    finishedFrame_ = engine_.GetTime().frameCount;
  }

  // The order of these members matters: root_ is built from folder_'s path, and the engine comes
  // after both. Destruction runs in reverse, so the engine is gone before its resource root and
  // folder are.
  engine::TempFolder folder_;
  engine::ScopedResourceRoot root_{folder_.Path()};
  engine::LogCapture log_;
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
  engine::Node* panel_ = nullptr;
  engine::VideoPlayer* player_ = nullptr;
  VideoCamera* camera_ = nullptr;
  int started_ = 0;
  int finished_ = 0;
  int finishedFrame_ = 0;
};

TEST_F(VideoCameraTest, TheLogoPlaysWithoutKeyOnAWhiteStartAndFinishesOnALaterFrame) {
  camera_->PlayVideoByName(VideoCamera::LogoVideoName, true);
  const int callFrame = engine_.GetTime().frameCount;
  EXPECT_TRUE(panel_->ActiveSelf());
  EXPECT_TRUE(camera_->IsPlaying());
  EXPECT_EQ(camera_->GetMaterial().GetFloat("_withoutChromakey"), 1.f);
  EXPECT_EQ(camera_->GetMainTexture(), VideoCamera::WhiteTexture);
  EXPECT_EQ(started_ + finished_, 0);
  // The start event belongs to a frame, not to the call: both counts were still zero just above.
  engine_.Step(0.125f);
  EXPECT_EQ(started_, 1);
  engine_.RunFrames(3, 0.125f);  // 0.375 s of the 0.5 s video
  EXPECT_EQ(finished_, 0);
  // Brings the time since the start event to 0.625 s, past the 0.5 s video, without fixing the
  // exact frame of the finish.
  engine_.RunFrames(2, 0.125f);
  EXPECT_EQ(finished_, 1);
  EXPECT_GT(finishedFrame_, callFrame);
  EXPECT_FALSE(panel_->ActiveSelf());
  EXPECT_FALSE(camera_->IsPlaying());
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Video] Play video by name: Tolvo_logo_ru.mp4"));
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Video] Loading video Tolvo_logo_ru.mp4"));
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Video] Video loaded. Playing..."));
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Video] Stopping video..."));
}

TEST_F(VideoCameraTest, AKeyedVideoTakesItsCutColourEntry) {
  camera_->PlayVideoByName("Teleport.mp4", false);
  EXPECT_EQ(camera_->GetMaterial().GetFloat("_withoutChromakey"), 0.f);
  EXPECT_EQ(camera_->GetMaterial().GetColor("_keyingColor"), (engine::Color{0.f, 1.f, 0.f, 1.f}));
  EXPECT_EQ(camera_->GetMainTexture(), "Textures/TeleportStart");
  // 0.75 s in all, enough for the start frame and the 0.25 s video.
  engine_.RunFrames(6, 0.125f);
  EXPECT_EQ(started_, 1);
  EXPECT_EQ(finished_, 1);
}

TEST_F(VideoCameraTest, AKeyedNameWithoutEntryHidesThePanelAndFinishesOnTheNextFrame) {
  camera_->PlayVideoByName("Spell.mp4", false);
  const int callFrame = engine_.GetTime().frameCount;
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "[Video] Can't find Cut Color on object with name Spell.mp4"));
  EXPECT_FALSE(panel_->ActiveSelf());
  EXPECT_FALSE(camera_->IsPlaying());
  EXPECT_EQ(finished_, 0);  // never inside the call
  engine_.Step(0.125f);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(finishedFrame_, callFrame + 1);
  // More frames would reveal a repeated finish or a late start.
  engine_.RunFrames(6, 0.125f);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(started_, 0);
  EXPECT_EQ(player_->GetVideoName(), "");
}

TEST_F(VideoCameraTest, ARequestWhileBusyIsRefusedBeforeThePanelOrMaterialIsTouched) {
  camera_->PlayVideoByName("Teleport.mp4", false);
  // Lets the first video get under way, so the next two requests meet a busy camera.
  engine_.Step(0.125f);
  camera_->PlayVideoByName("UnlockArea.mp4", false);
  camera_->PlayVideoByName("Spell.mp4", false);  // no entry either: busy wins, no early finish
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "[Video] Playing in progress already"));
  EXPECT_FALSE(log_.Contains(LogLevel::Warning, "[Video] Can't find Cut Color on object with name Spell.mp4"));
  EXPECT_EQ(camera_->GetMaterial().GetColor("_keyingColor"), (engine::Color{0.f, 1.f, 0.f, 1.f}));
  EXPECT_EQ(camera_->GetMainTexture(), "Textures/TeleportStart");
  EXPECT_EQ(player_->GetVideoName(), "Teleport.mp4");
  // One second is long enough for both 0.25 s videos in turn, so a single start and finish show
  // that the refused request was dropped and not queued.
  engine_.RunFrames(8, 0.125f);
  EXPECT_EQ(started_, 1);
  EXPECT_EQ(finished_, 1);
}

TEST_F(VideoCameraTest, NamesThatAreNotPlainManifestEntriesEndThroughTheErrorPath) {
  // Covers a parent folder, a subfolder, a backslash and a plain name absent from the manifest.
  // Passing true skips the cut colour lookup, which would otherwise end these requests before the
  // name is checked.
  for (const char* name : {"../Teleport.mp4", "Videos/Teleport.mp4", "a\\Teleport.mp4", "Missing.mp4"}) {
    SCOPED_TRACE(name);
    // All rounds share one camera, so the counters restart here. Each round must also leave the
    // camera idle, or the next request would be refused as busy.
    finished_ = 0;
    started_ = 0;
    camera_->PlayVideoByName(name, true);
    engine_.RunFrames(3, 0.125f);
    EXPECT_EQ(started_, 0);
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_FALSE(camera_->IsPlaying());
  }
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "[VideoList] Refused video name ../Teleport.mp4"));
}

TEST_F(VideoCameraTest, AMissingFileStillFinishesOnceOnALaterFrame) {
  // The fixture has already written a manifest that lists the logo and stepped a frame, so this
  // case depends on the list being read after the replacement.
  std::filesystem::remove(folder_.Path() / "Videos" / "VideoList.json");
  std::ofstream(folder_.Path() / "Videos" / "VideoList.json") << R"({"videos": []})";
  camera_->PlayVideoByName(VideoCamera::LogoVideoName, true);
  const int callFrame = engine_.GetTime().frameCount;
  EXPECT_EQ(finished_, 0);
  engine_.RunFrames(4, 0.125f);
  EXPECT_EQ(finished_, 1);
  EXPECT_GT(finishedFrame_, callFrame);
  EXPECT_EQ(started_, 0);
  EXPECT_FALSE(panel_->ActiveSelf());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "[Video] Video error. Error code: LoadFailed, extra: FileNotFound"));
}

TEST_F(VideoCameraTest, AnEndReportWhileIdleRaisesNothing) {
  // Both calls report an end with no video under way, so neither may reach the finish event.
  camera_->StopCurrentVideo();
  camera_->VideoError(engine::VideoErrorCode::LoadFailed, engine::VideoErrorExtra::FileNotFound);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "[Video] Video not started"));
  EXPECT_EQ(finished_, 0);
}

TEST_F(VideoCameraTest, TheVolumeGoesToThePlayer) {
  camera_->SetAudioVolume(0.f);
  EXPECT_EQ(player_->GetVolume(), 0.f);
  camera_->SetAudioVolume(1.f);
  EXPECT_EQ(player_->GetVolume(), 1.f);
}

TEST_F(VideoCameraTest, ATemplateSetsThePlayerThePanelAndTheCutColours) {
  // The template names its component types by string, so they have to be registered before it is
  // loaded.
  engine::ComponentRegistry::Register<engine::VideoPlayer>("VideoPlayer");
  RegisterSceneComponents();
  std::ofstream(folder_.Path() / "VideoRig.template") << R"({"root": {"name": "Rig", "components": [
      {"type": "VideoPlayer"},
      {"type": "VideoCamera", "fields": {"_mediaPlayer": "Rig", "_videoPanel": "Rig/Panel",
        "_videoCutColor": [{"VideoName": "Teleport.mp4", "CutColor": [0, 0, 1], "CutStartTexture": "Tex"}]}}],
    "children": [{"name": "Panel", "active": false}]}})";
  const auto rigTemplate = engine::Template::Load("VideoRig");
  ASSERT_NE(rigTemplate, nullptr);
  engine::Node* rig = engine::Instantiate(*rigTemplate);
  auto* camera = rig->GetComponent<VideoCamera>();
  ASSERT_NE(camera, nullptr);
  int finished = 0;
  struct Counter {
    int* count;
    void Add() { ++*count; }
  } counter{&finished};
  // The fixture's handlers are bound to its own camera, so this one needs its own counter. The
  // delegate holds the counter's address, which must stay valid while the frames below run.
  camera->VideoFinished += engine::MakeDelegate(&counter, &Counter::Add);
  camera->PlayVideoByName("Teleport.mp4", false);
  // The template gives three colour numbers, and the missing alpha is read as 1.
  EXPECT_EQ(camera->GetMaterial().GetColor("_keyingColor"), (engine::Color{0.f, 0.f, 1.f, 1.f}));
  EXPECT_EQ(camera->GetMainTexture(), "Tex");
  EXPECT_TRUE(rig->GetChild(0)->ActiveSelf());
  engine_.RunFrames(6, 0.125f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(rig->GetChild(0)->ActiveSelf());
}

}  // namespace
}  // namespace world
