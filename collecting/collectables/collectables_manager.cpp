/*
 * Keeps familiars and plants on the registered spawn points and carries each one from its draw to
 * its catch. New points, changes of nature or tool, ended lifetimes and finished catches lead to
 * one shared top-up, which draws a free point first and then a group for it. A tap stores the
 * point as active and opens the photo or the cut; the completion handler reads that active point
 * back, awards the catch, frees and blocks the point and tops up again. The map and the order list
 * must hold the same points, since the loops walk the list and look each point up in the map.
 */
#include "collecting/collectables/collectables_manager.h"

#include <algorithm>
#include <cmath>

#include "collecting/collectables/collecting_data_check.h"
#include "engine/engine.h"
#include "engine/event_wiring.h"
#include "engine/log.h"
#include "engine/random.h"
#include "core/random_utils.h"
#include "ui/i_hud_mediator.h"
#include "ui/localize.h"
#include "ui/root_extension.h"

namespace collecting {

namespace {
constexpr const char* kTag = "[CollectablesManager] ";

// Anything that is not a familiar counts as a shovel job, so a new collectable type would need its
// own case here.
ToolType ToolOf(CollectableType type) {
  return type == CollectableType::Familiar ? ToolType::CameraCharge : ToolType::ShovelCharge;
}
}  // namespace

void CollectablesManager::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("ProjectSettingsDB", ProjectSettingsDB);
  d("CharacterControl", CharacterControl);
  d("UnlocksModel", UnlocksModel);
  d("NatureController", NatureController);
  d("DayLightController", DayLightController);
  d("SceneManager", SceneManager);
  d("AllertHelper", AllertHelper);
  d("PhotoMediator", PhotoMediator);
  d("RuntimeTimer", RuntimeTimer);
  d("CutPlantMediator", CutPlantMediator);
  d("Camera", Camera);
  d("QuestsModel", QuestsModel);
  d("ShopsManager", ShopsManager);
  d("ChargeToolsModel", ChargeToolsModel);
  d("SubseasonsManager", SubseasonsManager);
  d("ItemDB", ItemDB);
  d("AtlasHolder", AtlasHolder);
  d("ToolsDb", ToolsDb);
  d("ChargeToolsDb", ChargeToolsDb);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

void CollectablesManager::OnInjected() {
  // A repeated injection while already listening would otherwise check the data again and look up
  // the magic mediator anew.
  if (listening_) return;
  if (CollectableGroupsDB) CollectingDataCheck::Groups(*CollectableGroupsDB, ItemDB.get(), AtlasHolder.get());
  if (ToolsDb) CollectingDataCheck::CameraStats(*ToolsDb, ChargeToolsDb.get());
  if (ProjectSettingsDB) CollectingDataCheck::Settings(*ProjectSettingsDB);
  // Must come before Listen, which wires the mediator only if it is already resolved here.
  magic_ = Container ? Container->TryResolve<IMagicMediator>() : nullptr;
  Listen(true);
}

void CollectablesManager::OnDispose() { Listen(false); }

// Subscribes and unsubscribes through the same list of wires, so the two directions cannot drift
// apart. A call that asks for the current state does nothing, which prevents double subscriptions.
void CollectablesManager::Listen(bool subscribe) {
  if (listening_ == subscribe) return;
  listening_ = subscribe;
  const engine::EventWiring wire(subscribe);
  using M = CollectablesManager;
  if (magic_) wire(magic_->OnActiveSpellsInvoked(), engine::MakeDelegate(this, &M::OnMagicSpellsInvoked));
  // Listening starts from an empty registry: points held before this moment are forgotten and have
  // to register again. Unsubscribing leaves the registry as it is.
  if (subscribe) {
    _collectableSpawnPoints.clear();
    _order.clear();
    _blockedSpawnPoints.clear();
  }
  if (SceneManager) wire(SceneManager->OnTeleportStarted(), engine::MakeDelegate(this, &M::OnTeleportStarted));
  if (ChargeToolsModel) wire(ChargeToolsModel->OnToolChanged, engine::MakeDelegate(this, &M::OnToolChanged));
  if (DayLightController) wire(DayLightController->OnLightCycleChanged, engine::MakeDelegate(this, &M::OnNatureChanged));
  if (NatureController) wire(NatureController->OnWeatherChanged, engine::MakeDelegate(this, &M::OnNatureChanged));
  if (PhotoMediator)
    wire(PhotoMediator->FamiliarPhotoComplete, engine::MakeDelegate(this, &M::OnFamiliarPhotoComplete));
  if (CharacterControl)
    wire(CharacterControl->CutPlantProgressComplete, engine::MakeDelegate(this, &M::OnCutPlantProgressComplete));
}

void CollectablesManager::Register(CollectableSpawnPoint& spawnPoint) {
  const PointRef point = PointRef::Of(&spawnPoint);
  if (!point || _collectableSpawnPoints.contains(point)) return;
  if (!spawnPoint.IsValid()) {
    engine::Log::Warning(kTag + spawnPoint.GetNode().GetName() + " is no valid spawn point; it stays empty");
    return;
  }
  // The point enters the map and the order list together. Loops over _order use at(), which throws
  // if the map lacks the key.
  _collectableSpawnPoints.emplace(point, engine::Ref<CollectibleBehaviour>());
  _order.push_back(point);
  SpawnRequiredCollectiblesQuantity();
}

void CollectablesManager::Unregister(CollectableSpawnPoint& spawnPoint) {
  const PointRef point = PointRef::Of(&spawnPoint);
  // A point being destroyed reads as absent; its key still names it.
  if (_activeSpawnPoint == point) _activeSpawnPoint = {};
  if (_collectableSpawnPoints.erase(point) != 0) std::erase(_order, point);
}

CollectibleBehaviour* CollectablesManager::CollectableAt(const CollectableSpawnPoint& point) const {
  // The cast only satisfies the key's constructor function; the point is looked up here, not
  // changed.
  auto it = _collectableSpawnPoints.find(PointRef::Of(const_cast<CollectableSpawnPoint*>(&point)));
  return it == _collectableSpawnPoints.end() ? nullptr : it->second.Get();
}

bool CollectablesManager::IsBlocked(const CollectableSpawnPoint& point) const {
  return _blockedSpawnPoints.contains(PointRef::Of(const_cast<CollectableSpawnPoint*>(&point)));
}

// Works out a target for each kind separately and makes one spawn attempt for each missing
// collectable. Blocked points still count as registered, so blocking does not lower the target.
void CollectablesManager::SpawnRequiredCollectiblesQuantity() {
  if (!ProjectSettingsDB) return;
  for (CollectableType type : {CollectableType::Familiar, CollectableType::Plant}) {
    std::int32_t registered = 0;
    std::int32_t occupied = 0;
    for (const PointRef& point : _order) {
      const CollectableSpawnPoint* p = point.Get();
      if (!p || p->CollectableType() != type) continue;
      ++registered;
      if (_collectableSpawnPoints.at(point)) ++occupied;
    }
    // In 32-bit float, as tuned: 0.3 x 10 gives 3 here, and would give 4 widened to double first.
    const float product = ProjectSettingsDB->ActiveSpawnPoints() * static_cast<float>(registered);
    // Rounds up, so any positive share of at least one point asks for at least one collectable. A
    // share of 0.25 with 5 points gives 1.25, hence a target of 2.
    const std::int32_t target = static_cast<std::int32_t>(std::ceil(product));
    // With a target of 2 and 1 occupied there is one attempt. If more points are occupied than the
    // target asks for, the number is negative and the loop does not run; surplus collectables
    // stay.
    const std::int32_t calls = target - occupied;
    for (std::int32_t i = 0; i < calls; ++i) SpawnIfCan(type);
  }
}

// Makes a single attempt and gives up quietly when a step fails, so a top-up may end below its
// target. A tool level below 0 stops spawning of that kind altogether.
void CollectablesManager::SpawnIfCan(CollectableType type) {
  if (!ChargeToolsModel || ChargeToolsModel->GetLevel(ToolOf(type)) < 0) return;
  std::vector<PointRef> candidates;
  for (const PointRef& point : _order) {
    const CollectableSpawnPoint* p = point.Get();
    if (p && p->CollectableType() == type && !_collectableSpawnPoints.at(point) && !_blockedSpawnPoints.contains(point))
      candidates.push_back(point);
  }
  if (candidates.empty()) return;
  const PointRef point = candidates[static_cast<std::size_t>(
      core::RandomUtils::Next(static_cast<std::int32_t>(candidates.size())))];
  CollectableSpawnPoint& spawnPoint = *point.Get();
  // The group is chosen for the point already drawn. If none fits there, no other point is tried
  // in this call.
  const app::CollectibleGroup* group = GetSuitableCollectibleGroup(spawnPoint);
  if (!group) return;
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto prefab = provider ? (type == CollectableType::Familiar ? provider->FamiliarPrefab : provider->PlantPrefab).Value()
                         : nullptr;
  engine::Node* node = prefab ? ui::RootExtension::AddChild(&spawnPoint.GetNode(), *prefab) : nullptr;
  if (!node) return;
  CollectibleBehaviour* behaviour = type == CollectableType::Familiar
                                        ? static_cast<CollectibleBehaviour*>(node->GetComponent<FamiliarBehaviour>())
                                        : static_cast<CollectibleBehaviour*>(node->GetComponent<PlantBehaviour>());
  if (!behaviour) {
    engine::Log::Error(kTag + std::string("The collectable template has no ") +
                       (type == CollectableType::Familiar ? "FamiliarBehaviour" : "PlantBehaviour"));
    // Removes the instance just added, so that a template without the expected component leaves
    // nothing standing under the point.
    node->GetWorld().Destroy(*node);
    return;
  }
  // Recorded before the events are wired and the behaviour is initialized, so that PointOf can
  // already find the point if a handler runs during those steps.
  _collectableSpawnPoints[point] = engine::Ref<CollectibleBehaviour>::FromThis(behaviour);
  Subscribe(*behaviour, true);
  behaviour->Initialize(*group, Camera.Get(), ProjectSettingsDB, CharacterControl);
  // Decided once at spawn and kept on the plant; the number of stars is read from it when the cut
  // completes.
  if (auto* plant = dynamic_cast<PlantBehaviour*>(behaviour)) plant->IsRare = IsPlantBehaviourRare(group->Name);
  engine::Log::Info(kTag + std::string("Spawned ") + group->Name + " at " + spawnPoint.GetNode().GetName());
}

void CollectablesManager::Subscribe(CollectibleBehaviour& behaviour, bool subscribe) {
  using M = CollectablesManager;
  const engine::EventWiring wire(subscribe);
  wire(behaviour.CollectableClicked, engine::MakeDelegate(this, &M::OnCollectableClick));
  wire(behaviour.CollectibleLifetimeEnded, engine::MakeDelegate(this, &M::OnCollectableLifetimeEnded));
}

// Gathers the groups of the point's kind that pass every filter below, then leaves the choice to
// the weighted draw. Returns null when nothing fits or a needed service is absent.
const app::CollectibleGroup* CollectablesManager::GetSuitableCollectibleGroup(const CollectableSpawnPoint& point) {
  if (!CollectableGroupsDB || !NatureController || !UnlocksModel) return nullptr;
  std::vector<const app::CollectibleGroup*> source;
  if (point.CollectableType() == CollectableType::Familiar)
    source = CollectableGroupsDB->Familiars();
  else if (point.CollectableType() == CollectableType::Plant)
    source = CollectableGroupsDB->Plants();
  const app::UnlockID completed = UnlocksModel->GetUnlockState();
  std::vector<const app::CollectibleGroup*> fitting;
  for (const app::CollectibleGroup* group : source) {
    // One shared bit is enough for place and for area, so a group may belong to several of either.
    // A group with no unlock bits at all shares none with the point and is skipped.
    if (static_cast<int>(group->Location & point.Location()) == 0) continue;
    if (static_cast<int>(group->UnlockID & point.UnlockID()) == 0) continue;
    if (!NatureController->ValidNature(group->LightCycle, group->Weather)) continue;
    // Here every bit of the group must be complete, not just one. A group with bits 011 is refused
    // while completed is 010 and accepted when it is 111.
    if ((group->UnlockID & completed) != group->UnlockID) continue;
    fitting.push_back(group);
  }
  return GetRandomCollectibleGroupByWeight(fitting);
}

// Draws one group with a chance proportional to its final weight. The weights and extra lists run
// parallel to groups, so index i means the same group in all three.
const app::CollectibleGroup* CollectablesManager::GetRandomCollectibleGroupByWeight(
    const std::vector<const app::CollectibleGroup*>& groups) {
  if (groups.empty()) return nullptr;
  std::vector<std::int32_t> weights;
  std::vector<std::int32_t> extra;
  for (const app::CollectibleGroup* group : groups) {
    weights.push_back(group->Weight * CalculateSpawnMod(group->Name));
    extra.push_back(SubseasonsManager ? SubseasonsManager->GetAdditionalChance(*group, progress::ModType::Rarity) : 0);
  }
  if (SubseasonsManager)
    SubseasonsManager->RecalcWeights(weights, extra);
  else
    progress::RecalcSpawnWeights(weights, extra);
  std::int32_t sum = 0;
  // Negative weights count as 0 both here and in the walk below. The two must clamp alike, or the
  // drawn number would not match the running total.
  for (std::int32_t weight : weights) sum += std::max(weight, 0);
  // With no positive weight left there is nothing to draw from, and the point stays empty.
  if (sum < 1) return nullptr;
  const std::int32_t r = core::RandomUtils::Next(sum);
  std::int32_t total = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    total += std::max(weights[i], 0);
    // For weights 5, 0 and 3 the sum is 8. A draw of 4 picks the first group; a draw of 5 is not
    // below 5 after the first or the second and picks the third. A group of weight 0 can therefore
    // not be chosen.
    if (r < total) return groups[i];
  }
  return nullptr;
}

