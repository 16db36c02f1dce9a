#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "app/definitions/project_settings_db.h"
#include "app/items/collectable_groups_db.h"
#include "core/date_time.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "world/action_tap_processor.h"
#include "world/character_control.h"

namespace collecting {

// A familiar or a plant standing on a spawn point: a flat picture of its group that faces the camera, fades
// in as the heroine comes near, shows its tappable icon and arrow while she is close and in front of it,
// and asks to go once its lifetime is over and she is too far to see it vanish.
class CollectibleBehaviour : public engine::Behaviour {
 public:
  engine::Event<CollectibleBehaviour&, const app::CollectibleGroup&> CollectableClicked;
  engine::Event<CollectibleBehaviour&> CollectibleLifetimeEnded;

  engine::Ref<world::ActionTapProcessor> _collectIcon;
  engine::Ref<engine::Node> _collectArrow;
  engine::Ref<engine::Renderer> _texture;

  // Called by the manager right after creating the object.
  void Initialize(const app::CollectibleGroup& collectibleGroup, engine::Camera* cam,
                  std::shared_ptr<app::ProjectSettingsDB> projectSettingsDB,
                  std::shared_ptr<world::CharacterControl> characterControl);

  const app::CollectibleGroup* CollectibleGroup() const { return group_; }
  void CollectibleGroup(const app::CollectibleGroup* group) { group_ = group; }

  virtual void HideIcons() {}
  virtual void UpdateIconsState(float sqrDistanceToCharacter);
  void UpdateTextureAlpha(float sqrDistanceToCharacter);
  void CheckDisappearing(float sqrDistanceToCharacter);
  void OnCollectableClicked(engine::Node& tapped);

  bool IconsShown() const;
  float Alpha() const;
  const core::DateTime& DisappearTimestamp() const { return _dissapearTimestamp; }
  // Unsigned angle in degrees of the heroine-to-collectable direction (on the ground) to the camera's;
  // 0 when she stands exactly on it.
  float AngleToCamera() const;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void OnDestroy() override;
  void Update() override;
  void SetIcons(bool shown);

 private:
  engine::Ref<engine::Camera> _camera;
  std::shared_ptr<world::CharacterControl> _characterControl;
  std::shared_ptr<app::ProjectSettingsDB> _projectSettingsDB;
  glm::vec2 _cameraDirection{0.f};
  core::DateTime _dissapearTimestamp;
  const app::CollectibleGroup* group_ = nullptr;
  bool listening_ = false;
};

class FamiliarBehaviour final : public CollectibleBehaviour {};

// A plant: once its cut starts its icons are gone for good.
class PlantBehaviour final : public CollectibleBehaviour {
 public:
  bool IsRare = false;

  void HideIcons() override;
  void UpdateIconsState(float sqrDistanceToCharacter) override;
  bool IconsAreDisabled() const { return _iconsAreDisabled; }

 private:
  bool _iconsAreDisabled = false;
};

}  // namespace collecting
