/*
 * Turns scene objects toward or away from the camera on each update and animates the collect icon
 * and the arrow while they are shown. The two tweened behaviours work in pairs of calls: enabling
 * starts a tween from the current transform, and disabling kills it and sets the pose from which
 * the next showing starts.
 */
#include "collecting/collectables/collectable_presentation.h"

#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/field_binder.h"
#include "engine/tween/tween_manager.h"

namespace collecting {

void BillboardBehaviour::DeclareFields(engine::FieldSink& f) {
  f("_simpleY", _simpleY);
  core::di::SceneObject::DeclareFields(f);
}

void BillboardBehaviour::DeclareDependencies(core::di::DependencySink& d) {
  d("Camera", Camera);
  core::di::SceneObject::DeclareDependencies(d);
}

void BillboardBehaviour::Update() {
  const engine::Camera* camera = Camera.Get();
  if (!camera) return;
  const glm::vec3 cameraPosition = camera->GetTransform().GetPosition();
  engine::Transform& transform = GetTransform();
  // The second target mirrors the camera through the object: with the object at 3 and the camera
  // at 1 on an axis, 2 x 3 - 1 gives 5.
  transform.LookAt(_simpleY ? cameraPosition : 2.f * transform.GetPosition() - cameraPosition);
}

void CollectIconBehaviour::OnEnable() {
  engine::Engine::Current().GetTweens().Scale(GetTransform(), 0.8f, 0.25f).SetEase(engine::Ease::InOutBounce);
}

void CollectIconBehaviour::OnDisable() {
  if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->GetTweens().KillTweensOf(GetTransform());
  GetTransform().SetLocalScale(glm::vec3(0.1f));
}

void InteractiveArrowBehaviour::OnCreate() { _defaultLocalPosition = GetTransform().GetLocalPosition(); }

void InteractiveArrowBehaviour::OnEnable() {
  engine::Transform& transform = GetTransform();
  engine::Engine::Current()
      .GetTweens()
      .LocalMoveY(transform, transform.GetLocalPosition().y - 0.25f, 0.5f)
      .SetEase(engine::Ease::InOutCubic)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void InteractiveArrowBehaviour::OnDisable() {
  if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->GetTweens().KillTweensOf(GetTransform());
  // The tween stops anywhere in its swing. Without this reset the next OnEnable would measure its
  // 0.25 drop from there, and the arrow would sink with repeated showings.
  GetTransform().SetLocalPosition(_defaultLocalPosition);
}

}  // namespace collecting
