#include "game/game_main.h"

#include "app/definitions/clothes_db_asset.h"
#include "app/definitions/definition_asset.h"
#include "domain/collecting/i_magic_mediator.h"
#include "engine/assets.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/application_initializer.h"
#include "game/registration_table.h"
#include "online/authorization/authorization_mediator.h"
#include "online/notifications/notifications_manager.h"
#include "online/purchases/purchase_processor.h"
#include "online/tasks/i_task_manager.h"
#include "progress/location_upgrades_model.h"
#include "progress/unlock_quests_mediator.h"
#include "progress/unlocks_model.h"
#include "shops/discount_model.h"
#include "shops/shops_model.h"
#include "shops/shops_slots_model.h"
#include "toolkit/platform/quality_manager.h"
#include "ui/ext_link_controller.h"
#include "world/camera_manager.h"
#include "world/illumination_controller.h"
#include "world/i_interactive_objects_manager.h"
#include "world/input_3d_caster.h"
#include "world/music_controller.h"
#include "world/wind_setup_cs.h"

namespace app {
namespace {

template <class T>
std::shared_ptr<T> LoadField(const std::string& path, const char* field) {
  if (path.empty()) {
    engine::Log::Error(std::string("[GameMain] The field ") + field + " names no data asset");
    return nullptr;
  }
  return DefinitionAsset::Load<T>(path);
}

}  // namespace

void GameMain::OnCreate() {
  GetWorld().KeepAcrossSceneLoads(GetNode());
  _container = std::make_shared<core::di::SceneObjectBuilder>();
  LoadAssets();
  RegistrationTable::Register(*_container, assets_);
  engine::Log::Info("[GameMain] The container is filled");
  InitializeApp();
}

void GameMain::InitializeApp() {
  _container->Resolve<online::PurchaseProcessor>()->Init();
  // The unlock and upgrade models finish at start-up the waits that ended while the game was closed. The
  // objects' marks and the quest-log bridge must listen by then, so they are built first: the scene manager
  // below already reaches the models through the attic.
  _container->TryResolve<world::IInteractiveObjectsManager>();
  _container->Resolve<progress::UnlockQuestsMediator>();
  _container->Resolve<progress::UnlocksModel>();
  _container->Resolve<progress::LocationUpgradesModel>();
  _container->Resolve<ApplicationInitializer>();
  _container->Resolve<toolkit::QualityManager>();
  _container->Resolve<world::MusicController>();
  _container->Resolve<world::CameraManager>();
  // Nothing depends on the illumination until the attic's 3D controller exists; without this no location
  // would follow the light phase and the weather.
  _container->Resolve<world::IlluminationController>();
  _container->Resolve<ui::ExtLinkController>();
  auto authorization = _container->Resolve<online::AuthorizationMediator>();
  // The server session starts before the models take their parts of the game state; without a server
  // address the game stays offline and there is nothing to start.
  auto tasks = _container->TryResolve<online::ITaskManager>();
  if (authorization && tasks && tasks->HasServerAddress()) authorization->OnVkCurrentUserReceived();
  // Taps are cast onto the world from the first location on; nothing else asks for the caster.
  _container->Resolve<world::Input3dCaster>();
  // The shops' models keep their saved states (shop levels, booths, discounts) from the first frame on; until
  // the walk-in shops exist nothing else asks for them.
  _container->Resolve<shops::ShopsModel>();
  _container->Resolve<shops::ShopsSlotsModel>();
  _container->Resolve<shops::DiscountModel>();
  // No component depends on the vegetation settings: resolving them once sets the shader globals.
  _container->Resolve<world::WindSetupCS>();
  // The spells must hear the HUD's Loaded, which comes with the first location; the spell targets find the
  // spell system when they are built.
  _container->Resolve<collecting::IMagicMediator>();
  // Nothing asks for the reminders; made last, they see the loaded game state and the models' first waits.
  _container->Resolve<online::NotificationsManager>();
}

void GameMain::LoadAssets() {
  assets_.DailyQuestDb = LoadField<DailyQuestDB>(_dailyDailyQuestDb, "_dailyDailyQuestDb");
  assets_.UpgradeDb = LoadField<UpgradeDB>(_upgradeDb, "_upgradeDb");
  assets_.ToolsDb = LoadField<ToolsDB>(_toolsDb, "_toolsDb");
  assets_.ShowcaseDb = LoadField<ShowcaseDB>(_showcaseDb, "_showcaseDb");
  assets_.MagicDb = LoadField<MagicDB>(_magicDb, "_magicDb");
  assets_.NpcDb = LoadField<NpcDB>(_npcDb, "_npcDb");
  assets_.UnlocksDb = LoadField<UnlocksDB>(_unlocksDb, "_unlocksDb");
  assets_.ProjectSettingsDb = LoadField<ProjectSettingsDB>(_projectSettingsDb, "_projectSettingsDb");
  assets_.SeasonQuestsDb = LoadField<SeasonQuestsDB>(_seasonQuestsDB, "_seasonQuestsDB");
  assets_.ItemPrefabsDb = LoadField<ItemPrefabsDB>(_itemPrefabsDb, "_itemPrefabsDb");
  if (_atlasHolder.empty())
    engine::Log::Error("[GameMain] The field _atlasHolder names no data asset");
  else
    assets_.AtlasHolder = engine::Assets::Load<AtlasHolder>(_atlasHolder);
  assets_.UiAssociation = LoadField<UIAssociation>(_uiAssociation, "_uiAssociation");
  assets_.ItemsDbTextLink = LoadField<ItemsDBTextLink>(_itemsDBTextLink, "_itemsDBTextLink");
  assets_.CollectableGroupsDb = LoadField<CollectableGroupsDB>(_collectableGroupsDB, "_collectableGroupsDB");
  assets_.InteractiveObjectsDb =
      LoadField<world::InteractiveObjectsDB>(_interactiveObjectsDB, "_interactiveObjectsDB");
  assets_.UpInventorySettings = LoadField<UpInventorySettings>(_upInventorySettings, "_upInventorySettings");
  assets_.NotificationsDb = LoadField<online::NotificationsDB>(_notificationsDB, "_notificationsDB");
  assets_.IapSettings = LoadField<online::InAppSettings>(_iapSettings, "_iapSettings");
  assets_.AtticSlotCountDb = LoadField<AtticSlotCountDB>(_atticSlotCountDb, "_atticSlotCountDb");
  assets_.QuestScenarioDb = LoadField<QuestScenarioDB>(_questScenarioDb, "_questScenarioDb");
  assets_.CameraLevelSettings = LoadField<CameraLevelSettings>(_cameraLevelSettings, "_cameraLevelSettings");
  assets_.IlluminationDb = LoadField<IlluminationDB>(_illuminationDb, "_illuminationDb");
  if (_chargeToolsDb.empty())
    engine::Log::Error("[GameMain] The field _chargeToolsDb names no data asset");
  else
    assets_.ChargeToolsDb = collecting::ChargeToolsDb::Load(_chargeToolsDb);
  if (assets_.ChargeToolsDb && assets_.ToolsDb) assets_.ChargeToolsDb->CheckCameraStats(*assets_.ToolsDb);
  assets_.AchievementsDb = LoadField<progress::AchievementsDB>(_achievementsDb, "_achievementsDb");
  assets_.SeasonConsumablesDb =
      LoadField<progress::SeasonConsumablesDb>(_seasonConsumablesDb, "_seasonConsumablesDb");
  assets_.AvatarsDb = LoadField<progress::AvatarsDb>(_avatarsDb, "_avatarsDb");
  assets_.LeagueIconsDb = LoadField<progress::LeagueIconsDb>(_leagueIconsDb, "_leagueIconsDb");
  assets_.ShopSlotsDb = LoadField<shops::ShopSlotsDB>(_shopSlotsDb, "_shopSlotsDb");
  assets_.ShopsDb = LoadField<shops::ShopsDB>(_shopsDb, "_shopsDb");
  assets_.TextDb = LoadField<scenarios::TextDB>(_textDB, "_textDB");
  if (_clothesDb.empty()) {
    engine::Log::Error("[GameMain] The field _clothesDb names no data asset");
  } else if (auto clothes = DefinitionAsset::Load<ClothesDBAsset>(_clothesDb)) {
    // The clothes' model copies live under the kept start object, as long as the catalogue.
    assets_.ClothesDb = clothes->Build(*GetWorld().CreateNode("Clothes", &GetNode()), _clothesDb);
  }
  // The shell reads the catalogue unconditionally: without its asset the wardrobe is empty.
  if (!assets_.ClothesDb) assets_.ClothesDb = std::make_shared<attic::ClothesDB>();
}

void GameMain::DeclareFields(engine::FieldSink& f) {
  f("_dailyDailyQuestDb", _dailyDailyQuestDb);
  f("_upgradeDb", _upgradeDb);
  f("_toolsDb", _toolsDb);
  f("_showcaseDb", _showcaseDb);
  f("_magicDb", _magicDb);
  f("_npcDb", _npcDb);
  f("_unlocksDb", _unlocksDb);
  f("_projectSettingsDb", _projectSettingsDb);
  f("_seasonQuestsDB", _seasonQuestsDB);
  f("_itemPrefabsDb", _itemPrefabsDb);
  f("_atlasHolder", _atlasHolder);
  f("_uiAssociation", _uiAssociation);
  f("_itemsDBTextLink", _itemsDBTextLink);
  f("_collectableGroupsDB", _collectableGroupsDB);
  f("_interactiveObjectsDB", _interactiveObjectsDB);
  f("_upInventorySettings", _upInventorySettings);
  f("_notificationsDB", _notificationsDB);
  f("_iapSettings", _iapSettings);
  f("_atticSlotCountDb", _atticSlotCountDb);
  f("_questScenarioDb", _questScenarioDb);
  f("_cameraLevelSettings", _cameraLevelSettings);
  f("_illuminationDb", _illuminationDb);
  f("_chargeToolsDb", _chargeToolsDb);
  f("_achievementsDb", _achievementsDb);
  f("_seasonConsumablesDb", _seasonConsumablesDb);
  f("_avatarsDb", _avatarsDb);
  f("_leagueIconsDb", _leagueIconsDb);
  f("_shopSlotsDb", _shopSlotsDb);
  f("_shopsDb", _shopsDb);
  f("_clothesDb", _clothesDb);
  f("_textDB", _textDB);
}

}  // namespace app
