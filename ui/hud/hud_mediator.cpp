/*
 * Connects the HUD view to the game's models and windows. Load creates the view from its template,
 * subscribes to both sides and pushes the first state; after that, model events refresh the view
 * and its clicks open windows. Calls that must have a view go through BuildView, which builds on
 * demand, while some setters act only on a view that already exists. Initialize has to supply the
 * root before a build can succeed. The quest methods share _activeQuest, from which both the quest
 * panel and the help arrow are worked out.
 */
#include "ui/hud/hud_mediator.h"

#include <algorithm>

#include "app/build_settings.h"
#include "collecting/atlas_sprite.h"
#include "collecting/charge_tools_mediator.h"
#include "collecting/charge_tools_model.h"
#include "collecting/i_collectable_info_mediator.h"
#include "core/enum_info.h"
#include "engine/render/camera.h"
#include "engine/log.h"
#include "online/i_bank_mediator.h"
#include "online/i_offer_mediator.h"
#include "online/permanent_offer_window.h"
#include "progress/i_achievement_mediator.h"
#include "progress/i_seasons_manager.h"
#include "progress/quests_model.h"
#include "scenarios/i_help_arrow_controller.h"
#include "toolkit/audio/sound_extensions.h"
#include "ui/root_extension.h"

namespace ui {
namespace {

using app::CurrencyType;
using collecting::ToolType;
using progress::QuestType;

}  // namespace

// The qualified name is needed because a plain Loaded would mean this class's own accessor, which
// returns the event raised here.
HUDMediator::HUDMediator() {
  // Raised only after a build that produced the view; a refused or broken build raises nothing.
  toolkit::LazyLoader<engine::Node>::Loaded = [this] {
    if (_hudView.Get()) loaded_.Raise();
  };
}

void HUDMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("QuestsModel", QuestsModel);
  d("AtlasList", AtlasList);
  d("ItemsDatabase", ItemsDatabase);
  d("ItemDB", ItemDB);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("GuiControlsManager", GuiControlsManager);
  d("PlayerItemsModel", PlayerItemsModel);
  d("SceneManager", SceneManager);
  d("CurrencyModel", CurrencyModel);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("GuiRoot", GuiRoot);
  d("ChargeToolsMediator", ChargeToolsMediator);
  d("ChargeToolsModel", ChargeToolsModel);
  d("SeasonsManager", SeasonsManager);
  d("PlayerModel", PlayerModel);
  d("Container", Container);
  Injectable::DeclareDependencies(d);
}

void HUDMediator::Initialize(engine::Transform& uiRoot) {
  _uiRoot = engine::Ref<engine::Transform>::FromThis(&uiRoot);
}

// Returns true only when there is a view to talk to, so callers may use View() unchecked after it.
// A HUD that counts as built but has no view gives false without another attempt.
bool HUDMediator::BuildView() {
  if (!IsLoad()) {
    if (!_uiRoot.Get()) {
      engine::Log::Error("[HUD] No interface root yet");
      return false;
    }
    LoadIfNeeded();
  }
  return _hudView.Get() != nullptr;
}

