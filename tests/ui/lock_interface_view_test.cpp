/*
 * Plays videos through a real engine and checks that the lock view keeps touches from a button
 * while one runs. The fixture lays a blocker over a screen-wide button and lets the container
 * supply the video camera and a fake HUD to the lock. A tap that raises the click count got
 * through; one that does not was blocked. The HUD records each call together with the blocker's
 * state at that moment, which is how the tests prove the order of the two steps.
 */
#include "ui/lock_interface_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "engine/video_player.h"
#include "engine/world.h"
#include "fake_hud_mediator.h"

namespace ui {
namespace {

using Strings = std::vector<std::string>;

// A screen-wide button under a screen-wide blocker, the video camera, and the lock built up by the container.
class LockInterfaceViewTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  LockInterfaceViewTest() {
    std::filesystem::create_directories(folder_.Path() / "Videos");
    // The list gives the video a length of 0.5 seconds, so its end can be reached by counting
    // frames.
    std::ofstream(folder_.Path() / "Videos" / "VideoList.json")
        << R"({"videos": [{"name": "Tolvo_logo_ru.mp4", "duration": 0.5}]})";
    engine_.GetScreen().SetSize(800, 600);
    engine::Node* canvas = engine::ui::RectTransform::CreateNode("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::Node* ok = ScreenWide("Ok", canvas);
    ok->AddComponent<engine::ui::Image>();
    ok->AddComponent<engine::ui::Button>()->onClick += [this] { ++clicks_; };
    // Created after the button under the same canvas, so it lies on top and takes the touches once
    // it is enabled.
    blocker_ = ScreenWide("Blocker", canvas)->AddComponent<engine::ui::Image>();
    blocker_->SetEnabled(false);

    engine::World& world = engine_.GetWorld();
    engine::Node* videoNode = world.CreateNode("Video Camera");
    auto* player = videoNode->AddComponent<engine::VideoPlayer>();
    auto video = std::make_shared<world::VideoCamera>();
    video->_mediaPlayer = engine::Ref<engine::VideoPlayer>::FromThis(player);
    video_ = static_cast<world::VideoCamera*>(videoNode->AddComponent(video));

    builder_.RegisterInstance<IHudMediator>(hud_);
    builder_.RegisterSceneObject<world::VideoCamera>("Video Camera");
    // Evaluated during each HUD call, so the record shows whether the blocker was on just then.
    hud_->onCall = [this] { return std::string(blocker_->IsEnabled() ? "(blocked)" : "(open)"); };

    lockNode_ = world.CreateNode("Lock");
    // The node stays inactive until _blocker is set. Activated earlier, the lock would wake up
    // without its blocker.
    lockNode_->SetActive(false);
    lock_ = lockNode_->AddComponent<LockInterfaceView>();
    lock_->_blocker = engine::Ref<engine::ui::Graphic>::FromThis(blocker_);
    lockNode_->SetActive(true);
    engine_.Step(kFrame);
  }

  static engine::Node* ScreenWide(const std::string& name, engine::Node* parent) {
    engine::Node* node = engine::ui::RectTransform::CreateNode(name, parent);
    engine::ui::RectTransform::Of(*node)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    engine::ui::RectTransform::Of(*node)->SetSizeDelta({0.f, 0.f});
    return node;
  }

  // Taps the button's place; true when the tap reached it.
  bool TapGetsThrough() {
    const int before = clicks_;
    // Tap() reports success even when the blocker takes the touch, so the click count has to
    // decide.
    EXPECT_TRUE(driver_.Tap("Canvas/Ok"));
    return clicks_ > before;
  }

  // The order of these members matters: the folder must exist before it becomes the resource root,
  // and the engine before its driver. They are destroyed the other way round.
  engine::TempFolder folder_;
  engine::ScopedResourceRoot root_{folder_.Path()};
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
  engine::ui::UiDriver driver_{engine_, kFrame};
  core::di::SceneObjectBuilder builder_;
  std::shared_ptr<testing::FakeHudMediator> hud_ = std::make_shared<testing::FakeHudMediator>();
  engine::ui::Image* blocker_ = nullptr;
  world::VideoCamera* video_ = nullptr;
  engine::Node* lockNode_ = nullptr;
  LockInterfaceView* lock_ = nullptr;
  int clicks_ = 0;
};

TEST_F(LockInterfaceViewTest, AVideoHidesTheHudAndBlocksTouchesUntilItsEndShowsTheHudFirst) {
  EXPECT_TRUE(lock_->BuiltUp());
  EXPECT_TRUE(TapGetsThrough());

  video_->PlayVideoByName(world::VideoCamera::LogoVideoName, true);
  engine_.Step(kFrame);
  // The blocker is on before the HUD is told to hide.
  EXPECT_EQ(hud_->Take(), Strings{"hide (blocked)"});
  EXPECT_FALSE(TapGetsThrough());

  // With the frame above this makes 0.7 seconds, past the video's 0.5.
  engine_.RunFrames(6, kFrame);
  // The HUD is back before the blocker goes.
  EXPECT_EQ(hud_->Take(), Strings{"show (blocked)"});
  EXPECT_FALSE(blocker_->IsEnabled());
  EXPECT_TRUE(TapGetsThrough());
}

TEST_F(LockInterfaceViewTest, AVideoThatFailsStillUnlocks) {
  video_->PlayVideoByName("Missing.mp4", true);
  engine_.RunFrames(3, kFrame);
  // A video that never started hid nothing, and its end shows the HUD and lifts the blocker all the same.
  EXPECT_EQ(hud_->Take(), Strings{"show (open)"});
  EXPECT_TRUE(TapGetsThrough());
}

TEST_F(LockInterfaceViewTest, DestroyedItNoLongerFollowsTheVideos) {
  // Destroyed before the video starts, so a subscription left behind would show up as a HUD call.
  engine_.GetWorld().DestroyImmediate(*lockNode_);
  video_->PlayVideoByName(world::VideoCamera::LogoVideoName, true);
  // 0.8 seconds cover both the start and the end of the video, the two moments at which the lock
  // would have called the HUD.
  engine_.RunFrames(8, kFrame);
  EXPECT_TRUE(hud_->Take().empty());
}

}  // namespace
}  // namespace ui
