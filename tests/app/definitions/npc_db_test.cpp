/*
 * Checks that an NPC list filled by hand can be searched by heroine or by object ID, and that
 * portraits are loaded through texture links from files the fixture provides. Npc builds the
 * entries for both tests.
 */
#include "app/definitions/npc_db.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"
#include "app/scenes/scene_fixture.h"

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
  // NPC_Idrel is listed twice, and the lookup must return the earlier entry, "Idrel", not "Second
  // Idrel".
  db.Npces = {Npc("Tirelle", InteractiveObjectID::NPC_Tirelle), Npc("Idrel", InteractiveObjectID::NPC_Idrel),
              Npc("Ebrith", InteractiveObjectID::NPC_Ebrith), Npc("Olvane", InteractiveObjectID::NPC_Olvane),
              Npc("Second Idrel", InteractiveObjectID::NPC_Idrel)};
  // The last row casts 9, which matches none of the heroines above, and expects the lookup to fall
  // back to Tirelle.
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
  // This drops Tirelle and leaves Idrel in front. The null below shows that the search goes by ID
  // and doesn't simply take the first entry.
  db.Npces.erase(db.Npces.begin());
  EXPECT_EQ(db.Get(CharacterType::Tirelle), nullptr);
}

struct NpcPortraitTest : testing::SceneFixture, ::testing::Test {
  ~NpcPortraitTest() override { CacheLinkSync::ClearCache(); }
};

TEST_F(NpcPortraitTest, PortraitsArePackagedPictures) {
  // A PNG signature and the start of its header chunk: 8 by 8 pixels.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x08\0\0\0\x08", 24);
  // The picture data contains zero bytes, so the string needs its explicit length of 24; without
  // it, it would end after the 8 signature bytes.
  Put("Portraits/cat.png", png);
  NpcDef npc = Npc("Cat", InteractiveObjectID::NPC_Park_Cat, "Portraits/cat");
  ASSERT_NE(npc.RegularPortrait(), nullptr);
  EXPECT_EQ(npc.RegularPortrait()->GetWidth(), 8);
  EXPECT_TRUE(npc.RegularPortrait()->Is2D());
  // Npc set the phone link to "Portraits/cat_phone", and no such file was put, so the result is
  // null.
  EXPECT_EQ(npc.PhonePortrait(), nullptr);
}

}  // namespace
}  // namespace app
