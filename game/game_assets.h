/*
 * Carries the loaded design data from GameMain::LoadAssets, which fills the members one by one, to
 * RegistrationTable::Register, which receives the struct straight afterwards. GameMain keeps the
 * struct as its own member, so the data stays referenced at least as long as that component. An
 * empty path in a scene field is logged and leaves its member null without stopping the start.
 */
#pragma once

#include <memory>

#include "app/definitions/attic_slot_count_db.h"
#include "app/definitions/camera_level_settings.h"
#include "app/definitions/daily_quest_db.h"
#include "app/definitions/illumination_db.h"
#include "app/definitions/item_prefabs_db.h"
#include "app/definitions/magic_db.h"
#include "app/definitions/npc_db.h"
#include "app/definitions/project_settings_db.h"
#include "app/definitions/quest_scenario_db.h"
#include "app/definitions/season_quests_db.h"
#include "app/definitions/showcase_db.h"
#include "app/definitions/tools_db.h"
#include "app/definitions/ui_association.h"
#include "app/definitions/unlocks_db.h"
#include "app/definitions/upgrade_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/up_inventory_settings.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/charge_tools_db.h"
#include "domain/attic/clothes_db.h"
#include "online/notifications/notifications_db.h"
#include "online/purchases/in_app_settings.h"
#include "progress/achievements/achievements_db.h"
#include "progress/ratings/avatars_db.h"
#include "progress/ratings/league_icons_db.h"
#include "progress/season_consumables_db.h"
#include "scenarios/tutorial/text_db.h"
#include "world/interactive_objects_db.h"
#include "shops/shop_slots_db.h"
#include "shops/shops_db.h"

namespace app {

// The design databases and link assets the composition root hands to the container, as loaded from the
// start scene's fields. A member is null when its asset could not be loaded.
struct GameAssets {
  // Filled from the scene field "_dailyDailyQuestDb"; that doubled spelling is the key in
  // GameMain::DeclareFields, so scene data has to use it too.
  std::shared_ptr<DailyQuestDB> DailyQuestDb;
  std::shared_ptr<UpgradeDB> UpgradeDb;
  // Must be loaded before ChargeToolsDb, whose camera stats are checked against it during loading.
  std::shared_ptr<ToolsDB> ToolsDb;
  std::shared_ptr<ShowcaseDB> ShowcaseDb;
  std::shared_ptr<MagicDB> MagicDb;
  std::shared_ptr<NpcDB> NpcDb;
  std::shared_ptr<UnlocksDB> UnlocksDb;
  std::shared_ptr<ProjectSettingsDB> ProjectSettingsDb;
  std::shared_ptr<SeasonQuestsDB> SeasonQuestsDb;
  std::shared_ptr<ItemPrefabsDB> ItemPrefabsDb;
  // A member named like its type needs the qualified type name: without "app::" the name would
  // change its meaning inside the struct.
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<UIAssociation> UiAssociation;
  std::shared_ptr<ItemsDBTextLink> ItemsDbTextLink;
  std::shared_ptr<CollectableGroupsDB> CollectableGroupsDb;
  std::shared_ptr<world::InteractiveObjectsDB> InteractiveObjectsDb;
  std::shared_ptr<app::UpInventorySettings> UpInventorySettings;
  std::shared_ptr<online::NotificationsDB> NotificationsDb;
  std::shared_ptr<online::InAppSettings> IapSettings;
  std::shared_ptr<AtticSlotCountDB> AtticSlotCountDb;
  std::shared_ptr<QuestScenarioDB> QuestScenarioDb;
  std::shared_ptr<app::CameraLevelSettings> CameraLevelSettings;
  std::shared_ptr<IlluminationDB> IlluminationDb;
  // Not null once LoadAssets has returned: an empty catalogue takes the place of one that could
  // not be built.
  std::shared_ptr<attic::ClothesDB> ClothesDb;
  // Loaded by its own Load function; the check against ToolsDb is skipped when either of the two
  // is null.
  std::shared_ptr<collecting::ChargeToolsDb> ChargeToolsDb;
  std::shared_ptr<progress::AchievementsDB> AchievementsDb;
  std::shared_ptr<progress::SeasonConsumablesDb> SeasonConsumablesDb;
  std::shared_ptr<progress::AvatarsDb> AvatarsDb;
  std::shared_ptr<progress::LeagueIconsDb> LeagueIconsDb;
  std::shared_ptr<shops::ShopSlotsDB> ShopSlotsDb;
  std::shared_ptr<shops::ShopsDB> ShopsDb;
  std::shared_ptr<scenarios::TextDB> TextDb;
};

}  // namespace app
