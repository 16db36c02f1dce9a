/*
 * Tests the container that maps effect names to templates and keeps at most one playing copy for
 * each name. Play takes a copy from the shared pool, parents it to the first mount point, passes
 * the mount points to its parts and starts it; Stop, a replay or the container's destruction sends
 * the copy back to the pool's heap node. Because copies are reused and not destroyed, the tests
 * can hold on to a node after it stops and compare identities. Errors are logged and not thrown.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/particles.h"
#include "toolkit/animation/fx_container.h"
#include "toolkit/pool/prefab_fx.h"
#include "fx_test_support.h"
#include "../../engine/glm_matchers.h"

namespace toolkit {
namespace {

using engine::LogLevel;
using engine::Ref;
using engine::testing::Near;
using Lines = std::vector<std::string>;

struct FXContainerTest : testing::FxFixture, ::testing::Test {
  // Hero > Body (the container), Hero > Arm > Hand, Hero > Hand2.
  engine::Node* hero = world.CreateNode("Hero");
  engine::Node* body = world.CreateNode("Body", hero);
  engine::Node* arm = world.CreateNode("Arm", hero);
  engine::Node* hand = world.CreateNode("Hand", arm);
  engine::Node* hand2 = world.CreateNode("Hand2", hero);
  FXContainer* container = body->AddComponent<FXContainer>();

  // These entries are added to the "New Entry" that a new container already holds, so the list has
  // four in total.
  FXContainerTest() {
    Entry("Sparkle", "Effects/Sparkle");
    Entry("Beam", "Effects/Beam");
    Entry("Empty", "");
  }
  void Entry(const char* name, const char* path) {
    FXContainerEntry& entry = container->AddNewEntry();
    entry.EntryName = name;
    entry.PrefabFX = engine::AssetRef<engine::Template>(path);
  }
  static std::vector<Ref<engine::Node>> Mounts(std::initializer_list<engine::Node*> nodes) {
    std::vector<Ref<engine::Node>> out;
    for (engine::Node* n : nodes) out.push_back(Ref<engine::Node>::FromThis(n));
    return out;
  }
  // Returns null when the name is not playing, so a test that expects a copy should assert on it
  // before using it.
  engine::Node* Copy(const char* name) const {
    const PlayingFX* playing = container->GetPlayingFX(name);
    return playing ? playing->GetPoolObject()->GetInstance() : nullptr;
  }
};

TEST_F(FXContainerTest, ANewContainerHoldsOneEntryWithoutATemplate) {
  FXContainer* fresh = world.CreateNode("Other")->AddComponent<FXContainer>();
  ASSERT_EQ(fresh->ContainerEntries().size(), 1u);
  EXPECT_EQ(fresh->ContainerEntries()[0].EntryName, "New Entry");
  EXPECT_FALSE(fresh->ContainerEntries()[0].PrefabFX.IsSet());
  fresh->RemoveEntry(fresh->ContainerEntries()[0]);
  EXPECT_TRUE(fresh->ContainerEntries().empty());
}

TEST_F(FXContainerTest, PlayMountsAPooledCopyUnderTheFirstMountPointAndStartsIt) {
  container->Play("Sparkle", Mounts({hand}));
  engine::Node* copy = Copy("Sparkle");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Sparkle(Clone)");
  EXPECT_EQ(copy->GetParent(), hand);
  EXPECT_THAT(copy->GetTransform().GetLocalPosition(), Near(glm::vec3(0.f)));
  EXPECT_TRUE(copy->ActiveInHierarchy());
  // Both the effect component and its particle system are checked, since starting the first has to
  // start the second.
  EXPECT_TRUE(copy->GetComponent<PrefabFX>()->IsPlaying());
  EXPECT_TRUE(copy->GetComponent<engine::ParticleSystem>()->IsPlaying());
  EXPECT_TRUE(PoolManagerSingleton::IsObjectRegistered(*copy));
}

TEST_F(FXContainerTest, ReplayingStopsTheOldCopyAndReusesItFromThePool) {
  container->Play("Sparkle", Mounts({hand}));
  engine::Node* first = Copy("Sparkle");
  // The id is stored because the same node is about to be reused; it shows identity after the node
  // has been moved and restarted.
  const int firstId = first->GetInstanceID();
  // The old copy goes back first, so the pool hands the same node out again (last in, first out).
  container->Play("Sparkle", Mounts({hand2}));
  engine::Node* second = Copy("Sparkle");
  EXPECT_EQ(second->GetInstanceID(), firstId);
  EXPECT_EQ(second->GetParent(), hand2);
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_TRUE(second->GetComponent<PrefabFX>()->IsPlaying());

  container->Stop("Sparkle");
  EXPECT_EQ(container->GetPlayingFX("Sparkle"), nullptr);
  // The stopped copy must end up under the heap, inactive and with its particles stopped, ready
  // for the next Play. The heap itself is kept far off at z = -1000.
  engine::Transform* heap = PoolManagerSingleton::Instance().GetPoolHeap();
  EXPECT_EQ(&second->GetTransform().GetParent()->GetNode(), &heap->GetNode());
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_FALSE(second->GetComponent<engine::ParticleSystem>()->IsPlaying());
  EXPECT_THAT(heap->GetPosition(), Near(glm::vec3(0.f, 0.f, -1000.f)));

  // Stopping a name that does not play changes nothing.
  container->Stop("Sparkle");
  container->Stop("Nothing");
}

TEST_F(FXContainerTest, PlayErrorsLeaveTheContainerUnchanged) {
  engine::LogCapture log;
  container->Play("X", Mounts({hand}));
  container->Play("Empty", Mounts({hand}));
  // An empty list and a null first mount point give the same error, because the copy needs the
  // first one as its parent. A null further along is tolerated, as the next test shows.
  container->Play("Sparkle", {});
  container->Play("Sparkle", Mounts({nullptr, hand}));
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Either couldn't find FXEntry for \"X\" or something is missing inside it.", "Missing prefab on Empty",
                   "Missing mount point on Sparkle", "Missing mount point on Sparkle"}));
  EXPECT_EQ(container->GetPlayingFX("Sparkle"), nullptr);
}

TEST_F(FXContainerTest, MountPointsGoToThePlayingCopyAndTheCountFollowsTheTemplate) {
  EXPECT_EQ(container->GetMountPointsCount("Beam"), 2);
  EXPECT_EQ(container->GetMountPointsCount("Sparkle"), 1);
  // An unknown name gives 1, the same as an effect without anchor parts, so callers always have a
  // slot zero.
  EXPECT_EQ(container->GetMountPointsCount("Missing"), 1);

  engine::LogCapture log;
  // The null is reported and skipped without using up an index: hand goes to slot 0 and hand2 to
  // slot 1. Three mount points thus fit two slots with no range error.
  container->Play("Beam", Mounts({hand, nullptr, hand2}));
  EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Null mount point for 'Beam'"});
  auto* anchors = Copy("Beam")->GetComponent<testing::Anchors>();
  EXPECT_EQ(anchors->GetMountPoint(0), &hand->GetTransform());
  EXPECT_EQ(anchors->GetMountPoint(1), &hand2->GetTransform());

  log.Clear();
  // One mount point for two slots is reported, but the effect still plays with what it was given.
  container->Play("Beam", Mounts({hand2}));
  EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Not enougth mount points for 'Beam'"});
  ASSERT_NE(Copy("Beam"), nullptr);
  EXPECT_TRUE(Copy("Beam")->GetComponent<PrefabFX>()->IsPlaying());
  // The reused copy took the new anchor.
  EXPECT_EQ(Copy("Beam")->GetComponent<testing::Anchors>()->GetMountPoint(0), &hand2->GetTransform());

  log.Clear();
  // The third mount point gets index 2, which Anchors rejects by throwing. The container catches
  // this, logs the message and still starts the effect.
  container->Play("Beam", Mounts({hand, hand2, arm}));
  EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Index of mount points for 'Anchors' is out of range"});
  EXPECT_TRUE(Copy("Beam")->GetComponent<PrefabFX>()->IsPlaying());
}

TEST_F(FXContainerTest, AttachmentsAreFoundBelowTheContainersParent) {
  // The container is on Body and Hand is below Arm, so the search has to start at Hero, the parent
  // of both, and go deeper than direct children.
  container->AddAttachment("Sparkle", "Hand");
  engine::Node* copy = Copy("Sparkle");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetParent(), hand);
  // Adding it again replaces the playing copy instead of leaking it.
  container->AddAttachment("Sparkle", "Hand2");
  EXPECT_EQ(Copy("Sparkle")->GetParent(), hand2);
  EXPECT_EQ(Copy("Sparkle")->GetInstanceID(), copy->GetInstanceID());

  engine::LogCapture log;
  // The effect name and the mount name fail separately, each with its own message, so a wrong
  // setup shows which of the two is wrong.
  container->AddAttachment("Ghost", "Hand");
  container->AddAttachment("Sparkle", "Foot");
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Can't find attachment with name = Ghost", "Can't find mount with name = Foot"}));
  container->Stop("Sparkle");
  EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(FXContainerTest, DestroyingTheContainerReturnsEveryPlayingCopy) {
  container->Play("Sparkle", Mounts({hand}));
  container->Play("Beam", Mounts({hand, hand2}));
  engine::Node* sparkle = Copy("Sparkle");
  engine::Node* beam = Copy("Beam");
  // Just the component is destroyed, not its node. The two pointers remain usable because the
  // copies move to the pool and are not destroyed along with the container.
  engine::Destroy(container);
  engine.Step(0.1f);
  engine::Transform* heap = PoolManagerSingleton::Instance().GetPoolHeap();
  EXPECT_EQ(sparkle->GetTransform().GetParent(), heap);
  EXPECT_EQ(beam->GetTransform().GetParent(), heap);
}

TEST_F(FXContainerTest, UnloadingTheSceneWithPlayingCopiesIsSafe) {
  container->Play("Sparkle", Mounts({hand}));
  engine::Node* copy = Copy("Sparkle");
  ASSERT_NE(copy, nullptr);
  // The copy sits under the character, so both go with the scene; the container's destroy hook pushes a
  // copy that is being destroyed.
  world.UnloadScene(world.GetActiveScene());
  engine.Step(0.1f);
  // A copy destroyed with its scene must not be left under the heap, or a later Play could be
  // given a dead node.
  EXPECT_EQ(PoolManagerSingleton::Instance().GetPoolHeap()->GetChildCount(), 0);
}

// Body and Hand are siblings here, as in the fixture's hierarchy, so this also covers the search
// from the container's parent for a character loaded from a file.
TEST_F(FXContainerTest, EntriesComeFromFiles) {
  Put("Characters/Witch.template", R"({"root": {"name": "Witch", "children": [{"name": "Body", "components": [
      {"type": "FXContainer", "fields": {"_containerEntries": [{"EntryName": "Sparkle", "PrefabFX": "Effects/Sparkle"}]}}
    ]}, {"name": "Hand"}]}})");
  engine::Node* witch = engine::Instantiate(*engine::Template::Load("Characters/Witch"));
  ASSERT_NE(witch, nullptr);
  auto* fromFile = witch->Find("Body")->GetComponent<FXContainer>();
  // A count of 1 shows that the list from the file replaces the default "New Entry" instead of
  // being added to it.
  ASSERT_EQ(fromFile->ContainerEntries().size(), 1u);
  fromFile->AddAttachment("Sparkle", "Hand");
  ASSERT_NE(fromFile->GetPlayingFX("Sparkle"), nullptr);
  EXPECT_EQ(fromFile->GetPlayingFX("Sparkle")->GetPoolObject()->GetInstance()->GetParent(), witch->Find("Hand"));
}

}  // namespace
}  // namespace toolkit