// Gives the factor for a group's base weight: the quest setting if a quest requires the group,
// otherwise 1.
std::int32_t CollectablesManager::CalculateSpawnMod(const std::string& groupName) {
  if (!QuestsModel) return 1;
  const std::int32_t base = QuestsModel->CheckIfAnyQuestsRequires(groupName) && ProjectSettingsDB
                                ? ProjectSettingsDB->QuestRequirementSpawnChanceMod()
                                : 1;
  // The seeker effect multiplies on top of the quest factor. A weight of 5 with a quest factor of
  // 3 becomes 15, and 1500 while the seeker is on and a marked quest still lacks this group.
  if (_seekerMagicIsEnabled && QuestsModel->CheckIfMarkedQuestsRequiresAndNotCollected(groupName)) return base * 100;
  return base;
}

bool CollectablesManager::IsPlantBehaviourRare(const std::string& plantName) {
  const std::int32_t chance =
      SubseasonsManager ? SubseasonsManager->GetAdditionalChance(plantName, progress::ModType::Star) : 0;
  const float draw = engine::Engine::Current().GetRandom().Range(0.f, 1.f);
  const float rare = ProjectSettingsDB ? ProjectSettingsDB->RarePlantSpawnChance() : 0.f;
  // The subseason bonus is in percent and the setting is a fraction. A bonus of 10 and a setting
  // of 0.05 add up to 0.15, so a draw of up to 0.15 makes the plant rare.
  return draw <= static_cast<float>(chance) / 100.f + rare;
}

