/*
 * Puts files in place and loads them as typed assets, checking field reading, sharing, error
 * reports and references that load late. Loading the same file as the same type gives one shared
 * object for as long as somebody holds it, and the last test shows a changed file being read only
 * after the holder lets go.
 */
#include "engine/assets.h"

#include <gtest/gtest.h>

#include "scene_test_types.h"

namespace engine::testing {
namespace {

struct AssetsTest : SceneFixture, ::testing::Test {};

TEST_F(AssetsTest, ADataAssetIsAJsonObjectOfItsFields) {
  // The icon field holds a path, and loading the data asset loads that text asset too.
  Put("Data/Items.json", R"({"title": "Items", "limits": [1, 2, 3], "icon": "Texts/Icon"})");
  Put("Texts/Icon.txt", "*");
  auto items = Assets::Load<TestData>("Data/Items");
  ASSERT_TRUE(items);
  EXPECT_EQ(items->GetName(), "Data/Items");
  EXPECT_EQ(items->title, "Items");
  EXPECT_EQ(items->limits, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(items->icon);
  EXPECT_EQ(items->icon->GetText(), "*");
  EXPECT_EQ(Assets::Load<TestData>("Data/Items.json"), items) << "one object per file while it is held";
  // The two pointers have different types, so both are cast to Object to be compared.
  EXPECT_NE(std::static_pointer_cast<Object>(Assets::Load<TextAsset>("Data/Items")), std::static_pointer_cast<Object>(items))
      << "the same file as another type is another asset";
}

TEST_F(AssetsTest, RefusedDataAssetsAreReportedAndGiveNull) {
  // The three data failures are a field of the wrong type, text that isn't valid JSON, and a file
  // that doesn't exist.
  Put("Data/Wrong.json", R"({"title": 5})");
  Put("Data/Broken.json", R"({"title": )");
  EXPECT_EQ(Assets::Load<TestData>("Data/Wrong"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Assets] 'Data/Wrong', field 'title': expected a string"));
  EXPECT_EQ(Assets::Load<TestData>("Data/Broken"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[Resources] Can't parse JSON resource 'Data/Broken'"));
  EXPECT_EQ(Assets::Load<TestData>("Data/None"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Assets] No data asset 'Data/None'"));
  EXPECT_EQ(Assets::Load<TextAsset>("Texts/None"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Assets] No text resource 'Texts/None'"));
}

TEST_F(AssetsTest, AnAssetReferenceLoadsOnFirstUseAndCanLetGo) {
  Put("Texts/A.txt", "first");
  AssetRef<TextAsset> ref("Texts/A");
  EXPECT_FALSE(ref.IsLoaded());
  EXPECT_EQ(ref->GetText(), "first");
  // Counted after the first use has loaded the asset, so that Release must lower it by exactly
  // one.
  const std::size_t live = Assets::LiveCount();
  Put("Texts/A.txt", "second");
  EXPECT_EQ(ref->GetText(), "first") << "held, so not read again";
  ref.Release();
  EXPECT_EQ(Assets::LiveCount(), live - 1);
  EXPECT_EQ(ref->GetText(), "second");
  EXPECT_FALSE(AssetRef<TextAsset>().Get()) << "no path, no asset, no error";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine::testing