void HUDMediator::Load() {
  auto prefab = PrefabsProvider.Get() ? PrefabsProvider->HUD.Value() : nullptr;
  engine::Transform* root = _uiRoot.Get();
  if (!prefab || !root) {
    // The flag limits the message to one, because every call that needs the HUD comes back here
    // while the template is missing.
    if (!templateReported_)
      engine::Log::Error("[HUD] No HUD template" +
                         (PrefabsProvider.Get() ? " (" + PrefabsProvider->HUD.ResourcePath() + ")" : std::string()));
    templateReported_ = true;
    return;
  }
  engine::Node* node = RootExtension::AddChild(&root->GetNode(), *prefab, GuiPanelID::Hud);
  // LazyObj is still unset here, so the next call that needs the HUD tries again.
  if (!node) return;
  // From here on the HUD counts as built, so the load-if-needed calls of the steps below build nothing.
  LazyObj = engine::Ref<engine::Node>::FromThis(node);
  auto* view = node->GetComponent<HudViewNew>();
  // The node is already recorded as built, so a template without the view component is not
  // instantiated a second time, and BuildView keeps returning false.
  if (!view) {
    engine::Log::Error("[HUD] The HUD template has no HudViewNew");
    return;
  }
  _hudView = engine::Ref<HudViewNew>::FromThis(view);
  view->Init(CurrentTimeProvider);
  using M = HUDMediator;
  view->ExitShopButtonClicked.Subscribe(engine::MakeDelegate(this, &M::OnExitShop));
  view->ExitAtticButtonClicked.Subscribe(engine::MakeDelegate(this, &M::OnExitAttic));
  if (QuestsModel) {
    // The event reports only later changes, so the quest marked before the build is read here;
    // UpdateQuestView draws it further down.
    _activeQuest = QuestsModel->GetMarkedQuest();
    QuestsModel->MarkedQuestChanged().Subscribe(engine::MakeDelegate(this, &M::OnMarkedQuestChanged));
    QuestsModel->questModelChanged.Subscribe(engine::MakeDelegate(this, &M::UpdateQuestView));
  }
  if (online::IOfferMediator* offers = offerMediator_.Get(Container.get())) {
    offers->StartShowOfferHUD().Subscribe(engine::MakeDelegate(this, &M::UpdateOfferHudPanel));
    offers->OnStopActiveOffer().Subscribe(engine::MakeDelegate(this, &M::OnOfferStopped));
  }
  if (CurrencyModel) CurrencyModel->MoneyUpdated.Subscribe(engine::MakeDelegate(this, &M::OnMoneyUpdated));
  view->GuiPanelShowRequested.Subscribe(engine::MakeDelegate(this, &M::OnPanelRequested));
  view->HudQuestProgressFinished.Subscribe(engine::MakeDelegate(this, &M::OnHudQuestProgressFinished));
  if (GuiControlsManager) {
    GuiControlsManager->StateUpdated().Subscribe(engine::MakeDelegate(this, &M::OnControlStateUpdated));
    GuiControlsManager->ActiveUpdated().Subscribe(engine::MakeDelegate(this, &M::OnControlActiveUpdated));
  }
  if (PlayerItemsModel) {
    PlayerItemsModel->Inventory().OnCollectionChanged().Subscribe(engine::MakeDelegate(this, &M::UpdateInventoryLabel));
    PlayerItemsModel->Inventory().OnCapacityChanged().Subscribe(engine::MakeDelegate(this, &M::UpdateInventoryLabel));
  }
  // The panel's sound is the request's second listener: the window shows before its sound starts.
  view->GuiPanelShowRequested.Subscribe(engine::MakeDelegate(this, &M::PlayPanelSound));
  if (SceneManager) SceneManager->OnTeleportComplete().Subscribe(engine::MakeDelegate(this, &M::OnTeleportComplete));
  view->DebugButtonClicked.Subscribe(engine::MakeDelegate(this, &M::OnDebugButton));
  // The subscriptions deliver changes only, so the current quest, switches and inventory fill are
  // pushed once by hand. This has to follow the assignment of _hudView, since these methods give
  // up without a view.
  UpdateQuestView();
  InitGUIButtons();
  UpdateInventoryLabel();
  view->SetDebugButtonState(app::BuildSettings::IsCheatMode);
  view->CollectableItemClicked.Subscribe(engine::MakeDelegate(this, &M::OnCollectableItemClicked));
  view->PermanentOfferButtonClicked.Subscribe(engine::MakeDelegate(this, &M::ShowPermanentOfferWindow));
  if (ChargeToolsModel) {
    view->SubscribeForChargeUpdates(ChargeToolsModel);
    // Both bars start with the soft-currency tool. A kind not owned yet is skipped inside
    // OnToolChosen, and its bar can be filled later through OnToolChanged.
    OnToolChosen(ToolType::CameraCharge, CurrencyType::Soft);
    OnToolChosen(ToolType::ShovelCharge, CurrencyType::Soft);
  }
  view->ChargeToolClick.Subscribe(engine::MakeDelegate(this, &M::OnChargeToolClick));
  if (ChargeToolsModel) ChargeToolsModel->OnToolChanged.Subscribe(engine::MakeDelegate(this, &M::OnToolChanged));
  view->AchievementNotificationButtonClicked.Subscribe(engine::MakeDelegate(this, &M::OnAchievementButton));
  if (PlayerItemsModel) PlayerItemsModel->IncreaseSuccess().Subscribe(engine::MakeDelegate(this, &M::OnCapacityIncreased));
  // The view calls the link listeners the HUD holds now; later ones are not called by it.
  for (const auto& handler : onExtLinkClick_.Handlers()) view->OnExtLinkClick.Subscribe(handler);
  for (const auto& handler : onExtLinksTimerFinished_.Handlers()) view->OnExtLinksTimerFinished.Subscribe(handler);
  view->BankNavigation.Subscribe(engine::MakeDelegate(this, &M::OnBankNavigation));
}

