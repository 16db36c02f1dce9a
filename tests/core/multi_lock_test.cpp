/*
 * Tests a lock that several owners can hold at once and that stays locked until the last one lets
 * go. Owners are identified by shared pointer, and the lock does not keep them alive. The fixture
 * records the Changed events, so the tests can compare return values with the transitions that
 * were announced.
 */
#include "core/multi_lock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/errors.h"

namespace core {
namespace {

class MultiLockTest : public ::testing::Test {
 protected:
  MultiLockTest() {
    // The handler captures this, so it is valid only while the fixture lives; the lock is a member
    // and goes away with it.
    lock.Changed += [this](bool locked) { changes.push_back(locked); };
  }
  MultiLock lock;
  std::vector<bool> changes;
};

TEST_F(MultiLockTest, TwoOwnersReportEachTransitionOnce) {
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  EXPECT_TRUE(lock.Lock(a));
  // The lock was already held by a, so b joins without a transition: false is returned and no
  // event is raised.
  EXPECT_FALSE(lock.Lock(b));
  EXPECT_FALSE(lock.Unlock(a));
  EXPECT_TRUE(lock.IsLocked());
  EXPECT_TRUE(lock.Unlock(b));
  EXPECT_FALSE(lock.IsLocked());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(MultiLockTest, AnOwnerHoldsTheLockAtMostOnce) {
  auto a = std::make_shared<int>(1);
  lock.Lock(a);
  // Locking again adds no second hold, so a single Unlock is enough to free it.
  lock.Lock(a);
  EXPECT_TRUE(lock.IsLockedBy(a));
  EXPECT_TRUE(lock.Unlock(a));
  EXPECT_FALSE(static_cast<bool>(lock));
}

TEST_F(MultiLockTest, AnExpiredOwnerCountsUntilTheNextCleanUp) {
  auto gone = std::make_shared<int>(1);
  lock.Lock(gone);
  gone.reset();
  EXPECT_TRUE(lock.IsLocked());
  auto other = std::make_shared<int>(2);
  EXPECT_FALSE(lock.Lock(other)) << "it counted as locked before the clean-up";
  // The expired owner has been dropped by now; if it still counted, this would return false.
  EXPECT_TRUE(lock.Unlock(other));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(MultiLockTest, UnlockByAnyOwnerFreesALockHeldOnlyByTheExpired) {
  auto gone = std::make_shared<int>(1);
  lock.Lock(gone);
  gone.reset();
  auto stranger = std::make_shared<int>(3);
  EXPECT_TRUE(lock.Unlock(stranger));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(MultiLockTest, UnlockByANonOwnerChangesNothing) {
  auto a = std::make_shared<int>(1);
  lock.Lock(a);
  EXPECT_FALSE(lock.Unlock(std::make_shared<int>(2)));
  EXPECT_TRUE(lock.IsLocked());
  EXPECT_FALSE(lock.IsLockedBy(nullptr));
}

TEST_F(MultiLockTest, OperatorsToggleAndNullKeys) {
  auto a = std::make_shared<int>(1);
  EXPECT_EQ(&(lock + a), &lock);
  EXPECT_TRUE(lock.IsLocked());
  lock - a;
  EXPECT_FALSE(lock.IsLocked());
  // The lock is already free here, so true means that it is free after the call, not that this
  // call freed it.
  EXPECT_TRUE(lock.Toggle(false, a));
  EXPECT_TRUE(lock.Toggle(true, a));
  EXPECT_THROW(lock.Lock(nullptr), ArgumentNullError);
  // Caught by hand because EXPECT_THROW cannot check the parameter name carried by the error.
  try {
    lock.Unlock(nullptr);
    FAIL();
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "key");
  }
}

}  // namespace
}  // namespace core
