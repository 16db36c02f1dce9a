#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "app/state/teleport.h"
#include "core/di/scene_object.h"
#include "domain/world/character_type.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progress/i_unlocks_model.h"
#include "ui/back_key/new_action_ui_button.h"
#include "world/map/map_markers.h"
#include "world/map/unlocks_info_view.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// The stars earned per area, in the areas' order.
using AreaStars = std::vector<std::pair<app::UnlockID, int>>;

// The map window's view on the root of the map template: the teleport and overview buttons, the markers of
// the heroine, a looked-up collectable and the marked quest per location, the star counts and the area
// overview. It shows what the mediator hands it and forwards its buttons' clicks. It has no dependencies,
// so it opts out of the container's build-up; its own creation step links the overview's back button to the
// map picture.
class MapMainView final : public core::di::SceneObject {
 public:
  std::vector<engine::Ref<NewTeleportUIButton>> _teleportButtons;
  std::vector<engine::Ref<UnlockInfoButton>> _unlockInfoButtons;
  engine::Ref<ui::NewActionUIButton> _exitButton;
  std::vector<engine::Ref<UIPlayerIconSprite>> _playerIcons;
  std::vector<engine::Ref<UICollectableIconSprite>> _collectableIcons;
  std::vector<engine::Ref<LocationTargetInfo>> _questTargets;
  std::vector<engine::Ref<StarIndicator>> _starIndicators;
  engine::Ref<engine::ui::Slider> _progressBar;
  engine::Ref<engine::ui::Text> _starsLabel;
  engine::Ref<UnlocksInfoView> _unlocksInfoView;
  engine::Ref<engine::Node> _mapView;

  // Raised every frame while the view is active.
  engine::Event<>& OnUpdate() { return onUpdate_; }

  // Forwarding events: each adds or removes the handler on every element, under the view's lock.
  void AddTeleportButtonClick(const engine::Event<app::Teleport, std::string>::Handler& handler);
  void RemoveTeleportButtonClick(const engine::Event<app::Teleport, std::string>::Handler& handler);
  void AddTeleportButton(const engine::Event<app::UnlockID>::Handler& handler);
  void RemoveTeleportButton(const engine::Event<app::UnlockID>::Handler& handler);
  void AddExitButton(const engine::Event<>::Handler& handler);
  void RemoveExitButton(const engine::Event<>::Handler& handler);

  // Keeps the atlases; one error for every part the template lacks.
  void Initialize(const app::AtlasHolder* atlasHolder);
  void UpdateView(app::Teleport currentLocation, world::CharacterType currentCharacterType,
                  app::Teleport currentQuestLocation, const std::string& characterSprite, const std::string& npcSprite,
                  int totalStars, const AreaStars& currentStars, app::Teleport currentCollectableLocation,
                  const std::string& collectableSprite);
  void UpdatePlayerIcon(app::Teleport currentLocation, world::CharacterType currentCharacterType,
                        const std::string& characterSprite);
  // The forest and park buttons follow their unlocks; the others stay as the template has them.
  void UpdateTeleportButtonsVisibility(progress::IUnlocksModel& unlocksModel);
  void UpdateTeleportFiller(float fill);
  // The map picture off, the overview on with the area's rows.
  void ShowLocationInfo(const std::string& locationName, const std::vector<UnlockInfo>& unlocks,
                        const app::AtlasHolder* atlas);
  void ShowMap();
  // The view on or off; the overview off and the map picture on either way.
  void SetActive(bool active);

 protected:
  // Replaces the base step: the view is not built up.
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Event<> onUpdate_;
  std::mutex _locker;
  const app::AtlasHolder* _atlasHolder = nullptr;
};

}  // namespace world
