#include "app/scenes/prefabs_provider.h"

#include <gtest/gtest.h>

#include "app/engine_fixture.h"
#include "engine/log.h"

namespace app {
namespace {

struct PrefabsProviderTest : testing::EngineFixture, ::testing::Test {
  PrefabsProviderTest() {
    // No container here: the provider is not built up.
    engine::LogCapture quiet;
    provider = Node("Singletones")->AddComponent<PrefabsProvider>();
    NodeCacheLink* links[] = {
        &provider->_tirellePrefab,     &provider->_ebrithPrefab,       &provider->_olvanePrefab,
        &provider->_idrelPrefab,       &provider->_tirelleAtticPrefab, &provider->_ebrithAtticPrefab,
        &provider->_olvaneAtticPrefab, &provider->_idrelAtticPrefab,   &provider->_tirelleShopPrefab,
        &provider->_ebrithShopPrefab,  &provider->_olvaneShopPrefab,   &provider->_idrelShopPrefab};
    const char* places[] = {"World", "Attic", "Shop"};
    const char* heroines[] = {"Tirelle", "Ebrith", "Olvane", "Idrel"};
    for (int place = 0; place < 3; ++place) {
      for (int heroine = 0; heroine < 4; ++heroine) {
        const std::string name = std::string(heroines[heroine]) + places[place];
        Put("Heroines/" + name + ".template", R"({"root": {"name": ")" + name + R"("}})");
        *links[place * 4 + heroine] = NodeCacheLink("Heroines/" + name);
      }
    }
  }
  ~PrefabsProviderTest() override { CacheLinkSync::ClearCache(); }
  PrefabsProvider* provider = nullptr;
};

TEST_F(PrefabsProviderTest, EachPlaceHasItsGroupAndAnyOtherPlaceTheShops) {
  using world::CharacterPlace;
  using world::CharacterType;
  struct Case {
    CharacterType heroine;
    CharacterPlace place;
    const char* name;
  };
  for (const auto& c : {Case{CharacterType::Idrel, CharacterPlace::Shop, "IdrelShop"},
                        Case{CharacterType::Tirelle, CharacterPlace::Game, "TirelleWorld"},
                        Case{CharacterType::Ebrith, CharacterPlace::Attic, "EbrithAttic"},
                        Case{CharacterType::Olvane, static_cast<CharacterPlace>(9), "OlvaneShop"}}) {
    engine::Node* prefab = provider->GetGOForCharacter(c.heroine, c.place);
    ASSERT_NE(prefab, nullptr) << c.name;
    EXPECT_EQ(prefab->GetName(), c.name);
  }
}

TEST_F(PrefabsProviderTest, AnUndefinedHeroineIsAnOutOfRangeError) {
  for (int bad : {-1, 4}) {
    try {
      provider->GetGOForCharacter(static_cast<world::CharacterType>(bad), world::CharacterPlace::Game);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("character"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(std::to_string(bad)), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace app
