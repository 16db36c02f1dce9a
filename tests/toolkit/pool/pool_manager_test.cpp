/*
 * Exercises the real pool: a pop takes a waiting copy or clones the template, sets its parent and
 * local pose and may activate it, and a push deactivates it and parks it for the next pop. Parking
 * goes under an inactive holder node, to the scrapyard or to the scene root, depending on the
 * flags. The journal records the calls that reach the copies' behaviours, while log captures show
 * which misuse is reported. Preloading, clearing and nodes destroyed behind the pool's back are
 * tested against the same stacks.
 */
#include "toolkit/pool/pool_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/glm_matchers.h"
#include "engine/log.h"
#include "engine/recorder.h"
#include "engine/vector_math.h"
#include "engine/world.h"
#include "toolkit/pool/pool_test_types.h"
#include "toolkit/pool/i_pool_manager_extensions.h"

namespace toolkit {
namespace {

using engine::Node;
using engine::testing::Near;
using testing::JournalingPoolBehaviour;
using testing::MakeTemplate;
using Journal = std::vector<std::string>;

// The engine fixture is the first base, so its world exists before the pool is built and is still
// there when the pool is torn down.
struct PoolManagerTest : engine::testing::EngineFixture, ::testing::Test {
  PoolManagerTest() { JournalingPoolBehaviour::Journal().clear(); }
  std::shared_ptr<const engine::Template> spark = MakeTemplate("Spark");
  PoolManager pool;
  engine::Transform& Heap() { return *pool.GetPoolHeap(); }
};

TEST_F(PoolManagerTest, TheHolderIsAnInactiveKeptNodeFarBehind) {
  Node& heap = Heap().GetNode();
  EXPECT_EQ(heap.GetName(), "PoolHeap");
  EXPECT_FALSE(heap.ActiveSelf());
  EXPECT_EQ(heap.GetScene(), &world.GetKeptScene());
  EXPECT_EQ(Heap().GetPosition(), glm::vec3(0.f, 0.f, -1000.f));
}

TEST_F(PoolManagerTest, APoppedCopyComesBackOnTheNextPopLastInFirstOut) {
  auto a = pool.Pop(spark);
  ASSERT_TRUE(a->GetInstance());
  EXPECT_EQ(a->GetInstance()->GetName(), "Spark(Clone)");
  EXPECT_TRUE(a->IsActive());
  EXPECT_TRUE(pool.IsObjectRegistered(*a->GetInstance()));
  EXPECT_EQ(a->GetOriginal(), PoolOriginal(spark));
  auto b = pool.Pop(spark);
  EXPECT_NE(a->GetInstance(), b->GetInstance());

  // One push names the pool object and the other its node, and both land on the same stack. With a
  // pushed before b, the pops give b and then a.
  pool.Push(*a, true, false);
  pool.Push(*b->GetInstance(), true, false);
  EXPECT_EQ(pool.Pop(spark), b);
  EXPECT_EQ(pool.Pop(spark), a);
}

TEST_F(PoolManagerTest, PoolBehavioursHearOfCreationActivationAndReturn) {
  // With false the copy is made and initialised but stays inactive until Activate is called.
  auto object = pool.Pop(spark, false);
  EXPECT_EQ(JournalingPoolBehaviour::Journal(),
            (Journal{"Spark(Clone).Initialize(disabled)", "Part.Initialize(disabled)"}));
  EXPECT_FALSE(object->IsActive());
  int deactivated = 0;
  object->Deactivated += [&](PoolObject&) { ++deactivated; };

  JournalingPoolBehaviour::Journal().clear();
  object->Activate();
  pool.Push(*object, true, false);
  // The behaviours are enabled before Activate reaches them and disabled after Deactivate has, so
  // both entries read enabled. Code in either hook can rely on that.
  EXPECT_EQ(JournalingPoolBehaviour::Journal(),
            (Journal{"Spark(Clone).Activate(enabled)", "Part.Activate(enabled)", "Spark(Clone).Deactivate(enabled)",
                     "Part.Deactivate(enabled)"}));
  EXPECT_FALSE(object->GetInstance()->GetComponent<JournalingPoolBehaviour>()->IsEnabled());
  EXPECT_EQ(deactivated, 1);
  EXPECT_EQ(object->GetInstance()->GetComponent<JournalingPoolBehaviour>()->GetPoolObject(), object);
}

TEST_F(PoolManagerTest, PopPlacesTheCopyUnderTheParentWithAFreshLocalPose) {
  Node* parent = world.CreateNode("Hand");
  parent->GetTransform().SetPosition({1.f, 2.f, 3.f});
  // The position is local to the parent: (0, 1, 0) under a hand at (1, 2, 3), and it replaces the
  // template's own (5, 5, 5).
  auto object = pool.Pop(spark, {0.f, 1.f, 0.f}, &parent->GetTransform(), true);
  engine::Transform& t = object->GetInstance()->GetTransform();
  EXPECT_EQ(t.GetParent(), &parent->GetTransform());
  EXPECT_EQ(t.GetLocalPosition(), glm::vec3(0.f, 1.f, 0.f));

  // Rotation and scale are spoilt on purpose, so the next pop has something to reset.
  t.SetLocalRotation(engine::Euler(0.f, 45.f, 0.f));
  t.SetLocalScale(glm::vec3(3.f));
  pool.Push(*object, true, false);
  EXPECT_EQ(t.GetParent(), &Heap());

  Node* other = world.CreateNode("Other");
  auto again = pool.Pop(spark, {2.f, 0.f, 0.f}, &other->GetTransform(), true);
  // The checks below read t, which belongs to the first object, so they mean nothing unless the
  // same copy came back.
  ASSERT_EQ(again, object);
  EXPECT_EQ(t.GetParent(), &other->GetTransform());
  EXPECT_EQ(t.GetLocalPosition(), glm::vec3(2.f, 0.f, 0.f));
  EXPECT_EQ(t.GetLocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_EQ(t.GetLocalScale(), glm::vec3(1.f));

  // Without a parent a copy parked under the holder goes to the scene root.
  pool.Push(*again, true, false);
  auto root = pool.Pop(spark);
  EXPECT_EQ(root->GetInstance()->GetTransform().GetParent(), nullptr);
  // This would be false under the inactive holder even with the copy's own flag on, so it proves
  // the copy really left it.
  EXPECT_TRUE(root->GetInstance()->ActiveInHierarchy());
}

TEST_F(PoolManagerTest, APushParksTheCopyByTheFlags) {
  Node* holder = world.CreateNode("Holder");
  // The inputs are the two push flags, followed by where the copy must end up. When neither
  // underHeap nor keepsParent is set, the copy belongs at the scene root.
  struct Case {
    bool moveToHeap, scrapyard;
    bool underHeap, keepsParent;
    glm::vec3 local;
  };
  // Moving to the holder wins over the scrapyard flag, as the second row shows. The scrapyard
  // alone keeps the parent and changes the local position, and with both flags off the copy loses
  // its parent and sits at zero.
  const Case cases[] = {
      {true, false, true, false, {0.f, 0.f, 0.f}},
      {true, true, true, false, {0.f, 0.f, 0.f}},
      {false, true, false, true, PoolObjectStack::ScrapyardLocation},
      {false, false, false, false, {0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    // Each round starts at (1, 1, 1) under the holder, so a push that left the pose alone would
    // fail every row.
    auto object = pool.Pop(spark, {1.f, 1.f, 1.f}, &holder->GetTransform(), true);
    engine::Transform& t = object->GetInstance()->GetTransform();
    pool.Push(*object->GetInstance(), c.moveToHeap, c.scrapyard);
    EXPECT_EQ(t.GetParent() == &Heap(), c.underHeap) << c.moveToHeap << c.scrapyard;
    EXPECT_EQ(t.GetParent() == &holder->GetTransform(), c.keepsParent) << c.moveToHeap << c.scrapyard;
    if (!c.underHeap && !c.keepsParent) {
      EXPECT_EQ(t.GetParent(), nullptr);
    }
    EXPECT_EQ(t.GetLocalPosition(), c.local);
    // The pool never switches the copy's own flag.
    EXPECT_TRUE(t.GetNode().ActiveSelf());
  }
}

TEST_F(PoolManagerTest, PushingTwiceOrPushingAStrangerChangesNothing) {
  auto object = pool.Pop(spark);
  pool.Push(*object, true, false);
  // If the second push stored the object again, it would be handed out twice and the second pop
  // below would return it too.
  pool.Push(*object, true, false);
  EXPECT_EQ(pool.Pop(spark), object);
  EXPECT_NE(pool.Pop(spark), object);

  Node* stranger = world.CreateNode("Stranger");
  engine::LogLine seen{};
  const engine::Object* context = nullptr;
  // A sink of its own is used because the test also needs the object passed along with the
  // message.
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view message, const engine::Object* c) {
    seen = {level, std::string(message)};
    context = c;
  });
  pool.Push(*stranger, true, false);
  // The lambda refers to locals of this test, so the old sink has to be back before they go out of
  // scope.
  engine::Log::SetSink(previous);
  EXPECT_EQ(seen, (engine::LogLine{engine::LogLevel::Warning, "Object is not registered"}));
  EXPECT_EQ(context, stranger);
  EXPECT_EQ(stranger->GetTransform().GetParent(), nullptr);
  // A template is not one of the pool's copies either.
  Node* liveTemplate = world.CreateNode("Live");
  // A live node can serve as a template. The pool registers the clone and not the node it was
  // cloned from.
  pool.Pop(*liveTemplate);
  EXPECT_FALSE(pool.IsObjectRegistered(*liveTemplate));
}

TEST_F(PoolManagerTest, ClearForgetsEverythingAndDestroysOnlyTheWaitingCopies) {
  auto waiting = pool.Pop(spark);
  auto inUse = pool.Pop(spark);
  pool.Push(*waiting, true, false);
  // The reference can still be asked whether the node lives after Clear has destroyed it, which a
  // raw pointer could not.
  engine::Ref<Node> waitingNode = engine::Ref<Node>::FromThis(waiting->GetInstance());

  // Passing true destroys the waiting copies. The one in use survives, but the pool no longer
  // knows it, so pushing it later counts as pushing a stranger.
  pool.Clear(true);
  EXPECT_FALSE(waitingNode.IsAlive());
  ASSERT_TRUE(inUse->GetInstance());
  EXPECT_FALSE(pool.IsObjectRegistered(*inUse->GetInstance()));
  engine::LogCapture log;
  pool.Push(*inUse->GetInstance(), true, false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Object is not registered"));
  // Later pops start a new stack.
  EXPECT_NE(pool.Pop(spark)->GetInstance(), inUse->GetInstance());
}

TEST_F(PoolManagerTest, PreloadTopsUpTheWaitingCopiesOnly) {
  auto inUse = pool.Pop(spark);
  auto second = pool.Pop(spark);
  auto third = pool.Pop(spark);
  pool.Push(*second, true, false);
  pool.Push(*third, true, false);
  JournalingPoolBehaviour::Journal().clear();

  PoolPreloadData five(spark);
  // The count is a target for waiting copies: 5 wanted less 2 waiting makes 3. Had the copy in use
  // been counted, just 2 would be made and the holder would have 4 children.
  five.ObjectCount = 5;
  pool.PreloadStacks(std::vector{five}, true, false, false);
  // Two waited, so three were made, each initialised and then deactivated.
  EXPECT_EQ(std::count(JournalingPoolBehaviour::Journal().begin(), JournalingPoolBehaviour::Journal().end(),
                       "Spark(Clone).Initialize(disabled)"),
            3);
  EXPECT_EQ(Heap().GetChildCount(), 5);

  PoolPreloadData two(spark);
  // Five copies already wait, more than the two wanted, so nothing is made.
  two.ObjectCount = 2;
  JournalingPoolBehaviour::Journal().clear();
  pool.PreloadStacks(std::vector{two}, true, false, false);
  EXPECT_TRUE(JournalingPoolBehaviour::Journal().empty());
}

TEST_F(PoolManagerTest, APreloadIntoNoHolderKeepsOrParksTheCopiesAsAsked) {
  auto bush = MakeTemplate("Bush");
  PoolPreloadData entry(bush);
  entry.ObjectCount = 1;
  pool.PreloadStacks(std::vector{entry}, false, true, true);
  // The popped copy stays in the kept scene, while its position is reset to zero and not left at
  // the template's (5, 5, 5).
  auto object = pool.Pop(bush, false);
  Node* node = object->GetInstance();
  EXPECT_EQ(node->GetScene(), &world.GetKeptScene());
  EXPECT_EQ(node->GetTransform().GetLocalPosition(), glm::vec3(0.f));
}

TEST_F(PoolManagerTest, TheAsyncPreloadDoesOneEntryPerStep) {
  auto bush = MakeTemplate("Bush");
  PoolPreloadData a(spark), b(bush);
  a.ObjectCount = 2;
  b.ObjectCount = 1;
  // Creating the routine makes no copies. The first step makes the 2 of entry a, the second adds
  // the 1 of entry b for 3 in all, and the third reports the end.
  core::Enumerator routine = pool.PreloadStacksAsync({a, b}, true, false, false);
  EXPECT_EQ(Heap().GetChildCount(), 0);
  EXPECT_TRUE(routine.MoveNext());
  EXPECT_EQ(Heap().GetChildCount(), 2);
  EXPECT_TRUE(routine.MoveNext());
  EXPECT_EQ(Heap().GetChildCount(), 3);
  EXPECT_FALSE(routine.MoveNext());
}

TEST_F(PoolManagerTest, ACopyBeingDestroyedIsDroppedInsteadOfParked) {
  Node* character = world.CreateNode("Character");
  auto object = pool.Pop(spark, {0.f, 0.f, 0.f}, &character->GetTransform(), true);
  // The identifier is read while the node still exists. It is compared instead of the address,
  // which a new node could reuse.
  const int id = object->GetInstanceID();
  world.Destroy(*character);

  engine::LogCapture log;
  // The parent's destruction is pending and takes the copy with it. The push deactivates the
  // object without a log line and does not park it, as a parked copy would be dead by the next
  // pop.
  pool.Push(*object, true, false);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(object->IsActive());
  engine.Step(0.1f);
  EXPECT_EQ(Heap().GetChildCount(), 0);
  auto fresh = pool.Pop(spark);
  EXPECT_NE(fresh->GetInstanceID(), id);
}

TEST_F(PoolManagerTest, AWaitingCopyDestroyedElsewhereIsSkippedByPop) {
  auto object = pool.Pop(spark);
  Node* node = object->GetInstance();
  pool.Push(*object, false, false);
  // The node dies while its entry still waits on the stack, so the pop has to pass over that entry
  // and make a new copy.
  world.DestroyImmediate(*node);
  auto fresh = pool.Pop(spark);
  ASSERT_TRUE(fresh->GetInstance());
  EXPECT_NE(fresh, object);
}

TEST_F(PoolManagerTest, ADestroyedParentIsReportedAndTheCopyGoesToTheRoot) {
  Node* gone = world.CreateNode("Gone");
  world.Destroy(*gone);
  engine::LogCapture log;
  // The bad parent costs one error line, yet the caller still gets a usable copy.
  auto object = pool.Pop(spark, {0.f, 0.f, 0.f}, &gone->GetTransform(), true);
  EXPECT_EQ(object->GetInstance()->GetTransform().GetParent(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(PoolManagerTest, TypedPopAndPushGoByTheComponentsNode) {
  const JournalingPoolBehaviour* none = nullptr;
  // A null component gives null back, and no copy ends up under the holder.
  EXPECT_EQ(IPoolManagerExtensions::Pop(pool, none, glm::vec3(0.f), nullptr, true), nullptr);
  EXPECT_EQ(Heap().GetChildCount(), 0);

  Node* liveTemplate = world.CreateNode("Live");
  auto* behaviour = liveTemplate->AddComponent<JournalingPoolBehaviour>();
  // The component's node is cloned, and the result is the component of the same type on the clone,
  // not the one passed in.
  JournalingPoolBehaviour* copy = IPoolManagerExtensions::Pop(pool, behaviour, glm::vec3(0.f), nullptr, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetNode().GetName(), "Live(Clone)");
  IPoolManagerExtensions::Push(pool, copy, true, false);
  EXPECT_EQ(copy->GetTransform().GetParent(), &Heap());
}

}  // namespace
}  // namespace toolkit