void HUDMediator::Show() {
  if (!BuildView()) return;
  if (engine::Node* node = LazyObj.Get()) node->SetActive(true);
}

// Unlike Show, this does not build: a HUD that was never built has nothing to hide.
void HUDMediator::Hide() {
  if (!IsLoad()) return;
  if (engine::Node* node = LazyObj.Get()) node->SetActive(false);
}

// --- currency

void HUDMediator::SetCurrencyPanelState(bool isActive, engine::Transform* parent, bool areButtonsActive) {
  if (!BuildView()) return;
  HudViewNew* view = View();
  // The amounts are refreshed on showing, so the panel does not appear with old numbers. The
  // parent matters only here and is ignored when hiding.
  if (isActive) {
    view->ShowCurrencyPanel(parent);
    UpdateCurrency();
  } else {
    view->HideCurrencyPanel();
  }
  // Applied in both cases, so a hidden panel also takes the requested button state.
  view->SetCurrencyPanelButtonsActive(areButtonsActive);
}

// Sends both amounts whichever currency changed, which is why the money event's argument can be
// dropped.
void HUDMediator::UpdateCurrency() {
  if (!BuildView() || !CurrencyModel) return;
  View()->UpdateCurrency(CurrencyModel->GetCurrentCurrency(CurrencyType::Soft),
                         CurrencyModel->GetCurrentCurrency(CurrencyType::Hard));
}

// Without a view the request is dropped, not remembered for a later build. The attic button below
// follows the same rule.
void HUDMediator::SetShopExitButtonState(bool active) {
  if (HudViewNew* view = View()) view->SetShopExitButtonState(active);
}

void HUDMediator::SetAtticExitButtonState(bool active) {
  if (HudViewNew* view = View()) view->SetAtticExitButtonState(active);
}

// Null until the HUD is built; asking for the node does not build it.
engine::Node* HUDMediator::MagicView() const {
  HudViewNew* view = View();
  return view ? view->_magicPanel.Get() : nullptr;
}

void HUDMediator::SetMagicPanelsState(app::Teleport teleport) {
  if (HudViewNew* view = View()) view->SetActiveMagicStone(teleport != app::Teleport::TELEPORT_ATTIC);
}

// --- arrival, panels, switches

void HUDMediator::OnTeleportComplete(app::Teleport teleport) {
  if (!BuildView()) return;
  HudViewNew* view = View();
  // Each arrival first clears the currency panel and the shop exit button, so neither carries over
  // from the previous location.
  view->HideCurrencyPanel();
  view->SetShopExitButtonState(false);
  // The stone is touched only while its control is switched on. Then the attic turns it off and
  // any other location turns it on.
  if (GuiControlsManager && GuiControlsManager->GetGuiControlState(GuiControlID::MagicControl))
    view->SetActiveMagicStone(teleport != app::Teleport::TELEPORT_ATTIC);
}

void HUDMediator::OnPanelRequested(GuiPanelID id) {
  engine::Log::Info("[HUD] Show panel " + core::EnumToString(id));
  if (GuiRoot) GuiRoot->Show(id);
}

