/*
 * Keeps a node's local position, rotation and scale as the source of truth and derives cached
 * world values from them. Writing a local value marks the cache dirty down the tree; reading a
 * world value recomputes it up the parent chain as far as needed. World setters convert their
 * argument through the parent and store a local value. Re-parenting and sibling moves change the
 * node's hierarchy first and call the notification hooks last, when the new state can be read.
 */
#include "engine/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"

namespace engine {
namespace {

// Divides per component, taking the fallback where the divisor is zero: (2,4,6) by (2,0,3) with
// fallback (1,1,1) gives (1,1,2).
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b, const glm::vec3& fallback) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = b[i] != 0.f ? a[i] / b[i] : fallback[i];
  return out;
}

}  // namespace

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  // Marked before the hook runs, so world values read inside it already reflect the new position.
  MarkDirty();
  OnLocalPositionChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  // Rotations are multiplied down the chain and inverted, which needs unit length to stay a pure
  // rotation.
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  MarkDirty();
}

void Transform::ResetLocal() {
  localScale_ = glm::vec3(1.f);
  localPosition_ = glm::vec3(0.f);
  localRotation_ = glm::quat(1.f, 0.f, 0.f, 0.f);
  MarkDirty();
  OnLocalPositionChanged();
}

void Transform::MarkDirty() {
  // Descendants of a dirty transform are dirty already, so repeated writes between two reads don't
  // walk the subtree again.
  if (dirty_) return;
  dirty_ = true;
  inverseDirty_ = true;
  if (!IsAttached()) return;
  for (const auto& child : GetNode().children_) child->GetTransform().MarkDirty();
}

// A point is scaled first, then rotated, then moved. With scale 2, a 90 degree turn about Z and
// position (5,0,0), the point (1,0,0) goes to (2,0,0), (0,2,0) and finally (5,2,0).
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_);
  m = m * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

void Transform::Recompute() const {
  if (!dirty_) return;
  const Transform* parent = GetParent();
  if (parent) {
    // The parent must be clean before this one is marked clean; otherwise a dirty parent would
    // have a clean child and MarkDirty would stop too early.
    parent->Recompute();
    localToWorld_ = parent->localToWorld_ * LocalMatrix();
    // Rotation and scale are multiplied up separately instead of being extracted from the matrix,
    // where unequal scales and rotations mix into skew.
    worldRotation_ = parent->worldRotation_ * localRotation_;
    lossyScale_ = parent->lossyScale_ * localScale_;
  } else {
    localToWorld_ = LocalMatrix();
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
  // The inverse is only flagged here and computed when first asked for, as many reads need just
  // the forward matrix.
  inverseDirty_ = true;
}

const glm::mat4& Transform::GetLocalToWorldMatrix() const {
  Recompute();
  return localToWorld_;
}

const glm::mat4& Transform::GetWorldToLocalMatrix() const {
  Recompute();
  if (inverseDirty_) {
    worldToLocal_ = glm::inverse(localToWorld_);
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

// glm matrices are column-major, so column 3 holds the translation.
glm::vec3 Transform::GetPosition() const { return glm::vec3(GetLocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& position) {
  const Transform* parent = GetParent();
  // Under an unrotated, unscaled parent at (10,0,0), world (12,0,0) is stored as local (2,0,0).
  // Going through the local setter also marks the cache and calls the hook.
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::GetRotation() const {
  Recompute();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  const Transform* parent = GetParent();
  // World rotation is parent times local, so the parent's inverse has to be multiplied from the
  // left.
  SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * rotation : rotation);
}

glm::vec3 Transform::GetLossyScale() const {
  Recompute();
  return lossyScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  // w = 1 lets the translation column apply; the vector versions below pass 0 to leave it out.
  return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(point, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(point, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return GetRotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
  return glm::inverse(GetRotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
  return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(vector, 0.f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
  return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(vector, 0.f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 forward = target - GetPosition();
  if (Normalized(forward) == glm::vec3(0.f)) return;
  SetRotation(LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.GetPosition(), worldUp); }

Transform* Transform::GetParent() const {
  Node* parent = GetNode().GetParent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  Node& node = GetNode();
  Node* parentNode = parent ? &parent->GetNode() : nullptr;
  // An unchanged parent returns early, without hooks. The refusals that follow all come before the
  // first change, so a refused call leaves the node as it was.
  if (parentNode == node.parent_) return;
  if (parentNode && parentNode->IsChildOf(node)) {
    Log::Error("[Transform] Can't make '" + node.GetName() + "' a child of its own descendant '" +
               parentNode->GetName() + "'");
    return;
  }
  if (parentNode && &parentNode->GetWorld() != &node.GetWorld()) {
    Log::Error("[Transform] Can't move '" + node.GetName() + "' under a node of another world");
    return;
  }
  if (node.destroying_ || (parentNode && (parentNode->destroying_ || parentNode->IsDestroyed()))) {
    Log::Error("[Transform] Can't re-parent '" + node.GetName() + "' while it or its new parent is destroyed");
    return;
  }

  // The world pose must be taken before the move, because afterwards the parent lookup would lead
  // to the new parent.
  const glm::vec3 position = GetPosition();
  const glm::quat rotation = GetRotation();
  const glm::vec3 scale = GetLossyScale();
  node.GetWorld().MoveNode(node, parentNode, parentNode ? nullptr : node.GetScene(), -1);
  if (keepWorldPose) {
    if (parent) {
      // The fields are written directly, not through the setters, so that the position hook
      // doesn't run while rotation and scale still belong to the old parent.
      localPosition_ = parent->InverseTransformPoint(position);
      localRotation_ = glm::normalize(glm::inverse(parent->GetRotation()) * rotation);
      // A world scale of 6 under a parent scale of 3 becomes local 2; an axis where the parent's
      // scale is zero keeps its local value.
      localScale_ = SafeDivide(scale, parent->GetLossyScale(), localScale_);
    } else {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    }
  }
  // Needed even when the local values stay, since the world values now depend on another parent.
  MarkDirty();
  if (keepWorldPose) node.GetWorld().Invoke(*this, "OnLocalPositionChanged", [this] { OnLocalPositionChanged(); });
  node.GetWorld().Invoke(*this, "OnParentChanged", [this] { OnParentChanged(); });
}

Transform* Transform::GetRoot() const { return &GetNode().GetRoot()->GetTransform(); }

int Transform::GetChildCount() const { return GetNode().GetChildCount(); }

Transform* Transform::GetChild(int index) const { return &GetNode().GetChild(index)->GetTransform(); }

int Transform::GetSiblingIndex() const {
  const Node& node = GetNode();
  const auto& siblings = node.Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &node) return static_cast<int>(i);
  // Reached when the node is not in its sibling list; SetSiblingIndex then does nothing.
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  Node& node = GetNode();
  auto& siblings = node.Siblings();
  const int from = GetSiblingIndex();
  if (from < 0) return;
  // The target is the index the node ends up at: moving A from 0 to 2 in A,B,C,D leaves B,C,D
  // after the erase, and inserting at 2 gives B,C,A,D.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  // Taken out of the list first, so that the erase removes an emptied pointer and not the node
  // itself.
  auto self = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
  node.GetWorld().Invoke(*this, "OnSiblingIndexChanged", [this] { OnSiblingIndexChanged(); });
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(GetNode().Siblings().size()) - 1); }

Transform* Transform::Find(std::string_view path) const {
  Node* found = GetNode().Find(path);
  return found ? &found->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  return GetNode().IsChildOf(ancestor.GetNode());
}

}  // namespace engine
