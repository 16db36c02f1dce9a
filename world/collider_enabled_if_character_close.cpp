#include "world/collider_enabled_if_character_close.h"

#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/transform.h"
#include "world/character_control.h"

namespace world {

void ColliderEnabledIfCharacterClose::DeclareFields(engine::FieldSink& f) {
  f("_dist", _dist);
  core::di::SceneObject::DeclareFields(f);
}

void ColliderEnabledIfCharacterClose::OnStart() {
  _collider = engine::Ref<engine::Collider>::FromThis(GetComponent<engine::Collider>());
}

void ColliderEnabledIfCharacterClose::Update() {
  engine::Collider* collider = _collider.Get();
  if (!collider) return;
  // Without character control the heroine counts as standing at the origin, as with no heroine registered.
  const glm::vec3 heroine = CharacterControl ? CharacterControl->CharWorldPosition() : glm::vec3(0.f);
  const glm::vec3 offset = heroine - GetTransform().GetPosition();
  collider->SetEnabled(glm::dot(offset, offset) < _dist * _dist);
}

}  // namespace world
