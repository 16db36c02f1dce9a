#include "game/registration_table.h"

#include <memory>

#include "app/items/items_database.h"
#include "app/localization/localization_manager.h"
#include "app/models/collections_model.h"
#include "app/models/currency_model.h"
#include "app/models/inventory_incresable.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/player_items_model.h"
#include "app/models/player_model.h"
#include "app/models/player_spawn_model.h"
#include "app/models/tools_model.h"
#include "app/models/ui_helper.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/render_texture_manager.h"
#include "app/build_settings.h"
#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "app/time/local_time_provider.h"
#include "app/time/quest_timer.h"
#include "app/time/runtime_timer.h"
#include "attic/attic_mediator.h"
#include "attic/attic_model.h"
#include "attic/default_character_change_mediator.h"
#include "attic/clothes_switcher_model.h"
#include "collecting/battery_limited_collection.h"
#include "collecting/charge_tools_mediator.h"
#include "collecting/charge_tools_model.h"
#include "collecting/charge_tools_time_manager.h"
#include "engine/render/camera.h"
#include "game/application_initializer.h"
#include "online/authorization/authorization_mediator.h"
#include "online/authorization/authorize_vk_mediator.h"
#include "online/purchases/bank_model.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/purchase_processor.h"
#include "online/statistics/statistics_service.h"
#include "online/tasks/i_task_manager.h"
#include "collecting/collectables/collectables_manager.h"
#include "collecting/cutting/cut_plant_mediator.h"
#include "collecting/photo/photo_mediator.h"
#include "progress/closed_seasons_manager.h"
#include "progress/default_location_upgrades_model.h"
#include "progress/default_messages_model.h"
#include "progress/quests_model.h"
#include "progress/default_subseasons_manager.h"
#include "progress/default_unlock_quests_mediator.h"
#include "progress/default_unlocks_model.h"
#include "shops/default_shops_manager.h"
#include "shops/discount_model.h"
#include "shops/shop_slots_db.h"
#include "shops/shops_db.h"
#include "shops/shops_model.h"
#include "shops/shops_slots_model.h"
#include "shops/showcase_model.h"
#include "shops/trade_helper.h"
#include "shops/trade_model.h"
#include "progress/empty_season_consumables_model.h"
#include "scenarios/commands/commands_factory.h"
#include "scenarios/quest_scenario_manager.h"
#include "scenarios/quest_scenario_files.h"
#include "scenarios/quest_scenario_runner.h"
#include "scenarios/quest_scenario_save_model.h"
#include "scenarios/season_quests_manager.h"
#include "toolkit/platform/quality_manager.h"
#include "ui/alerts/allert_helper.h"
#include "ui/alerts/warning_mediator.h"
#include "ui/back_key/exit_button.h"
#include "ui/debug/debug_mediator.h"
#include "ui/dialogues/dialogue_mediator.h"
#include "ui/dialogues/tool_tip_mediator.h"
#include "ui/ext_link_controller.h"
#include "ui/fader_mediator.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_root.h"
#include "ui/hud/hud_mediator.h"
#include "ui/loader_mediator.h"
#include "ui/mentor/mentor_mediator.h"
#include "ui/panel_registration.h"
#include "world/camera_bounds.h"
#include "world/camera_manager.h"
#include "world/camera_scroll_controller.h"
#include "world/camera_zoom_controller.h"
#include "world/character_control.h"
#include "world/day_light_controller.h"
#include "world/interactive_objects_manager.h"
#include "world/map/map_mediator.h"
#include "world/game_input_mediator.h"
#include "world/illumination_controller.h"
#include "world/input_3d_caster.h"
#include "world/lightmap_switcher.h"
#include "world/music_controller.h"
#include "world/nature_controller.h"
#include "world/video_camera.h"
#include "world/wind_setup_cs.h"

