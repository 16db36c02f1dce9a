/*
 * Answers questions about the design table by scanning its arrays: what kind an id is, which
 * unlock, upgrade or shop it stands for, and where it is. Nothing is cached, so an answer reflects
 * the arrays as they are at the call. The id look-ups return a usable value even on a miss, so a
 * caller can't tell a fallback from a real entry by the result alone. Duplicates and Check go over
 * the whole table instead and report doubled ids and bad numbers.
 */
#include "world/interactive_objects_db.h"

#include <map>

#include "core/enum_info.h"
#include "engine/log.h"

namespace world {
namespace {

// The pointer leads into the list itself, so it holds only until the vector changes; null when no
// record has the id.
template <class Definition>
const Definition* First(const std::vector<Definition>& list, InteractiveObjectID id) {
  for (const Definition& definition : list)
    if (definition.InteractiveObjectID == id) return &definition;
  return nullptr;
}

}  // namespace

InteractiveObjectType InteractiveObjectsDB::GetInteractiveObjectType(InteractiveObjectID id) const {
  // Compared with the enumeration value, not with the Attic record, so an array entry that used
  // this id would never decide the kind.
  if (id == InteractiveObjectID::Attic) return InteractiveObjectType::Attic;
  // The order of these tests settles an id found in several arrays: one in both Unlocks and Shops
  // is an Unlock.
  if (First(Npcs, id)) return InteractiveObjectType::Npc;
  if (First(Unlocks, id)) return InteractiveObjectType::Unlock;
  if (First(LocationUpgrades, id)) return InteractiveObjectType::LocationUpgrade;
  if (First(Shops, id)) return InteractiveObjectType::Shop;
  if (First(Shops2D, id)) return InteractiveObjectType::Shop2D;
  engine::Log::Warning("Can't find interactive object with ID=" + core::EnumToString(id));
  return InteractiveObjectType::Npc;
}

app::UnlockID InteractiveObjectsDB::GetUnlockID(InteractiveObjectID id) const {
  if (const auto* definition = First(Unlocks, id)) return definition->UnlockID;
  engine::Log::Error("Can't find interactive object of type Unlock with ID=" + core::EnumToString(id));
  return app::UnlockID::UL_City;
}

progress::LocationUpgradeID InteractiveObjectsDB::GetLocationUpgradeID(InteractiveObjectID id) const {
  if (const auto* definition = First(LocationUpgrades, id)) return definition->LocationUpgradeID;
  engine::Log::Error("Can't find interactive object of type LocationUpgrade with ID=" + core::EnumToString(id));
  return progress::LocationUpgradeID::Nothing;
}

shops::ShopID InteractiveObjectsDB::GetShopID(InteractiveObjectID id) const {
  if (const auto* definition = First(Shops, id)) return definition->ShopID;
  engine::Log::Error("Can't find interactive object of type Shop with ID=" + core::EnumToString(id));
  return shops::ShopID::Main;
}

std::string InteractiveObjectsDB::GetShop2DID(InteractiveObjectID id) const {
  if (const auto* definition = First(Shops2D, id)) return definition->Shop2DID;
  engine::Log::Error("Can't find interactive object of type Shop2D with ID=" + core::EnumToString(id));
  return "";
}

// The reverse of GetUnlockID. When two records name the same unlock, the earlier one gives the
// object.
InteractiveObjectID InteractiveObjectsDB::GetInteractiveObjectID(app::UnlockID unlock) const {
  for (const auto& definition : Unlocks)
    if (definition.UnlockID == unlock) return definition.InteractiveObjectID;
  engine::Log::Error("Can't find unlock with ID=" + core::EnumToString(unlock));
  return InteractiveObjectID::NPC_Tirelle;
}

InteractiveObjectID InteractiveObjectsDB::GetInteractiveObjectID(progress::LocationUpgradeID upgrade) const {
  for (const auto& definition : LocationUpgrades)
    if (definition.LocationUpgradeID == upgrade) return definition.InteractiveObjectID;
  engine::Log::Error("Can't find location upgrade with ID=" + std::string(core::EnumName(upgrade)));
  return InteractiveObjectID::NPC_Tirelle;
}

app::Teleport InteractiveObjectsDB::GetTeleportByInteractiveID(InteractiveObjectID id) const {
  app::Teleport location = app::Teleport::EMPTY;
  // Characters, unlocks and upgrades go before shops, so an id in both Npcs and Shops gets the
  // character's location.
  if (FindPersonLocation(id, location)) return location;
  if (const auto* definition = First(Shops, id)) return definition->Teleport;
  if (const auto* definition = First(Shops2D, id)) return definition->Teleport;
  return app::Teleport::EMPTY;
}

// Writes location only on a match; after a miss the caller's own value is still there.
bool InteractiveObjectsDB::FindPersonLocation(InteractiveObjectID id, app::Teleport& location) const {
  if (const auto* definition = First(Npcs, id)) {
    location = definition->Teleport;
  } else if (const auto* unlock = First(Unlocks, id)) {
    location = unlock->Teleport;
  } else if (const auto* upgrade = First(LocationUpgrades, id)) {
    location = upgrade->Teleport;
  } else {
    return false;
  }
  return true;
}

std::vector<InteractiveObjectID> InteractiveObjectsDB::Duplicates() const {
  // Counts run across all the arrays and the attic together: an id once in Npcs and once in Shops
  // reaches 2, the same as one named twice in Npcs.
  std::map<InteractiveObjectID, int> count;
  auto add = [&count](const auto& list) {
    for (const auto& definition : list) ++count[definition.InteractiveObjectID];
  };
  add(Npcs);
  add(Unlocks);
  add(LocationUpgrades);
  add(Shops);
  add(Shops2D);
  ++count[Attic.InteractiveObjectID];
  std::vector<InteractiveObjectID> twice;
  // Walking the enumeration, not the map, lists an id once however high its count. count[id] gives
  // 0 for an id no record names, and a number outside the enumeration is left to Check.
  for (InteractiveObjectID id : core::EnumValues<InteractiveObjectID>())
    if (count[id] > 1) twice.push_back(id);
  return twice;
}

namespace {

// A value is known when its enumeration has a name for it. On failure error gets the place and the
// number, beginning for instance "Npcs[2].Teleport 99 is no"; on success it is left alone.
template <class E>
bool Known(E value, const std::string& where, std::string& error) {
  if (!core::EnumName(value).empty()) return true;
  error = where + " " + std::to_string(core::ToInt(value)) + " is no " + std::string(core::EnumMetaOf<E>().Name());
  return false;
}

// Fits any definition with these two fields and stops at the first bad one, so error keeps that
// record's index.
template <class Definition>
bool CheckList(const std::vector<Definition>& list, const char* name, std::string& error) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = std::string(name) + "[" + std::to_string(i) + "].";
    if (!Known(list[i].InteractiveObjectID, where + "InteractiveObjectID", error)) return false;
    if (!Known(list[i].Teleport, where + "Teleport", error)) return false;
  }
  return true;
}

}  // namespace

// The first bad value ends the check, so error names a single fault and a table with several needs
// a run for each.
bool InteractiveObjectsDB::Check(std::string& error) const {
  if (!CheckList(Npcs, "Npcs", error) || !CheckList(Unlocks, "Unlocks", error) ||
      !CheckList(LocationUpgrades, "LocationUpgrades", error) || !CheckList(Shops, "Shops", error) ||
      !CheckList(Shops2D, "Shops2D", error))
    return false;
  for (std::size_t i = 0; i < LocationUpgrades.size(); ++i)
    if (!Known(LocationUpgrades[i].LocationUpgradeID,
               "LocationUpgrades[" + std::to_string(i) + "].LocationUpgradeID", error))
      return false;
  for (std::size_t i = 0; i < Shops.size(); ++i)
    if (!Known(Shops[i].ShopID, "Shops[" + std::to_string(i) + "].ShopID", error)) return false;
  return Known(Attic.InteractiveObjectID, "Attic.InteractiveObjectID", error) &&
         Known(Attic.Teleport, "Attic.Teleport", error);
}

}  // namespace world
