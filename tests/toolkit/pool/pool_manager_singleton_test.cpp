/*
 * Follows the shared pool through the life of two worlds: the first pop creates it with its holder
 * node, later calls reach the same object, and a new world gets a new one. The instance is
 * process-wide state, so the test resets it at both ends.
 */
#include "toolkit/pool/pool_manager_singleton.h"

#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "engine/world.h"
#include "toolkit/pool/pool_test_types.h"

namespace toolkit {
namespace {

TEST(PoolManagerSingletonTest, MadeOnFirstUseInTheCurrentWorldAndRemadeForALaterWorld) {
  PoolManagerSingleton::ResetInstance();
  auto spark = testing::MakeTemplate("Spark");
  PoolManager* first = nullptr;
  {
    engine::testing::EngineFixture fixture;
    EXPECT_EQ(fixture.world.FindNode("PoolHeap"), nullptr);
    auto object = PoolManagerSingleton::Pop(spark);
    first = &PoolManagerSingleton::Instance();
    ASSERT_NE(first->GetPoolHeap(), nullptr);
    EXPECT_EQ(&PoolManagerSingleton::Instance(), first);
    EXPECT_TRUE(PoolManagerSingleton::IsObjectRegistered(*object->GetInstance()));

    // The facade never parks at the scrapyard: without the holder a copy goes to the scene root at 0.
    engine::Node* holder = fixture.world.CreateNode("Holder");
    // The copy starts under a parent at (1, 1, 1), so both the lost parent and the zeroed position
    // are visible after the push.
    auto held = PoolManagerSingleton::Pop(spark, {1.f, 1.f, 1.f}, &holder->GetTransform(), true);
    PoolManagerSingleton::Push(*held->GetInstance(), false);
    EXPECT_EQ(held->GetInstance()->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(held->GetInstance()->GetTransform().GetLocalPosition(), glm::vec3(0.f));

    PoolManagerSingleton::Push(*object, true);
    PoolManagerSingleton::Clear();
    EXPECT_FALSE(PoolManagerSingleton::IsObjectRegistered(*object->GetInstance()));
    // Clear() leaves the waiting copies in place.
    EXPECT_TRUE(object->IsInstanceAlive());
  }
  engine::testing::EngineFixture later;
  EXPECT_EQ(PoolManagerSingleton::SharedInstance()->GetPoolHeap()->GetNode().GetScene(), &later.world.GetKeptScene());
  // Dropped while the later world still exists, so no instance tied to it is left for the next
  // test.
  PoolManagerSingleton::ResetInstance();
}

}  // namespace
}  // namespace toolkit
