/*
 * Reads resources through links and counts how many are registered with one process-wide clear
 * signal. A first read loads the resource and registers the link; later reads of a loaded link
 * reuse both, until CacheLinkSync::ClearCache empties links and registrations together. The count
 * is static state shared between tests, so the fixture clears the cache before and after each of
 * its tests.
 */
#include "app/scenes/runtime_cache_link.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/scenes/cache_link_sync.h"
#include "scene_fixture.h"

namespace app {
namespace {

class RuntimeCacheLinkTest : public ::testing::Test, protected testing::SceneFixture {
 protected:
  void SetUp() override {
    CacheLinkSync::ClearCache();
    PutTemplate("Prefabs/Hud", "Hud");
  }
  void TearDown() override { CacheLinkSync::ClearCache(); }
};

TEST_F(RuntimeCacheLinkTest, TwoReadsLoadOnceAndRegisterOnce) {
  NodeCacheLink link("Prefabs/Hud");
  auto first = link.Value();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "Hud");
  EXPECT_EQ(link.Value(), first);
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
}

TEST_F(RuntimeCacheLinkTest, ClearCacheDropsEveryLinkAndTheNextReadLoadsAndRegistersAgain) {
  NodeCacheLink a("Prefabs/Hud");
  NodeCacheLink b("Prefabs/Hud");
  int cleared = 0;
  auto onCleared = [&] { ++cleared; };
  a.ValueCleared().Subscribe(onCleared);
  // Held weakly: the shared pointer that Value returns dies with this statement, so only the links
  // keep the template alive until the clear.
  std::weak_ptr<engine::Template> held = a.Value();
  b.Value();
  ASSERT_EQ(CacheLinkSync::SubscribersCount(), 2);

  CacheLinkSync::ClearCache();
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 0);
  EXPECT_EQ(cleared, 1);
  // Nothing else held the template, so it is freed.
  EXPECT_TRUE(held.expired());

  EXPECT_NE(a.Value(), nullptr);
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
}

TEST_F(RuntimeCacheLinkTest, AMissingResourceIsRetriedOnTheNextRead) {
  NodeCacheLink link("Prefabs/Later");
  EXPECT_EQ(link.Value(), nullptr);
  // A read that finds nothing still registers the link, and the successful retry below must not
  // register it again, so the count stays at 1.
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
  PutTemplate("Prefabs/Later", "Later");
  ASSERT_NE(link.Value(), nullptr);
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
}

TEST_F(RuntimeCacheLinkTest, ALinkDestroyedWhileLoadedLeavesTheSignal) {
  {
    NodeCacheLink link("Prefabs/Hud");
    link.Value();
    ASSERT_EQ(CacheLinkSync::SubscribersCount(), 1);
  }
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 0);
  CacheLinkSync::ClearCache();
}

TEST_F(RuntimeCacheLinkTest, ACopyIsAnUnloadedLinkToTheSamePath) {
  NodeCacheLink link("Prefabs/Hud");
  link.Value();
  NodeCacheLink copy(link);
  EXPECT_EQ(copy.ResourcePath(), "Prefabs/Hud");
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
  copy.Value();
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 2);
}

TEST(CacheLinkSyncTest, TheSameHandlerRegistersOnceAndRemovalOfAnUnknownOneCountsNothing) {
  struct Target {
    int calls = 0;
    void OnClear() { ++calls; }
  } target, other;
  const auto handler = engine::MakeDelegate(&target, &Target::OnClear);
  CacheLinkSync::AddClearCacheInvoked(handler);
  CacheLinkSync::AddClearCacheInvoked(handler);
  CacheLinkSync::AddClearCacheInvoked(engine::MakeDelegate(&other, &Target::OnClear));
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 2);

  // A newly built delegate removes the stored one, so handlers are matched by target and method.
  // The first removal takes the count from 2 to 1; the second finds nothing.
  CacheLinkSync::RemoveClearCacheInvoked(engine::MakeDelegate(&target, &Target::OnClear));
  CacheLinkSync::RemoveClearCacheInvoked(engine::MakeDelegate(&target, &Target::OnClear));
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);

  CacheLinkSync::ClearCache();
  EXPECT_EQ(target.calls, 0);
  EXPECT_EQ(other.calls, 1);
  // The signal forgets its handlers, including ones that did not unregister themselves.
  CacheLinkSync::ClearCache();
  EXPECT_EQ(other.calls, 1);
  // This suite has no fixture to reset the shared count, and the handler on other never
  // unregistered itself, so the count is zeroed by hand for later tests.
  CacheLinkSync::SetSubscribersCount(0);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The length 24 is passed explicitly because the literal holds zero bytes, and the first of them
// would end a plain C string.
TEST_F(RuntimeCacheLinkTest, ATextureLinkLoadsAPictureAndRefusesOtherResources) {
  // A PNG signature and the start of its IHDR chunk: 300 by 20 pixels.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x14", 24);
  Put("Textures/Map.png", png);
  Put("Textures/Photo.jpg", "jpeg bytes");
  TextureCacheLink map("Textures/Map");
  auto texture = map.Value();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetName(), "Map");
  EXPECT_EQ(texture->GetWidth(), 300);
  EXPECT_EQ(texture->GetHeight(), 20);
  auto photo = TextureCacheLink("Textures/Photo").Value();
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->GetWidth(), 0);
  // SetUp wrote this template, so the null comes from its kind of resource; the next path has no
  // file at all.
  EXPECT_EQ(TextureCacheLink("Prefabs/Hud").Value(), nullptr);
  EXPECT_EQ(TextureCacheLink("Textures/None").Value(), nullptr);
}

}  // namespace
}  // namespace app
