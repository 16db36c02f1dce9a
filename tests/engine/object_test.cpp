/*
 * Creates bare objects without a world and moves them through their lifetime by hand. A Ref must
 * read as empty once its object is marked, even while a shared_ptr still keeps the memory alive.
 */
#include "engine/object.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Thing : Object {
  int value = 7;
};
struct IFace {
  virtual ~IFace() = default;
};
struct Both : Object, IFace {};

TEST(ObjectTest, InstanceIdsAreNeverReused) {
  int first;
  {
    Thing a;
    // The first object is gone before the second is made, so its storage may be used again, but
    // its id may not.
    first = a.GetInstanceID();
  }
  Thing b;
  EXPECT_GT(b.GetInstanceID(), first);
}

TEST(RefTest, ReadsAbsentOncePendingDestroyOrReleased) {
  auto owner = std::make_shared<Thing>();
  Ref<Thing> ref(owner);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->value, 7);
  ObjectLifetime::MarkPendingDestroy(*owner);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_THROW((void)ref->value, MissingObjectError);
  // Tells a handle that lost its object from one that was never set.
  EXPECT_TRUE(ref.WasAssigned());
  owner.reset();
  EXPECT_FALSE(ref.Lock());
  EXPECT_FALSE(Ref<Thing>().WasAssigned());
}

TEST(RefTest, InterfaceHandlesSeeTheEngineObjectBehindThem) {
  auto owner = std::make_shared<Both>();
  Ref<IFace> ref{std::shared_ptr<IFace>(owner)};
  EXPECT_TRUE(ref);
  EXPECT_TRUE(IsAlive(owner));
  ObjectLifetime::MarkDestroyed(*owner);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(IsAlive(owner));
}

TEST(RefTest, FromThisAndEqualityByIdentity) {
  auto owner = std::make_shared<Both>();
  auto self = Ref<Both>::FromThis(owner.get());
  EXPECT_EQ(self, Ref<Both>(owner));
  EXPECT_EQ(RefCast<IFace>(self).Get(), static_cast<IFace*>(owner.get()));
  // The object is a Both, so casting to the unrelated Thing gives an empty handle.
  EXPECT_FALSE(RefCast<Thing>(Ref<Object>(owner)));
  auto other = std::make_shared<Both>();
  EXPECT_FALSE(self == Ref<Both>(other));
}

}  // namespace
}  // namespace engine
