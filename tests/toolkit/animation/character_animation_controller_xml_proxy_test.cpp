/*
 * Checks the conversion between live animation events and their settings records, in both
 * directions. A record names its mount points as text; loading finds the container and the nodes
 * below a given transform and stores references in the event, while a backup turns those
 * references back into names. The container has to be set first, because it decides how many mount
 * slots the event has. No frames are stepped: the tests call the records directly and inspect the
 * events and the log.
 */
#include <gtest/gtest.h>

#include "core/di/scene_object_builder.h"
#include "engine/log.h"
#include "toolkit/animation/base_animation_controller.h"
#include "toolkit/animation/character_animation_controller_xml_proxy.h"
#include "toolkit/animation/composite_fx_event.h"
#include "toolkit/animation/sound_animation_event.h"
#include "fx_test_support.h"

namespace toolkit {
namespace {

using engine::LogLevel;

struct XmlProxyTest : testing::FxFixture, ::testing::Test {
  core::di::SceneObjectBuilder builder;
  // Mage > Body (the container), Mage > Arms > HandL, HandR.
  engine::Node* mage = world.CreateNode("Mage");
  engine::Node* body = world.CreateNode("Body", mage);
  engine::Node* arms = world.CreateNode("Arms", mage);
  engine::Node* left = world.CreateNode("HandL", arms);
  engine::Node* right = world.CreateNode("HandR", arms);

  // The container sits on Body and not on Mage, so loading from Mage has to search the children to
  // find it.
  void AddContainer() {
    FXContainerEntry& beam = body->AddComponent<FXContainer>()->AddNewEntry();
    beam.EntryName = "Beam";
    beam.PrefabFX = engine::AssetRef<engine::Template>("Effects/Beam");
  }
  // The stop time is left unset, so the tests also see the record's default of 0 reach the event.
  static CompositeFXProxy Beam(std::vector<std::string> mounts) {
    CompositeFXProxy proxy;
    proxy.AnimName = "Base Layer.Cast";
    proxy.TimeToPlay = 0.2f;
    proxy.FXName = "Beam";
    proxy.MountPoints = std::move(mounts);
    return proxy;
  }
};

TEST_F(XmlProxyTest, MountPointNamesAreFoundBelowTheControllerAfterTheContainerIsSet) {
  AddContainer();
  CompositeFXEvent event;
  Beam({"HandL", "HandR"}).LoadSettings(event, mage->GetTransform());
  EXPECT_EQ(event.FXContainer.Get(), body->GetComponent<FXContainer>());
  EXPECT_EQ(event.MountPointsCount(), 2);
  EXPECT_EQ(event.GetMountPoint(0).Get(), left);
  EXPECT_EQ(event.GetMountPoint(1).Get(), right);
  EXPECT_EQ(event.AnimationName(), "Base Layer.Cast");
  EXPECT_EQ(event.TimeToPlay(), 0.2f);
  EXPECT_EQ(event.TimeToStop(), 0.f);
}

TEST_F(XmlProxyTest, NamesPastTheEntrysCountAreLeftOutWithAWarning) {
  AddContainer();
  CompositeFXEvent event;
  engine::LogCapture log;
  // Beam takes two anchors, so slots 0 and 1 are filled and the third name is dropped. "Arms" is a
  // real node below Mage, which shows that the warning comes from the count and not from a failed
  // lookup.
  Beam({"HandL", "HandR", "Arms"}).LoadSettings(event, mage->GetTransform());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "\"Arms\""));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(event.GetMountPoint(1).Get(), right);

  // Without a container every event has one slot; without names nothing is looked up.
  CompositeFXEvent lone;
  CompositeFXProxy bare = Beam({});
  // MountPoints is optional, and resetting it gives a record with no list at all, which differs
  // from an empty list.
  bare.MountPoints.reset();
  // Loading starts from HandL, which has no container below it, so the event stays without one
  // even though Body has one.
  bare.LoadSettings(lone, left->GetTransform());
  EXPECT_FALSE(lone.FXContainer);
  EXPECT_FALSE(lone.MountPoint());
}

TEST_F(XmlProxyTest, ABackupRecordsTheCuesThenTheEffectsOfAController) {
  AddContainer();
  auto* controller = mage->AddComponent<BaseAnimationController>();
  auto fx = std::make_shared<CompositeFXEvent>();
  Beam({"HandL", "HandR"}).LoadSettings(*fx, mage->GetTransform());
  auto cue = std::make_shared<SoundAnimationEvent>();
  cue->SetAnimationName("Base Layer.Walk");
  cue->SetSound(Sound::CharRun);
  cue->SetTimeToPlay(0.5f);
  // The effect goes in before the cue on purpose: the record keeps the two kinds in separate
  // lists, so after loading the order is reversed.
  controller->SetAnimationEvents({fx, cue});

  engine::LogCapture log;
  CharacterAnimationControllerXmlProxy record("Mage", *controller);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Made a backup for \"Mage\"."));
  EXPECT_EQ(record.Name, "Mage");
  ASSERT_EQ(record.AudioEvents.size(), 1u);
  EXPECT_EQ(record.AudioEvents[0].Sound, Sound::CharRun);
  EXPECT_EQ(record.AudioEvents[0].TimeToPlay, 0.5f);
  ASSERT_EQ(record.CompositeFXEvents.size(), 1u);
  EXPECT_EQ(record.CompositeFXEvents[0].MountPoints, (std::vector<std::string>{"HandL", "HandR"}));

  // Loading it back replaces the list: cues first.
  record.LoadSettings(*controller);
  ASSERT_EQ(controller->AnimationEvents().size(), 2u);
  EXPECT_NE(dynamic_cast<SoundAnimationEvent*>(controller->AnimationEvents()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<CompositeFXEvent*>(controller->AnimationEvents()[1].get()), nullptr);
}

}  // namespace
}  // namespace toolkit
