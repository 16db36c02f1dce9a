/*
 * Exercises one composite effect event against a real container on the same character. The event
 * holds the effect name, the container and the mount points; Play hands these to the container,
 * and Stop or Leave asks it to end the effect. The container must be assigned before a second
 * mount point, since the slot count comes from the effect's template.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "toolkit/animation/composite_fx_event.h"
#include "fx_test_support.h"

namespace toolkit {
namespace {

using engine::Ref;

struct CompositeFXEventTest : testing::FxFixture, ::testing::Test {
  engine::Node* hero = world.CreateNode("Hero");
  engine::Node* left = world.CreateNode("HandL", hero);
  engine::Node* right = world.CreateNode("HandR", hero);
  FXContainer* container = hero->AddComponent<FXContainer>();
  CompositeFXEvent event;

  CompositeFXEventTest() {
    FXContainerEntry& beam = container->AddNewEntry();
    beam.EntryName = "Beam";
    beam.PrefabFX = engine::AssetRef<engine::Template>("Effects/Beam");
    event.SetFXName("Beam");
    event.SetAnimationName("Base Layer.Cast");
  }
  static Ref<engine::Node> R(engine::Node* n) { return Ref<engine::Node>::FromThis(n); }
};

TEST_F(CompositeFXEventTest, SlotsFollowTheContainersCountAndSlotZeroIsTheMountPoint) {
  // With no container to ask, the event falls back to a single slot.
  EXPECT_EQ(event.MountPointsCount(), 1);
  event.FXContainer = Ref<FXContainer>::FromThis(container);
  EXPECT_EQ(event.MountPointsCount(), 2);
  event.SetMountPoint(0, R(left));
  event.SetMountPoint(1, R(right));
  EXPECT_EQ(event.MountPoint().Get(), left);
  EXPECT_EQ(event.GetMountPoint(0).Get(), left);
  EXPECT_EQ(event.GetMountPoint(1).Get(), right);

  engine::LogCapture log;
  // Valid indices are 0 and 1 here. A write to 2 and a read of 5 each log one error, and the read
  // returns an empty reference instead of throwing.
  event.SetMountPoint(2, R(left));
  EXPECT_FALSE(event.GetMountPoint(5));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(CompositeFXEventTest, PlayAndStopGoThroughTheContainer) {
  event.FXContainer = Ref<FXContainer>::FromThis(container);
  event.SetMountPoint(0, R(left));
  event.SetMountPoint(1, R(right));
  event.Play();
  EXPECT_TRUE(event.IsPlaying());
  const PlayingFX* playing = container->GetPlayingFX("Beam");
  ASSERT_NE(playing, nullptr);
  engine::Node* copy = playing->GetPoolObject()->GetInstance();
  EXPECT_EQ(copy->GetParent(), left);
  // The first mount point becomes the parent of the copy, while the second is known just to the
  // part that takes anchors, so it is checked there.
  EXPECT_EQ(copy->GetComponent<testing::Anchors>()->GetMountPoint(1), &right->GetTransform());

  // Leave has to end the effect by itself, since no Stop was called before it.
  event.Leave();
  EXPECT_FALSE(event.IsPlaying());
  EXPECT_EQ(container->GetPlayingFX("Beam"), nullptr);
}

TEST_F(CompositeFXEventTest, StopWhenIdleLeavesTheContainerAlone) {
  event.FXContainer = Ref<FXContainer>::FromThis(container);
  event.SetMountPoint(0, R(left));
  // Played directly on the container, not through the event.
  std::vector<Ref<engine::Node>> mounts{R(left), R(right)};
  container->Play("Beam", mounts);
  // The event tracks whether it started the effect itself. It did not, so Stop must not end a copy
  // of the same name that someone else started.
  event.Stop();
  EXPECT_NE(container->GetPlayingFX("Beam"), nullptr);
}

TEST_F(CompositeFXEventTest, WithoutAContainerPlayIsReportedOnceAndNothingPlays) {
  engine::LogCapture log;
  event.Play();
  // The second call fails in the same way but adds no second error, which keeps a per-frame Play
  // from flooding the log.
  event.Play();
  EXPECT_FALSE(event.IsPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "'Beam'"));
}

}  // namespace
}  // namespace toolkit
