/*
 * Turns map state handed in as plain values into visible icons, star counts, bar fill and button
 * states, and passes clicks out through handlers that callers add and remove. Initialize stores
 * the atlas holder the icon updates draw from, so it belongs before UpdateView and
 * UpdatePlayerIcon. The window swaps between the map and a location overview: ShowLocationInfo
 * brings up the overview, while the overview's back button and SetActive bring back the map.
 */
#include "world/map/map_main_view.h"

#include "collecting/atlas_sprite.h"
#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/set_active.h"

namespace world {
namespace {

using engine::SetActive;

}  // namespace

void MapMainView::DeclareFields(engine::FieldSink& f) {
  f("_teleportButtons", _teleportButtons);
  f("_unlockInfoButtons", _unlockInfoButtons);
  f("_exitButton", _exitButton);
  f("_playerIcons", _playerIcons);
  f("_collectableIcons", _collectableIcons);
  f("_questTargets", _questTargets);
  f("_starIndicators", _starIndicators);
  f("_progressBar", _progressBar);
  f("_starsLabel", _starsLabel);
  f("_unlocksInfoView", _unlocksInfoView);
  f("_mapView", _mapView);
  core::di::SceneObject::DeclareFields(f);
}

// The back button is wired to ShowMap here and released in OnDestroy with a delegate built from
// the same object and method, so that it matches the one subscribed.
void MapMainView::OnCreate() {
  if (UnlocksInfoView* overview = _unlocksInfoView.Get())
    if (ui::NewActionUIButton* back = overview->BackButton())
      back->OnClicked.Subscribe(engine::MakeDelegate(this, &MapMainView::ShowMap));
}

void MapMainView::OnDestroy() {
  if (UnlocksInfoView* overview = _unlocksInfoView.Get())
    if (ui::NewActionUIButton* back = overview->BackButton())
      back->OnClicked.Unsubscribe(engine::MakeDelegate(this, &MapMainView::ShowMap));
}

void MapMainView::Update() { onUpdate_.Raise(); }

// One handler is attached to every teleport button, and the event's arguments tell it what was
// pressed. The add and remove methods share _locker, so two of them never walk the buttons at
// once. Removal needs the same handler that was added.
void MapMainView::AddTeleportButtonClick(const engine::Event<app::Teleport, std::string>::Handler& handler) {
  std::lock_guard lock(_locker);
  for (const auto& button : _teleportButtons)
    if (NewTeleportUIButton* b = button.Get()) b->OnButtonClick().Subscribe(handler);
}

void MapMainView::RemoveTeleportButtonClick(const engine::Event<app::Teleport, std::string>::Handler& handler) {
  std::lock_guard lock(_locker);
  for (const auto& button : _teleportButtons)
    if (NewTeleportUIButton* b = button.Get()) b->OnButtonClick().Unsubscribe(handler);
}

// Despite the name, this pair works on the unlock info buttons, whose event carries an UnlockID,
// and not on the teleport buttons.
void MapMainView::AddTeleportButton(const engine::Event<app::UnlockID>::Handler& handler) {
  std::lock_guard lock(_locker);
  for (const auto& button : _unlockInfoButtons)
    if (UnlockInfoButton* b = button.Get()) b->OnClicked().Subscribe(handler);
}

void MapMainView::RemoveTeleportButton(const engine::Event<app::UnlockID>::Handler& handler) {
  std::lock_guard lock(_locker);
  for (const auto& button : _unlockInfoButtons)
    if (UnlockInfoButton* b = button.Get()) b->OnClicked().Unsubscribe(handler);
}

void MapMainView::AddExitButton(const engine::Event<>::Handler& handler) {
  std::lock_guard lock(_locker);
  if (ui::NewActionUIButton* exit = _exitButton.Get()) exit->OnButtonClick().Subscribe(handler);
}

void MapMainView::RemoveExitButton(const engine::Event<>::Handler& handler) {
  std::lock_guard lock(_locker);
  if (ui::NewActionUIButton* exit = _exitButton.Get()) exit->OnButtonClick().Unsubscribe(handler);
}

// Stores the pointer, not a copy, so the holder must outlive the icon updates that follow. A
// missing single part is logged by its field name and does not stop the setup; the button and icon
// lists are not checked here.
void MapMainView::Initialize(const app::AtlasHolder* atlasHolder) {
  _atlasHolder = atlasHolder;
  const std::pair<const char*, bool> parts[] = {
      {"_exitButton", static_cast<bool>(_exitButton)},     {"_progressBar", static_cast<bool>(_progressBar)},
      {"_starsLabel", static_cast<bool>(_starsLabel)},     {"_unlocksInfoView", static_cast<bool>(_unlocksInfoView)},
      {"_mapView", static_cast<bool>(_mapView)},
  };
  for (const auto& [name, present] : parts)
    if (!present) engine::Log::Error(std::string("[MapMainView] The map template has no ") + name, this);
}

// Shows the markers associated with the current location and hides the others. The sprite is set
// on hidden markers too, so they already carry it when a later call reveals them. The character
// type is ignored; the sprite name alone decides the picture.
void MapMainView::UpdatePlayerIcon(app::Teleport currentLocation, world::CharacterType,
                                   const std::string& characterSprite) {
  for (const auto& icon : _playerIcons) {
    UIPlayerIconSprite* marker = icon.Get();
    if (!marker) continue;
    marker->GetNode().SetActive(marker->LocationAssociation() == currentLocation);
    collecting::ShowAtlasSprite(marker->PlayerSprite(), _atlasHolder, characterSprite);
  }
}

void MapMainView::UpdateView(app::Teleport currentLocation, world::CharacterType currentCharacterType,
                             app::Teleport currentQuestLocation, const std::string& characterSprite,
                             const std::string& npcSprite, int totalStars, const AreaStars& currentStars,
                             app::Teleport currentCollectableLocation, const std::string& collectableSprite) {
  UpdatePlayerIcon(currentLocation, currentCharacterType, characterSprite);
  for (const auto& icon : _collectableIcons) {
    UICollectableIconSprite* marker = icon.Get();
    if (!marker) continue;
    marker->GetNode().SetActive(marker->LocationAssociation() == currentCollectableLocation);
    collecting::ShowAtlasSprite(marker->CollectableSprite(), _atlasHolder, collectableSprite);
  }
  // Unlike the player and collectable icons, a quest target gets its sprite only when it is at the
  // quest location; the others are just hidden.
  for (const auto& target : _questTargets) {
    LocationTargetInfo* marker = target.Get();
    if (!marker) continue;
    const bool here = marker->Location() == currentQuestLocation;
    marker->GetNode().SetActive(here);
    if (here) collecting::ShowAtlasSprite(marker->InteractiveObjectIcon(), _atlasHolder, npcSprite);
  }
  // The sum covers every area in currentStars, including areas that have no indicator on the map.
  int sum = 0;
  for (const auto& [area, stars] : currentStars) sum += stars;
  for (const auto& indicator : _starIndicators) {
    StarIndicator* label = indicator.Get();
    if (!label) continue;
    // An indicator whose area is not in currentStars keeps the text it had before.
    for (const auto& [area, stars] : currentStars)
      if (area == label->UnlockId()) label->SetView(std::to_string(stars));
  }
  // Areas with 3 and 5 stars out of a total of 20 give the label "8/20" and a bar value of 0.4.
  if (engine::ui::Text* label = _starsLabel.Get()) label->SetText(std::to_string(sum) + "/" + std::to_string(totalStars));
  // No stars to earn at all reads as an empty bar.
  if (engine::ui::Slider* bar = _progressBar.Get())
    bar->SetValue(totalStars > 0 ? static_cast<float>(sum) / static_cast<float>(totalStars) : 0.f);
}

// Only the forest and park buttons depend on progress, and only a Complete unlock shows them; any
// other state hides them. Buttons for other destinations keep their current visibility.
void MapMainView::UpdateTeleportButtonsVisibility(progress::IUnlocksModel& unlocksModel) {
  for (const auto& button : _teleportButtons) {
    NewTeleportUIButton* b = button.Get();
    if (!b) continue;
    if (b->TeleportDestination() == app::Teleport::TELEPORT_FOREST)
      b->GetNode().SetActive(unlocksModel.GetUnlockState(app::UnlockID::UL_Forest) == progress::UnlockState::Complete);
    else if (b->TeleportDestination() == app::Teleport::TELEPORT_PARK)
      b->GetNode().SetActive(unlocksModel.GetUnlockState(app::UnlockID::UL_City_ParkGate) ==
                             progress::UnlockState::Complete);
  }
}

// All teleport buttons show the same fill, hidden ones included, and the value is passed on
// without clamping.
void MapMainView::UpdateTeleportFiller(float fill) {
  for (const auto& button : _teleportButtons)
    if (NewTeleportUIButton* b = button.Get())
      if (engine::ui::Image* filler = b->Filler()) filler->SetFillAmount(fill);
}

// The overview draws from the atlas passed in here, not from the holder stored by Initialize. Its
// node is activated before its content is set.
void MapMainView::ShowLocationInfo(const std::string& locationName, const std::vector<UnlockInfo>& unlocks,
                                   const app::AtlasHolder* atlas) {
  if (engine::Node* map = _mapView.Get()) map->SetActive(false);
  if (UnlocksInfoView* overview = _unlocksInfoView.Get()) {
    overview->GetNode().SetActive(true);
    overview->SetView(locationName, unlocks, atlas);
  }
}

// Touches only the map node; the overview is hidden separately in SetActive.
void MapMainView::ShowMap() {
  if (engine::Node* map = _mapView.Get()) map->SetActive(true);
}

// Opening and closing both put the window back to the map with the overview hidden, so it never
// reopens on an old location.
void MapMainView::SetActive(bool active) {
  GetNode().SetActive(active);
  // The qualified name is needed because this method's own name hides the free helper.
  world::SetActive(_unlocksInfoView, false);
  ShowMap();
}

}  // namespace world