// Finds the point by comparing the address of the collectable standing on it. Returns an empty key
// when the behaviour stands on no registered point, which callers test for or pass on.
CollectablesManager::PointRef CollectablesManager::PointOf(const CollectibleBehaviour& behaviour) const {
  for (const PointRef& point : _order) {
    auto it = _collectableSpawnPoints.find(point);
    if (it != _collectableSpawnPoints.end() && it->second.Get() == &behaviour) return point;
  }
  return {};
}

// Frees a point but keeps it registered, so it can be drawn again. A key that is no longer
// registered is ignored.
void CollectablesManager::ClearCollectableSpawnPoint(const PointRef& point) {
  auto it = _collectableSpawnPoints.find(point);
  if (it == _collectableSpawnPoints.end()) return;
  // Handlers are detached before the collectable's node is destroyed, so it cannot report back to
  // a point that has been freed.
  if (CollectibleBehaviour* behaviour = it->second.Get()) Subscribe(*behaviour, false);
  it->second.Reset();
  if (CollectableSpawnPoint* p = point.Get()) ui::RootExtension::DestroyChildren(p->GetTransform());
}

// Only keeps the point out of the draw in SpawnIfCan; it does not touch a collectable already
// standing there.
void CollectablesManager::BlockSpawnPointTemporary(const PointRef& point) {
  _blockedSpawnPoints.insert(point);
  if (!RuntimeTimer || !ProjectSettingsDB) return;
  // A callback of its own per block: the timers are keyed by callback, so a shared one would let a later
  // block replace an earlier one. Fired after a location change it finds nothing to unblock.
  std::weak_ptr<bool> alive = alive_;
  app::TimerCallback::Handler unblock([this, alive, point] {
    if (alive.lock()) UnblockSpawnPoint(point);
  });
  RuntimeTimer->Invoke(app::TimerCallback(std::move(unblock)),
                       static_cast<float>(ProjectSettingsDB->CollectableSpawnPointBlockDuration()));
}