namespace app {

using SceneManager = BasicSceneManager<ui::FaderMediator, PlayerModel, PlayerSpawnModel>;

void RegistrationTable::Register(core::di::Container& container, const GameAssets& assets) {
  // The container does not own itself: the handle shares no ownership.
  container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
  RegisterDatabases(container, assets);
  RegisterSceneObjects(container);
  RegisterServices(container);
  // The scenario runner's reminders (transient) come here.
  RegisterStatistics(container);
  RegisterTimersAndCharacter(container);
  // The tutorial highlight strategies (transient) come here.
  RegisterPurchases(container, assets);
  RegisterPanels(container);
  // The highlight mediator is resolved here and registered under its three interfaces.
  RegisterLastSingletons(container);
}

void RegistrationTable::RegisterDatabases(core::di::Container& container, const GameAssets& assets) {
  container.RegisterInstance(assets.CameraLevelSettings);
  container.RegisterInstance(assets.ShopSlotsDb);
  container.RegisterInstance(assets.ShopsDb);
  container.RegisterInstance(assets.DailyQuestDb);
  container.RegisterInstance(assets.UpgradeDb);
  container.RegisterInstance(assets.ToolsDb);
  container.RegisterInstance(assets.ChargeToolsDb);
  container.RegisterInstance(assets.ShowcaseDb);
  container.RegisterInstance(assets.MagicDb);
  container.RegisterInstance(assets.NpcDb);
  container.RegisterInstance(assets.UnlocksDb);
  container.RegisterInstance(assets.ProjectSettingsDb);
  container.RegisterInstance(assets.SeasonQuestsDb);
  container.RegisterInstance(assets.AtlasHolder);
  container.RegisterInstance(assets.UiAssociation);
  container.RegisterInstance(assets.ItemsDbTextLink);
  container.RegisterInstance(assets.CollectableGroupsDb);
  container.RegisterInstance(assets.InteractiveObjectsDb);
  container.RegisterInstance(assets.UpInventorySettings);
  container.RegisterInstance(assets.ItemPrefabsDb);
  container.RegisterInstance(assets.AtticSlotCountDb);
  container.RegisterInstance(assets.QuestScenarioDb);
  container.RegisterInstance(assets.IlluminationDb);
  container.RegisterInstance(assets.ClothesDb);
  container.RegisterInstance(assets.SeasonConsumablesDb);
}

void RegistrationTable::RegisterSceneObjects(core::di::Container& container) {
  container.RegisterSceneObject<engine::Camera>("Main Camera");
  container.RegisterSingleton<world::CameraManager>();
  container.RegisterSceneObject<world::VideoCamera>("Video Camera");
  container.RegisterSceneObject<engine::Camera>("UI Root/Camera", "UICamera");
  container.RegisterSceneObject<PrefabsProvider>("Singletones/PrefabsProvider");
  container.RegisterSceneObject<ui::ExitButton>("Singletones/ExitButton");
  container.RegisterSceneObject<world::LightmapSwitcher>("LightmapMagic");
  container.RegisterSceneObject<world::CameraBounds>("CameraBounds");
  container.RegisterSceneObject<world::CameraScrollController>("Main Camera");
  container.RegisterSceneObject<world::CameraZoomController>("Main Camera");
  container.RegisterSceneObject<collecting::ChargeToolsTimeManager>("TimeManager");
  container.RegisterSceneObject<online::ITaskManager>("TaskManager");
  container.RegisterSceneObject<ISaveController>("SaveController");
  container.RegisterSceneObject<RenderTextureManager>("NonGuiRoot/CharTextureMonitor");
  container.RegisterSceneObject<ui::ExtLinkController>("Singletones/AdButtonsController");
}

void RegistrationTable::RegisterServices(core::di::Container& container) {
  container.RegisterSingleton<ICurrentTimeProvider, CurrentTimeProvider>();
  container.RegisterSingleton<ILocalTimeProvider, LocalTimeProvider>();
  container.RegisterSingleton<scenarios::IQuestScenarioFiles, scenarios::QuestScenarioFiles>();
  container.RegisterSingleton<scenarios::IQuestScenarioSaveModel, scenarios::QuestScenarioSaveModel>();
  // RatingsManager's place comes here.
  container.RegisterSingleton<world::NatureController>();
  container.RegisterSingleton<world::DayLightController>();
  container.RegisterSingleton<IRuntimeTimer, RuntimeTimer>();
  container.RegisterSingleton<shops::TradeHelper>();
  // The shell reads the wardrobe and the attic through their ports: one object under both keys.
  container.RegisterSingletonAs<attic::ClothesSwitcherModel, attic::IClothesSwitcherModel>();
  container.RegisterSingletonAs<attic::AtticModel, attic::IAtticModel>();
  container.RegisterSingleton<attic::ICharacterChangeMediator, attic::DefaultCharacterChangeMediator>();
  container.RegisterSingleton<ToolsModel>();
  container.RegisterSingleton<CollectionsModel>();
  // The walk-in shops answer through the default until their own manager is registered here, with the slot
  // visitors before it.
  container.RegisterSingleton<shops::IShopsManager, shops::DefaultShopsManager>();
  // The city's buildings, the charge tools and the tool levels reach the shops through their ports: one
  // object under both keys.
  container.RegisterSingletonAs<shops::ShopsModel, shops::IShopsModel>();
  container.RegisterSingletonAs<shops::ShopsSlotsModel, shops::IShopsSlotsModel>();
  container.RegisterSingletonAs<shops::TradeModel, shops::ITradeModel>();
  container.RegisterSingleton<shops::DiscountModel>();
  container.RegisterSingleton<CurrencyModel>();
  container.RegisterSingleton<ItemsDatabase>();
  // The quest log, the unlocks, the upgrades, the tappable objects and the messages keep their part of the game
  // state through the defaults until their own models are registered at these places.
  container.RegisterSingletonAs<progress::QuestsModel, progress::IQuestsModel>();
  container.RegisterSingleton<PlayerModel>();
  container.RegisterSingleton<IPlayerItemsModel, PlayerItemsModel>();
  container.RegisterSingleton<InventoryIncresable>();
  container.RegisterSingleton<shops::ShowcaseModel>();
  ui::RegisterPanel<ui::DialogueMediator, ui::IDialogueMediator>(container, ui::GuiPanelID::Dialogue);
  ui::RegisterPanel<ui::ToolTipMediator>(container, ui::GuiPanelID::ToolTip);
  container.RegisterSingleton<UIHelper>();
  container.RegisterSingleton<progress::IUnlocksModel, progress::DefaultUnlocksModel>();
  // No subseason runs until their manager is registered here: a bonus is only the bait's.
  container.RegisterSingleton<progress::ISubseasonsManager, progress::DefaultSubseasonsManager>();
  container.RegisterSingleton<progress::IUnlockQuestsMediator, progress::DefaultUnlockQuestsMediator>();
  container.RegisterSingleton<progress::ILocationUpgradesModel, progress::DefaultLocationUpgradesModel>();
  container.RegisterSingletonAs<world::InteractiveObjectsManager, world::IInteractiveObjectsManager>();
  container.RegisterSingleton<scenarios::QuestScenarioRunner>();
  container.RegisterSingleton<progress::IMessagesModel, progress::DefaultMessagesModel>();
  container.RegisterSingleton<online::BankModel>();
  container.RegisterSingleton<PermomentCollectModel>();
  container.RegisterSingleton<scenarios::SeasonQuestsManager>();
  container.RegisterSingleton<scenarios::commands::CommandsFactory>();
  container.RegisterSingleton<ItemDB>();
  container.RegisterSingleton<ui::GuiControlsManager>();
  ui::RegisterPanel<ui::LoaderMediator>(container, ui::GuiPanelID::Loader);
  container.RegisterSingleton<ILocalizationManager, LocalizationManager>();
  // Character control spends the charges through the port: one object under both keys.
  container.RegisterSingletonAs<collecting::ChargeToolsModel, collecting::IChargeToolsModel>();
  container.RegisterSingleton<collecting::BatteryLimitedCollection>();
  // The season services are not built yet: no season is open and nothing is held.
  container.RegisterSingleton<progress::ISeasonConsumablesModel, progress::EmptySeasonConsumablesModel>();
  container.RegisterSingleton<progress::ISeasonsManager, progress::ClosedSeasonsManager>();
  container.RegisterSingleton<world::MusicController>();
  container.RegisterSingleton<ISceneManager, SceneManager>();
  // One object: the shell calls it through its interface.
  container.RegisterSingletonAs<ui::AllertHelper, ui::IAllertHelper>();
  ui::RegisterPanel<ui::WarningMediator>(container, ui::GuiPanelID::Warning);
  container.RegisterSingleton<PlayerSpawnModel>();
  container.RegisterSingleton<collecting::CollectablesManager>();
}

void RegistrationTable::RegisterStatistics(core::di::Container& container) {
  container.RegisterSingleton<online::StatisticsService>();
}

void RegistrationTable::RegisterTimersAndCharacter(core::di::Container& container) {
  container.RegisterType<QuestTimer>();
  // The inventory hands the pending card back through the interface: the same object.
  container.RegisterSingletonAs<world::CharacterControl, world::ICharacterControl>();
}

void RegistrationTable::RegisterPurchases(core::di::Container& container, const GameAssets& assets) {
  container.RegisterSingleton<online::IInAppPurchases, online::InAppPurchases>();
  container.RegisterInstance(assets.IapSettings);
  container.RegisterSingleton<online::PurchaseProcessor>();
}

void RegistrationTable::RegisterPanels(core::di::Container& container) {
  ui::RegisterPanel<ui::FaderMediator>(container, ui::GuiPanelID::Fader);
  ui::RegisterPanel<collecting::ChargeToolsMediator>(container, ui::GuiPanelID::ChargeTools);
  ui::RegisterPanel<ui::MentorMediator>(container, ui::GuiPanelID::MentorView);
  ui::RegisterPanel<ui::HUDMediator, ui::IHudMediator>(container, ui::GuiPanelID::Hud);
  ui::RegisterPanel<collecting::PhotoMediator>(container, ui::GuiPanelID::PhotoSliderbar);
  ui::RegisterPanel<collecting::CutPlantMediator>(container, ui::GuiPanelID::CutPlant);
  // The cheat panel exists in cheat builds only: elsewhere the registry finds no window Debug.
  if constexpr (BuildSettings::IsCheatMode) ui::RegisterPanel<ui::DebugMediator>(container, ui::GuiPanelID::Debug);
  // A plain singleton: the window registry does not list the sign-in window; a later sign-in resolves it.
  container.RegisterSingleton<online::AuthorizeVkMediator>();
  container.RegisterSingleton<ui::IGuiRoot, ui::GuiRoot>();
  // IAttic3DController's place comes here.
  container.RegisterSingleton<world::IlluminationController>();
  container.RegisterSingleton<attic::IAtticMediator, attic::AtticMediator>();
  // CollectableInfoMediator's place comes here.
  ui::RegisterPanel<world::GameInputMediator>(container, ui::GuiPanelID::GameInput);
  ui::RegisterPanel<world::MapMediator>(container, ui::GuiPanelID::Map);
  container.RegisterSingleton<world::Input3dCaster>();
  container.RegisterSingleton<toolkit::QualityManager>();
}

void RegistrationTable::RegisterLastSingletons(core::di::Container& container) {
  container.RegisterSingleton<scenarios::QuestScenarioManager>();
  container.RegisterSingleton<world::WindSetupCS>();
  container.RegisterSingleton<ApplicationInitializer>();
  container.RegisterSingleton<online::AuthorizationMediator>();
}

}  // namespace app