void HUDMediator::PlayPanelSound(GuiPanelID id) {
  toolkit::Sound sound{};
  switch (id) {
    case GuiPanelID::Mobile: sound = toolkit::Sound::ButtonTap; break;
    case GuiPanelID::Inventory: sound = toolkit::Sound::BackpackOpen; break;
    case GuiPanelID::Familiarpedia: sound = toolkit::Sound::Encyclopediaopen; break;
    // Other panels open without a sound from here, and the container is not asked about them.
    default: return;
  }
  // A window the registry does not know was not shown: no sound either.
  if (!Container || !Container->TryResolve<IGuiPanel>(core::EnumToString(id))) return;
  // The main camera is rebuilt in every location: the current one, asked for now.
  auto camera = Container->TryResolve<engine::Camera>();
  if (camera)
    toolkit::SoundExtensions::Play(sound, camera->GetNode().GetTransform());
  else
    toolkit::SoundExtensions::Play(sound);
}

// No build is forced here: InitGUIButtons reads the switches from the manager when the HUD is
// built, so an earlier change is picked up then.
void HUDMediator::OnControlStateUpdated(GuiControlID id, bool state) {
  if (HudViewNew* view = View()) view->UpdateControlState(id, state);
}

// Builds the HUD if needed, because InitGUIButtons reads only the control states; an active
// request that found no view would be lost.
void HUDMediator::OnControlActiveUpdated(GuiControlID id, bool active) {
  if (!BuildView()) return;
  View()->UpdateControlActiveState(id, active);
}

void HUDMediator::InitGUIButtons() {
  HudViewNew* view = View();
  if (!view || !GuiControlsManager) return;
  const bool tutorial = PlayerModel && PlayerModel->IsTutorialEnabled();
  engine::Log::Info(std::string("Tutorial is enabled = ") + (tutorial ? "True" : "False"));
  for (GuiControlID id : core::EnumValues<GuiControlID>()) {
    // The season button is worked out here, not read from the manager: it needs an open season and
    // no tutorial. With the tutorial on, even an open season gives false. A missing player model
    // counts as no tutorial, a missing seasons manager as no season.
    if (id == GuiControlID::SeasonButton) {
      view->UpdateControlState(id, !tutorial && SeasonsManager && SeasonsManager->IsSeasonOpen());
    } else {
      view->UpdateControlState(id, GuiControlsManager->GetGuiControlState(id));
    }
  }
}

// Reads the stack count and the capacity afresh on each call, so the same method can serve item
// changes, capacity changes and a successful increase.
void HUDMediator::UpdateInventoryLabel() {
  if (!BuildView() || !PlayerItemsModel) return;
  auto& inventory = PlayerItemsModel->Inventory();
  View()->UpdateInventoryView(inventory.StacksCount(), inventory.Capacity());
}

void HUDMediator::OnDebugButton() {
  // IsCheatMode is a compile-time constant, so in other builds the handler does nothing.
  if constexpr (app::BuildSettings::IsCheatMode) {
    if (auto debug = Container ? Container->TryResolve<IGuiPanel>(core::EnumToString(GuiPanelID::Debug)) : nullptr)
      debug->Show();
  }
}

void HUDMediator::OnCollectableItemClicked(std::string name) {
  if (auto* info = collectableInfo_.Get(Container.get())) info->ShowCollectableInfo(name);
}

void HUDMediator::OnAchievementButton() {
  if (auto* achievements = achievementMediator_.Get(Container.get())) achievements->ShowCompletedAchievement();
}

void HUDMediator::OnBankNavigation(CurrencyType type) {
  if (auto* bank = bankMediator_.Get(Container.get())) {
    // The tab is chosen before the window shows, so that it opens on the currency asked for.
    // ShowBank goes through the interface root instead and sets no tab.
    bank->SetStartTabs(type);
    bank->Show();
  }
}

// --- tool bars

void HUDMediator::OnToolChosen(ToolType type, CurrencyType currency) {
  if (!BuildView() || !ChargeToolsModel) return;
  // No tool of that kind owned yet (a new game before the tutorial gives them): nothing to look up.
  if (ChargeToolsModel->GetToolId(type, currency).empty()) return;
  const collecting::ChargeDbItem* tool = ChargeToolsModel->GetCurrentTool(type, currency);
  if (!tool) return;
  // The model is switched before the view is refreshed, because UpdateToolBars is handed the model
  // and not the tool chosen here.
  ChargeToolsModel->SetToolAsCurrent(tool);
  HudViewNew* view = View();
  view->UpdateToolIcons(type, collecting::AtlasSprite(AtlasList.get(), tool->Sprite));
  view->UpdateToolBars(*ChargeToolsModel);
}

