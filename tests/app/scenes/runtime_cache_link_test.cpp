#include "app/scenes/runtime_cache_link.h"

#include <gtest/gtest.h>

#include "app/engine_fixture.h"
#include "engine/log.h"

namespace app {
namespace {

// Texture links load through a counting loader for the length of a test.
class TextureLinkTest : public ::testing::Test {
 protected:
  TextureLinkTest() {
    TextureCacheLink::SetLoader([this](std::string_view path) -> std::shared_ptr<engine::ui::Texture> {
      ++loads_;
      if (path == "missing") return nullptr;
      return std::make_shared<engine::ui::Texture>(std::string(path), 4, 4);
    });
  }
  ~TextureLinkTest() override {
    CacheLinkSync::ClearCache();
    TextureCacheLink::SetLoader(nullptr);
  }
  int loads_ = 0;
};

TEST_F(TextureLinkTest, TwoReadsLoadOnceAndRegisterOnce) {
  const int before = CacheLinkSync::SubscribersCount();
  TextureCacheLink link("Textures/owl");
  engine::ui::Texture* first = link.Value();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "Textures/owl");
  EXPECT_EQ(link.Value(), first);
  EXPECT_EQ(loads_, 1);
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), before + 1);
}

TEST_F(TextureLinkTest, TheClearSignalDropsEveryLinkAndTheNextReadLoadsAgain) {
  TextureCacheLink owl("Textures/owl"), cat("Textures/cat");
  owl.Value();
  cat.Value();
  int cleared = 0;
  owl.ValueCleared() += [&] { ++cleared; };

  CacheLinkSync::ClearCache();
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 0);
  EXPECT_EQ(cleared, 1);
  owl.Value();
  EXPECT_EQ(loads_, 3);
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
}

TEST_F(TextureLinkTest, ANullLoadIsTriedAgainWithoutRegisteringTwice) {
  TextureCacheLink link("missing");
  EXPECT_EQ(link.Value(), nullptr);
  EXPECT_EQ(link.Value(), nullptr);
  EXPECT_EQ(loads_, 2);
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
}

TEST_F(TextureLinkTest, CopiesAreUnloadedAndAGoneLinkUnregisters) {
  {
    TextureCacheLink link("Textures/owl");
    link.Value();
    TextureCacheLink copy(link);
    EXPECT_EQ(copy.ResourcePath(), "Textures/owl");
    EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
    copy = link;
    EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
  }
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 0);
  // A gone link is no longer called by the signal.
  CacheLinkSync::ClearCache();
}

TEST(CacheLinkSyncTest, AHandlerRegistersOnceAndUnregistersOnlyWhenRegistered) {
  struct Target {
    int calls = 0;
    void Clear() { ++calls; }
  } target;
  auto handler = engine::MakeDelegate(&target, &Target::Clear);
  CacheLinkSync::RemoveClearCacheInvoked(handler);
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 0);
  CacheLinkSync::AddClearCacheInvoked(handler);
  CacheLinkSync::AddClearCacheInvoked(handler);
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
  CacheLinkSync::ClearCache();
  EXPECT_EQ(target.calls, 1);
  // The signal forgot the handler; the count is the handlers' own to keep.
  CacheLinkSync::ClearCache();
  EXPECT_EQ(target.calls, 1);
  CacheLinkSync::SubscribersCount(0);
}

struct NodeLinkTest : testing::EngineFixture, ::testing::Test {
  ~NodeLinkTest() override { CacheLinkSync::ClearCache(); }
};

TEST_F(NodeLinkTest, ATemplateLoadsAsAnInactivePrototypeKeptAcrossLoads) {
  Put("Prefabs/Heroine.template", R"({"root": {"name": "Heroine", "children": [{"name": "Hips"}]}})");
  NodeCacheLink link("Prefabs/Heroine");
  engine::Node* prototype = link.Value();
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(prototype->GetName(), "Heroine");
  EXPECT_NE(prototype->Find("Hips"), nullptr);
  EXPECT_FALSE(prototype->ActiveInHierarchy());
  EXPECT_EQ(prototype->GetScene(), &world.GetKeptScene());
  EXPECT_EQ(link.Value(), prototype);

  // Dropping the link destroys its prototype; the next read makes a new one.
  engine::Ref<engine::Node> old = engine::Ref<engine::Node>::FromThis(prototype);
  CacheLinkSync::ClearCache();
  EXPECT_FALSE(old.IsAlive());
  engine::Node* again = link.Value();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(engine::Ref<engine::Node>::FromThis(again), old);
}

TEST_F(NodeLinkTest, ADestroyedObjectCountsAsAbsent) {
  Put("Prefabs/Heroine.template", R"({"root": {"name": "Heroine"}})");
  NodeCacheLink link("Prefabs/Heroine");
  engine::DestroyImmediate(link.Value());
  engine::Node* again = link.Value();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsAlive());
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
}

TEST_F(NodeLinkTest, AMissingTemplateGivesNothing) {
  engine::LogCapture log;
  NodeCacheLink link("Prefabs/Nothing");
  EXPECT_EQ(link.Value(), nullptr);
}

}  // namespace
}  // namespace app