// The point is emptied before the top-up so that it counts as vacant. Unlike after a catch it is
// not blocked, so the next collectable may appear on the same spot.
void CollectablesManager::OnCollectableLifetimeEnded(CollectibleBehaviour& behaviour) {
  if (const PointRef point = PointOf(behaviour)) ClearCollectableSpawnPoint(point);
  SpawnRequiredCollectiblesQuantity();
}

void CollectablesManager::OnNatureChanged() {
  if (!NatureController) return;
  std::vector<PointRef> misfits;
  for (const PointRef& point : _order) {
    const CollectibleBehaviour* behaviour = _collectableSpawnPoints.at(point).Get();
    const app::CollectibleGroup* group = behaviour ? behaviour->CollectibleGroup() : nullptr;
    // The active point is spared, so a photo or a cut in progress does not lose its collectable
    // when the light or weather turns.
    if (!group || point == _activeSpawnPoint) continue;
    if (!NatureController->ValidNature(group->LightCycle, group->Weather)) misfits.push_back(point);
  }
  // All misfits go before the single top-up, which then sees every vacancy at once.
  for (const PointRef& point : misfits) ClearCollectableSpawnPoint(point);
  SpawnRequiredCollectiblesQuantity();
}

// A tool change may lift a level from below 0, where SpawnIfCan refuses that kind, so the missing
// collectables are tried again.
void CollectablesManager::OnToolChanged(ToolType, app::CurrencyType) { SpawnRequiredCollectiblesQuantity(); }

