/*
 * Finds an NPC by scanning the list for its id; a lookup by heroine first maps her to an NPC id,
 * then takes the same path.
 */
#include "app/definitions/npc_db.h"

namespace app {

const NpcDef* NpcDB::Get(world::InteractiveObjectID interactiveObjectId) const {
  for (const auto& npc : Npces)
    if (npc.ID == interactiveObjectId) return &npc;
  return nullptr;
}

const NpcDef* NpcDB::Get(world::CharacterType characterType) const {
  using world::InteractiveObjectID;
  switch (characterType) {
    case world::CharacterType::Ebrith: return Get(InteractiveObjectID::NPC_Ebrith);
    case world::CharacterType::Olvane: return Get(InteractiveObjectID::NPC_Olvane);
    case world::CharacterType::Idrel: return Get(InteractiveObjectID::NPC_Idrel);
    // Any other heroine lands here; the result is still null when the list lacks that NPC.
    default: return Get(InteractiveObjectID::NPC_Tirelle);
  }
}

}  // namespace app
