/*
 * Turns one squared distance to the character, measured in Update, into three results: icons shown
 * or hidden, the opacity of the picture, and whether an expired object may go. Initialize supplies
 * the collaborators and the deadline those steps read, and Update does nothing while the camera,
 * the character control or the settings are missing. Taps and expiry leave as events, so removing
 * the object is up to the listeners. PlantBehaviour changes just the icon step, through the
 * virtual UpdateIconsState.
 */
#include "collecting/collectables/collectible_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/color.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/random.h"

namespace collecting {

void CollectibleBehaviour::DeclareFields(engine::FieldSink& f) {
  f("_collectIcon", _collectIcon);
  f("_collectArrow", _collectArrow);
  f("_texture", _texture);
  engine::Behaviour::DeclareFields(f);
}

void CollectibleBehaviour::Initialize(const app::CollectibleGroup& collectibleGroup, engine::Camera* cam,
                                      std::shared_ptr<app::ProjectSettingsDB> projectSettingsDB,
                                      std::shared_ptr<world::CharacterControl> characterControl) {
  // Kept as a plain pointer, so the group has to outlive this object.
  group_ = &collectibleGroup;
  _camera = cam ? engine::Ref<engine::Camera>::FromThis(cam) : engine::Ref<engine::Camera>();
  _projectSettingsDB = std::move(projectSettingsDB);
  _characterControl = std::move(characterControl);
  if (cam) {
    // The view direction is flattened to the ground and stored once, so a camera that turns later
    // does not change AngleToCamera. A camera looking straight down stores a zero vector, which
    // AngleToCamera answers with 0.
    const glm::vec3 forward = cam->GetTransform().Forward();
    const glm::vec2 flat(forward.x, forward.z);
    _cameraDirection = glm::length(flat) > 0.f ? glm::normalize(flat) : glm::vec2(0.f);
  }
  GetNode().SetName(collectibleGroup.Name);
  if (engine::Renderer* renderer = _texture.Get())
    if (auto material = renderer->GetMaterial()) material->SetMainTexture(collectibleGroup.Texture());
  const int min = _projectSettingsDB ? _projectSettingsDB->CollectableLifetimeMin() : 0;
  const int max = _projectSettingsDB ? _projectSettingsDB->CollectableLifetimeMax() : 0;
  // A reversed range is refused at load; here it keeps the minimum rather than drawing from the wrong side.
  const int seconds = max > min ? engine::Engine::Current().GetRandom().Range(min, max) : min;
  _dissapearTimestamp = core::DeviceClock::UtcNow().AddSeconds(seconds);
}

void CollectibleBehaviour::OnStart() {
  if (world::ActionTapProcessor* icon = _collectIcon.Get()) {
    icon->OnTap.Subscribe(engine::MakeDelegate(this, &CollectibleBehaviour::OnCollectableClicked));
    listening_ = true;
  }
  // Starts fully transparent with hidden icons, so nothing shows before the first distance has
  // been measured.
  if (engine::Renderer* renderer = _texture.Get())
    if (auto material = renderer->GetMaterial()) material->SetMainColor(engine::Color{1.f, 1.f, 1.f, 0.f});
  SetIcons(false);
}

void CollectibleBehaviour::OnDestroy() {
  if (!listening_) return;
  if (world::ActionTapProcessor* icon = _collectIcon.Get())
    icon->OnTap.Unsubscribe(engine::MakeDelegate(this, &CollectibleBehaviour::OnCollectableClicked));
  listening_ = false;
}

void CollectibleBehaviour::Update() {
  engine::Camera* camera = _camera.Get();
  if (!camera || !_characterControl || !_projectSettingsDB) return;
  GetTransform().LookAt(camera->GetTransform().GetPosition());
  const glm::vec3 offset = GetTransform().GetPosition() - _characterControl->CharWorldPosition();
  const float sqrDistance = glm::dot(offset, offset);
  UpdateIconsState(sqrDistance);
  UpdateTextureAlpha(sqrDistance);
  CheckDisappearing(sqrDistance);
}

void CollectibleBehaviour::SetIcons(bool shown) {
  if (world::ActionTapProcessor* icon = _collectIcon.Get()) icon->GetNode().SetActive(shown);
  if (engine::Node* arrow = _collectArrow.Get()) arrow->SetActive(shown);
}

bool CollectibleBehaviour::IconsShown() const {
  const world::ActionTapProcessor* icon = _collectIcon.Get();
  return icon && icon->GetNode().ActiveSelf();
}

float CollectibleBehaviour::AngleToCamera() const {
  const glm::vec3 character = _characterControl ? _characterControl->CharWorldPosition() : glm::vec3(0.f);
  const glm::vec3 position = GetTransform().GetPosition();
  const glm::vec2 flat(position.x - character.x, position.z - character.z);
  if (glm::length(flat) <= 0.f || glm::length(_cameraDirection) <= 0.f) return 0.f;
  // Rounding can push the product of two unit vectors slightly past 1, where acos gives NaN. A
  // ground offset of (1, 1) with the camera direction (0, 1) gives about 0.707, which is 45
  // degrees.
  const float cosine = std::clamp(glm::dot(glm::normalize(flat), _cameraDirection), -1.f, 1.f);
  return glm::degrees(std::acos(cosine));
}

void CollectibleBehaviour::UpdateIconsState(float sqrDistanceToCharacter) {
  const float interactive = _projectSettingsDB->CollectableInteractiveDistance();
  // Exactly at the interactive distance the icons still show; exactly at the limiting angle they
  // do not.
  SetIcons(AngleToCamera() < _projectSettingsDB->CollectableInteractiveAngle() &&
           sqrDistanceToCharacter <= interactive * interactive);
}

void CollectibleBehaviour::UpdateTextureAlpha(float sqrDistanceToCharacter) {
  const float interactive = _projectSettingsDB->CollectableInteractiveDistance();
  const float appearance = _projectSettingsDB->CollectableAppearanceDistance();
  const float distance = std::sqrt(sqrDistanceToCharacter);
  float alpha;
  if (appearance <= interactive) {
    // Refused at load; without a fade range the picture is simply there or not.
    alpha = distance <= interactive ? 1.f : 0.f;
  } else {
    const float clamped = std::clamp(distance, interactive, appearance);
    // With interactive 2 and appearance 6, a distance of 3 gives 1 - 1 / 4 = 0.75; at 2 or nearer
    // it is 1, at 6 or beyond it is 0.
    alpha = 1.f - std::clamp((clamped - interactive) / (appearance - interactive), 0.f, 1.f);
  }
  if (engine::Renderer* renderer = _texture.Get())
    if (auto material = renderer->GetMaterial()) material->SetMainColor(engine::Color{1.f, 1.f, 1.f, alpha});
}

float CollectibleBehaviour::Alpha() const {
  engine::Renderer* renderer = _texture.Get();
  auto material = renderer ? renderer->GetMaterial() : nullptr;
  return material ? material->GetMainColor().a : 0.f;
}

void CollectibleBehaviour::CheckDisappearing(float sqrDistanceToCharacter) {
  if (!(core::DeviceClock::UtcNow() > _dissapearTimestamp)) return;
  const float appearance = _projectSettingsDB->CollectableAppearanceDistance();
  // With a valid fade range the alpha is already 0 beyond this distance, so the object goes
  // unseen.
  if (sqrDistanceToCharacter > appearance * appearance) {
    CollectibleLifetimeEnded.Raise(*this);
  } else {
    // The delay counts from the old deadline, not from now: 12 seconds overdue it takes three of
    // these steps, one per Update, before the deadline lies ahead again.
    _dissapearTimestamp = _dissapearTimestamp.AddSeconds(5);
  }
}

void CollectibleBehaviour::OnCollectableClicked(engine::Node&) {
  if (group_) CollectableClicked.Raise(*this, *group_);
}

void PlantBehaviour::HideIcons() {
  SetIcons(false);
  // Update keeps calling UpdateIconsState, which would show the icons again while the character is
  // near, so this flag blocks it from here on.
  _iconsAreDisabled = true;
}

void PlantBehaviour::UpdateIconsState(float sqrDistanceToCharacter) {
  if (_iconsAreDisabled) return;
  CollectibleBehaviour::UpdateIconsState(sqrDistanceToCharacter);
}

}  // namespace collecting
