/*
 * Ties the buttons of the debug window to cheats that act on the game's models. Initialize builds
 * the view and wires its events to the handlers, and the destructor unwires them. The handlers
 * look their models up through Find at the moment of the click, passing the button's label and the
 * model's name, and skip a step whose model does not come back. Apart from the view, the handlers
 * share no state here; what they change lives in the models.
 */
#include "ui/debug/debug_mediator.h"

#include <array>
#include <string>

#include "app/items/collectable_groups_db.h"
#include "app/models/collections_model.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/models/player_model.h"
#include "app/state/save_controller.h"
#include "attic/attic_model.h"
#include "collecting/battery_limited_collection.h"
#include "collecting/charge_tools_model.h"
#include "core/enum_info.h"
#include "domain/collecting/i_magic_mediator.h"
#include "engine/event_wiring.h"
#include "engine/world.h"
#include "online/i_offer_mediator.h"
#include "progress/i_daily_quest_model.h"
#include "progress/i_location_upgrades_model.h"
#include "progress/i_subseasons_manager.h"
#include "progress/i_unlocks_model.h"
#include "progress/quests_model.h"
#include "scenarios/tutorial/help_arrow_controller.h"
#include "scenarios/quest_scenario_runner.h"
#include "scenarios/season_quests_manager.h"
#include "shops/i_shops_manager.h"
#include "shops/shops_model.h"
#include "ui/gui_controls_manager.h"
#include "ui/window_view.h"
#include "world/day_light_controller.h"
#include "world/i_interactive_objects_manager.h"
#include "world/nature_controller.h"

