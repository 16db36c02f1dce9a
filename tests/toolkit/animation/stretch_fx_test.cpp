/*
 * Tests a component that stretches its node so that a local segment, PointBgn to PointEnd, lies
 * between two anchor transforms. The fixture supplies the beam and two anchor nodes; tests set the
 * segment, attach the anchors and step the engine, which is when the pose is updated. Mount point
 * indexing, missing anchors and the choice of view direction by camera are covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "engine/world.h"
#include "toolkit/animation/stretch_fx.h"
#include "../../engine/glm_matchers.h"
#include "../../engine/recorder.h"

namespace toolkit {
namespace {

using engine::testing::Near;

struct StretchFXTest : engine::testing::EngineFixture, ::testing::Test {
  engine::Node* beam = world.CreateNode("Beam");
  engine::Node* a = world.CreateNode("A");
  engine::Node* b = world.CreateNode("B");
  StretchFX* stretch = beam->AddComponent<StretchFX>();

  // Places both nodes and mounts their transforms as points 0 and 1. The mounts refer to the
  // transforms, so a test can move the nodes later without mounting them again.
  void Anchor(const glm::vec3& from, const glm::vec3& to) {
    a->GetTransform().SetPosition(from);
    b->GetTransform().SetPosition(to);
    stretch->SetMountPoint(0, &a->GetTransform());
    stretch->SetMountPoint(1, &b->GetTransform());
  }
};

TEST_F(StretchFXTest, MountPointsSkipUserDefinedEntries) {
  EXPECT_EQ(stretch->MountPointsCount(), 2);
  stretch->SetMountPoint(1, &b->GetTransform());
  EXPECT_EQ(stretch->MountObjects[1].Object.Get(), &b->GetTransform());
  EXPECT_EQ(stretch->GetMountPoint(1), &b->GetTransform());

  stretch->MountObjects[0].UserDefined = true;
  EXPECT_EQ(stretch->MountPointsCount(), 1);
  // Indices count just the entries that are not user defined. With entry 0 marked, index 0 lands
  // on MountObjects[1] and the valid range shrinks to that one index.
  stretch->SetMountPoint(0, &a->GetTransform());
  EXPECT_EQ(stretch->MountObjects[1].Object.Get(), &a->GetTransform());
  // A negative index is expected to change nothing and throw nothing, whereas index 1, now equal
  // to the count, throws.
  stretch->SetMountPoint(-1, &b->GetTransform());
  EXPECT_EQ(stretch->MountObjects[1].Object.Get(), &a->GetTransform());
  try {
    stretch->SetMountPoint(1, &b->GetTransform());
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Index of mount points for 'Beam' is out of range");
  }
  EXPECT_THROW(stretch->GetMountPoint(1), std::out_of_range);
}

TEST_F(StretchFXTest, AnAutomaticStretchScalesOnlyTheAxesTheSegmentSpans) {
  stretch->PointEnd = {1.f, 1.f, 0.f};
  stretch->AutoStretchDir = true;
  // Twice the segment's length, along the same direction.
  Anchor({0.f, 0.f, 0.f}, {2.f, 2.f, 0.f});
  engine.Step(0.1f);
  // The segment runs over x and y, so both grow from 1 to 2; z has no extent along it and keeps
  // its scale of 1.
  EXPECT_THAT(beam->GetTransform().GetLocalScale(), Near(glm::vec3(2.f, 2.f, 1.f)));
}

TEST_F(StretchFXTest, TheSegmentEndsSitOnTheAnchorsEveryFrame) {
  stretch->PointBgn = {-0.5f, 0.f, 0.f};
  stretch->PointEnd = {1.5f, 0.f, 0.f};
  beam->GetTransform().SetLocalScale({2.f, 1.f, 1.f});
  Anchor({1.f, 2.f, 3.f}, {4.f, 6.f, 3.f});
  // The anchor pairs lie 5, 10 and about 5.74 units apart while the local segment is 2 long, so
  // position, rotation and scale must all follow in each frame.
  for (const auto& [from, to] : std::vector<std::pair<glm::vec3, glm::vec3>>{
           {{1.f, 2.f, 3.f}, {4.f, 6.f, 3.f}}, {{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}}, {{-2.f, 1.f, 0.f}, {3.f, -1.f, 2.f}}}) {
    a->GetTransform().SetPosition(from);
    b->GetTransform().SetPosition(to);
    engine.Step(0.1f);
    const engine::Transform& t = beam->GetTransform();
    EXPECT_THAT(t.TransformPoint(stretch->PointBgn), Near(from));
    EXPECT_THAT(t.TransformPoint(stretch->PointEnd), Near(to));
  }
}

TEST_F(StretchFXTest, WithoutBothAnchorsTheLastPoseStays) {
  Anchor({0.f, 0.f, 0.f}, {3.f, 0.f, 0.f});
  stretch->PointEnd = {1.f, 0.f, 0.f};
  engine.Step(0.1f);
  const glm::vec3 scale = beam->GetTransform().GetLocalScale();
  engine::Destroy(b);
  // Moving the remaining anchor would alter the distance if the stretch were still computed, so an
  // unchanged scale shows that the update is skipped.
  a->GetTransform().SetPosition({5.f, 5.f, 5.f});
  engine.RunFrames(2, 0.1f);
  EXPECT_EQ(beam->GetTransform().GetLocalScale(), scale);
}

TEST_F(StretchFXTest, OnlyCamerasThatSeeTheNodeSetTheViewDirection) {
  stretch->ViewDirByCamera = true;
  beam->SetLayer(5);
  beam->AddComponent<engine::Renderer>();
  engine::Node* blind = world.CreateNode("Blind");
  blind->GetTransform().SetRotation(engine::Euler(0.f, 90.f, 0.f));
  // Layer 5 is bit 5 of the mask, 1 << 5 or 32. The complement takes in the other layers and
  // leaves out the beam's.
  blind->AddComponent<engine::Camera>()->cullingMask = ~(1 << 5);
  engine.Step(0.1f);
  // Had the blind camera counted, its quarter turn about y would have given (1, 0, 0).
  EXPECT_THAT(stretch->ViewDir, Near(glm::vec3(0.f, 0.f, 1.f)));

  engine::Node* seeing = world.CreateNode("Seeing");
  seeing->GetTransform().SetRotation(engine::Euler(0.f, -90.f, 0.f));
  seeing->AddComponent<engine::Camera>()->cullingMask = 1 << 5;
  engine.Step(0.1f);
  // Turning -90 degrees about y takes the forward direction from +z to -x.
  EXPECT_THAT(stretch->ViewDir, Near(glm::vec3(-1.f, 0.f, 0.f)));
}

}  // namespace
}  // namespace toolkit
