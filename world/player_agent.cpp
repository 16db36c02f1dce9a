/*
 * Moves the heroine by her animation's root motion, kept on the navigation mesh. Input sets a
 * direction and a forward amount; each update turns the direction into a target and a turning
 * angle, and hands angle and amount to the animator. The animator's resulting root position then
 * goes through a navigation step before it becomes her position. Rotation comes either from the
 * update or from root motion, depending on one flag. The start also creates the progress bar for
 * cutting plants.
 */
#include "world/player_agent.h"

#include <array>
#include <utility>

#include "core/di/object_on_node.h"
#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/node.h"
#include "engine/render/colors.h"
#include "engine/render/debug_lines.h"
#include "engine/render/layers.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "ui/root_extension.h"
#include "world/animation_ruler.h"

namespace world {
namespace {

// Drops pitch and roll so that she stays upright while turning.
glm::quat YawOnly(const glm::quat& rotation) { return engine::Euler(0.f, engine::EulerAngles(rotation).y, 0.f); }

// The twelve edges of a cube of side `size` about `centre`, as gizmo lines.
void GizmoCube(const glm::vec3& centre, float size, const engine::Color& color) {
  engine::Gizmos::SetColor(color);
  const float h = size * 0.5f;
  std::array<glm::vec3, 8> c;
  // The three low bits of the index pick the signs of x, y and z: corner 5 (binary 101) is +x, -y,
  // +z.
  for (int i = 0; i < 8; ++i) c[i] = centre + glm::vec3((i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h);
  // The corners of each pair differ in one bit, so each line runs along one axis: 0-1 along x, 0-2
  // along y, 0-4 along z.
  constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                 {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& edge : kEdges) engine::Gizmos::DrawLine(c[edge[0]], c[edge[1]]);
}

}  // namespace

// Gives the point to move to, or nothing when no mesh point is found near the candidate. A free
// path aims at the root position itself.
std::optional<glm::vec3> NavigationStep::Next(const glm::vec3& from, const glm::vec3& rootPosition) {
  const engine::nav::NavMeshRaycastHit hit =
      engine::nav::NavMesh::Raycast(from, rootPosition, engine::nav::NavMesh::kAllAreas);
  glm::vec3 candidate = rootPosition;
  // A hit at the starting point itself is passed over, and the root position is sampled as if the
  // path were free.
  if (hit.blocked && hit.position != from) {
    cache = hit.position;
    normal = hit.normal;
    // Moves off the edge along its normal in proportion to the wanted step, so a step twice as
    // long is pushed back twice as far.
    candidate = hit.position + hit.normal * (kPushBack * glm::length(from - rootPosition));
  }
  // The layer's index itself is the area mask, not a mask built from it.
  const int areaMask = engine::LayerTable::NameToLayer(kNavigationLayer);
  return engine::nav::NavMesh::SamplePosition(candidate, kSampleDistance, areaMask);
}

void PlayerAgent::DeclareFields(engine::FieldSink& f) {
  f("_camera", _camera);
  core::di::SceneObject::DeclareFields(f);
}

void PlayerAgent::OnStart() {
  const std::string& name = GetNode().GetName();
  _animator = engine::Ref<engine::Animator>::FromThis(GetNode().GetComponentInChildren<engine::Animator>());
  auto* ruler = GetNode().GetComponentInChildren<AnimationRuler>();
  // The ruler is given this agent so that root motion from an animator on a child node can reach
  // it.
  if (ruler) ruler->Init(*this);
  if (engine::Animator* animator = _animator.Get()) {
    // An animator on her own node gives its root motion to the agent itself.
    if (&animator->GetNode() != &GetNode() && !ruler)
      engine::Log::Warning("[PlayerAgent] " + name + " has no AnimationRuler; root motion is not applied");
  } else {
    engine::Log::Warning("[PlayerAgent] " + name + " has no Animator; she does not move");
  }
  MakePlantsProgress();
  _canUpdateAngle = true;
  _forwardAmount = 0.f;
  _lockableAngle = _nonLockableAngle;
  SetParameters();
}

void PlayerAgent::MakePlantsProgress() {
  // A missing provider, prefab or view component each ends in an empty reference and the warning
  // below.
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto prefab = provider ? provider->PlantsProgressPrefab.Value() : nullptr;
  engine::Node* bar = prefab ? ui::RootExtension::AddChild(&GetNode(), *prefab) : nullptr;
  plantsProgressNode_ = engine::Ref<engine::Node>::FromThis(bar);
  _plantsProgressView = bar ? engine::Ref<collecting::IPlantsProgress>(
                                  core::di::ObjectOnNode<collecting::IPlantsProgress>(*bar))
                            : engine::Ref<collecting::IPlantsProgress>();
  if (collecting::IPlantsProgress* view = _plantsProgressView.Get()) {
    view->CutProgressComplete().Subscribe(engine::MakeDelegate(this, &PlayerAgent::OnCutProgressComplete));
  } else {
    engine::Log::Warning("[PlayerAgent] " + GetNode().GetName() +
                         " has no plant progress bar (PlantsProgressPrefab); plants are cut without one");
  }
}

void PlayerAgent::OnDestroy() {
  if (collecting::IPlantsProgress* view = _plantsProgressView.Get())
    view->CutProgressComplete().Unsubscribe(engine::MakeDelegate(this, &PlayerAgent::OnCutProgressComplete));
}

void PlayerAgent::SetParameters() {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetFloat(kForward, _forwardAmount);
  animator->SetFloat(kLockableAngle, _lockableAngle);
  animator->SetFloat(kNonLockableAngle, _nonLockableAngle);
}

// Sets only the forward amount. The last direction is kept, so she goes on facing that way after a
// stop.
void PlayerAgent::Move(bool move) {
  _forwardAmount = move ? 1.f : 0.f;
  SetParameters();
  if (move) {
    moved_.Raise();
  } else {
    stopped_.Raise();
  }
}

void PlayerAgent::MoveDirection(glm::vec2 dir) {
  // Input y becomes world z: (0, 1) turns into (0, 0, 1). The length is kept, so it scales the
  // target's distance.
  _moveTargetVector = glm::vec3(dir.x, 0.f, dir.y);
  _target = CurrentWorldPosition() + kTargetDistance * _moveTargetVector;
  moved_.Raise();
}

glm::vec3 PlayerAgent::CurrentWorldPosition() const {
  // The origin stands for "no position" here, and a caller can't tell it from a real one.
  if (!IsAlive() || !IsAttached()) return glm::vec3(0.f);
  return GetTransform().GetPosition();
}

void PlayerAgent::CurrentWorldPosition(const glm::vec3& position) {
  if (!IsAlive() || !IsAttached()) return;
  GetTransform().SetPosition(position);
}

float PlayerAgent::CameraYRotation() const {
  // The camera set on the object wins over the injected one; with neither, the yaw is 0.
  const engine::Camera* camera = _camera.Get();
  if (!camera) camera = Camera.Get();
  return camera ? camera->GetTransform().GetEulerAngles().y : 0.f;
}

void PlayerAgent::ShowCutPlantProgress() {
  if (engine::Node* bar = plantsProgressNode_.Get()) bar->SetActive(true);
}

void PlayerAgent::CanUpdateAngle(bool value) {
  _canUpdateAngle = value;
  // Unlocking catches up at once: frozen at 30 while the free angle went to 90, the lockable one
  // becomes 90.
  if (value) _lockableAngle = _nonLockableAngle;
}

void PlayerAgent::UpdateAngle(float angle) {
  _nonLockableAngle = angle;
  if (_canUpdateAngle) _lockableAngle = angle;
}

void PlayerAgent::Update() {
  engine::Transform& transform = GetTransform();
  const glm::vec3 position = transform.GetPosition();
  // Computed again each frame, so the target moves along with her and is never reached.
  _target = position + kTargetDistance * _moveTargetVector;
  const glm::vec3 look = _target - position;
  const glm::quat current = transform.GetRotation();
  // A zero vector has no direction to look in, so before any input she keeps her rotation.
  const glm::quat wanted = look == glm::vec3(0.f) ? current : engine::LookRotation(look, engine::kUp);
  // The signed shorter way round: from yaw 350 to yaw 10 it is 20, not -340. It is measured before
  // this frame's turn.
  UpdateAngle(engine::DeltaAngle(engine::EulerAngles(current).y, engine::EulerAngles(wanted).y));
  SetParameters();
  if (_rotateTransform) {
    // Clamped so that a long frame ends at the wanted rotation instead of turning past it.
    const float t = engine::Clamp01(GetEngine().GetTime().deltaTime * kTurnSpeed);
    transform.SetRotation(YawOnly(engine::NLerp(current, wanted, t)));
  }
  if (engine::Gizmos::IsDrawing()) DrawDebug();
}

void PlayerAgent::DrawDebug() const {
  const glm::vec3 position = GetTransform().GetPosition();
  GizmoCube(_target, 0.2f, engine::colors::kRed);
  GizmoCube(position + _moveTargetVector, 0.2f, engine::colors::kGreen);
}

void PlayerAgent::OnAnimatorMove(engine::Animator& animator) {
  ApplyRootMotion(GetTransform().GetPosition(), animator, step_);
}

void PlayerAgent::ApplyRootMotion(const glm::vec3& from, const engine::Animator& animator, NavigationStep& step) {
  if (!IsAlive() || !IsAttached()) return;
  // With no mesh point found she stays where she is for this frame.
  if (auto next = step.Next(from, animator.GetRootPosition())) CurrentWorldPosition(*next);
  // Taken from the animation only when the update doesn't turn her, so the two never compete for
  // the rotation.
  if (!_rotateTransform) GetTransform().SetRotation(animator.GetRootRotation());
}

}  // namespace world