// A tool bought for the other currency than the one in use leaves the bars; with none in use yet the new
// one is taken up.
void HUDMediator::OnToolChanged(ToolType type, CurrencyType currency) {
  if (!ChargeToolsModel) return;
  const collecting::ChargeDbItem* current = ChargeToolsModel->CurrentTool(type);
  // With a soft-currency camera in use, a change for hard currency is ignored, while one for soft
  // currency runs the full update.
  if (!current || current->CurrencyType == currency) OnToolChosen(type, currency);
}

void HUDMediator::ShowChargeTool(ToolType tool) {
  if (!ChargeToolsMediator) {
    engine::Log::Warning("[HUD] No charge window: the tool's window is not opened");
    return;
  }
  // The window is prepared for the tool before it shows. Its choice goes straight to OnToolChosen,
  // without the currency test of OnToolChanged, so picking a tool of the other currency does
  // switch the bar.
  ChargeToolsMediator->InitTool(tool, [this](ToolType type, CurrencyType currency) { OnToolChosen(type, currency); });
  ChargeToolsMediator->Show();
}

// --- offer, permanent offer, bank

void HUDMediator::UpdateOfferHudPanel(std::string offerName, std::string hudIcon, core::DateTime offerEnd,
                                      core::DateTime offerStart) {
  if (!BuildView()) return;
  View()->UpdateOfferPanel(offerName, hudIcon, offerEnd, offerStart, AtlasList.get());
}

void HUDMediator::StopOfferPanel() {
  if (!BuildView()) return;
  View()->StopOfferPanel();
}

void HUDMediator::ShowPermanentOfferWindow() {
  if (!BuildView()) return;
  // The first call creates the window under the HUD's node; later calls only switch it on again,
  // so its buttons are subscribed once.
  if (!_offerWindow.WasAssigned()) {
    auto prefab = PrefabsProvider.Get() ? PrefabsProvider->PermanentOfferWindow.Value() : nullptr;
    if (!prefab) {
      engine::Log::Error("[HUD] No permanent offer window template");
      // Nothing was assigned, so the next request looks for the template again.
      return;
    }
    engine::Node* node = RootExtension::AddChild(&View()->GetNode(), *prefab);
    if (!node) return;
    // Kept before the component is looked up: a template without it is still shown and not created
    // again, but its buttons are not connected.
    _offerWindow = engine::Ref<engine::Node>::FromThis(node);
    if (auto* window = node->GetComponent<online::PermanentOfferWindow>()) {
      _permanentOfferWindow = engine::Ref<online::PermanentOfferWindow>::FromThis(window);
      if (auto* back = window->_backButton.Get())
        back->onClick.Subscribe(engine::MakeDelegate(this, &HUDMediator::HidePermanentOfferWindow));
      if (auto* bank = window->_toBankButton.Get())
        bank->onClick.Subscribe(engine::MakeDelegate(this, &HUDMediator::ShowBank));
    } else {
      engine::Log::Error("[HUD] The permanent offer window template has no PermanentOfferWindow");
    }
  }
  if (engine::Node* node = _offerWindow.Get()) node->SetActive(true);
}

// Does nothing while the window has not been created, so ShowBank may call it at any time.
void HUDMediator::HidePermanentOfferWindow() {
  if (engine::Node* node = _offerWindow.Get()) node->SetActive(false);
}

void HUDMediator::ShowBank() {
  HidePermanentOfferWindow();
  if (GuiRoot) GuiRoot->Show(GuiPanelID::Bank);
}

// --- link buttons

void HUDMediator::InitExtLinksUpdatingCycle(int minutes) {
  if (!BuildView()) return;
  View()->ExtLinksUpdateCycle(minutes);
}

void HUDMediator::SwitchExtLinkBtnTo(ExtLinkPanelType type) {
  if (!BuildView()) return;
  View()->SwitchExtLinkBtnTo(type);
}

void HUDMediator::HideExtLinkButtons() {
  if (!BuildView()) return;
  View()->HideExtLinkButtons();
}

