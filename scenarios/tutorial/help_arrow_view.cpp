/*
 * Steers two world-space pointers. HelpArrowView copies the controller's state when its event
 * fires, then moves its arrow in Update, which ends in Pose to bend the inner part; while the
 * copied state is off, Update does nothing. TutorialPointer has no controller: it reads its Target
 * every frame, works out an alpha and hands it to Apply. Both reach their objects through engine
 * references that are resolved again on use, and a missing one skips the work that needs it.
 */
#include "scenarios/tutorial/help_arrow_view.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/material.h"
#include "engine/node.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "engine/vector_smoothing.h"
#include "engine/world.h"

namespace scenarios {

void TransformDefenition::DeclareFields(engine::FieldSink& f) {
  f("Position", Position);
  f("Rotation", Rotation);
  f("Size", Size);
}

void HelpArrowView::DeclareFields(engine::FieldSink& f) {
  f("_transformDefenitions", _transformDefenitions);
  f("_rotateAxelPointer", _rotateAxelPointer);
  f("_arrowPrefab", _arrowPrefab);
  f("_distanceFromPlayer", _distanceFromPlayer);
  f("smoothTime", smoothTime);
  core::di::SceneObject::DeclareFields(f);
}

void HelpArrowView::DeclareDependencies(core::di::DependencySink& d) {
  d("HelpArrowController", HelpArrowController);
  d("Camera", Camera);
  core::di::SceneObject::DeclareDependencies(d);
}

void HelpArrowView::OnInjected() {
  if (const auto prefab = _arrowPrefab.Get()) {
    if (engine::Node* arrow = engine::Instantiate(*prefab)) {
      _arrowInstanced = engine::Ref<engine::Transform>::FromThis(&arrow->GetTransform());
      if (engine::Transform* inner = arrow->GetTransform().GetChild(0))
        _arrowChild = engine::Ref<engine::Transform>::FromThis(inner);
    }
  }
  if (!HelpArrowController) return;
  changedHandler_ = engine::MakeDelegate(this, &HelpArrowView::OnEnableChanged);
  HelpArrowController->OnEnableChanged().Subscribe(changedHandler_);
  // The controller may have raised its event before this subscription, so its state is read once
  // by hand. The arrow must exist by now, because this call also hides it when nothing is to be
  // shown.
  OnEnableChanged();
}

void HelpArrowView::OnEnableChanged() {
  _calculateAim = HelpArrowController && HelpArrowController->IsArrowEnabled();
  engine::Transform* arrow = _arrowInstanced.Get();
  if (arrow) arrow->GetNode().SetActive(_calculateAim);
  if (HelpArrowController) _targetWorldPos = HelpArrowController->ArrowTarget();
  // From the pivot it glides out to its circle.
  if (arrow && _rotateAxelPointer.Get()) arrow->SetPosition(_rotateAxelPointer.Get()->GetPosition());
}

void HelpArrowView::Update() {
  engine::Transform* arrow = _arrowInstanced.Get();
  engine::Transform* pivot = _rotateAxelPointer.Get();
  if (!_calculateAim || !arrow || !pivot) return;
  // The camera is taken again whenever the held reference resolves to nothing.
  if (!_mainCamera.Get()) _mainCamera = Camera;
  const glm::vec3 from = pivot->GetPosition();
  const glm::vec3 d = _targetWorldPos - from;
  // Aiming at the arrow's own height keeps it level: it turns sideways but does not tilt towards a
  // higher or lower target.
  arrow->LookAt({_targetWorldPos.x, arrow->GetPosition().y, _targetWorldPos.z});
  // With the default 3, a target 10 units east puts the goal 3 units east of the pivot. The height
  // difference stays in d, so the goal can also rise or sink.
  const glm::vec3 goal = from + engine::Normalized(d) * _distanceFromPlayer;
  arrow->SetPosition(
      engine::SmoothDamp(arrow->GetPosition(), goal, velocity, smoothTime, GetEngine().GetTime().deltaTime));
  // The squared distance is compared: at the default 6 the arrow hides within about 2.45 units of
  // the pivot.
  arrow->GetNode().SetActive(glm::dot(d, d) > _distanceForNearFade);
  Pose();
}

void HelpArrowView::Pose() {
  engine::Transform* inner = _arrowChild.Get();
  engine::Camera* camera = _mainCamera.Get();
  // The loop below reads poses 0 to 2, one for each entry of _angles; extra poses are ignored.
  if (!inner || !camera || _transformDefenitions.size() < 3) return;
  const glm::vec3 left = engine::ProjectOnPlane(-inner->Right(), engine::kUp);
  const glm::vec3 view = engine::ProjectOnPlane(camera->GetTransform().Forward(), engine::kUp);
  // Near 1 the inner part's left side points along the camera's view, near -1 against it; tilt
  // shortens the flattened vectors and pulls the value towards 0.
  const float value = glm::dot(left, view);
  for (std::size_t i = 0; i + 1 < _angles.size(); ++i) {
    // Both bounds are strict, so a value of exactly 1, 0 or -1 leaves the last pose in place.
    if (!(_angles[i] > value && value > _angles[i + 1])) continue;
    // A value of 0.25 lies between 1 and 0 and gives t = 0.75, so the result is three quarters of
    // the way to pose 1.
    const float t = engine::InverseLerp(_angles[i], _angles[i + 1], value);
    const TransformDefenition& a = _transformDefenitions[i];
    const TransformDefenition& b = _transformDefenitions[i + 1];
    inner->SetLocalPosition(engine::Lerp(a.Position, b.Position, t));
    // Angles are blended as plain numbers, not by the shortest turn: halfway between 350 and 10 is
    // 180.
    inner->SetLocalRotation(engine::Euler(engine::Lerp(a.Rotation, b.Rotation, t)));
    inner->SetLocalScale(engine::Lerp(a.Size, b.Size, t));
    return;
  }
}

void HelpArrowView::OnDispose() {
  if (HelpArrowController && changedHandler_) HelpArrowController->OnEnableChanged().Unsubscribe(changedHandler_);
  changedHandler_ = nullptr;
  if (engine::Transform* arrow = _arrowInstanced.Get()) engine::Destroy(&arrow->GetNode());
  _arrowInstanced = {};
}

void HelpArrowView::OnDestroy() {
  // A second OnDispose finds no handler and no arrow, so running it both ways is harmless.
  OnDispose();
  core::di::SceneObject::OnDestroy();
}

void TutorialPointer::DeclareFields(engine::FieldSink& f) {
  f("_fadeTime", _fadeTime);
  f("_targetDistance", _targetDistance);
  f("Target", Target);
  core::di::SceneObject::DeclareFields(f);
}

void TutorialPointer::DeclareDependencies(core::di::DependencySink& d) {
  d("Camera", Camera);
  core::di::SceneObject::DeclareDependencies(d);
}

void TutorialPointer::OnCreate() {
  core::di::SceneObject::OnCreate();
  if (engine::Transform* first = GetTransform().GetChild(0)) _pointer = engine::Ref<engine::Transform>::FromThis(first);
}

void TutorialPointer::Update() {
  engine::Transform* target = Target.Get();
  engine::Transform* pointer = _pointer.Get();
  if (!target) {
    _alpha = 0.f;
    return Apply();
  }
  const glm::vec3 at = pointer ? pointer->GetPosition() : GetTransform().GetPosition();
  const glm::vec3 offset = target->GetPosition() - at;
  // At the default 1 and a frame of 0.02 s this is 0.02, so a full fade takes about 50 frames.
  const float step = _fadeTime * GetEngine().GetTime().deltaTime;
  _alpha += glm::dot(offset, offset) < _targetDistance * _targetDistance ? -step : step;
  _alpha = engine::Clamp01(_alpha);
  if (pointer) {
    const engine::Transform* parent = pointer->GetParent();
    const glm::vec3 base = parent ? parent->GetPosition() : pointer->GetPosition();
    const engine::Camera* camera = Camera.Get();
    // Up points at the camera, so the pointer rolls about its aim to face the viewer.
    const glm::vec3 up = camera ? engine::Normalized(camera->GetTransform().GetPosition() - pointer->GetPosition())
                                : engine::kUp;
    pointer->SetRotation(engine::LookRotation(engine::Normalized(target->GetPosition() - base), up));
  }
  Apply();
}

void TutorialPointer::Apply() {
  engine::Transform* pointer = _pointer.Get();
  if (!pointer) return;
  if (_alpha <= 0.f) return pointer->GetNode().SetActive(false);
  pointer->GetNode().SetActive(true);
  if (auto* renderer = pointer->GetNode().GetComponent<engine::Renderer>())
    for (const auto& material : renderer->GetMaterials())
      if (material) material->SetFloat("_alpha", _alpha);
}

}  // namespace scenarios