namespace ui {
namespace {

// Shared by the up and down buttons, so that both move the same upgrade.
constexpr auto AtticUpgrade = progress::LocationUpgradeID::UP_Attic_Attic;

// The first quest whose mark is set, or null.
std::shared_ptr<progress::IQuest> MarkedQuest(progress::QuestsModel& quests) {
  // Null entries are passed over, and if several quests are marked the first in list order wins.
  // The quest item and quest cooldown buttons act on that one alone.
  for (const auto& quest : quests.Quests())
    if (quest && quest->GetMark()) return quest;
  return nullptr;
}

}  // namespace

void DebugMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

void DebugMediator::Initialize(engine::Transform& uiRoot) {
  const app::NodeCacheLink* link = PrefabsProvider ? &PrefabsProvider->Debug : nullptr;
  _debugView = BuildWindowView<DebugView>(link, &uiRoot, GuiPanelID::Debug, "DebugMediator", "Debug").view;
  // Has to follow the assignment above: Wire reads _debugView and returns at once when it is
  // empty, which would leave the buttons without handlers.
  Wire(true);
}

DebugMediator::~DebugMediator() { Wire(false); }

// One pair of tables serves both connecting and disconnecting, so a handler added to them is also
// removed by the destructor. With the view already gone there is nothing to detach from and the
// call returns early.
void DebugMediator::Wire(bool connect) {
  DebugView* view = _debugView.Get();
  if (!view) return;
  using M = DebugMediator;
  // Events the view raises itself. The handlers share one signature, no arguments and no result,
  // which lets them sit in a single table; the close button goes straight to Hide.
  const std::pair<engine::Event<>*, void (M::*)()> handlers[] = {
      {&view->CurrencySoftButtonClicked, &M::OnCurrencySoft},
      {&view->CurrencyHardButtonClicked, &M::OnCurrencyHard},
      {&view->QuestItemsButtonClicked, &M::OnQuestItems},
      {&view->QuestCooldownButtonClicked, &M::OnQuestCooldown},
      {&view->AtticGradeUpButtonClicked, &M::OnAtticGradeUp},
      {&view->AtticGradeDownButtonClicked, &M::OnAtticGradeDown},
      {&view->ShopsGradeUpButtonClicked, &M::OnShopsGradeUp},
      {&view->ShopsGradeDownButtonClicked, &M::OnShopsGradeDown},
      {&view->EnableAllGUIButtonClicked, &M::OnEnableAllGui},
      {&view->UnlockAllButtonClicked, &M::OnUnlockAll},
      {&view->UpgradeAllButtonClicked, &M::OnUpgradeAll},
      {&view->DailyUpdateButtonClicked, &M::OnDailyUpdate},
      {&view->NextOfferButtonClicked, &M::OnNextOffer},
      {&view->NextLightCycleButtonClicked, &M::OnNextLightCycle},
      {&view->SwitchWeatherButtonClicked, &M::OnSwitchWeather},
      {&view->GetAllCollectablesButtonClicked, &M::OnGetAllCollectables},
      {&view->SkipTutorialButtonClicked, &M::OnSkipTutorial},
      {&view->RestartGameButtonClicked, &M::OnRestartGame},
      {&view->CloseButtonClicked, &M::Hide},
  };
  const engine::EventWiring wire(connect);
  for (const auto& [event, handler] : handlers) wire(*event, engine::MakeDelegate(this, handler));
  // These are buttons the view exposes directly rather than as events, so the wiring goes to the
  // onClick member of each.
  const std::pair<engine::Ref<engine::ui::Button>*, void (M::*)()> direct[] = {
      {&view->MaxCameraCharge, &M::OnMaxCameraCharge},
      {&view->MinCameraCharge, &M::OnMinCameraCharge},
      {&view->CloseAllSlotsButton, &M::OnCloseAllSlots},
  };
  for (const auto& [button, handler] : direct)
    wire(*button, &engine::ui::Button::onClick, engine::MakeDelegate(this, handler));
  // Stands outside the tables because its handler takes the points as a float.
  wire(view->ChangeRatingPointsButtonClicked, engine::MakeDelegate(this, &M::OnChangeRatingPoints));
}

// Only the node is switched on; the handlers were attached in Initialize and stay attached while
// the window is hidden.
void DebugMediator::Show() {
  if (DebugView* view = _debugView.Get()) view->GetNode().SetActive(true);
}

void DebugMediator::Hide() {
  if (DebugView* view = _debugView.Get()) view->GetNode().SetActive(false);
}

void DebugMediator::OnCurrencySoft() {
  if (auto currency = Find<app::CurrencyModel>("Soft", "CurrencyModel"))
    currency->GainCurrency(SoftGift, app::CurrencyType::Soft);
}

void DebugMediator::OnCurrencyHard() {
  if (auto currency = Find<app::CurrencyModel>("Hard", "CurrencyModel"))
    currency->GainCurrency(HardGift, app::CurrencyType::Hard);
}

// Adds to the inventory what the marked Collect quest asks for, with the full NeedToCollect amount
// whatever the player already holds. For a parameter that needs 5 and names a group, it adds 5 of
// the group's first item; if the name is no group, it is taken as the item itself and 5 of that
// are added. A marked quest of another type gets nothing.
void DebugMediator::OnQuestItems() {
  auto quests = Find<progress::QuestsModel>("Quest items", "QuestsModel");
  auto items = Find<app::IPlayerItemsModel>("Quest items", "PlayerItemsModel");
  if (!quests || !items) return;
  // Optional, unlike the two models above: without the groups every name is treated as a plain
  // item.
  auto groups = Container ? Container->TryResolve<app::CollectableGroupsDB>() : nullptr;
  const auto quest = MarkedQuest(*quests);
  if (!quest || quest->GetQuestType() != progress::QuestType::Collect) return;
  for (const auto& param : quest->GetCollectibleParams()) {
    if (!param) continue;
    const std::string& name = param->CollectItemName;
    if (const app::CollectibleGroup* group = groups ? groups->GetByID(name) : nullptr) {
      // A group with no items, or with an empty first id, adds nothing. It does not fall through
      // to the branch below, since a group's name is not an item id.
      if (!group->ItemsId.empty() && !group->ItemsId.front().empty())
        items->Inventory().Add(group->ItemsId.front(), param->NeedToCollect);
    } else {
      items->Inventory().Add(name, param->NeedToCollect);
    }
  }
}

// Two separate steps: the magic cooldown is skipped first, whatever the quests look like, and only
// then is the marked quest handled. That second part needs a WaitTime quest with a cooldown
// parameter and otherwise leaves the quests as they are.
void DebugMediator::OnQuestCooldown() {
  if (auto magic = Find<collecting::IMagicMediator>("Quest cooldown", "MagicMediator")) magic->DEBUG_SkipCoolDown();
  auto quests = Find<progress::QuestsModel>("Quest cooldown", "QuestsModel");
  if (!quests) return;
  const auto quest = MarkedQuest(*quests);
  if (!quest || quest->GetQuestType() != progress::QuestType::WaitTime || !quest->GetCooldownParam()) return;
  const auto& cooldown = quest->GetCooldownParam();
  // Zeroed before the call below, so the model is handed a cooldown with no seconds left.
  cooldown->SecondsToUnlock = 0;
  quests->ChangeQuestCooldown(quest->GetId(), cooldown);
}

void DebugMediator::OnAtticGradeUp() {
  if (auto upgrades = Find<progress::ILocationUpgradesModel>("Attic up", "LocationUpgradesModel"))
    upgrades->ForceIncreaseLocationUpgrade(AtticUpgrade);
}

void DebugMediator::OnAtticGradeDown() {
  if (auto upgrades = Find<progress::ILocationUpgradesModel>("Attic down", "LocationUpgradesModel"))
    upgrades->ForceDecreaseLocationUpgrade(AtticUpgrade);
}

// Goes through the values of ShopID, so one press makes one call per shop and the code names no
// shop of its own.
void DebugMediator::OnShopsGradeUp() {
  if (auto shops = Find<shops::ShopsModel>("Shops up", "ShopsModel"))
    for (shops::ShopID id : core::EnumValues<shops::ShopID>()) shops->ForceIncreaseShopLevel(id);
}

void DebugMediator::OnShopsGradeDown() {
  if (auto shops = Find<shops::ShopsModel>("Shops down", "ShopsModel"))
    for (shops::ShopID id : core::EnumValues<shops::ShopID>()) shops->ForceDecreaseShopLevel(id);
}

// Shared by the Enable all and Skip tutorial buttons; the argument is only the label handed to
// Find. The two lookups are independent, so a missing daily model does not keep the season quests
// from being switched on.
void DebugMediator::SwitchOnDailyAndSeasonQuests(std::string_view button) {
  if (auto daily = Find<progress::IDailyQuestModel>(button, "DailyQuestModel"))
    daily->GeneratorIsActive(std::array<bool, 4>{true, true, true, true});
  if (auto season = Find<scenarios::SeasonQuestsManager>(button, "SeasonQuestsManager")) season->IsActivated(true);
}

void DebugMediator::OnEnableAllGui() {
  if (auto controls = Find<GuiControlsManager>("Enable all", "GuiControlsManager")) controls->DEBUG_ShowAll();
  SwitchOnDailyAndSeasonQuests("Enable all");
}

void DebugMediator::OnUnlockAll() {
  if (auto unlocks = Find<progress::IUnlocksModel>("Unlock all", "UnlocksModel")) unlocks->DEBUG_UnlockAll();
}

void DebugMediator::OnUpgradeAll() {
  if (auto upgrades = Find<progress::ILocationUpgradesModel>("Upgrade all", "LocationUpgradesModel"))
    upgrades->DEBUG_UpgradeAll();
}

// Three independent refreshes in a fixed order: shop slots, daily quests, season quests. Each
// still runs when the model of another is missing.
void DebugMediator::OnDailyUpdate() {
  if (auto shops = Find<shops::IShopsManager>("Daily update", "ShopsManager")) shops->DEBUG_RefreshShopSlots();
  if (auto daily = Find<progress::IDailyQuestModel>("Daily update", "DailyQuestModel")) daily->DEBUG_UpdateDailyQuests();
  if (auto season = Find<scenarios::SeasonQuestsManager>("Daily update", "SeasonQuestsManager")) season->UpdateQuests();
}

// One press calls StartAllOffers; no single offer is picked here.
void DebugMediator::OnNextOffer() {
  if (auto offers = Find<online::IOfferMediator>("Next offer", "OfferMediator")) offers->StartAllOffers();
}

void DebugMediator::OnNextLightCycle() {
  if (auto daylight = Find<world::DayLightController>("Next light cycle", "DayLightController"))
    daylight->ForceNextLightCycle();
}

void DebugMediator::OnSwitchWeather() {
  if (auto nature = Find<world::NatureController>("Switch weather", "NatureController"))
    nature->SwitchWeatherToOpposite();
}

void DebugMediator::OnGetAllCollectables() {
  if (auto collections = Find<app::CollectionsModel>("All collectables", "CollectionsModel"))
    collections->DEBUG_GetAllCollectables();
}

// Sets up by hand what the game needs without its tutorial: the player's flag, the controls, two
// tools, the attic, the world's objects and the weather. Each step looks up its own model and is
// skipped alone when that is missing, so the rest still happens. The scenario runner is told to
// skip only after these are done, and the daily and season quests come last.
void DebugMediator::OnSkipTutorial() {
  constexpr std::string_view button = "Skip tutorial";
  if (auto player = Find<app::PlayerModel>(button, "PlayerModel")) player->IsTutorialEnabled(false);
  if (auto controls = Find<GuiControlsManager>(button, "GuiControlsManager")) {
    controls->DEBUG_ShowAll();
    // Follows DEBUG_ShowAll on purpose: in this order, showing all the controls cannot bring the
    // skip button back.
    controls->SetGuiControlState(GuiControlID::SkipTutorialButton, false);
  }
  if (auto tools = Find<collecting::ChargeToolsModel>(button, "ChargeToolsModel")) {
    tools->GiveChargeTool(collecting::ToolType::ShovelCharge, "Tool0Soft");
    tools->GiveChargeTool(collecting::ToolType::CameraCharge, "Camera0Soft");
  }
  // Goes through the attic's own model, whereas the attic up and down buttons change the location
  // upgrade.
  if (auto attic = Find<attic::AtticModel>(button, "AtticModel")) attic->UpgradeToNextLevel();
  if (auto objects = Find<world::IInteractiveObjectsManager>(button, "InteractiveObjectsManager"))
    objects->DEBUG_ShowAll();
  // The controller can be there without a game state, so both are checked before the flag is
  // written.
  if (auto save = Find<app::ISaveController>(button, "SaveController"))
    if (app::GameState* state = save->GetGameState()) state->RegularWeatherChangeEnabled = true;
  // The class's own object, not the one the HUD and the scenarios steer through the interface.
  if (auto arrow = Find<scenarios::HelpArrowController>(button, "HelpArrowController")) arrow->DisableArrow();
  if (auto runner = Find<scenarios::QuestScenarioRunner>(button, "QuestScenarioRunner")) runner->SkipTutorial();
  SwitchOnDailyAndSeasonQuests(button);
}

// The save is deleted before the session restarts, so the new session does not begin with the old
// progress. The restart does not depend on the lookup: without a save controller the session still
// restarts, with nothing deleted.
void DebugMediator::OnRestartGame() {
  if (auto save = Find<app::ISaveController>("Restart", "SaveController")) save->DeleteEverything();
  engine::World::Current().RestartSession(StartScene);
}

// The amount arrives with the view's event and is passed on unchanged.
void DebugMediator::OnChangeRatingPoints(float points) {
  if (auto subseasons = Find<progress::ISubseasonsManager>("Rating points", "SubseasonsManager"))
    subseasons->SendRatingPoints(points);
}

// Touches the camera's charge only; the shovel's charge has no button here. The handler below is
// its counterpart for the lower bound.
void DebugMediator::OnMaxCameraCharge() {
  if (auto tools = Find<collecting::ChargeToolsModel>("Max camera charge", "ChargeToolsModel"))
    tools->BoundChargeToMax(collecting::ToolType::CameraCharge);
}

void DebugMediator::OnMinCameraCharge() {
  if (auto tools = Find<collecting::ChargeToolsModel>("Min camera charge", "ChargeToolsModel"))
    tools->BoundChargeToMin(collecting::ToolType::CameraCharge);
}

void DebugMediator::OnCloseAllSlots() {
  if (auto slots = Find<collecting::BatteryLimitedCollection>("Close all slots", "BatteryLimitedCollection"))
    slots->ResetSlots();
}

}  // namespace ui
