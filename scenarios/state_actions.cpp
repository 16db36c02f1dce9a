/*
 * Fills the state-machine package's registry with the names of enumerations and action classes
 * that scenario templates refer to. RegisterStateActions first passes the enumerations through
 * RegisterStateActionsEnum, which copies their reflected names and numbers into a plain list, and
 * then registers the action classes one by one. The string given is the key and stands apart from
 * the C++ name, so renaming a class does not by itself change what templates must write. A new
 * action or template enumeration needs its header included here and its own line in the function.
 */
#include "scenarios/state_actions.h"

#include "app/state/teleport.h"
#include "domain/app/collectible_flags.h"
#include "domain/app/currency.h"
#include "domain/app/inventory_id.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/progress/daily_quest.h"
#include "domain/progress/location_states.h"
#include "domain/progress/quest.h"
#include "domain/ui/gui_control_id.h"
#include "domain/world/interactive_object_id.h"
#include "engine/fsm/action_registry.h"
#include "scenarios/actions/attic_camera_fly_action.h"
#include "scenarios/actions/daily_quest_actions.h"
#include "scenarios/actions/dialogue_actions.h"
#include "scenarios/actions/item_actions.h"
#include "scenarios/actions/load_location_scenario_action.h"
#include "scenarios/actions/message_actions.h"
#include "scenarios/actions/quest_actions.h"
#include "scenarios/actions/request_permission_for_ads.h"
#include "scenarios/actions/switch_actions.h"
#include "scenarios/actions/tutorial_progress_actions.h"
#include "scenarios/plain_state_actions.h"
#include "scenarios/runtime_prefs.h"
#include "scenarios/scenario_finish_action.h"
#include "scenarios/scenario_load_action.h"
#include "scenarios/scenario_type.h"
#include "scenarios/set_tool_to_player.h"
#include "scenarios/waits/event_waits.h"
#include "scenarios/waits/simple_waits.h"
#include "scenarios/waits/start_waits.h"
#include "scenarios/waits/wait_for_collectible_quest_pass.h"
#include "scenarios/waits/wait_for_cooldown_quest_to_pass.h"
#include "scenarios/waits/wait_time.h"

