/*
 * Runs the map window: it builds the view, listens to the models, the scene manager and the spell
 * system, and turns their state into what the view shows. Quest changes and arrivals go through
 * Refresh to SetView, which gathers locations, icons and star counts for one UpdateView call; a
 * character change updates the heroine's icon alone. A teleport click only stores its target and
 * raises OnTeleportInvoked; CastSpell later reads that target. Initialize has to run first, as it
 * creates the view that the other methods look up.
 */
#include "world/map/map_mediator.h"

#include <algorithm>
#include <set>

#include "core/enum_info.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "ui/window_view.h"

namespace world {
namespace {

constexpr const char* kMainShopSpawn = "MainShopTeleport";

}  // namespace

const std::vector<app::UnlockID>& MapMediator::Areas() {
  // Built once, on the first call, so the returned reference stays valid. The order here is the
  // order of the pairs from StarsPerArea, and ShowLocationInfo uses the same list to filter
  // upgrades by scene.
  static const std::vector<app::UnlockID> areas = {app::UnlockID::UL_City, app::UnlockID::UL_Forest,
                                                   app::UnlockID::UL_City_ParkGate};
  return areas;
}

// The services live as long as the container that destroys this mediator (in no set order), so only the view,
// a scene object that may outlive it, is let go of.
MapMediator::~MapMediator() {
  // These four removals mirror the four subscriptions Initialize makes on the view. A new
  // subscription there needs its removal here, or a view that lives longer would call into a
  // destroyed mediator.
  if (MapMainView* view = _mapMainView.Get()) {
    view->RemoveTeleportButtonClick(engine::MakeDelegate(this, &MapMediator::OnTeleportButtonClick));
    view->RemoveExitButton(engine::MakeDelegate(this, &MapMediator::Hide));
    view->RemoveTeleportButton(engine::MakeDelegate(this, &MapMediator::ShowLocationInfo));
    view->OnUpdate().Unsubscribe(engine::MakeDelegate(this, &MapMediator::OnUpdate));
  }
}

void MapMediator::Initialize(engine::Transform& uiRoot) {
  // Without a save controller or a game state _pedia stays null, and every familiar and plant
  // group then counts as not found.
  if (app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr) _pedia = &state->Pedia;
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<MapMainView>(provider ? &provider->MapView : nullptr, &uiRoot, ui::GuiPanelID::Map,
                                                "MapMediator", "MapView");
  _mapMainView = built.view;
  MapMainView* view = _mapMainView.Get();
  if (view) {
    view->AddTeleportButtonClick(engine::MakeDelegate(this, &MapMediator::OnTeleportButtonClick));
    view->AddExitButton(engine::MakeDelegate(this, &MapMediator::Hide));
    view->AddTeleportButton(engine::MakeDelegate(this, &MapMediator::ShowLocationInfo));
  }
  if (QuestsModel) {
    QuestsModel->QuestModelChanged().Subscribe(engine::MakeDelegate(this, &MapMediator::Refresh));
    QuestsModel->MarkedQuestChanged().Subscribe(engine::MakeDelegate(this, &MapMediator::RefreshOnMarkedQuest));
  }
  if (SceneManager) SceneManager->OnTeleportComplete().Subscribe(engine::MakeDelegate(this, &MapMediator::RefreshOnArrival));
  if (view) view->Initialize(AtlasHolder.get());
  if (UnlocksModel) {
    UnlocksModel->UnlockComplete().Subscribe(engine::MakeDelegate(this, &MapMediator::UpdateTeleportButtonsVisibility));
    // Called once by hand, so that the buttons match the unlocks already made before the first
    // event arrives. The argument is ignored, so an empty id will do.
    UpdateTeleportButtonsVisibility(app::UnlockID{});
  }
  magicMediator_ = Container ? Container->TryResolve<collecting::IMagicMediator>() : nullptr;
  if (magicMediator_)
    magicMediator_->OnTeleportAnimationStarted().Subscribe(
        engine::MakeDelegate(this, &MapMediator::OnTeleportAnimationStarted));
  if (view) view->OnUpdate().Subscribe(engine::MakeDelegate(this, &MapMediator::OnUpdate));
  if (CharacterChangeMediator)
    CharacterChangeMediator->OnCharacterChange().Subscribe(engine::MakeDelegate(this, &MapMediator::OnCharacterChanged));
  // Switched off last, once everything is wired: the window starts closed, and Show only has to
  // turn the node on.
  if (built.node) built.node->SetActive(false);
}

void MapMediator::Show() {
  if (MapMainView* view = _mapMainView.Get()) view->GetNode().SetActive(true);
}

void MapMediator::Hide() {
  if (MapMainView* view = _mapMainView.Get()) view->GetNode().SetActive(false);
}

void MapMediator::OnTeleportButtonClick(app::Teleport destination, std::string spawnName) {
  // The target must be stored before the event is raised, because a handler may call CastSpell at
  // once. A second click before the spell calls back overwrites the first, so the journey goes to
  // the latest target.
  _teleportTo = destination;
  _spawnTo = std::move(spawnName);
  onTeleportInvoked_.Raise();
}

void MapMediator::CastSpell(collecting::SpellEffect& appliedEffect) {
  // Both parts must match: another spawn point in the city, or the same spawn name in another
  // location, loads a scene instead.
  if (_teleportTo == app::Teleport::TELEPORT_CITY && _spawnTo == kMainShopSpawn) {
    if (ShopsManager) ShopsManager->EnterShop(shops::ShopID::Main, true);
  } else if (SceneManager) {
    SceneManager->LoadScene(_teleportTo, _spawnTo);
  }
  appliedEffect = collecting::SpellEffect::Teleport;
}

void MapMediator::UpdateTeleportButtonsVisibility(app::UnlockID) {
  if (MapMainView* view = _mapMainView.Get(); view && UnlocksModel) view->UpdateTeleportButtonsVisibility(*UnlocksModel);
}

void MapMediator::OnUpdate() {
  // The filler shows readiness, not the time left: a cooldown of 0.25 gives a fill of 0.75, and a
  // cooldown of 0 gives a full 1.
  const float cooldown = magicMediator_ ? magicMediator_->TeleportCoolDownValue() : 0.f;
  if (MapMainView* view = _mapMainView.Get()) view->UpdateTeleportFiller(1.f - cooldown);
}

std::string MapMediator::CharacterIcon() const {
  // An empty name stands for no icon when either the association or the player model is absent.
  if (!UiAssociation || !PlayerModel) return "";
  return UiAssociation->GetCharacterIconTextureName(PlayerModel->Character());
}

void MapMediator::OnCharacterChanged() {
  MapMainView* view = _mapMainView.Get();
  if (!view) return;
  const app::Teleport here = SceneManager ? SceneManager->CurrentScene() : app::Teleport::EMPTY;
  view->UpdatePlayerIcon(here, PlayerModel ? PlayerModel->Character() : world::CharacterType{}, CharacterIcon());
}

// Passes no collectable, so a location placed by ShowCollectableLocation lasts only until the next
// quest change or arrival.
void MapMediator::Refresh() { SetView(app::Teleport::EMPTY, ""); }

int MapMediator::TotalStars() {
  // Sets, because a star stands for a whole kind at one unlock and not for a single group. Two
  // familiar groups and one plant group opened by the same unlock add 2 to the total: one familiar
  // star and one plant star. Upgrades likewise count once per unlock, however many there are.
  std::set<app::UnlockID> familiars, plants, upgrades;
  if (CollectableGroupsDB)
    for (const auto& group : CollectableGroupsDB->CollectibleGroups) {
      if (group.GroupType == app::CollectibleGroupType::Familiars) familiars.insert(group.OpenLocation);
      if (group.GroupType == app::CollectibleGroupType::Plants) plants.insert(group.OpenLocation);
    }
  if (LocationUpgradesModel)
    for (const auto& record : LocationUpgradesModel->GetLocationUpgradeStates()) upgrades.insert(record->UnlockId);
  return static_cast<int>(familiars.size() + plants.size() + upgrades.size());
}

// The groups of that kind opened by the area and by the unlock alike: at least one, and all found.
bool MapMediator::AllFound(app::CollectibleGroupType type, app::UnlockID area, app::UnlockID unlock) const {
  if (!CollectableGroupsDB) return false;
  // Tells "all found" from "nothing to find": an unlock that opens no group of this kind leaves it
  // false and earns no star. The first group missing from the encyclopedia settles the answer.
  bool any = false;
  for (const auto& group : CollectableGroupsDB->CollectibleGroups) {
    if (group.GroupType != type || group.OpenLocation != area || group.OpenLocation != unlock) continue;
    any = true;
    if (!_pedia || !_pedia->Contains(group.Name)) return false;
  }
  return any;
}

bool MapMediator::AllUpgradesComplete(app::UnlockID unlock) {
  if (!UnlocksDb || !LocationUpgradesModel) return false;
  bool any = false;
  for (const auto& upgrade : UnlocksDb->LocationUpgrades) {
    // An upgrade's LocationID names the unlock it belongs to. With 2 of 3 upgrades Complete the
    // result is false, and an unlock without upgrades earns no star either.
    if (upgrade.LocationID != unlock) continue;
    any = true;
    if (LocationUpgradesModel->GetLocationUpgradeState(upgrade.ID) != progress::LocationUpgradeState::Complete)
      return false;
  }
  return any;
}

AreaStars MapMediator::StarsPerArea() {
  AreaStars stars;
  for (app::UnlockID area : Areas()) {
    // Each unlock of the area can add up to three stars: familiars, plants and upgrades. The pair
    // is added even when the count is 0, so the result has one entry per area.
    int count = 0;
    if (UnlocksDb)
      for (const auto& definition : UnlocksDb->LocationUnlocks) {
        if (definition.LocationId != area) continue;
        const app::UnlockID unlock = definition.ID;
        if (AllFound(app::CollectibleGroupType::Familiars, area, unlock)) ++count;
        if (AllFound(app::CollectibleGroupType::Plants, area, unlock)) ++count;
        if (AllUpgradesComplete(unlock)) ++count;
      }
    stars.emplace_back(area, count);
  }
  return stars;
}

void MapMediator::SetView(app::Teleport collectableLocation, const std::string& collectableSprite) {
  MapMainView* view = _mapMainView.Get();
  if (!view) return;
  const std::shared_ptr<progress::IQuest> marked = QuestsModel ? QuestsModel->GetMarkedQuest() : nullptr;
  const app::Teleport here = SceneManager ? SceneManager->CurrentScene() : app::Teleport::EMPTY;
  // Stays EMPTY, with an empty icon name, when no quest is marked or the object database is
  // absent.
  app::Teleport questLocation = app::Teleport::EMPTY;
  std::string npcIcon;
  if (marked && InteractiveObjectsDB) {
    const InteractiveObjectID target = marked->GetInteractiveObjectID();
    questLocation = InteractiveObjectsDB->GetTeleportByInteractiveID(target);
    const InteractiveObjectType type = InteractiveObjectsDB->GetInteractiveObjectType(target);
    // Targets that are unlocks or upgrades share one NPC icon, while any other target is looked up
    // by its own id. The location above is still that of the real target.
    const bool unlockPoint = type == InteractiveObjectType::Unlock || type == InteractiveObjectType::LocationUpgrade;
    if (UiAssociation)
      npcIcon = UiAssociation->GetNpcIconTextureName(unlockPoint ? InteractiveObjectID::NPC_UnlockNPC : target);
  }
  view->UpdateView(here, PlayerModel ? PlayerModel->Character() : world::CharacterType{}, questLocation,
                   CharacterIcon(), npcIcon, TotalStars(), StarsPerArea(), collectableLocation, collectableSprite);
}

void MapMediator::ShowCollectableLocation(const app::CollectibleGroup& group) {
  app::Teleport location = app::Teleport::EMPTY;
  // The first match wins, so the order matters for a group with several bits: one with both the
  // city and the forest bit is placed in the city. With none of the three the location stays
  // EMPTY, and the map is shown all the same.
  if (core::HasFlag(group.UnlockID, app::UnlockID::UL_City))
    location = app::Teleport::TELEPORT_CITY;
  else if (core::HasFlag(group.UnlockID, app::UnlockID::UL_City_ParkGate))
    location = app::Teleport::TELEPORT_PARK;
  else if (core::HasFlag(group.UnlockID, app::UnlockID::UL_Forest))
    location = app::Teleport::TELEPORT_FOREST;
  SetView(location, group.GroupSprite);
  Show();
}

void MapMediator::ShowLocationInfo(app::UnlockID area) {
  const app::LocationUnlockDefinition* definition = nullptr;
  if (UnlocksDb)
    for (const auto& entry : UnlocksDb->LocationUnlocks)
      if (entry.ID == area) {
        definition = &entry;
        break;
      }
  // Past this check UnlocksDb is known to be set, since a definition can only come from it; the
  // loops below rely on that and do not test it again.
  if (!definition) {
    engine::Log::Error("UnlockID " + core::EnumToString(area) + " not found");
    return;
  }
  std::vector<const app::LocationUnlockDefinition*> unlocks;
  // A negative slot number keeps an unlock out of the overview. Slots 2, -1, 0 and 1 in the table
  // become rows 0, 1 and 2; the stable sort leaves unlocks with equal slots in table order.
  for (const auto& entry : UnlocksDb->LocationUnlocks)
    if (entry.LocationId == area && entry.SlotNumber >= 0) unlocks.push_back(&entry);
  std::ranges::stable_sort(unlocks, {}, &app::LocationUnlockDefinition::SlotNumber);

  const auto& areas = Areas();
  std::vector<UnlockInfo> infos;
  for (const app::LocationUnlockDefinition* unlock : unlocks) {
    UnlockInfo info;
    // The first definition with the unlock's id names it.
    for (const auto& entry : UnlocksDb->LocationUnlocks)
      if (entry.ID == unlock->ID) {
        info.UnlockName = entry.Name;
        break;
      }
    // Without the unlocks model each row reads as not enabled.
    info.IsEnabled = UnlocksModel && UnlocksModel->GetUnlockState(unlock->ID) == progress::UnlockState::Complete;
    if (CollectableGroupsDB)
      for (const auto& group : CollectableGroupsDB->CollectibleGroups)
        if (group.OpenLocation == unlock->ID) info.UnlockObjects.emplace_back(&group, _pedia && _pedia->Contains(group.Name));
    // Two ids are checked: LocationID ties the upgrade to this unlock, and LocationSceneID must be
    // one of the star areas, so upgrades in other scenes get no icon.
    for (const auto& upgrade : UnlocksDb->LocationUpgrades)
      if (upgrade.LocationID == unlock->ID && std::ranges::find(areas, upgrade.LocationSceneID) != areas.end())
        info.Upgrades.emplace_back(&upgrade, LocationUpgradesModel && LocationUpgradesModel->GetLocationUpgradeState(
                                                                          upgrade.ID) == progress::LocationUpgradeState::Complete);
    infos.push_back(std::move(info));
  }
  if (MapMainView* view = _mapMainView.Get()) view->ShowLocationInfo(definition->Name, infos, AtlasHolder.get());
}

void MapMediator::DeclareDependencies(core::di::DependencySink& d) {
  // Each service is declared under its member's name, and the base class adds its own last. A new
  // service member needs its line here, or it stays null and the code that tests for it skips its
  // work.
  d("SceneManager", SceneManager);
  d("QuestsModel", QuestsModel);
  d("InteractiveObjectsDB", InteractiveObjectsDB);
  d("PlayerModel", PlayerModel);
  d("ShopsManager", ShopsManager);
  d("PrefabsProvider", PrefabsProvider);
  d("UiAssociation", UiAssociation);
  d("SaveController", SaveController);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("LocationUpgradesModel", LocationUpgradesModel);
  d("UnlocksDb", UnlocksDb);
  d("UnlocksModel", UnlocksModel);
  d("AtlasHolder", AtlasHolder);
  d("CharacterChangeMediator", CharacterChangeMediator);
  d("Container", Container);
  Injectable::DeclareDependencies(d);
}

}  // namespace world
