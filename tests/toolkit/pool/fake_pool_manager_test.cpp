#include "toolkit/pool/fake_pool_manager.h"

#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "engine/world.h"
#include "toolkit/pool/pool_test_types.h"

namespace toolkit {
namespace {

using testing::JournalingPoolBehaviour;

struct FakePoolManagerTest : engine::testing::EngineFixture, ::testing::Test {
  // The journal is a static list that outlives a test, so entries from an earlier one must go
  // first.
  FakePoolManagerTest() { JournalingPoolBehaviour::Journal().clear(); }
  std::shared_ptr<const engine::Template> spark = testing::MakeTemplate("Spark");
  FakePoolManager pool;
};

TEST_F(FakePoolManagerTest, PopMakesAFreshUninitialisedCopyAndPushDestroysItAtOnce) {
  engine::Node* parent = world.CreateNode("Parent");
  auto a = pool.Pop(spark, {1.f, 0.f, 0.f}, &parent->GetTransform(), true);
  auto b = pool.Pop(spark);
  ASSERT_TRUE(a->GetInstance() && b->GetInstance());
  EXPECT_NE(a->GetInstance(), b->GetInstance());
  EXPECT_EQ(a->GetInstance()->GetTransform().GetParent(), &parent->GetTransform());
  EXPECT_EQ(a->GetInstance()->GetTransform().GetLocalPosition(), glm::vec3(1.f, 0.f, 0.f));
  // No Initialize entry appears, and each copy journals its root before its child.
  EXPECT_EQ(JournalingPoolBehaviour::Journal(),
            (std::vector<std::string>{"Spark(Clone).Activate(enabled)", "Part.Activate(enabled)",
                                      "Spark(Clone).Activate(enabled)", "Part.Activate(enabled)"}));

  engine::Node* node = a->GetInstance();
  EXPECT_TRUE(pool.IsObjectRegistered(*node));
  // The fake answers yes even for a node it did not make.
  EXPECT_TRUE(pool.IsObjectRegistered(*parent));
  pool.Push(*node, true, true);
  EXPECT_TRUE(node->IsDestroyed());
  pool.Push(*b, false, false);
  EXPECT_EQ(b->GetInstance(), nullptr);
}

TEST_F(FakePoolManagerTest, ThePreloadsDoNothing) {
  PoolPreloadData entry(spark);
  entry.ObjectCount = 3;
  pool.PreloadStacks(std::vector{entry}, true, true, true);
  // Asking for three copies would journal calls if any were made, and a routine without steps ends
  // at the first MoveNext.
  core::Enumerator routine = pool.PreloadStacksAsync({entry}, true, true, true);
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_TRUE(JournalingPoolBehaviour::Journal().empty());
}

}  // namespace
}  // namespace toolkit