// Forgets the whole location. Collectables are detached and destroyed while the map still holds
// them, and only then are the containers emptied. There is no top-up, as no points remain until
// new ones register.
void CollectablesManager::OnTeleportStarted(app::Teleport) {
  for (const PointRef& point : _order) {
    if (CollectibleBehaviour* behaviour = _collectableSpawnPoints.at(point).Get()) {
      Subscribe(*behaviour, false);
      if (CollectableSpawnPoint* p = point.Get()) ui::RootExtension::DestroyChildren(p->GetTransform());
    }
  }
  _collectableSpawnPoints.clear();
  _order.clear();
  _blockedSpawnPoints.clear();
  _activeSpawnPoint = {};
}

// Checks the charge but spends none here. A charge equal to the action's cost is enough: 5 against
// 5 passes, 4 against 5 brings the warning.
void CollectablesManager::OnCollectableClick(CollectibleBehaviour& behaviour, const app::CollectibleGroup& group) {
  if (!ChargeToolsModel) return;
  const auto enoughCharge = [this](ToolType tool) {
    return ChargeToolsModel->GetCharge(tool) >= ChargeToolsModel->GetActionDelta(tool);
  };
  if (group.GroupType == app::CollectibleGroupType::Familiars) {
    if (!enoughCharge(ToolType::CameraCharge)) return LowChargeWarning(ToolType::CameraCharge);
    if (!PhotoMediator || !PhotoMediator->CanPhotograph(group.Name)) return;
    // Set before the window is shown, because the completion handler finds the collectable only
    // through the active point. A refused photo returns earlier and leaves the active point as it
    // was.
    _activeSpawnPoint = PointOf(behaviour);
    PhotoMediator->CollectName = group.Name;
    PhotoMediator->Show();
  } else if (group.GroupType == app::CollectibleGroupType::Plants) {
    if (!enoughCharge(ToolType::ShovelCharge)) return LowChargeWarning(ToolType::ShovelCharge);
    _activeSpawnPoint = PointOf(behaviour);
    behaviour.HideIcons();
    if (CutPlantMediator) {
      CutPlantMediator->CollectName = group.Name;
      CutPlantMediator->Show();
    }
    if (CharacterControl) CharacterControl->ShowCutPlantProgress();
  }
}

// Offers the shop when all slots are empty and the tool's charge window otherwise. It uses
// ChargeToolsModel without a check, so callers must have tested it, as OnCollectableClick does.
void CollectablesManager::LowChargeWarning(ToolType tool) {
  if (!AllertHelper) return;
  if (ChargeToolsModel->AreSlotsEmpty()) {
    // The callback holds its own shared pointer instead of this, so it does not depend on the
    // manager still existing when it runs.
    std::shared_ptr<shops::IShopsManager> shops = ShopsManager;
    AllertHelper->LowChargeWarning(ui::Localize("SCRIPTABLE_TEXTDB_TEXT_LOWCHARGES"), [shops] {
      if (shops) shops->OpenChargeForGemPanel();
    });
    return;
  }
  std::shared_ptr<core::di::Container> container = Container;
  AllertHelper->LowChargeWarning(ui::Localize("SCRIPTABLE_TEXTDB_TEXT_LOWCHARGES_NOT_EMPTY"), [container, tool] {
    // The HUD is looked up when the callback runs, not when the alert is raised, so one that
    // appears in between is found.
    if (auto hud = container ? container->TryResolve<ui::IHudMediator>() : nullptr) {
      hud->ShowChargeTool(tool);
      return;
    }
    engine::Log::Warning(kTag + std::string("No HUD to open the charge window of ") + core::EnumToString(tool));
  });
}

