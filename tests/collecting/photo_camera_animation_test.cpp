// The packaged photo window's camera picture, moved by the window's animator: the reset when the window
// opens, the flash and the move-out after the photo button.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "collecting_fixture.h"
#include "collecting/photo/photo_camera_animation.h"
#include "engine/animation/animator.h"
#include "engine/node.h"
#include "engine/transform.h"

namespace collecting {
namespace {

struct PhotoCameraAnimationTest : testing::CollectingFixture, ::testing::Test {
  static constexpr float kFrame = 0.05f;
  engine::Node* camera = nullptr;

  PhotoCameraAnimationTest() {
    OpenTheWindows();
    GiveTools(5, 10);
    Photo().CollectName = "bustlebee";
    camera = Photo().View()->GetNode().FindChild("Camera");
  }
  engine::Transform& Picture() { return camera->GetTransform(); }
  engine::Animator& Animator() { return *camera->GetComponent<engine::Animator>(); }
  void Frames(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Step(kFrame);
  }
  void PressPhoto() { Photo().View()->_takePhotoButton->OnSubmit(); }
  // Displaced and turned, as a move-out or a layout would leave it.
  void Displace() {
    Picture().SetPosition({50.f, 60.f, 0.f});
    Picture().SetLocalEulerAngles({0.f, 0.f, 30.f});
  }
  bool AtRest() {
    return glm::length(Picture().GetPosition()) < 1e-3f &&
           glm::abs(glm::dot(Picture().GetLocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f))) > 0.99999f;
  }
  bool MovedOut() {
    const glm::quat turned = glm::angleAxis(glm::radians(-20.f), glm::vec3(0.f, 0.f, 1.f));
    return glm::length(Picture().GetPosition() - glm::vec3(-2.f, -2.f, 0.f)) < 1e-3f &&
           glm::abs(glm::dot(Picture().GetRotation(), turned)) > 0.99999f;
  }
};

TEST_F(PhotoCameraAnimationTest, OpeningTheWindowResetsThePictureThroughItsAnimator) {
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(camera->GetComponent<PhotoCameraAnimation>(), nullptr);
  for (int opening = 0; opening < 2; ++opening) {
    Displace();
    Photo().Show();
    EXPECT_FALSE(AtRest()) << "nothing moves before the animator's step";
    Step(kFrame);
    EXPECT_TRUE(AtRest()) << opening;
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Only on entering the state: a picture moved while the window stays open stays where it is.
    Displace();
    Frames(2.f);
    EXPECT_FALSE(AtRest());
    Photo().Hide();
  }
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Warning, "has no receiver"));
}

TEST_F(PhotoCameraAnimationTest, ThePhotoButtonFlashesAndThePictureLeavesAFifthOfASecondLater) {
  Photo().Show();
  Step(kFrame);
  ASSERT_TRUE(AtRest());
  PressPhoto();
  Step(kFrame);
  EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Flash"));
  Frames(0.1f);
  EXPECT_TRUE(AtRest()) << "the move-out waits 0.2 s";
  Frames(0.2f);
  EXPECT_FALSE(AtRest());
  EXPECT_FALSE(MovedOut());
  Frames(3.f);
  EXPECT_TRUE(MovedOut());
  // A second press after the card rolls again but plays no second flash.
  PressPhoto();
  Frames(1.f);
  EXPECT_TRUE(MovedOut());
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Warning, "has no receiver"));
}

TEST_F(PhotoCameraAnimationTest, ReopeningDuringTheMoveOutBringsThePictureBackForGood) {
  Photo().Show();
  Step(kFrame);
  PressPhoto();
  Frames(1.f);  // on its way out
  ASSERT_FALSE(AtRest());
  Photo().Hide();
  Photo().Show();
  Step(kFrame);
  EXPECT_TRUE(AtRest());
  EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  Frames(4.f);
  EXPECT_TRUE(AtRest()) << "the old move-out no longer runs";
  // Closed before the delay was over: the pending move-out is dropped too.
  PressPhoto();
  Step(kFrame);
  Photo().Hide();
  Photo().Show();
  Frames(4.f);
  EXPECT_TRUE(AtRest());
}

}  // namespace
}  // namespace collecting
