#include "world/camera_manager.h"

#include <gtest/gtest.h>

#include "engine/transform.h"
#include "location_fixture.h"
#include "world/cam_start_position_correction.h"
#include "world/camera_fade_objects.h"
#include "world/camera_scroll_controller.h"
#include "world/camera_zoom_controller.h"
#include "world/follow_target_auto_offset.h"
#include "world/game_input_mediator.h"
#include "../engine/glm_matchers.h"

namespace world {
namespace {

using app::Teleport;
using engine::testing::Near;

struct CameraManagerTest : testing::LocationFixture, ::testing::Test {
  CameraManagerTest() {
    PutBuildList({"_Start", "LOC_BusStop", "LOC_City", "LOC_Park", "LOC_Attic_Level1"});
    PutScene("_Start", R"([{"name": "Start"}])");
    PutScene("LOC_BusStop", "[" + SpawnNode("Stop", true, "Stop", "[1, 0, 2]") + "]");
    PutScene("LOC_City", "[" + SpawnNode("Gate", true, "Gate", "[-4, 0, 8]") + "]");
    // The park has no camera record.
    PutScene("LOC_Park", "[" + SpawnNode("Bench", true, "Bench", "[0, 0, 0]") + "]");
    PutScene("LOC_Attic_Level1", "[" + SpawnNode("Attic", true, "Attic", "[0, 0, 0]") + "]");
    StartGame();
  }

  // Which of the manager's components the main camera carries, as "fade follow correction".
  std::string CameraComponents() const {
    std::string out;
    auto add = [&](bool present, const char* name) {
      if (present) out += std::string(out.empty() ? "" : " ") + name;
    };
    add(mainCamera->GetComponent<CameraFadeObjects>() != nullptr, "fade");
    add(mainCamera->GetComponent<FollowTargetAutoOffset>() != nullptr, "follow");
    add(mainCamera->GetComponent<CamStartPositionCorrection>() != nullptr, "correction");
    add(mainCamera->GetComponent<CameraZoomController>() != nullptr, "zoom");
    add(mainCamera->GetComponent<CameraScrollController>() != nullptr, "scroll");
    return out;
  }
  float FollowDistance() const { return mainCamera->GetComponent<FollowTargetAutoOffset>()->DistToChar(); }
};

TEST_F(CameraManagerTest, AWorldLocationGetsFadingFollowingAndTheStartCorrection) {
  SwitchTo(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  EXPECT_EQ(CameraComponents(), "fade follow correction");
  EXPECT_EQ(FollowDistance(), 12.f);
  ASSERT_TRUE(Get<CameraManager>()->Setting().has_value());
  EXPECT_EQ(Get<CameraManager>()->Setting()->Teleport, Teleport::TELEPORT_BUSSTOP);
  // The follower it adds was built up by the container.
  EXPECT_EQ(mainCamera->GetComponent<FollowTargetAutoOffset>()->CharacterControl, Get<CharacterControl>());
}

TEST_F(CameraManagerTest, TheNextTeleportsStartTearsTheComponentsDownAndItsEndBuildsThemAgain) {
  SwitchTo(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  auto* firstFollower = mainCamera->GetComponent<FollowTargetAutoOffset>();
  std::vector<std::string> atStart;
  Get<app::ISceneManager>()->OnTeleportStarted().Subscribe(
      [&](const Teleport&) { atStart.push_back(CameraComponents()); });

  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  // The manager listened first, so the camera was bare when the start was announced.
  EXPECT_EQ(atStart, std::vector<std::string>{""});
  EXPECT_EQ(CameraComponents(), "fade follow correction");
  EXPECT_NE(mainCamera->GetComponent<FollowTargetAutoOffset>(), firstFollower);
  // The new follower keeps the city's distance; the bus stop's does not carry over.
  EXPECT_EQ(FollowDistance(), 15.f);
}

TEST_F(CameraManagerTest, TheAtticGetsTheTouchControllersInsteadOfTheWorldComponentsAndLeavingRemovesThem) {
  SwitchTo(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  const glm::vec3 placed = mainCamera->GetTransform().GetPosition();
  SwitchTo(Teleport::TELEPORT_ATTIC, "StartPoint");
  EXPECT_EQ(CameraComponents(), "zoom scroll");
  // Both built up inside the add: the scroll listens to the touch panel at once.
  EXPECT_EQ(mainCamera->GetComponent<CameraScrollController>()->GameUiInput, Get<GameInputMediator>());
  // The attic's spawn does not place the camera, and the last world record stays.
  EXPECT_THAT(mainCamera->GetTransform().GetPosition(), Near(placed));
  EXPECT_EQ(Get<CameraManager>()->Setting()->Teleport, Teleport::TELEPORT_BUSSTOP);

  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  EXPECT_EQ(CameraComponents(), "fade follow correction");
}

TEST_F(CameraManagerTest, ALocationWithoutARecordKeepsTheCameraWhereItWasAndAddsNoFollower) {
  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  const glm::vec3 placed = mainCamera->GetTransform().GetPosition();
  engine::LogCapture log;
  SwitchTo(Teleport::TELEPORT_PARK, "StartPoint");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CameraManager] No camera setting for TELEPORT_PARK"));
  EXPECT_FALSE(Get<CameraManager>()->Setting().has_value());
  EXPECT_EQ(CameraComponents(), "fade correction");
  engine.RunFrames(3, 0.04f);
  EXPECT_THAT(mainCamera->GetTransform().GetPosition(), Near(placed));
}

TEST_F(CameraManagerTest, OnceDisposedItNoLongerListens) {
  auto manager = Get<CameraManager>();
  manager->OnDispose();
  SwitchTo(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  // The spawn still places the camera; the teleport's end adds nothing.
  EXPECT_EQ(CameraComponents(), "correction");
  mainCamera->AddComponent<FollowTargetAutoOffset>();
  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  EXPECT_EQ(CameraComponents(), "follow correction");
}

}  // namespace
}  // namespace world
