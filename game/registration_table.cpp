/*
 * Fills the dependency container with the game's wiring: it maps types to ready objects, to paths
 * in the scene, or to classes built on request. Register is the only public entry and passes one
 * container through the private steps, which keep no state of their own; what they share is the
 * container's set of keys. The services and the panels are bound in two sibling source files of
 * the same class. Because a binding is only a recipe, a class may be registered ahead of the
 * things it depends on.
 */
#include "game/registration_table.h"

#include <memory>

#include "app/scenes/prefabs_provider.h"
#include "app/scenes/render_texture_manager.h"
#include "app/state/save_controller.h"
#include "app/time/quest_timer.h"
#include "attic/heroines/point_of_interest_controller.h"
#include "collecting/charge_tools_time_manager.h"
#include "engine/render/camera.h"
#include "game/application_initializer.h"
#include "online/authorization/authorization_mediator.h"
#include "online/market/market_controller.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/purchase_processor.h"
#include "online/statistics/achievements_stats_gatherer.h"
#include "online/statistics/attic_stats_gatherer.h"
#include "online/statistics/currency_soft_stats_gatherer.h"
#include "online/statistics/items_stats_gatherer.h"
#include "online/statistics/magic_stats_gatherer.h"
#include "online/statistics/quests_skip_gatherer.h"
#include "online/statistics/statistics_service.h"
#include "online/statistics/time_cheat_gatherer.h"
#include "online/statistics/tutorial_progress_stats_gatherer.h"
#include "online/tasks/i_task_manager.h"
#include "progress/i_season_reward_events.h"
#include "progress/seasons_manager.h"
#include "progress/subseasons_manager.h"
#include "scenarios/quest_scenario_manager.h"
#include "ui/back_key/exit_button.h"
#include "ui/ext_link_controller.h"
#include "world/camera_bounds.h"
#include "world/camera_manager.h"
#include "world/camera_scroll_controller.h"
#include "world/camera_zoom_controller.h"
#include "world/character_control.h"
#include "world/lightmap_switcher.h"
#include "world/video_camera.h"
#include "world/wind_setup_cs.h"

namespace app {

// The handle registered first has an empty owner, so copying it never keeps the container alive.
// The caller must therefore keep the container alive for as long as anything resolved from it may
// still use that handle.
void RegistrationTable::Register(core::di::Container& container, const GameAssets& assets) {
  // The container does not own itself: the handle shares no ownership.
  container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
  RegisterDatabases(container, assets);
  RegisterSceneObjects(container);
  // Some bindings made here rest on later steps: the scene manager is built on ui::FaderMediator,
  // which RegisterPanels adds afterwards. That works as long as nothing resolves the scene manager
  // in between.
  RegisterServices(container);
  // The scenario runner's reminders (transient) come here.
  RegisterStatistics(container);
  RegisterTimersAndCharacter(container);
  // The tutorial highlight strategies (transient) come here.
  RegisterPurchases(container, assets);
  // This is not the full list of windows: RegisterServices has already bound several, among them
  // Dialogue, ToolTip, Loader, Reward and Warning. Look in both places before adding a panel or
  // changing its id.
  RegisterPanels(container);
  // The highlight mediator is resolved here and registered under its three interfaces.
  RegisterLastSingletons(container);
}

// Hands over design data that already exists, one field of the assets per line, so users share the
// loaded object instead of building one. No template argument is given, so the field's own type
// decides what it is registered as. A database added to GameAssets cannot be injected until it
// gets a line here.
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
  container.RegisterInstance(assets.NotificationsDb);
  container.RegisterInstance(assets.ItemPrefabsDb);
  container.RegisterInstance(assets.AtticSlotCountDb);
  container.RegisterInstance(assets.QuestScenarioDb);
  container.RegisterInstance(assets.IlluminationDb);
  container.RegisterInstance(assets.ClothesDb);
  container.RegisterInstance(assets.AchievementsDb);
  container.RegisterInstance(assets.SeasonConsumablesDb);
  container.RegisterInstance(assets.AvatarsDb);
  container.RegisterInstance(assets.LeagueIconsDb);
  container.RegisterInstance(assets.TextDb);
}

