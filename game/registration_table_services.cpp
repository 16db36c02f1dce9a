#include "game/registration_table.h"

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
#include "app/scenes/scene_manager.h"
#include "app/time/current_time_provider.h"
#include "app/time/local_time_provider.h"
#include "app/time/runtime_timer.h"
#include "attic/attic_model.h"
#include "attic/wardrobe/clothes_switcher_model.h"
#include "collecting/battery_limited_collection.h"
#include "collecting/charge_tools_model.h"
#include "collecting/magic/active_spell_manager.h"
#include "collecting/magic/magic_mediator.h"
#include "collecting/magic/magic_model.h"
#include "collecting/magic/spell_factory.h"
#include "online/notifications/notifications_manager.h"
#include "online/notifications/notifications_service.h"
#include "online/purchases/bank_model.h"
#include "online/rating/user_rating_mediator.h"
#include "collecting/collectables/collectables_manager.h"
#include "progress/daily_quest_model.h"
#include "progress/location_upgrades_model.h"
#include "progress/messages_model.h"
#include "progress/quests_model.h"
#include "progress/reward/reward_mediator.h"
#include "progress/ratings_manager.h"
#include "progress/season_consumables_model.h"
#include "progress/unlock_quests_mediator.h"
#include "progress/unlocks_model.h"
#include "shops/discount_model.h"
#include "shops/shop_slots_open_controller.h"
#include "shops/shop_slots_setup_controller.h"
#include "shops/shop_wares_availability_controller.h"
#include "shops/shops_manager.h"
#include "shops/shops_model.h"
#include "shops/shops_slots_model.h"
#include "shops/showcase_model.h"
#include "shops/trade_helper.h"
#include "shops/trade_model.h"
#include "scenarios/commands/commands_factory.h"
#include "scenarios/quest_scenario_files.h"
#include "scenarios/quest_scenario_runner.h"
#include "scenarios/quest_scenario_save_model.h"
#include "scenarios/season_quests_manager.h"
#include "scenarios/tutorial/help_arrow_controller.h"
#include "ui/alerts/allert_helper.h"
#include "ui/alerts/warning_mediator.h"
#include "ui/dialogues/dialogue_mediator.h"
#include "ui/dialogues/tool_tip_mediator.h"
#include "ui/fader_mediator.h"
#include "ui/gui_controls_manager.h"
#include "ui/loader_mediator.h"
#include "ui/panel_registration.h"
#include "world/day_light_controller.h"
#include "world/interactive_objects_manager.h"
#include "world/music_controller.h"
#include "world/nature_controller.h"

namespace app {

using SceneManager = BasicSceneManager<ui::FaderMediator, PlayerModel, PlayerSpawnModel>;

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
  container.RegisterSingleton<ToolsModel>();
  container.RegisterSingleton<CollectionsModel>();
  // The city's buildings, the map and the low-charge alert reach the walk-in shops through their port: one
  // object under both keys. The manager and its visitors hold each other; singletons resolve such a cycle.
  container.RegisterSingletonAs<shops::ShopsManager, shops::IShopsManager>();
  container.RegisterSingleton<shops::ShopWaresAvailabilityController>();
  container.RegisterSingleton<shops::ShopSlotsSetupController>();
  container.RegisterSingleton<shops::ShopSlotsOpenController>();
  // The city's buildings, the charge tools and the tool levels reach the shops through their ports: one
  // object under both keys.
  container.RegisterSingletonAs<shops::ShopsModel, shops::IShopsModel>();
  container.RegisterSingletonAs<shops::ShopsSlotsModel, shops::IShopsSlotsModel>();
  container.RegisterSingletonAs<shops::TradeModel, shops::ITradeModel>();
  container.RegisterSingleton<shops::DiscountModel>();
  container.RegisterSingleton<CurrencyModel>();
  container.RegisterSingleton<ItemsDatabase>();
  // The quest log, the unlocks, the upgrades, the tappable objects and the messages: each model under its own
  // type and its port, one object.
  container.RegisterSingletonAs<progress::QuestsModel, progress::IQuestsModel>();
  container.RegisterSingleton<PlayerModel>();
  container.RegisterSingleton<IPlayerItemsModel, PlayerItemsModel>();
  container.RegisterSingleton<InventoryIncresable>();
  container.RegisterSingleton<shops::ShowcaseModel>();
  ui::RegisterPanel<ui::DialogueMediator, ui::IDialogueMediator>(container, ui::GuiPanelID::Dialogue);
  ui::RegisterPanel<ui::ToolTipMediator>(container, ui::GuiPanelID::ToolTip);
  container.RegisterSingleton<UIHelper>();
  container.RegisterSingletonAs<progress::UnlocksModel, progress::IUnlocksModel>();
  container.RegisterSingletonAs<progress::UnlockQuestsMediator, progress::IUnlockQuestsMediator>();
  container.RegisterSingletonAs<progress::LocationUpgradesModel, progress::ILocationUpgradesModel>();
  container.RegisterSingletonAs<world::InteractiveObjectsManager, world::IInteractiveObjectsManager>();
  container.RegisterSingleton<scenarios::QuestScenarioRunner>();
  // Two objects, as the table has them: the cheat panel switches the class's own, the HUD and the scenarios
  // steer the interface's.
  container.RegisterSingleton<scenarios::HelpArrowController>();
  container.RegisterSingleton<scenarios::IHelpArrowController, scenarios::HelpArrowController>();
  container.RegisterSingletonAs<progress::MessagesModel, progress::IMessagesModel>();
  // One object: the phone reads it directly, the scenarios and the cheat panel through its interface.
  container.RegisterSingletonAs<progress::DailyQuestModel, progress::IDailyQuestModel>();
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
  // The collecting code and the shops read the held consumables through the port: one object.
  container.RegisterSingletonAs<progress::SeasonConsumablesModel, progress::ISeasonConsumablesModel>();
  container.RegisterSingleton<progress::RatingsManager>();
  // The spell targets, the map, the phone and the analytics find the spell system through its ports: one
  // object.
  container.RegisterSingletonAs<collecting::MagicMediator, collecting::IMagicMediator, collecting::ISpellEvents>();
  container.RegisterSingleton<collecting::SpellFactory>();
  // The older spell panel's model and controller. No scene of the game carries that panel; registered so
  // that the controller, which holds the model, finds one wherever a scene does.
  container.RegisterSingleton<collecting::MagicModel>();
  container.RegisterSingleton<collecting::ActiveSpellManager>();
  // The one reward popup: everyone who gives the player something shows it through its port.
  ui::RegisterPanel<progress::RewardMediator, progress::IRewardPopup>(container, ui::GuiPanelID::Reward);
  container.RegisterSingleton<online::NotificationsService>();
  container.RegisterSingleton<online::NotificationsManager>();
  container.RegisterSingleton<world::MusicController>();
  container.RegisterSingleton<ISceneManager, SceneManager>();
  // One object: the shell calls it through its interface.
  container.RegisterSingletonAs<ui::AllertHelper, ui::IAllertHelper>();
  ui::RegisterPanel<ui::WarningMediator>(container, ui::GuiPanelID::Warning);
  ui::RegisterPanel<online::UserRatingMediator>(container, ui::GuiPanelID::UserRating);
  container.RegisterSingleton<PlayerSpawnModel>();
  container.RegisterSingleton<collecting::CollectablesManager>();
}

}  // namespace app