namespace scenarios {
namespace {

// An enumeration that template variables may name, with the members of its reflected list.
template <class E>
void RegisterStateActionsEnum(const char* name) {
  // The value list starts empty and is filled from the reflected members, so a member added to the
  // enumeration reaches the registry without a change here.
  engine::fsm::EnumType type{name, {}};
  // The null pointer carries only a type: it lets overload resolution pick the CoreEnumMeta that
  // belongs to E, and no E object is needed. An enumeration without such an overload fails to
  // compile here instead of registering an empty list.
  const auto& meta = CoreEnumMeta(static_cast<E*>(nullptr));
  // A member becomes a name and an int: Camera of ToolType is stored as its name with its numeric
  // value. The std::string owns its characters, so the entry does not lean on the storage behind
  // the reflected name. The cast expects values that fit an int.
  for (E value : meta.Values()) type.values.push_back({std::string(meta.NameOf(value)), static_cast<int>(value)});
  engine::fsm::ActionRegistry::RegisterEnum(std::move(type));
}

}  // namespace

// Works through static functions of the registry, so the result is shared by the whole program and
// there is no object to keep. A name can be found only after its line has run, so this call
// belongs before the first use of a template that needs one.
void RegisterStateActions() {
  using engine::fsm::ActionRegistry;
  // The key comes from the header's constant, so code elsewhere that needs this name can share it
  // and not repeat the text. The other keys are the bare type names without their namespace; two
  // enumerations with the same short name would compete for one key.
  RegisterStateActionsEnum<ScenarioType>(kScenarioTypeEnumName);
  RegisterStateActionsEnum<ui::GuiControlID>("GuiControlID");
  RegisterStateActionsEnum<world::InteractiveObjectID>("InteractiveObjectID");
  RegisterStateActionsEnum<progress::QuestType>("QuestType");
  // A template variable may name any reflected member, but SetToolToPlayer takes only Camera,
  // Sickle, CameraCharge and ShovelCharge and throws for the rest.
  RegisterStateActionsEnum<collecting::ToolType>("ToolType");
  RegisterStateActionsEnum<app::CurrencyType>("CurrencyType");
  RegisterStateActionsEnum<app::Teleport>("Teleport");
  RegisterStateActionsEnum<app::UnlockID>("UnlockID");
  RegisterStateActionsEnum<progress::LocationUpgradeID>("LocationUpgradeID");
  RegisterStateActionsEnum<progress::DailyActivity>("DailyActivity");
  RegisterStateActionsEnum<app::InventoryType>("InventoryType");
  RegisterStateActionsEnum<progress::RecencyStatus>("RecencyStatus");
  RegisterStateActionsEnum<RoomType>("RoomType");
  RegisterStateActionsEnum<UserStorageType>("UserStorageType");
  // The enumeration is nested in LoadLocationScenarioAction, yet its key leaves the owner out.
  RegisterStateActionsEnum<LoadLocationScenarioAction::SceneToLoad>("SceneToLoad");

  // Here the template argument is the class and the string is its key. The compiler does not
  // compare the two, so a copied line with only one of them changed still compiles and binds a key
  // to the wrong class.
  ActionRegistry::Register<ScenarioLoadAction>("ScenarioLoadAction");
  ActionRegistry::Register<ScenarioFinishAction>("ScenarioFinishAction");
  ActionRegistry::Register<ScenarioUtilsAction>("ScenarioUtilsAction");
  ActionRegistry::Register<TavikLoadAtticLevel>("TavikLoadAtticLevel");
  ActionRegistry::Register<RoomTypeChange>("RoomTypeChange");
  ActionRegistry::Register<SimpleEventCompleteCheck>("SimpleEventCompleteCheck");
  ActionRegistry::Register<FSMHideFade>("FSMHideFade");
  ActionRegistry::Register<SetToolToPlayer>("SetToolToPlayer");

  ActionRegistry::Register<AddQuestToPlayer>("AddQuestToPlayer");
  ActionRegistry::Register<ChangeQuestForPlayer>("ChangeQuestForPlayer");
  ActionRegistry::Register<RemoveQuestFromPlayer>("RemoveQuestFromPlayer");
  ActionRegistry::Register<RemoveQuestItemsFromPlayer>("RemoveQuestItemsFromPlayer");
  ActionRegistry::Register<ShowDialogScenarioAction>("ShowDialogScenarioAction");
  ActionRegistry::Register<ShowDialogsScenarioAction>("ShowDialogsScenarioAction");
  ActionRegistry::Register<ShowMentorAlert>("ShowMentorAlert");
  ActionRegistry::Register<SetGuiControlState>("SetGuiControlState");
  ActionRegistry::Register<SetInteractiveObjectState>("SetInteractiveObjectState");
  ActionRegistry::Register<ForceInteractiveObjectClick>("ForceInteractiveObjectClick");
  ActionRegistry::Register<FinishTutorial>("FinishTutorial");
  ActionRegistry::Register<EnableRegularWeatherChange>("EnableRegularWeatherChange");
  ActionRegistry::Register<ForceCompleteUnlock>("ForceCompleteUnlock");
  ActionRegistry::Register<UpgradeAtticToNextLevel>("UpgradeAtticToNextLevel");
  ActionRegistry::Register<GiveScenarioToPlayer>("GiveScenarioToPlayer");
  ActionRegistry::Register<AddDailyQuestToPlayer>("AddDailyQuestToPlayer");
  ActionRegistry::Register<SwitchGeneratorDailyQuest>("SwitchGeneratorDailyQuest");
  ActionRegistry::Register<SwitchGeneratorSeasonQuest>("SwitchGeneratorSeasonQuest");
  ActionRegistry::Register<SwitchOnNeyYearQuest>("SwitchOnNeyYearQuest");
  ActionRegistry::Register<AddItemToPlayerInventory>("AddItemToPlayerInventory");
  ActionRegistry::Register<AddItemsToPlayer>("AddItemsToPlayer");
  ActionRegistry::Register<AddItemsWithTollsInventory>("AddItemsWithTollsInventory");
  ActionRegistry::Register<RemoveItemFromPlayerInventory>("RemoveItemFromPlayerInventory");
  ActionRegistry::Register<AddNewToolItem>("AddNewToolItem");
  ActionRegistry::Register<ConvertOldToolInCurrency>("ConvertOldToolInCurrency");
  ActionRegistry::Register<AddMessageToPlayer>("AddMessageToPlayer");
  ActionRegistry::Register<RemoveMessageFromPlayer>("RemoveMessageFromPlayer");
  ActionRegistry::Register<SetSeasonButtonAfterTutorial>("SetSeasonButtonAfterTutorial");
  ActionRegistry::Register<AnalyticsTutorialProgressMilestone>("AnalyticsTutorialProgressMilestone");
  ActionRegistry::Register<LoadLocationScenarioAction>("LoadLocationScenarioAction");
  ActionRegistry::Register<AtticCameraFlyAction>("AtticCameraFlyAction");
  ActionRegistry::Register<RequestPermissionForAds>("RequestPermissionForAds");

  ActionRegistry::Register<WaitTime>("WaitTime");
  ActionRegistry::Register<WaitForNpcClick>("WaitForNpcClick");
  ActionRegistry::Register<WaitForSceneEnter>("WaitForSceneEnter");
  ActionRegistry::Register<WaitForVideoFinished>("WaitForVideoFinished");
  ActionRegistry::Register<WaitForPlayerItemInRange>("WaitForPlayerItemInRange");
  ActionRegistry::Register<WaitForUnlockComplete>("WaitForUnlockComplete");
  ActionRegistry::Register<WaitForLocationUpgradeComplete>("WaitForLocationUpgradeComplete");
  ActionRegistry::Register<WaitForCollectibleQuestPass>("WaitForCollectibleQuestPass");
  // This wait and the next four react only to an event raised after they are entered, so the state
  // must be entered before the thing it waits for happens.
  ActionRegistry::Register<WaitForAnyDecorShopEnter>("WaitForAnyDecorShopEnter");
  ActionRegistry::Register<WaitForStoreExitButtonClick>("WaitForStoreExitButtonClick");
  ActionRegistry::Register<WaitForCharacterChange>("WaitForCharacterChange");
  ActionRegistry::Register<WaitForAchievementWindowClose>("WaitForAchievementWindowClose");
  ActionRegistry::Register<WaitForPlayerChargeToolInRange>("WaitForPlayerChargeToolInRange");
  ActionRegistry::Register<WaitForUnlockStart>("WaitForUnlockStart");
  ActionRegistry::Register<WaitForLocationUpgradeStart>("WaitForLocationUpgradeStart");
  ActionRegistry::Register<WaitForCooldownQuestToPass>("WaitForCooldownQuestToPass");
}

}  // namespace scenarios
