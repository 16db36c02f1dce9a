/*
 * Checks on which frame the video player reports ready, end and error. The fixture writes a list
 * of names and durations, and the handlers note each event with its frame number in one vector, so
 * order and timing are compared together. The ready handler calls Play, so a test only loads a
 * video and runs frames.
 */
#include "engine/video_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/world.h"

namespace engine {
namespace {

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    std::filesystem::create_directories(folder_.Path() / "Videos");
    std::ofstream(folder_.Path() / "Videos" / "VideoList.json")
        << R"({"videos": [{"name": "Short.mp4", "duration": 0.25}, {"name": "Zero.mp4", "duration": 0}]})";
    player_ = engine_.GetWorld().CreateNode("Player")->AddComponent<VideoPlayer>();
    player_->SetReadyHandler([this] {
      events_.push_back("ready " + std::to_string(engine_.GetTime().frameCount));
      player_->Play();
    });
    player_->SetEndHandler([this] { events_.push_back("end " + std::to_string(engine_.GetTime().frameCount)); });
    player_->SetErrorHandler([this](VideoErrorCode code, VideoErrorExtra extra) {
      events_.push_back(std::string("error ") + ToString(code) + " " + ToString(extra) + " " +
                        std::to_string(engine_.GetTime().frameCount));
    });
    engine_.Step(0.1f);  // frame 1: the player starts
  }

  // The order matters: the folder must exist before the resource root points at it, and both
  // outlive the engine.
  TempFolder folder_;
  ScopedResourceRoot root_{folder_.Path()};
  Engine engine_{std::make_unique<ManualClock>()};
  VideoPlayer* player_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(VideoPlayerTest, ReportsReadyOnTheNextFrameAndTheEndAfterTheVideosLength) {
  player_->Load("Short.mp4");
  EXPECT_TRUE(events_.empty());
  engine_.RunFrames(4, 0.1f);  // frames 2-5: ready at 2, 0.1 s per frame after that
  // Playing starts at frame 2, and frames 3, 4 and 5 bring it to 0.1, 0.2 and 0.3 s; 0.3 is the
  // first past 0.25.
  EXPECT_EQ(events_, (std::vector<std::string>{"ready 2", "end 5"}));
  EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(VideoPlayerTest, AZeroLengthVideoStillEndsOnALaterFrameThanItsStart) {
  player_->Load("Zero.mp4");
  engine_.RunFrames(2, 0.1f);
  EXPECT_EQ(events_, (std::vector<std::string>{"ready 2", "end 3"}));
}

TEST_F(VideoPlayerTest, AnUnknownFileReportsAnErrorOnTheNextFrame) {
  player_->Load("Missing.mp4");
  EXPECT_TRUE(events_.empty());
  engine_.RunFrames(3, 0.1f);
  // Three frames ran but there is one entry, so the error is reported once, with no ready or end
  // after it.
  EXPECT_EQ(events_, (std::vector<std::string>{"error LoadFailed FileNotFound 2"}));
}

}  // namespace
}  // namespace engine
