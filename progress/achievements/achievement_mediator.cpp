/*
 * Counts the player's deeds towards achievements and pays out the claimed stages. Initialize
 * builds the window, creates a row with a chain for each unfinished definition, then subscribes to
 * the game's event sources. Each source handler turns its event into OnStepDone for a kind, which
 * goes to that kind's chain; the chain raises events back, and the handlers here update the
 * counters and stage indexes in the game state. A claim travels the same way: RecieveAward first,
 * then OnUpgradeStageNumber, and OnTotalComplete after the last stage.
 */
#include "progress/achievements/achievement_mediator.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "app/items/item_component.h"
#include "core/enum_info.h"
#include "core/enumerable_extensions.h"
#include "engine/event_wiring.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "progress/achievements/achievement_chain_view.h"
#include "progress/show_reward.h"
#include "ui/window_view.h"

namespace progress {

namespace {

using AchievementKind = AchievementsTypes;

enum class AchievementRewardKind { Soft, Hard, Decoration, Batteries };

// Kinds not listed fall to the default and pay hard currency, and that includes any kind added to
// the enum later.
AchievementRewardKind AchievementRewardOf(AchievementKind kind) {
  switch (kind) {
    case AchievementKind::PhotoOfFamiliarAny:
    case AchievementKind::CollectPlantAny:
    case AchievementKind::UpgradePark:
    case AchievementKind::UpgradeCity:
    case AchievementKind::UpgradeForest:
    case AchievementKind::HelpCitizens:
    case AchievementKind::SpendCrystals:
    case AchievementKind::BatteryUsed:
    case AchievementKind::CompleteAchievement: return AchievementRewardKind::Soft;
    case AchievementKind::UpgradeAttic:
    case AchievementKind::CompleteLeague: return AchievementRewardKind::Decoration;
    case AchievementKind::BuyNewCamera:
    case AchievementKind::BuyNewTool: return AchievementRewardKind::Batteries;
    default: return AchievementRewardKind::Hard;
  }
}

}  // namespace

// Window and rows can outlive this object, so their delegates to it are removed; references that
// no longer resolve are skipped.
AchievementMediator::~AchievementMediator() {
  if (AchievementsView* view = _view.Get()) {
    view->CloseButtonClicked.Unsubscribe(engine::MakeDelegate(this, &AchievementMediator::Hide));
    view->BackButtonClicked.Unsubscribe(engine::MakeDelegate(this, &AchievementMediator::Hide));
  }
  for (auto& [type, chain] : _chains)
    if (AchievementChain* live = chain.Get()) ListenToChain(*live, false);
  // The deed sources are never let go: the container takes them down with this object.
}

void AchievementMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("CharacterControl", CharacterControl);
  d("GuiControlsManager", GuiControlsManager);
  d("CurrencyModel", CurrencyModel);
  d("PrefabsProvider", PrefabsProvider);
  d("RewardMediator", RewardMediator);
  d("LocationUpgradesModel", LocationUpgradesModel);
  d("ItemDb", ItemDb);
  d("AtticMediator", AtticMediator);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("UnlocksModel", UnlocksModel);
  d("SeasonQuestsManager", SeasonQuestsManager);
  d("ClothesSwitcherModel", ClothesSwitcherModel);
  d("ChargeToolsModel", ChargeToolsModel);
  d("ChargeToolsDb", ChargeToolsDb);
  d("PlayerItemsModel", PlayerItemsModel);
  d("AchievementsDB", AchievementsDB);
  d("SeasonsManager", SeasonsManager);
  d("AtlasHolder", AtlasHolder);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

// Remembers the injecting thread as the one that AssertMainThread expects from then on.
void AchievementMediator::OnInjected() { _mainThread = std::this_thread::get_id(); }

void AchievementMediator::AssertMainThread() const {
  // A default id means injection has not happened yet, and the check then passes on any thread.
  // With NDEBUG defined the assert disappears.
  assert(_mainThread == std::thread::id() || std::this_thread::get_id() == _mainThread);
}

// Fetched anew on each call rather than cached, so a replaced game state is picked up. Throws
// std::logic_error when there is none, and so do the accessors below that go through it.
app::GameState& AchievementMediator::State() const {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  if (!state) throw std::logic_error("[AchievementMediator] No game state is loaded");
  return *state;
}

// Returned by reference: writing to the map changes the game state itself.
AchievementMediator::Counters& AchievementMediator::TotalCollected() { return State().AchievementTotalCollected; }
AchievementMediator::Counters& AchievementMediator::CurrentStages() { return State().AchievementCurrentStages; }
std::int32_t AchievementMediator::CurrentLeagueBorder() { return State().HighestLeagueBorder; }
void AchievementMediator::CurrentLeagueBorder(std::int32_t border) { State().HighestLeagueBorder = border; }

bool AchievementMediator::AchievementsAvailable() const {
  return GuiControlsManager && GuiControlsManager->GetGuiControlState(ui::GuiControlID::AchievementsMobileButton);
}

// True while at least one live chain has a completed stage waiting for its claim. Finished chains
// have left _chains and do not count.
bool AchievementMediator::IsAchievemenentCompletedAndNotRewarded() const {
  for (const auto& [type, chain] : _chains)
    if (const AchievementChain* live = chain.Get())
      if (const AchievementStage* stage = live->CurrentStage(); stage && stage->isComplete) return true;
  return false;
}

// Needs a loaded game state before it can build chains, since the saved stage indexes decide which
// rows are created.
void AchievementMediator::Initialize(engine::Transform& uiRoot) {
  AssertMainThread();
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<AchievementsView>(provider ? &provider->Achievement : nullptr, &uiRoot,
                                                     ui::GuiPanelID::Achievement, "AchievementMediator", "Achievement");
  _view = built.view;
  engine::Transform* content = nullptr;
  if (AchievementsView* view = _view.Get()) {
    view->CloseButtonClicked.Subscribe(engine::MakeDelegate(this, &AchievementMediator::Hide));
    view->BackButtonClicked.Subscribe(engine::MakeDelegate(this, &AchievementMediator::Hide));
    content = view->AchievementsContentRectTransform.Get();
    if (!content)
      engine::Log::Error("[AchievementMediator] The window template Achievement has no AchievementsContentRectTransform");
  }
  if (content) CreateChains(content);
  // Saved counters may already reach an unclaimed stage, so the notification is worked out once
  // the chains exist.
  if (GuiControlsManager) GuiControlsManager->SetGuiControlState(NotificationControlId, IsAchievemenentCompletedAndNotRewarded());
  // Comes after the chains are created, because OnStepDone drops a step whose kind has no chain.
  SubscribeSources();
}

// Creates the rows in the order of the definitions. A definition without stages, already finished
// or repeating a kind is skipped, and the rest go on.
void AchievementMediator::CreateChains(engine::Transform* content) {
  if (!AchievementsDB) {
    engine::Log::Error("[AchievementMediator] No AchievementsDB: no chains");
    return;
  }
  auto holder = PrefabsProvider ? PrefabsProvider->AchievementHolder.Value() : nullptr;
  if (!holder) {
    engine::Log::Error("[AchievementMediator] No row template AchievementHolder");
    return;
  }
  for (const AchievementChainInfoScriptable& info : AchievementsDB->Achievements) {
    const std::string kind = core::EnumToString(info.Type);
    if (info.stages.empty()) {
      // Only this definition is lost; the others still count.
      engine::Log::Error("Number of stages " + kind + " achievement is 0");
      continue;
    }
    auto saved = CurrentStages().find(info.Type);
    // The index equals the stage count once the last stage is claimed: with 3 stages, a saved 3
    // gets no row.
    if (saved != CurrentStages().end() && saved->second >= static_cast<std::int32_t>(info.stages.size())) continue;
    // The first definition of a kind wins, as counters, indexes and chains are all keyed by kind.
    if (_chains.contains(info.Type)) {
      engine::Log::Error("There are identical achievement types " + kind + " in the list");
      continue;
    }
    engine::Node* row = engine::Instantiate(*holder, &content->GetNode());
    AchievementChain* chain = row ? row->GetComponent<AchievementChain>() : nullptr;
    AchievementChainView* rowView = row ? row->GetComponent<AchievementChainView>() : nullptr;
    if (!chain || !rowView) {
      engine::Log::Error(std::string("[AchievementMediator] The row template AchievementHolder has no ") +
                         (chain ? "AchievementChainView" : "AchievementChain"));
      if (row) engine::DestroyImmediate(row);
      // Stops the whole loop, since every row comes from this same template and would lack the
      // same component.
      return;
    }
    // The order matters: the chain's events are connected before it starts, and its Init sets the
    // stages and the completion flag that the row view's Init then draws.
    ListenToChain(*chain, true);
    chain->Init(info, this);
    _chains.insert_or_assign(info.Type, engine::Ref<AchievementChain>::FromThis(chain));
    rowView->Init(info, chain, AtlasHolder.get());
  }
}

// Connects or disconnects all five chain events from one list, so that creation and removal cannot
// drift apart. A new chain event handled here belongs in this list.
void AchievementMediator::ListenToChain(AchievementChain& chain, bool subscribe) {
  using M = AchievementMediator;
  const engine::EventWiring wire(subscribe);
  wire(chain.RecieveAward, engine::MakeDelegate(this, &M::RecieveAward));
  wire(chain.AchievementComplited, engine::MakeDelegate(this, &M::OnAchievementCompleted));
  wire(chain.OnTotalComplete, engine::MakeDelegate(this, &M::OnTotalComplete));
  wire(chain.OnUpdateTotalCollectedValue, engine::MakeDelegate(this, &M::OnUpdateTotalCollectedValue));
  wire(chain.OnUpgradeStageNumber, engine::MakeDelegate(this, &M::OnUpgradeStageNumber));
}

// Runs its body once, since a second subscription would count each deed twice. A source that is
// absent is passed over and its deeds are not counted.
void AchievementMediator::SubscribeSources() {
  if (_subscribed) return;
  _subscribed = true;
  using M = AchievementMediator;
  if (CharacterControl) CharacterControl->CollectedCardSucccess.Subscribe(engine::MakeDelegate(this, &M::OnCardCollected));
  // Fetched through the container at this point, unlike the injected sources around it, and kept
  // in a member.
  _spellSource = _spells.Get(Container.get());
  if (_spellSource) _spellSource->OnSpellCast().Subscribe(engine::MakeDelegate(this, &M::OnSpellCast));
  if (LocationUpgradesModel)
    LocationUpgradesModel->LocationUpgradeComplete().Subscribe(engine::MakeDelegate(this, &M::OnLocationUpgradeComplete));
  if (UnlocksModel) UnlocksModel->UnlockComplete().Subscribe(engine::MakeDelegate(this, &M::OnUnlockComplete));
  if (SeasonQuestsManager) SeasonQuestsManager->QuestComplete.Subscribe(engine::MakeDelegate(this, &M::OnSeasonQuestComplete));
  if (CurrencyModel) CurrencyModel->OnSpendCurrency.Subscribe(engine::MakeDelegate(this, &M::OnSpendCurrency));
  if (AtticMediator) AtticMediator->OnItemRecieved().Subscribe(engine::MakeDelegate(this, &M::OnAtticItemRecieved));
  if (ClothesSwitcherModel) ClothesSwitcherModel->OnClothesBought().Subscribe(engine::MakeDelegate(this, &M::OnClothesBought));
  if (ChargeToolsModel) {
    ChargeToolsModel->BatteryUsed.Subscribe(engine::MakeDelegate(this, &M::OnBatteryUsed));
    ChargeToolsModel->ChargableItemBought.Subscribe(engine::MakeDelegate(this, &M::OnChargableItemBought));
  }
  if (PlayerItemsModel) PlayerItemsModel->IncreaseSuccess().Subscribe(engine::MakeDelegate(this, &M::OnIncreaseSuccess));
  _seasonRewardSource = _seasonRewards.Get(Container.get());
  if (_seasonRewardSource)
    _seasonRewardSource->RewardReceived().Subscribe(engine::MakeDelegate(this, &M::OnSeasonRewardReceived));
}

void AchievementMediator::Show() {
  AssertMainThread();
  // A window that was not built was reported when it was built.
  if (AchievementsView* view = _view.Get()) view->GetNode().SetActive(true);
}

void AchievementMediator::Hide() {
  AssertMainThread();
  // Completing a stage switches the notification on, but claiming one does not switch it off, so
  // it is recomputed when the window closes.
  if (GuiControlsManager) GuiControlsManager->SetGuiControlState(NotificationControlId, IsAchievemenentCompletedAndNotRewarded());
  _closed.Raise();
  if (AchievementsView* view = _view.Get()) view->GetNode().SetActive(false);
}

// Opens the window and points the view at the first completed, unclaimed row in the order of
// _chains; with none, the window simply opens.
void AchievementMediator::ShowCompletedAchievement() {
  Show();
  AchievementsView* view = _view.Get();
  if (!view) return;
  for (const auto& [type, chain] : _chains) {
    const AchievementChain* live = chain.Get();
    const AchievementStage* stage = live ? live->CurrentStage() : nullptr;
    if (stage && stage->isComplete) {
      view->ShowComplitedAchievement(live->GetNode());
      return;
    }
  }
}

// The single entry for all deeds. Steps are discarded, not stored for later, while the
// achievements button is unavailable or when the kind has no live chain, as after its last claim.
void AchievementMediator::OnStepDone(AchievementsTypes achievementType, std::int32_t numberOfSteps) {
  AssertMainThread();
  if (!AchievementsAvailable()) return;
  auto chain = _chains.find(achievementType);
  if (chain == _chains.end()) return;
  if (AchievementChain* live = chain->second.Get()) live->OnStepDone(numberOfSteps);
}

void AchievementMediator::OnAchievementCompleted(AchievementsTypes type) {
  if (GuiControlsManager) GuiControlsManager->SetGuiControlState(NotificationControlId, true);
  // Each completed stage of another kind is itself a step for CompleteAchievement. That kind is
  // left out so that its own completions do not feed its counter.
  if (type != AchievementKind::CompleteAchievement) OnStepDone(AchievementKind::CompleteAchievement, 1);
}

// Steps normally add up, but GetPlayingFriends keeps the highest value reported: a stored 5 stays
// 5 after a 3 and becomes 8 after an 8.
void AchievementMediator::OnUpdateTotalCollectedValue(AchievementsTypes type, std::int32_t steps) {
  Counters& counters = TotalCollected();
  auto found = counters.find(type);
  if (found == counters.end())
    counters.insert_or_assign(type, steps);
  else if (type == AchievementKind::GetPlayingFriends)
    found->second = std::max(found->second, steps);
  else
    found->second += steps;
}

// A missing entry stands for index 0, so the first claim stores 1.
void AchievementMediator::OnUpgradeStageNumber(AchievementsTypes type) {
  Counters& stages = CurrentStages();
  auto found = stages.find(type);
  if (found == stages.end())
    stages.insert_or_assign(type, 1);
  else
    ++found->second;
}

// The chain leaves the map first, so later steps of this kind find nothing, and its events are
// disconnected before the row goes.
void AchievementMediator::OnTotalComplete(AchievementChain* chain, AchievementsTypes type) {
  _chains.erase(type);
  if (!chain) return;
  ListenToChain(*chain, false);
  // Deferred: the row's own click chain is still running.
  engine::Destroy(&chain->GetNode());
}

// Called before the stage index advances, so stageNumber is the zero-based index of the stage
// being paid.
void AchievementMediator::RecieveAward(AchievementsTypes type, std::int32_t amount, std::int32_t stageNumber) {
  switch (AchievementRewardOf(type)) {
    case AchievementRewardKind::Soft: GiveCurrency(app::CurrencyType::Soft, amount); break;
    case AchievementRewardKind::Hard: GiveCurrency(app::CurrencyType::Hard, amount); break;
    case AchievementRewardKind::Decoration:
      // UpgradeAttic alternates: stage 0 gives a frame, stage 1 a vase, stage 2 a frame again.
      // CompleteLeague gives a frame at every stage. The amount is not used, as one decoration is
      // given.
      GiveDecoration(type == AchievementKind::UpgradeAttic && stageNumber % 2 != 0 ? shops::DecorType::Vase
                                                                        : shops::DecorType::Frame);
      break;
    case AchievementRewardKind::Batteries: GiveBatteries(amount); break;
  }
  achievementRecieved_.Raise(type, stageNumber);
}

void AchievementMediator::GiveCurrency(app::CurrencyType currency, std::int32_t amount) {
  if (CurrencyModel) CurrencyModel->GainCurrency(amount, currency);
  ShowReward(RewardMediator.get(), {{core::EnumToString(currency), amount}});
}

// Picks a random item among those in ItemDb with the wanted decoration type. If there is no
// candidate or no attic, it logs an error and neither delivers nor shows anything.
void AchievementMediator::GiveDecoration(shops::DecorType type) {
  std::vector<std::string> candidates;
  if (ItemDb)
    for (const auto& item : ItemDb->Items)
      if (const auto* decor = item ? item->GetComponent<app::DecorComponent>() : nullptr; decor && decor->DecorType == type)
        candidates.push_back(item->Id);
  if (candidates.empty()) {
    engine::Log::Error("No decoration of type " + core::EnumToString(type) + " to give for achievement completion");
    return;
  }
  const std::string id = core::EnumerableExtensions::RandomElement(candidates);
  if (!AtticMediator) {
    engine::Log::Error("[AchievementMediator] No attic to deliver " + id + " to");
    return;
  }
  // The device clock stands in when no time provider is present; both are read as UTC.
  const core::DateTime now = CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DeviceClock::UtcNow();
  AtticMediator->ReceiveItemAfterBuy(id, now, true);
  ShowReward(RewardMediator.get(), {{id, 1}});
}

// The reward is always the battery of lowest capacity, with amount as the number of them.
void AchievementMediator::GiveBatteries(std::int32_t amount) {
  const collecting::Battery* battery = ChargeToolsDb ? ChargeToolsDb->GetBatteryWithLowestCapacity() : nullptr;
  if (!battery) {
    engine::Log::Warning("No battery to give for achievement completion");
    return;
  }
  if (ChargeToolsModel) ChargeToolsModel->AddBattery(battery->Id, amount);
  ShowReward(RewardMediator.get(), {{battery->Id, amount}});
}

// Finds the kind by looking for a place name inside the enum's name, case-sensitively. The first
// match in the table wins, so a name holding both "Attic" and "City" counts as UpgradeAttic.
// Renaming an id can therefore change or lose its achievement; no match yields nullopt and no
// step.
std::optional<AchievementsTypes> AchievementMediator::UpgradeKind(LocationUpgradeID id) {
  const std::string name = core::EnumToString(id);
  const std::pair<std::string_view, AchievementKind> order[] = {
      {"Attic", AchievementKind::UpgradeAttic}, {"City", AchievementKind::UpgradeCity}, {"Park", AchievementKind::UpgradePark}, {"Forest", AchievementKind::UpgradeForest}};
  for (const auto& [part, kind] : order)
    if (name.find(part) != std::string::npos) return kind;
  return std::nullopt;
}

void AchievementMediator::OnCardCollected(collecting::CollectableType type, std::string, std::int32_t stars) {
  // Exactly 4 stars count as rare. Such a familiar adds a step to both PhotoOfFamiliarAny and
  // PhotoOfFamiliarRare; any other star count adds only the first.
  const bool rare = stars == 4;
  if (type == collecting::CollectableType::Familiar) {
    OnStepDone(AchievementKind::PhotoOfFamiliarAny, 1);
    if (rare) OnStepDone(AchievementKind::PhotoOfFamiliarRare, 1);
  } else if (type == collecting::CollectableType::Plant) {
    OnStepDone(AchievementKind::CollectPlantAny, 1);
    if (rare) OnStepDone(AchievementKind::CollectPlantRare, 1);
  }
}

void AchievementMediator::OnSpellCast(collecting::SpellType) { OnStepDone(AchievementKind::UseMagic, 1); }

void AchievementMediator::OnLocationUpgradeComplete(LocationUpgradeID id) {
  if (auto kind = UpgradeKind(id)) OnStepDone(*kind, 1);
}

void AchievementMediator::OnUnlockComplete(app::UnlockID) { OnStepDone(AchievementKind::DoUnlock, 1); }

void AchievementMediator::OnSeasonQuestComplete() { OnStepDone(AchievementKind::HelpCitizens, 1); }

// The step count is the amount spent, so spending 250 soft currency adds 250 to SpendGold.
void AchievementMediator::OnSpendCurrency(app::CurrencyType type, std::int32_t amount) {
  if (type == app::CurrencyType::Soft) OnStepDone(AchievementKind::SpendGold, amount);
  if (type == app::CurrencyType::Hard) OnStepDone(AchievementKind::SpendCrystals, amount);
}

// Counts only frames and vases whose id is not in the attic's current storage when the event
// arrives; a stored match ends the handler without a step.
void AchievementMediator::OnAtticItemRecieved(std::string itemId) {
  if (AtticMediator)
    for (const auto& stored : AtticMediator->CurrentStorage())
      if (stored && stored->ItemId == itemId) return;
  auto item = ItemDb ? ItemDb->GetById(itemId) : nullptr;
  const auto* decor = item ? item->GetComponent<app::DecorComponent>() : nullptr;
  if (!decor) {
    engine::Log::Warning("The type is not dicorable. Achievement can't be count");
    return;
  }
  if (decor->DecorType == shops::DecorType::Frame) OnStepDone(AchievementKind::GetUniqueFrame, 1);
  if (decor->DecorType == shops::DecorType::Vase) OnStepDone(AchievementKind::GetUniqueVase, 1);
}

void AchievementMediator::OnClothesBought(std::string) { OnStepDone(AchievementKind::GetUniqueClothes, 1); }

void AchievementMediator::OnBatteryUsed() { OnStepDone(AchievementKind::BatteryUsed, 1); }

void AchievementMediator::OnChargableItemBought(std::string id) {
  const collecting::ChargeDbItem* tool = ChargeToolsDb ? ChargeToolsDb->GetToolById(id) : nullptr;
  // An id unknown to ChargeToolsDb counts for nothing, and neither does a tool that is not a
  // camera or a shovel.
  if (!tool) return;
  if (tool->ToolType == collecting::ToolType::CameraCharge) OnStepDone(AchievementKind::BuyNewCamera, 1);
  if (tool->ToolType == collecting::ToolType::ShovelCharge) OnStepDone(AchievementKind::BuyNewTool, 1);
}

void AchievementMediator::OnIncreaseSuccess(std::int32_t) { OnStepDone(AchievementKind::IncreaseInventory, 1); }

// The season counts in any case; the league check needs a reached border and does nothing without
// one.
void AchievementMediator::OnSeasonRewardReceived(std::optional<std::int32_t> reachedLeagueBorder) {
  OnStepDone(AchievementKind::CompleteSeason, 1);
  CheckLeagueAchievementCompletion(reachedLeagueBorder);
}

// Adds one CompleteLeague step for each league border newly passed. With 100 recorded, borders of
// 50, 200, 300 and 500, and 300 reached, 200 and 300 add a step each and 300 ends up recorded.
void AchievementMediator::CheckLeagueAchievementCompletion(std::optional<std::int32_t> reachedLeagueBorder) {
  if (!reachedLeagueBorder || !SeasonsManager) return;
  std::vector<std::int32_t> borders;
  for (const auto& [league, entities] : SeasonsManager->LeaguesAndEntities())
    if (league.Border > CurrentLeagueBorder()) borders.push_back(league.Border);
  // Ascending, whatever order the server lists them in: the recorded border only goes up.
  std::sort(borders.begin(), borders.end());
  for (std::int32_t border : borders) {
    // The recorded border is read again on each pass because the loop raises it, so two leagues
    // sharing a border add only one step.
    if (border > *reachedLeagueBorder || border <= CurrentLeagueBorder()) continue;
    CurrentLeagueBorder(border);
    OnStepDone(AchievementKind::CompleteLeague, 1);
  }
}

}  // namespace progress
