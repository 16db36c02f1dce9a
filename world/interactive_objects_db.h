#pragma once

#include <string>
#include <vector>

#include "app/state/teleport.h"
#include "core/enum_info.h"
#include "domain/app/collectible_flags.h"
#include "domain/app/record_info.h"
#include "domain/progress/location_states.h"
#include "domain/shops/shop_states.h"
#include "domain/world/interactive_object_id.h"

namespace world {

// What a tap on an interactive object does by default.
#define GLIMMER_INTERACTIVE_OBJECT_TYPE(X) X(Npc, 0) X(Shop2D, 1) X(Unlock, 2) X(LocationUpgrade, 3) X(Shop, 4) X(Attic, 5)
GLIMMER_ENUM(InteractiveObjectType, GLIMMER_INTERACTIVE_OBJECT_TYPE)

// Every definition names the location the object stands in and its identity.
struct NpcDefinition {
  app::Teleport Teleport{};
  world::InteractiveObjectID InteractiveObjectID{};

  GLIMMER_RECORD(NpcDefinition, "Zerv.Tavik.Data.Definition.InteractiveObjects.NpcDefinition", DataContract,
                 GLIMMER_FIELD(Teleport), GLIMMER_FIELD(InteractiveObjectID))
};

struct UnlockDefinition {
  app::Teleport Teleport{};
  world::InteractiveObjectID InteractiveObjectID{};
  app::UnlockID UnlockID{};

  GLIMMER_RECORD(UnlockDefinition, "Zerv.Tavik.Data.Definition.InteractiveObjects.UnlockDefinition", DataContract,
                 GLIMMER_FIELD(Teleport), GLIMMER_FIELD(InteractiveObjectID), GLIMMER_FIELD(UnlockID))
};

struct LocationUpgradeDefinition {
  app::Teleport Teleport{};
  world::InteractiveObjectID InteractiveObjectID{};
  progress::LocationUpgradeID LocationUpgradeID{};

  GLIMMER_RECORD(LocationUpgradeDefinition, "Zerv.Tavik.Data.Definition.InteractiveObjects.LocationUpgradeDefinition",
                 DataContract, GLIMMER_FIELD(Teleport), GLIMMER_FIELD(InteractiveObjectID),
                 GLIMMER_FIELD(LocationUpgradeID))
};

struct ShopDefinition {
  app::Teleport Teleport{};
  world::InteractiveObjectID InteractiveObjectID{};
  shops::ShopID ShopID{};

  GLIMMER_RECORD(ShopDefinition, "Zerv.Tavik.Data.Definition.InteractiveObjects.ShopDefinition", DataContract,
                 GLIMMER_FIELD(Teleport), GLIMMER_FIELD(InteractiveObjectID), GLIMMER_FIELD(ShopID))
};

struct Shop2DDefinition {
  app::Teleport Teleport{};
  world::InteractiveObjectID InteractiveObjectID{};
  // The 2D shop's name, which its window reads.
  std::string Shop2DID;

  GLIMMER_RECORD(Shop2DDefinition, "Zerv.Tavik.Data.Definition.InteractiveObjects.Shop2DDefinition", DataContract,
                 GLIMMER_FIELD(Teleport), GLIMMER_FIELD(InteractiveObjectID), GLIMMER_FIELD(Shop2DID))
};

struct AtticEntranceDefiniton {
  app::Teleport Teleport{};
  world::InteractiveObjectID InteractiveObjectID{};

  GLIMMER_RECORD(AtticEntranceDefiniton, "Zerv.Tavik.Data.Definition.InteractiveObjects.AtticEntranceDefiniton",
                 DataContract, GLIMMER_FIELD(Teleport), GLIMMER_FIELD(InteractiveObjectID))
};

// The design table of the interactive objects: each identity's kind, location and what it stands for. Every
// look-up takes the first match in array order; a miss logs (naming the id) and gives a fixed fallback.
struct InteractiveObjectsDB {
  std::vector<NpcDefinition> Npcs;
  std::vector<UnlockDefinition> Unlocks;
  std::vector<LocationUpgradeDefinition> LocationUpgrades;
  std::vector<ShopDefinition> Shops;
  std::vector<Shop2DDefinition> Shops2D;
  AtticEntranceDefiniton Attic;

  // Attic (77) at once; else the first array holding the id. A miss: a warning, Npc.
  InteractiveObjectType GetInteractiveObjectType(InteractiveObjectID id) const;
  // Misses: an error each; UL_City, Nothing, Main and "" in turn.
  app::UnlockID GetUnlockID(InteractiveObjectID id) const;
  progress::LocationUpgradeID GetLocationUpgradeID(InteractiveObjectID id) const;
  shops::ShopID GetShopID(InteractiveObjectID id) const;
  std::string GetShop2DID(InteractiveObjectID id) const;
  // The object standing for that unlock or upgrade; a miss: an error, NPC_Tirelle.
  InteractiveObjectID GetInteractiveObjectID(app::UnlockID unlock) const;
  InteractiveObjectID GetInteractiveObjectID(progress::LocationUpgradeID upgrade) const;
  // The location of the object (the attic entry is not searched); EMPTY, silently, for a miss.
  app::Teleport GetTeleportByInteractiveID(InteractiveObjectID id) const;
  // The location of a character, unlock or upgrade (shops are not searched); false for a miss.
  bool FindPersonLocation(InteractiveObjectID id, app::Teleport& location) const;
  // Every id that more than one record names, each once, in enumeration order.
  std::vector<InteractiveObjectID> Duplicates() const;
  // Refuses a number that is no value of its enumeration (names are checked by the reader).
  bool Check(std::string& error) const;

  GLIMMER_RECORD(InteractiveObjectsDB, "Zerv.Tavik.Data.Definition.InteractiveObjects.InteractiveObjectsDB",
                 DataContract, GLIMMER_FIELD_FLAGS(Npcs, Array), GLIMMER_FIELD_FLAGS(Unlocks, Array),
                 GLIMMER_FIELD_FLAGS(LocationUpgrades, Array), GLIMMER_FIELD_FLAGS(Shops, Array),
                 GLIMMER_FIELD_FLAGS(Shops2D, Array), GLIMMER_FIELD(Attic))
};

}  // namespace world
