#include "app/definitions/npc_db.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"
#include "engine/render_records.h"

namespace app {
namespace {

using world::CharacterType;
using world::InteractiveObjectID;

NpcDef Npc(std::string name, InteractiveObjectID id, std::string portrait = {}) {
  NpcDef npc;
  npc.Name = std::move(name);
  npc.ID = id;
  npc.RegularPortraitLink = TextureCacheLink(portrait);
  npc.PhonePortraitLink = TextureCacheLink(portrait + "_phone");
  return npc;
}

TEST(NpcDBTest, EachHeroineFindsHerOwnNpc) {
  NpcDB db;
  db.Npces = {Npc("Tirelle", InteractiveObjectID::NPC_Tirelle), Npc("Idrel", InteractiveObjectID::NPC_Idrel),
              Npc("Ebrith", InteractiveObjectID::NPC_Ebrith), Npc("Olvane", InteractiveObjectID::NPC_Olvane),
              Npc("Second Idrel", InteractiveObjectID::NPC_Idrel)};
  const std::pair<CharacterType, const char*> cases[] = {{CharacterType::Tirelle, "Tirelle"},
                                                         {CharacterType::Ebrith, "Ebrith"},
                                                         {CharacterType::Olvane, "Olvane"},
                                                         {CharacterType::Idrel, "Idrel"},
                                                         {static_cast<CharacterType>(9), "Tirelle"}};
  for (const auto& [heroine, name] : cases) {
    ASSERT_NE(db.Get(heroine), nullptr) << name;
    EXPECT_EQ(db.Get(heroine)->Name, name);
  }
  EXPECT_EQ(db.Get(InteractiveObjectID::NPC_City_Guide), nullptr);
  db.Npces.erase(db.Npces.begin());
  EXPECT_EQ(db.Get(CharacterType::Tirelle), nullptr);
}

TEST(NpcDBTest, PortraitsAreOnlyTwoDimensionalTextures) {
  TextureCacheLink::SetLoader([](std::string_view path) -> std::shared_ptr<engine::ui::Texture> {
    if (path == "flat") return std::make_shared<engine::ui::Texture>("flat", 8, 8);
    if (path == "flat_phone")
      return std::make_shared<engine::RenderTexture>(8, 8, 16, engine::ui::TextureFormat::ARGB32);
    return nullptr;
  });
  NpcDef npc = Npc("Cat", InteractiveObjectID::NPC_Park_Cat, "flat");
  ASSERT_NE(npc.RegularPortrait(), nullptr);
  EXPECT_EQ(npc.RegularPortrait()->GetName(), "flat");
  EXPECT_EQ(npc.PhonePortrait(), nullptr);
  CacheLinkSync::ClearCache();
  TextureCacheLink::SetLoader(nullptr);
}

}  // namespace
}  // namespace app