// --- tracked quest and arrow

void HUDMediator::OnMarkedQuestChanged(std::shared_ptr<progress::IQuest> quest) {
  // A null quest is allowed and means that nothing is tracked; UpdateQuestView then empties the
  // panel and turns the arrow off.
  _activeQuest = std::move(quest);
  UpdateQuestView();
}

void HUDMediator::UpdateQuestView() {
  if (!BuildView()) return;
  HudViewNew* view = View();
  // A tracked quest counts only while the model still finds it by id. This method also runs on
  // model changes, so a quest that leaves the model leaves the panel too.
  if (_activeQuest && QuestsModel && QuestsModel->GetQuestById(_activeQuest->GetId())) {
    std::vector<std::string> icons;
    for (const auto& p : _activeQuest->GetCollectibleParams()) {
      const std::string name = p ? std::string(p->CollectItemName) : std::string();
      // Group names are tried before single items, because a requirement may name either one.
      if (CollectableGroupsDB && CollectableGroupsDB->GetByID(name)) {
        icons.push_back(ItemsDatabase ? ItemsDatabase->GetGroupIconName(name) : std::string());
      } else if (ItemDB) {
        icons.push_back(app::ItemExtensions::GetTextureName(*ItemDB->GetById(name)));
      } else {
        // An empty name keeps the list in step with the requirements: three requirements give
        // three icons, even when one cannot be resolved.
        icons.emplace_back();
      }
    }
    view->UpdateQuestView(_activeQuest.get(), icons, AtlasList.get());
    // The same change can complete a requirement, so the arrow is worked out again with each
    // redraw.
    UpdateArrow();
    return;
  }
  // The quest is forgotten, not just hidden: if the same id returns to the model, it is tracked
  // again only after a new marked-quest event.
  _activeQuest.reset();
  if (auto* arrow = helpArrow_.Get(Container.get())) arrow->DisableArrow();
  view->UpdateQuestView(nullptr, {}, AtlasList.get());
}

void HUDMediator::UpdateArrow() {
  scenarios::IHelpArrowController* arrow = helpArrow_.Get(Container.get());
  if (!arrow) return;
  if (!_activeQuest) {
    arrow->DisableArrow();
    return;
  }
  const world::InteractiveObjectID target = _activeQuest->GetInteractiveObjectID();
  switch (_activeQuest->GetQuestType()) {
    case QuestType::TextDescription: arrow->EnableArrow(target); break;
    case QuestType::Collect: {
      const auto& params = _activeQuest->GetCollectibleParams();
      // The arrow waits until each requirement is met: 3 of 3 and 2 of 5 keep it off, 3 of 3 and 5
      // of 5 turn it on. Null entries count as met, and so does an empty list.
      const bool all =
          std::ranges::all_of(params, [](const auto& p) { return !p || p->Collected >= p->NeedToCollect; });
      if (all)
        arrow->EnableArrow(target);
      else
        arrow->DisableArrow();
      break;
    }
    case QuestType::WaitTime: {
      const auto& cooldown = _activeQuest->GetCooldownParam();
      // The moment of expiry already counts as over: a start at 12:00:00 with 90 seconds to unlock
      // is over from 12:01:30. A quest without cooldown data counts as over at once.
      const bool over = !cooldown || cooldown->TimeQuestStart.AddSeconds(cooldown->SecondsToUnlock) <=
                                         core::DeviceClock::UtcNow();
      if (over)
        arrow->EnableArrow(target);
      else
        arrow->DisableArrow();
      break;
    }
    // Other quest types leave the arrow as it was, including one set for the previous quest.
    default: break;
  }
}

// Waiting ends without a model change, so the view's signal turns the arrow on here. The clock is
// not compared again; the view's word is taken. Other quest types are left to UpdateArrow.
void HUDMediator::OnHudQuestProgressFinished() {
  if (!_activeQuest || _activeQuest->GetQuestType() != QuestType::WaitTime) return;
  if (auto* arrow = helpArrow_.Get(Container.get())) arrow->EnableArrow(_activeQuest->GetInteractiveObjectID());
}

}  // namespace ui