CollectibleBehaviour* CollectablesManager::ActiveCollectable(CollectableType kind) const {
  const CollectableSpawnPoint* point = _activeSpawnPoint.Get();
  if (!point || point->CollectableType() != kind) return nullptr;
  auto it = _collectableSpawnPoints.find(_activeSpawnPoint);
  return it == _collectableSpawnPoints.end() ? nullptr : it->second.Get();
}

void CollectablesManager::OnFamiliarPhotoComplete(std::string collectibleGroupName, std::int32_t stars) {
  CollectibleBehaviour* familiar = ActiveCollectable(CollectableType::Familiar);
  if (!familiar || !dynamic_cast<FamiliarBehaviour*>(familiar)) return;
  // A copy of the key, so the steps below still concern this point if a handler called on the way
  // changes the active one.
  const PointRef point = _activeSpawnPoint;
  engine::Log::Info(kTag + std::string("Collected ") + collectibleGroupName + " " + std::to_string(stars));
  if (CharacterControl) CharacterControl->CollectFamiliar(collectibleGroupName, stars);
  ClearCollectableSpawnPoint(point);
  // The block must precede the top-up, or the point just freed could be drawn again immediately.
  BlockSpawnPointTemporary(point);
  SpawnRequiredCollectiblesQuantity();
  _activeSpawnPoint = {};
}

void CollectablesManager::OnCutPlantProgressComplete() {
  auto* plant = dynamic_cast<PlantBehaviour*>(ActiveCollectable(CollectableType::Plant));
  // The name below comes from the group, so a plant without one cannot be awarded and the
  // completion is dropped.
  if (!plant || !plant->CollectibleGroup()) return;
  const PointRef point = _activeSpawnPoint;
  // Copied before the point is cleared, since the plant must not be used once its node is
  // destroyed.
  const std::string name = plant->CollectibleGroup()->Name;
  const std::int32_t stars = plant->IsRare ? 4 : 1;
  engine::Log::Info(kTag + std::string("Collected ") + name + " " + std::to_string(stars));
  if (CharacterControl) CharacterControl->CollectPlant(name, stars);
  ClearCollectableSpawnPoint(point);
  BlockSpawnPointTemporary(point);
  SpawnRequiredCollectiblesQuantity();
  _activeSpawnPoint = {};
}

// Turns the seeker on and, if a marked collect quest exists, replaces the standing collectables so
// that the boost shows at once. Without such a quest the present ones stay.
void CollectablesManager::CastSpell(SpellEffect& appliedEffect) {
  // Set before the top-up below, because CalculateSpawnMod reads the flag while the new groups are
  // drawn.
  _seekerMagicIsEnabled = true;
  bool markedCollectQuest = false;
  if (QuestsModel)
    for (const auto& quest : QuestsModel->Quests())
      if (quest && quest->GetMark() && quest->GetQuestType() == progress::QuestType::Collect) {
        markedCollectQuest = true;
        break;
      }
  if (markedCollectQuest) {
    // Walks a copy of the list, so a change to _order during the clearing cannot disturb the loop.
    for (const PointRef& point : std::vector<PointRef>(_order))
      if (_collectableSpawnPoints.at(point)) ClearCollectableSpawnPoint(point);
    SpawnRequiredCollectiblesQuantity();
  }
  appliedEffect = SpellEffect::SeekerEffectOn;
}

// Takes up an effect that is already active by setting the flag alone; collectables already
// standing are not redrawn. A missing entry or another effect changes nothing, so this does not
// switch the seeker off; DisableSpell does.
void CollectablesManager::OnMagicSpellsInvoked(const std::map<SpellType, SpellEffect>& activeMagicEffects) {
  auto it = activeMagicEffects.find(SpellType::FamiliarShow);
  const SpellEffect effect = it == activeMagicEffects.end() ? SpellEffect::Empty : it->second;
  if (effect != SpellEffect::SeekerEffectOn) return;
  _seekerMagicIsEnabled = true;
  engine::Log::Info(core::EnumToString(effect) + "magic effect was invoked.");
}

}  // namespace collecting
