/*
 * Checks the component that holds links to the templates of heroines, windows and other objects.
 * Its links are filled from a template written as JSON, or left unset where a test looks at errors
 * or structure alone. The tests cover picking a heroine's template by character and place, the
 * exact spelling of one field key, and the list of links meant for loading in bulk.
 */
#include "app/scenes/prefabs_provider.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "app/scenes/cache_link_sync.h"
#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "scene_fixture.h"

namespace app {
namespace {

using world::CharacterPlace;
using world::CharacterType;

class PrefabsProviderTest : public ::testing::Test, protected testing::SceneFixture {
 protected:
  // The template names the component by this string, so it must be registered before Load
  // instantiates one.
  void SetUp() override { engine::ComponentRegistry::Register<PrefabsProvider>("PrefabsProvider"); }
  // Loaded links share a static cache; a template left there could answer for a path in the next
  // test.
  void TearDown() override { CacheLinkSync::ClearCache(); }

  // A provider read from a template file, so the links are set the way design data sets them.
  PrefabsProvider* Load(const std::string& fields) {
    // The fields argument is a JSON object pasted in as text. A second call replaces the same
    // file.
    Put("Singletones.template",
        R"({"root": {"name": "PrefabsProvider", "components": [{"type": "PrefabsProvider", "fields": )" + fields +
            "}]}}");
    auto original = engine::Template::Load("Singletones");
    if (!original) return nullptr;
    engine::Node* node = engine::Instantiate(*original);
    return node ? node->GetComponent<PrefabsProvider>() : nullptr;
  }
};

TEST_F(PrefabsProviderTest, GetGOForCharacterPicksTheGroupByPlaceAndTheTemplateByHeroine) {
  struct Case {
    CharacterType character;
    CharacterPlace place;
    const char* expected;
  } const cases[] = {
      {CharacterType::Tirelle, CharacterPlace::Game, "TirelleWorld"},
      {CharacterType::Ebrith, CharacterPlace::Attic, "EbrithAttic"},
      {CharacterType::Olvane, CharacterPlace::Shop, "OlvaneShop"},
      {CharacterType::Idrel, CharacterPlace::Shop, "IdrelShop"},
      // Any place other than Game and Attic takes the shop group.
      {CharacterType::Idrel, static_cast<CharacterPlace>(7), "IdrelShop"},
  };
  for (const char* name : {"TirelleWorld", "EbrithAttic", "OlvaneShop", "IdrelShop"}) {
    PutTemplate(std::string("Heroines/") + name, name);
  }
  // Just the four links the cases need are set, so a pick from the wrong group meets an empty link
  // or a different name.
  PrefabsProvider* provider = Load(R"({
      "_tirellePrefab": {"_resourcePath": "Heroines/TirelleWorld"},
      "_ebrithAtticPrefab": {"_resourcePath": "Heroines/EbrithAttic"},
      "_olvaneShopPrefab": {"_resourcePath": "Heroines/OlvaneShop"},
      "_idrelShopPrefab": {"_resourcePath": "Heroines/IdrelShop"}})");
  ASSERT_NE(provider, nullptr);
  for (const Case& c : cases) {
    auto result = provider->GetGOForCharacter(c.character, c.place);
    ASSERT_NE(result, nullptr) << c.expected;
    EXPECT_EQ(result->GetName(), c.expected);
  }
}

TEST_F(PrefabsProviderTest, ACharacterOutsideTheFourIsAnOutOfRangeErrorNamingTheArgument) {
  PrefabsProvider provider;
  try {
    // The values 4 and -1, tried here and below, lie just past the two ends of the four
    // characters.
    provider.GetGOForCharacter(static_cast<CharacterType>(4), CharacterPlace::Game);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("'character'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("4"), std::string::npos) << e.what();
  }
  EXPECT_THROW(provider.GetGOForCharacter(static_cast<CharacterType>(-1), CharacterPlace::Game), std::out_of_range);
}

TEST_F(PrefabsProviderTest, TheClothesItemKeyStartsWithTheCyrillicEs) {
  PutTemplate("Prefabs/Clothes", "Clothes");
  engine::LogCapture log;
  // In a raw string the escape stays as typed and the JSON parser turns it into U+0421, which
  // looks like a Latin C but is another character.
  PrefabsProvider* provider = Load(R"({"\u0421lothesItem": "Prefabs/Clothes", "NewGuiRoot": "Prefabs/Clothes"})");
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->ClothesItem.Path(), "Prefabs/Clothes");
  // The first letter is left out of the search, so a warning with either spelling is caught. The
  // check must come before the next Load, which causes such a warning on purpose.
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Warning, "lothesItem"));
  // The Latin spelling is not a field.
  Load(R"({"ClothesItem": "Prefabs/Clothes"})");
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "ClothesItem"));
}

TEST_F(PrefabsProviderTest, GetAllCachesLeavesOutTheWindowsNoOneLoadsInBulk) {
  PrefabsProvider provider;
  const auto caches = provider.GetAllCaches();
  // The positions between first and last pin the order as well: a link added or removed ahead of
  // one of them shifts it and fails the test.
  EXPECT_EQ(caches.size(), 65u);
  EXPECT_EQ(caches.front(), &provider.Encyclopedia);
  EXPECT_EQ(caches[36], &provider.CharacterChoosePanel);
  EXPECT_EQ(caches[37], &provider.FamiliarPrefab);
  EXPECT_EQ(caches[51], &provider.ShadowProjectorPrefab);
  EXPECT_EQ(caches[58], &provider.SlotActivator);
  EXPECT_EQ(caches.back(), &provider.FriendSlot);
  // The set drops duplicates, so equal sizes prove that no link is listed twice.
  const std::set<NodeCacheLink*> unique(caches.begin(), caches.end());
  EXPECT_EQ(unique.size(), caches.size());
  for (NodeCacheLink* left : {&provider.CollectableInfoPanel, &provider.MapView, &provider.PermanentOfferWindow,
                              &provider.UnlockAreaWindow, &provider.LocationUpgradeWindow,
                              &provider.ParentControlWindow, &provider.NewSpriteItem}) {
    EXPECT_EQ(unique.count(left), 0u);
  }
}

}  // namespace
}  // namespace app
