/*
 * Connects the charge window with the models behind it. Load builds the window hidden and
 * subscribes to its events, InitTool chooses the tool type on display, and Show makes the window
 * visible. From then on two fields, _currentToolType and _currentCurrency, decide which variant
 * the slider, the battery drops and the chosen-tool callback refer to. The tutorial hint is a
 * separate path: StartTutor waits, PlayTutor moves a battery slot as a demonstration, and the
 * first drop ends it.
 */
#include "collecting/charge_tools_mediator.h"

#include <utility>

#include "app/localization/localization.h"
#include "collecting/atlas_sprite.h"
#include "collecting/charge_tools_model.h"
#include "collecting/charge_tools_time_manager.h"
#include "core/enum_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/reactive/frame_scheduler.h"
#include "engine/set_active.h"
#include "engine/tween/tween_manager.h"
#include "ui/root_extension.h"

namespace collecting {
namespace {

using app::CurrencyType;

// How long the hint takes to move a slot to the battery acceptor.
constexpr float kTutorMoveSeconds = 2.f;

using engine::SetActive;

}  // namespace

void ChargeToolsMediator::Initialize(engine::Transform& uiRoot) {
  // Load needs this root as the window's parent, so it must be set before the window is first
  // wanted.
  _uiRoot = engine::Ref<engine::Transform>::FromThis(&uiRoot);
}

void ChargeToolsMediator::OnInjected() {
  // Subscribed from injection on, possibly long before the window exists, which is why
  // OnChargeUpdated checks View() first.
  if (ChargeToolsModel)
    ChargeToolsModel->ChargeUpdated.Subscribe(engine::MakeDelegate(this, &ChargeToolsMediator::OnChargeUpdated));
}

void ChargeToolsMediator::OnDispose() {
  CancelTutor();
  if (ChargeToolsModel)
    ChargeToolsModel->ChargeUpdated.Unsubscribe(engine::MakeDelegate(this, &ChargeToolsMediator::OnChargeUpdated));
  // This subscription is made at the end of Load, so there is one to remove only once the window
  // has been loaded.
  if (SeasonConsumablesModel && IsLoad())
    SeasonConsumablesModel->ConsumableChanged().Unsubscribe(
        engine::MakeDelegate(this, &ChargeToolsMediator::RefreshConsumableSlots));
}

void ChargeToolsMediator::Load() {
  auto prefab = PrefabsProvider.Get() ? PrefabsProvider->ChargeTools.Value() : nullptr;
  engine::Transform* root = _uiRoot.Get();
  if (!prefab || !root) {
    // The flag limits the error to one line however often loading is tried again.
    if (!_templateReported) engine::Log::Error("[ChargeToolsMediator] No window template ChargeTools");
    _templateReported = true;
    return;
  }
  engine::Node* node = ui::RootExtension::AddChild(&root->GetNode(), *prefab, ui::GuiPanelID::ChargeTools);
  if (!node) return;
  node->SetName(prefab->GetName());
  LazyObj = engine::Ref<engine::Node>::FromThis(node);
  auto* view = node->GetComponent<ChargeToolsWindowView>();
  if (!view) {
    engine::Log::Error("[ChargeToolsMediator] The window template ChargeTools has no ChargeToolsWindowView");
    return;
  }
  // Stored before the slots are built, because InitBatterySlots and InitConsumableSlots reach the
  // window through View().
  _chargeToolsWindowView = engine::Ref<ChargeToolsWindowView>::FromThis(view);
  view->Init();
  // Stays hidden until Show, so loading alone puts nothing on the screen.
  node->SetActive(false);
  using M = ChargeToolsMediator;
  view->CloseClicked.Subscribe(engine::MakeDelegate(this, &M::Hide));
  view->BatteryDrop.Subscribe(engine::MakeDelegate(this, &M::BatteryAcceptorOnBatteryDrop));
  view->ToolToggled.Subscribe(engine::MakeDelegate(this, &M::RefreshChargeTools));
  view->ToolChosen.Subscribe(engine::MakeDelegate(this, &M::OnToolChosen));
  InitBatterySlots();
  InitConsumableSlots();
  if (SeasonConsumablesModel)
    SeasonConsumablesModel->ConsumableChanged().Subscribe(engine::MakeDelegate(this, &M::RefreshConsumableSlots));
}

void ChargeToolsMediator::Show() {
  if (engine::Node* node = LazyObj.Get()) node->SetActive(true);
  // Battery counts are read again on each opening, since no event subscribed to here reports a
  // change in them.
  RefreshBatterySlots();
  RefreshConsumableSlots();
}

void ChargeToolsMediator::Hide() {
  if (!IsLoad()) return;
  if (engine::Node* node = LazyObj.Get()) node->SetActive(false);
}

// --- tools

void ChargeToolsMediator::InitTool(ToolType tool, ToolChosenCallback toolChosen) {
  // Set before any refresh: UpdateSlider drops charges of every type but this one.
  _currentToolType = tool;
  const ChargeDbItem* current = ChargeToolsModel ? ChargeToolsModel->CurrentTool(tool) : nullptr;
  _currentCurrency = current ? current->CurrencyType : CurrencyType::Soft;
  _toolChosen = std::move(toolChosen);
  if (current) {
    InitCurrentTools(tool, _currentCurrency);
  } else {
    // Nothing to show: the soft variant selected without a word (no "no such tool" on opening), no figures,
    // no charge.
    LoadIfNeeded();
    InitTool(tool, CurrencyType::Soft);
    InitTool(tool, CurrencyType::Hard);
    if (ChargeToolsWindowView* view = View()) {
      view->UpdateToggles(CurrencyType::Soft, false);
      // RefreshChargeTools is not called on this branch, so the back pictures are set by hand:
      // hidden on the selected soft side, shown on the hard side.
      SetActive(view->Visuals[CurrencyType::Soft].BackToolImage, false);
      SetActive(view->Visuals[CurrencyType::Hard].BackToolImage, true);
      view->ClearToolInfo();
    }
  }
  RefreshBatterySlots();
  RefreshConsumableSlots();
  if (current) UpdateSlider(tool, static_cast<float>(ChargeToolsModel->GetCharge(tool, _currentCurrency)));
}

void ChargeToolsMediator::InitCurrentTools(ToolType toolType, CurrencyType currency) {
  LoadIfNeeded();
  // Both variants are looked up before the refresh, which reads its tool from _tools. The final
  // call fills in the figures without relying on the toggles to report a change.
  InitTool(toolType, CurrencyType::Soft);
  InitTool(toolType, CurrencyType::Hard);
  UpdateToggles(currency);
  RefreshChargeTools(currency, true);
}

void ChargeToolsMediator::InitTool(ToolType type, CurrencyType currency) {
  const ChargeDbItem* tool = ChargeToolsModel ? ChargeToolsModel->GetCurrentTool(type, currency) : nullptr;
  // A missing variant is stored as null on purpose. Otherwise the entry of the tool type shown
  // before would remain, and selecting that side would display the wrong tool.
  _tools.insert_or_assign(currency, tool);
  ChargeToolsWindowView* view = View();
  if (!tool || !view) return;
  ChargeToolVisuals& visuals = view->Visuals[currency];
  ShowAtlasSprite(visuals.ToolImage.Get(), AtlasHolder.get(), tool->Sprite);
  ShowAtlasSprite(visuals.BackToolImage.Get(), AtlasHolder.get(), tool->Sprite);
}

void ChargeToolsMediator::UpdateToggles(CurrencyType currencyOn) {
  if (ChargeToolsWindowView* view = View()) view->UpdateToggles(currencyOn);
}

void ChargeToolsMediator::RefreshChargeTools(CurrencyType currency, bool isOn) {
  ChargeToolsWindowView* view = View();
  if (!view) return;
  SetActive(view->Visuals[currency].BackToolImage, !isOn);
  // Setting the toggles back reports them again; those reports only move the back pictures.
  if (!isOn || _revertingToggles) return;
  // _currentCurrency moves only when the chosen side has a tool, so it still names the last valid
  // side when a choice fails. With soft shown and no hard variant, choosing hard finds null here,
  // the toggles return to soft and the alert appears.
  const ChargeDbItem* tool = _tools[currency];
  if (tool) {
    _currentCurrency = currency;
    view->UpdateToolInfo(*tool);
    const std::int32_t charge = ChargeToolsModel ? ChargeToolsModel->GetCharge(tool->ToolType, currency) : 0;
    UpdateSlider(tool->ToolType, static_cast<float>(charge));
    return;
  }
  // Without the flag the restored toggle's report would count as a new choice, and with no tool on
  // that side either, it would call for yet another reversal.
  _revertingToggles = true;
  view->UpdateToggles(_currentCurrency);
  _revertingToggles = false;
  if (AlertHelper) AlertHelper->ShowSimpleAllert(app::Localization::Get("SCRIPTABLE_TEXTDB_TEXT_NOTOOL").value_or(""));
}

void ChargeToolsMediator::UpdateSlider(ToolType type, float charge) {
  // One slider serves all tool types, so a charge of a type not on display must not reach it.
  if (type != _currentToolType) return;
  if (ChargeToolsWindowView* view = View()) view->UpdateChargeSlider(charge);
}

// The event's charge is that of the variant that changed, which need not be the one shown: a timer of the
// other variant would move the slider. The slider shows the shown variant's charge instead.
void ChargeToolsMediator::OnChargeUpdated(ToolType type, float /*charge*/) {
  if (type != _currentToolType || !View() || !ChargeToolsModel) return;
  UpdateSlider(type, static_cast<float>(ChargeToolsModel->GetCharge(type, _currentCurrency)));
}

void ChargeToolsMediator::OnToolChosen() {
  // The callback stays stored, so each choice made in the open window is passed on until InitTool
  // replaces it.
  if (_toolChosen) _toolChosen(_currentToolType, _currentCurrency);
}

// --- batteries

void ChargeToolsMediator::BatteryAcceptorOnBatteryDrop(const Battery* battery) {
  if (ChargeToolsModel) ChargeToolsModel->FillToolWithBattery(_currentToolType, battery);
  // Only the counts on the slots are refreshed here; the slider follows through ChargeUpdated.
  RefreshBatterySlots();
}

void ChargeToolsMediator::InitBatterySlots() {
  // With the types Weak and Strong the row gets three slots: Weak, Strong and a final empty one. A
  // type without a definition gives an empty slot too. PlayTutor uses a position in _batterySlots
  // as a child index of the row, so both must keep the same order.
  for (BatteryType type : core::EnumValues<BatteryType>()) {
    Battery* battery = ChargeToolsDb ? ChargeToolsDb->GetBatteryByType(type) : nullptr;
    InitBatterySlot(battery, ChargeToolsModel ? ChargeToolsModel->GetBatteriesCount(type) : 0);
  }
  InitBatterySlot(nullptr, 0);
}

void ChargeToolsMediator::InitBatterySlot(const Battery* battery, std::int32_t quantity) {
  ChargeToolsWindowView* view = View();
  auto prefab = PrefabsProvider.Get() ? PrefabsProvider->ChargeToolBatteryItem.Value() : nullptr;
  engine::Transform* root = view ? view->BatteryRoot() : nullptr;
  if (!prefab || !root) {
    engine::Log::Error("[ChargeToolsMediator] No battery slot template ChargeToolBatteryItem or no battery row");
    return;
  }
  engine::Node* node = ui::RootExtension::AddChild(&root->GetNode(), *prefab);
  auto* slot = node ? node->GetComponent<BatteryView>() : nullptr;
  if (!slot) {
    engine::Log::Error("[ChargeToolsMediator] The battery slot template ChargeToolBatteryItem has no BatteryView");
    return;
  }
  // Named after what they hold, so that the row reads in the hierarchy.
  node->SetName(battery ? core::EnumToString(battery->Type) : std::string("Empty"));
  slot->Init(battery, view->BatteryMoveItemRoot.Get(), quantity);
  _batterySlots.push_back(engine::Ref<BatteryView>::FromThis(slot));
}

void ChargeToolsMediator::RefreshBatterySlots() {
  if (!ChargeToolsModel) return;
  for (const auto& ref : _batterySlots) {
    BatteryView* slot = ref.Get();
    // Empty slots have no battery and so no count to show.
    if (slot && slot->Battery) slot->UpdateQuantity(ChargeToolsModel->GetBatteriesCount(slot->Battery->Type));
  }
}

void ChargeToolsMediator::SetBatterySlotsLayoutGroup(bool enable) {
  if (ChargeToolsWindowView* view = View()) view->UpdateBatteryRootGroup(enable);
}

// --- season consumables

void ChargeToolsMediator::InitConsumableSlots() {
  ChargeToolsWindowView* view = View();
  auto prefab = PrefabsProvider.Get() ? PrefabsProvider->SeasonConsumableItem.Value() : nullptr;
  engine::Transform* root = view ? view->ConsumablesRoot() : nullptr;
  if (!prefab || !root) {
    engine::Log::Error("[ChargeToolsMediator] No consumable slot template SeasonConsumableItem or no consumable row");
    return;
  }
  for (progress::SeasonConsumableType type : core::EnumValues<progress::SeasonConsumableType>()) {
    engine::Node* node = ui::RootExtension::AddChild(&root->GetNode(), *prefab);
    auto* slot = node ? node->GetComponent<SeasonConsumableItemView>() : nullptr;
    // All slots come from the same template, so the remaining types would fail in the same way.
    if (!slot) {
      engine::Log::Error("[ChargeToolsMediator] The template SeasonConsumableItem has no SeasonConsumableItemView");
      return;
    }
    node->SetName(core::EnumToString(type));
    // A type without a definition still gets its slot, with null inside; RefreshConsumableSlots
    // then passes it over.
    slot->Init(SeasonConsumablesModel ? SeasonConsumablesModel->GetSeasonConsumableByType(type) : nullptr);
    slot->PlusClicked.Subscribe(engine::MakeDelegate(this, &ChargeToolsMediator::OnHardShopCall));
    _consumableSlots.push_back(engine::Ref<SeasonConsumableItemView>::FromThis(slot));
  }
}

void ChargeToolsMediator::RefreshConsumableSlots() {
  if (!SeasonConsumablesModel) return;
  const bool seasonOpen = SeasonsManager && SeasonsManager->IsSeasonOpen();
  for (const auto& ref : _consumableSlots) {
    SeasonConsumableItemView* slot = ref.Get();
    if (!slot || !slot->Consumable) continue;
    const progress::SeasonConsumableType type = slot->Consumable->Type;
    if (!SeasonConsumablesModel->HasConsumable(type)) {
      // The slot is told whether a season is open, so an unowned consumable can look different
      // outside a season.
      slot->UpdateDisabled(seasonOpen);
      continue;
    }
    const core::DateTime now = TimeProvider ? TimeProvider->CurrentTimeUtc() : core::DeviceClock::UtcNow();
    // Without an expiry time the end equals the present moment, which leaves no time remaining.
    const core::DateTime end = SeasonConsumablesModel->GetExpireTime(type).value_or(now);
    // One bought for soft currency lasts its own lifetime, one bought for hard currency to the season's end.
    const bool soft = SeasonConsumablesModel->GetConsumableCurrency(type) == CurrencyType::Soft;
    const core::TimeSpan life =
        soft ? slot->Consumable->LifeTime() : (SeasonsManager ? SeasonsManager->GetSeasonDuration() : core::TimeSpan());
    slot->UpdateEnabled(end, life);
  }
}

void ChargeToolsMediator::OnHardShopCall() {
  // With no SeasonsManager the season counts as closed, so the click leads to the alert and not to
  // the shop.
  if (SeasonsManager && SeasonsManager->IsSeasonOpen()) {
    HardShopCalled.Raise();
  } else if (AlertHelper) {
    AlertHelper->ShowSeasonIsOver();
  }
}

// --- the tutorial hint

void ChargeToolsMediator::StartTutor(std::function<void()> callback) {
  // Comes before the new callback is stored, because cancelling clears _tutorCallback. It also
  // ends an earlier hint, so two never run together.
  CancelTutor();
  _tutorCallback = std::move(callback);
  // PlayTutor reads positions from the row, so it waits until a window opened just now has had a
  // frame to be laid out.
  _tutorWait = engine::Observables::EndOfNextFrame()->Subscribe([this](const engine::Unit&) { PlayTutor(); });
}

void ChargeToolsMediator::CancelTutor() {
  // Ends the wait, so PlayTutor cannot start after a cancel. The callback is dropped without being
  // run.
  _tutorWait.Dispose();
  if (_tutorListening)
    if (ChargeToolsWindowView* view = View())
      view->BatteryDrop.Unsubscribe(engine::MakeDelegate(this, &ChargeToolsMediator::OnTutorDrop));
  _tutorListening = false;
  _tutorCallback = nullptr;
  // Completing puts the slot back where it was.
  if (TutorTween.IsActive()) TutorTween.Complete();
}

void ChargeToolsMediator::PlayTutor() {
  ChargeToolsWindowView* view = View();
  if (!view) return;
  // The slot is about to be moved by a tween, and the row's layout must not place it at the same
  // time; OnTutorDrop turns the layout on again.
  SetBatterySlotsLayoutGroup(false);
  std::size_t index = 0;
  // Takes the first slot that holds batteries: quantities 0 and 3 choose index 1. If all are 0,
  // index 0 stays and the first slot is shown moving.
  for (std::size_t i = 0; i < _batterySlots.size(); ++i) {
    const BatteryView* slot = _batterySlots[i].Get();
    if (slot && slot->Quantity() > 0) {
      index = i;
      break;
    }
  }
  engine::Transform* root = view->BatteryRoot();
  engine::Transform* child =
      root && static_cast<int>(index) < root->GetChildCount() ? root->GetChild(static_cast<int>(index)) : nullptr;
  if (child) {
    auto* slot = child->GetNode().GetComponent<BatteryView>();
    // Off during the move; the completion turns it on again.
    if (slot) slot->EnableSticker(false);
    const glm::vec3 position = child->GetPosition();
    // The completion runs up to two seconds later, when the slot or its parent may be gone.
    // References can be tested then, raw pointers could not.
    auto childRef = engine::Ref<engine::Transform>::FromThis(child);
    auto parentRef = engine::Ref<engine::Transform>::FromThis(child->GetParent());
    TutorTween = engine::Engine::Current()
                     .GetTweens()
                     .Move(*child, view->BatteryAcceptorPos(), kTutorMoveSeconds)
                     .OnComplete([childRef, parentRef, position] {
                       engine::Transform* moved = childRef.Get();
                       if (!moved) return;
                       // The slot may have been moved under another node meanwhile, so the row is
                       // restored as its parent before the saved position is.
                       if (engine::Transform* parent = parentRef.Get()) moved->SetParent(parent, true);
                       moved->SetPosition(position);
                       if (auto* battery = moved->GetNode().GetComponent<BatteryView>()) battery->EnableSticker(true);
                     });
  }
  // Listening begins only now, so a drop made during the wait does not end the hint. It begins
  // even when no slot could be moved, so the callback still gets its drop.
  view->BatteryDrop.Subscribe(engine::MakeDelegate(this, &ChargeToolsMediator::OnTutorDrop));
  _tutorListening = true;
}

// Once: later drops neither run the tutorial's callback again nor restart the soft timer (which would lose
// its partial period).
void ChargeToolsMediator::OnTutorDrop(const Battery* /*battery*/) {
  if (ChargeToolsWindowView* view = View())
    view->BatteryDrop.Unsubscribe(engine::MakeDelegate(this, &ChargeToolsMediator::OnTutorDrop));
  _tutorListening = false;
  // The field is emptied before the call, so a callback that starts another hint keeps its new
  // callback, and the running function is not destroyed by a cancel from within.
  auto callback = std::exchange(_tutorCallback, nullptr);
  if (callback) callback();
  if (auto* timers = ChargeToolsTimeManager.Get()) timers->StartTimer(_currentToolType, CurrencyType::Soft);
  SetBatterySlotsLayoutGroup(true);
}

void ChargeToolsMediator::DeclareDependencies(core::di::DependencySink& d) {
  // The methods above test the models and managers before calling them, so one left empty takes
  // away only the part that depends on it.
  d("ChargeToolsModel", ChargeToolsModel);
  d("ChargeToolsDb", ChargeToolsDb);
  d("PrefabsProvider", PrefabsProvider);
  d("ChargeToolsTimeManager", ChargeToolsTimeManager);
  d("SeasonConsumablesModel", SeasonConsumablesModel);
  d("SeasonsManager", SeasonsManager);
  d("AlertHelper", AlertHelper);
  d("TimeProvider", TimeProvider);
  d("AtlasHolder", AtlasHolder);
  core::di::Injectable::DeclareDependencies(d);
}

}  // namespace collecting