// Ties types to nodes by path. The strings must match the scene's hierarchy letter for letter,
// including spellings such as "Singletones", and the compiler cannot check them: renaming a node
// means changing every line that names it.
void RegistrationTable::RegisterSceneObjects(core::di::Container& container) {
  container.RegisterSceneObject<engine::Camera>("Main Camera");
  // The exception among the cameras: it has no path, because the container builds it instead of
  // finding it in the scene.
  container.RegisterSingleton<world::CameraManager>();
  container.RegisterSceneObject<world::VideoCamera>("Video Camera");
  // The second argument names this binding, since engine::Camera is already bound to "Main
  // Camera". A plain request for the type is meant for the main camera, and one with the name
  // "UICamera" for the node "UI Root/Camera".
  container.RegisterSceneObject<engine::Camera>("UI Root/Camera", "UICamera");
  container.RegisterSceneObject<PrefabsProvider>("Singletones/PrefabsProvider");
  container.RegisterSceneObject<ui::ExitButton>("Singletones/ExitButton");
  container.RegisterSceneObject<world::LightmapSwitcher>("LightmapMagic");
  container.RegisterSceneObject<attic::PointOfInterestController>("PointOfInterestController");
  container.RegisterSceneObject<world::CameraBounds>("CameraBounds");
  // The scroll and zoom controllers sit on the same node as the main camera, so three lines depend
  // on the name "Main Camera".
  container.RegisterSceneObject<world::CameraScrollController>("Main Camera");
  container.RegisterSceneObject<world::CameraZoomController>("Main Camera");
  container.RegisterSceneObject<collecting::ChargeToolsTimeManager>("TimeManager");
  // Only the interface is named, here and for the save controller, so the scene decides which
  // component implements it.
  container.RegisterSceneObject<online::ITaskManager>("TaskManager");
  container.RegisterSceneObject<ISaveController>("SaveController");
  container.RegisterSceneObject<RenderTextureManager>("NonGuiRoot/CharTextureMonitor");
  container.RegisterSceneObject<online::MarketController>("Singletones/MarketController");
  // A second key on the node of the line above, for code that knows only the interface; the two
  // paths must change together.
  container.RegisterSceneObject<ui::IMarketController>("Singletones/MarketController");
  container.RegisterSceneObject<ui::ExtLinkController>("Singletones/AdButtonsController");
  // The season's two managers share the node; each is also found under its ports.
  container.RegisterSceneObject<progress::SeasonsManager>("Singletones/Server");
  container.RegisterSceneObject<progress::ISeasonsManager>("Singletones/Server");
  container.RegisterSceneObject<progress::ISeasonRewardEvents>("Singletones/Server");
  container.RegisterSceneObject<progress::SubseasonsManager>("Singletones/Server");
  container.RegisterSceneObject<progress::ISubseasonsManager>("Singletones/Server");
}

// Registering the service does not start it or its gatherers; each is built when first asked for.
void RegistrationTable::RegisterStatistics(core::di::Container& container) {
  container.RegisterSingleton<online::StatisticsService>();
  // Each service gets its own money gatherer; the others are shared.
  container.RegisterType<online::CurrencySoftStatsGatherer>();
  container.RegisterSingleton<online::TutorialProgressStatsGatherer>();
  container.RegisterSingleton<online::TimeCheatGatherer>();
  container.RegisterSingleton<online::AtticStatsGatherer>();
  container.RegisterSingleton<online::QuestsSkipGatherer>();
  container.RegisterSingleton<online::ItemsStatsGatherer>();
  container.RegisterSingleton<online::MagicStatsGatherer>();
  container.RegisterSingleton<online::AchievementsStatsGatherer>();
}

void RegistrationTable::RegisterTimersAndCharacter(core::di::Container& container) {
  // Registered as a type and not as a singleton, so each request gets a fresh timer and two
  // holders do not share one countdown.
  container.RegisterType<QuestTimer>();
  // The inventory hands the pending card back through the interface: the same object.
  container.RegisterSingletonAs<world::CharacterControl, world::ICharacterControl>();
}

void RegistrationTable::RegisterPurchases(core::di::Container& container, const GameAssets& assets) {
  // In this two-type form the interface comes first and only it becomes a key. Adding a separate
  // RegisterSingleton for the class would create a second object; to serve one object under both,
  // use RegisterSingletonAs, where the class comes first.
  container.RegisterSingleton<online::IInAppPurchases, online::InAppPurchases>();
  // The one asset registered outside RegisterDatabases, and the reason this step takes the assets
  // too.
  container.RegisterInstance(assets.IapSettings);
  // The queue the processor marks bought offers in.
  container.RegisterSingleton<online::OfferModel>();
  container.RegisterSingleton<online::PurchaseProcessor>();
}

// Nothing runs at this point: ApplicationInitializer, like its neighbours, does its work only
// after something resolves it.
void RegistrationTable::RegisterLastSingletons(core::di::Container& container) {
  container.RegisterSingleton<scenarios::QuestScenarioManager>();
  container.RegisterSingleton<world::WindSetupCS>();
  container.RegisterSingleton<ApplicationInitializer>();
  container.RegisterSingleton<online::AuthorizationMediator>();
}

}  // namespace app
