// The design databases, read strictly from their data assets. An input is the record kind on the first line
// ("UpgradeDB") and the asset's JSON text after it; "Items" is the item catalogue text, read as the
// catalogue reads it.

#include <string_view>

#include "app/definitions/attic_slot_count_db.h"
#include "app/definitions/camera_level_settings.h"
#include "app/definitions/clothes_db_asset.h"
#include "app/definitions/daily_quest_db.h"
#include "app/definitions/definition_asset.h"
#include "app/definitions/illumination_db.h"
#include "app/definitions/item_prefabs_db.h"
#include "app/definitions/magic_db.h"
#include "app/definitions/npc_db.h"
#include "app/definitions/project_settings_db.h"
#include "app/definitions/showcase_db.h"
#include "app/definitions/tools_db.h"
#include "app/definitions/ui_association.h"
#include "app/definitions/unlocks_db.h"
#include "app/definitions/upgrade_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/up_inventory_settings.h"
#include "fuzz/fuzz_support.h"
#include "online/purchases/in_app_settings.h"
#include "shops/shop_slots_db.h"
#include "shops/shops_db.h"

namespace {

template <class T>
void Read(std::string_view text) {
  app::DefinitionAsset::FromJson<T>(text, "fuzz");
}

void ReadCatalogue(std::string_view text) {
  try {
    app::ItemDB().LoadFromText(text);
  } catch (const app::ItemCatalogueError&) {
    // An unreadable catalogue is refused with its reason; anything else escaping is a fault.
  }
}

struct Kind {
  std::string_view name;
  void (*read)(std::string_view);
};

constexpr Kind kKinds[] = {
    {"AtticSlotCountDB", Read<app::AtticSlotCountDB>},
    {"CameraLevelSettings", Read<app::CameraLevelSettings>},
    {"ClothesDB", Read<app::ClothesDBAsset>},
    {"CollectableGroupsDB", Read<app::CollectableGroupsDB>},
    {"DailyQuestDB", Read<app::DailyQuestDB>},
    {"IlluminationDB", Read<app::IlluminationDB>},
    {"InAppSettings", Read<online::InAppSettings>},
    {"ItemPrefabsDB", Read<app::ItemPrefabsDB>},
    {"ItemsDBTextLink", Read<app::ItemsDBTextLink>},
    {"MagicDB", Read<app::MagicDB>},
    {"NpcDB", Read<app::NpcDB>},
    {"ProjectSettingsDB", Read<app::ProjectSettingsDB>},
    {"ShopSlotsDB", Read<shops::ShopSlotsDB>},
    {"ShopsDB", Read<shops::ShopsDB>},
    {"ShowcaseDB", Read<app::ShowcaseDB>},
    {"ToolsDB", Read<app::ToolsDB>},
    {"UIAssociation", Read<app::UIAssociation>},
    {"UnlocksDB", Read<app::UnlocksDB>},
    {"UpInventorySettings", Read<app::UpInventorySettings>},
    {"UpgradeDB", Read<app::UpgradeDB>},
    {"Items", ReadCatalogue},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  const std::string_view input = fuzz::AsText(data, size);
  const auto lineEnd = input.find('\n');
  if (lineEnd == std::string_view::npos) return 0;
  for (const Kind& kind : kKinds)
    if (input.substr(0, lineEnd) == kind.name) kind.read(input.substr(lineEnd + 1));
  return 0;
}
