/*
 * Builds the window from its prefab, fills it for a named group and leads from it to the map.
 * Initialize must succeed before ShowCollectableInfo has an effect, and the group shown last is
 * remembered for the map button. The view reports presses through events, which are bound here to
 * OnMapButtonClicked and Hide.
 */
#include "collecting/collectable_info/collectable_info_mediator.h"

#include <vector>

#include "collecting/encyclopedia/encyclopedia_mediator.h"
#include "engine/log.h"
#include "ui/window_view.h"
#include "world/map/i_map_mediator.h"

namespace collecting {

void CollectableInfoMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("AtlasHolder", AtlasHolder);
  d("CollectionsModel", CollectionsModel);
  d("UnlocksModel", UnlocksModel);
  d("UnlocksDB", UnlocksDB);
  d("ItemDB", ItemDB);
  d("GuiControlsManager", GuiControlsManager);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

void CollectableInfoMediator::Initialize(engine::Transform& uiRoot) {
  // A second call would otherwise build another window and subscribe again.
  if (_mainView) return;
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<CollectableInfoMainView>(provider ? &provider->CollectableInfoPanel : nullptr,
                                                            &uiRoot, ui::GuiPanelID::CollectableInfo,
                                                            "CollectableInfoMediator", "CollectableInfoPanel");
  if (built.node) _window = engine::Ref<engine::Node>::FromThis(built.node);
  _mainView = built.view;
  CollectableInfoMainView* view = _mainView.Get();
  if (!view) return;
  const std::vector<std::string> missing = view->MissingParts();
  for (const std::string& part : missing)
    engine::Log::Error("[CollectableInfoMediator] The window template CollectableInfoPanel has no " + part);
  // An incomplete window is still wired and initialized, but ShowCollectableInfo refuses to open
  // it.
  _complete = missing.empty();
  view->MapButtonClicked += engine::MakeDelegate(this, &CollectableInfoMediator::OnMapButtonClicked);
  view->CloseButtonClicked += engine::MakeDelegate(this, &CollectableInfoMediator::Hide);
  view->Initialize(AtlasHolder, CollectionsModel, UnlocksModel, UnlocksDB, ItemDB, GuiControlsManager);
}

void CollectableInfoMediator::Hide() {
  if (engine::Node* window = _window.Get()) window->SetActive(false);
}

void CollectableInfoMediator::ShowCollectableInfo(const std::string& groupName) {
  const app::CollectibleGroup* group = CollectableGroupsDB ? CollectableGroupsDB->GetByID(groupName) : nullptr;
  CollectableInfoMainView* view = _mainView.Get();
  engine::Node* window = _window.Get();
  if (!group || !view || !window || !_complete) return;
  // A plain pointer to the database's own entry: the database must keep that entry in place for as
  // long as the map button can be pressed.
  _activeCG = group;
  window->SetActive(true);
  view->SetCollectableData(*group);
}

// The first match wins, so flags holding both city and forest give TELEPORT_CITY; with none of the
// three the result is EMPTY.
app::Teleport CollectableInfoMediator::TeleportFor(app::UnlockID location) {
  using app::UnlockID;
  if (core::HasFlag(location, UnlockID::UL_City)) return app::Teleport::TELEPORT_CITY;
  if (core::HasFlag(location, UnlockID::UL_City_ParkGate)) return app::Teleport::TELEPORT_PARK;
  if (core::HasFlag(location, UnlockID::UL_Forest)) return app::Teleport::TELEPORT_FOREST;
  return app::Teleport::EMPTY;
}

void CollectableInfoMediator::OnMapButtonClicked() {
  if (!_activeCG) return;
  auto map = Container ? Container->TryResolve<world::IMapMediator>() : nullptr;
  if (!map) {
    engine::Log::Warning("[CollectableInfoMediator] No map yet");
    // Without a map this window and the encyclopedia stay open, so the player is not left with
    // nothing on screen.
    return;
  }
  // The target is set before the map is shown. Container needs no new check below, since a map can
  // only have come from it.
  map->SetView(TeleportFor(_activeCG->UnlockID), _activeCG->GroupSprite);
  if (auto encyclopedia = Container->TryResolve<EncyclopediaMediator>()) encyclopedia->Hide();
  Hide();
  map->Show();
}

}  // namespace collecting
