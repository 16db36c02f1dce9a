#pragma once

#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"
#include "engine/vector_math.h"

namespace engine {

// Position, rotation and scale of a node relative to its parent, and the node's place in the hierarchy.
// Always the node's first component. World values are computed on demand and cached; changing a transform
// marks it and its descendants dirty.
//
// A subclass may stand in for it (a rectangle transform of the interface toolkit): create the node with it
// (World::CreateNode), override LocalMatrix() to place the node by other rules, and call MarkDirty() when
// those rules' inputs change. OnParentChanged() tells it about re-parenting (and about being created under a
// parent), OnLocalPositionChanged() about every write of the local position (also through the world position
// and re-parenting that keeps the world pose), OnSiblingIndexChanged() about a move among its siblings.
class Transform : public Component {
 public:
  Transform() = default;

  // Local values, relative to the parent.
  const glm::vec3& GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position);
  const glm::quat& GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  const glm::vec3& GetLocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale);
  glm::vec3 GetLocalEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }
  // local scale := 1, local position := 0, local rotation := identity.
  void ResetLocal();

  // World values.
  glm::vec3 GetPosition() const;
  void SetPosition(const glm::vec3& position);
  glm::quat GetRotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 GetEulerAngles() const { return EulerAngles(GetRotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
  // The world scale, assuming no skew (the product of the local scales up the chain).
  glm::vec3 GetLossyScale() const;

  glm::vec3 Forward() const { return GetRotation() * kForward; }
  glm::vec3 Right() const { return GetRotation() * kRight; }
  glm::vec3 Up() const { return GetRotation() * kUp; }

  const glm::mat4& GetLocalToWorldMatrix() const;
  const glm::mat4& GetWorldToLocalMatrix() const;

  // Points take position, rotation and scale; directions only rotation; vectors rotation and scale.
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
  glm::vec3 TransformVector(const glm::vec3& vector) const;
  glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

  // Turns +Z towards the target, +Y as close to worldUp as possible. Nothing changes when the target is here.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = kUp);
  void LookAt(const Transform& target, const glm::vec3& worldUp = kUp);

  // Hierarchy (kept on the node; these are the transform-side calls).
  Transform* GetParent() const;
  // Null makes the node a root of its scene. With keepWorldPose the world position, rotation and scale stay
  // and the local values change; otherwise the local values stay. A parent inside this node's own subtree,
  // or in another world, is refused with an error line.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  Transform* GetRoot() const;
  int GetChildCount() const;
  // Throws std::out_of_range for a bad index.
  Transform* GetChild(int index) const;
  // The position among the siblings (or among the scene's roots for a root).
  int GetSiblingIndex() const;
  // Clamped to the sibling range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name or a "/"-separated relative path of names; inactive children count; null if none.
  Transform* Find(std::string_view path) const;
  // True for the ancestor itself and for every transform below it.
  bool IsChildOf(const Transform& ancestor) const;

 protected:
  // The local transform matrix from the local values; a stand-in transform may place the node differently.
  virtual glm::mat4 LocalMatrix() const;
  // After the node moved to another parent (or became a root), or was created under a parent.
  virtual void OnParentChanged() {}
  // After the local position was written, before OnParentChanged when re-parenting wrote it.
  virtual void OnLocalPositionChanged() {}
  // After SetSiblingIndex moved the node.
  virtual void OnSiblingIndexChanged() {}
  // Invalidates the cached world values of this transform and of its descendants.
  void MarkDirty();

 private:
  friend class Node;
  friend class World;

  void Recompute() const;

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};

  mutable glm::mat4 localToWorld_{1.f};
  mutable glm::mat4 worldToLocal_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable glm::vec3 lossyScale_{1.f};
  // Invariant: a dirty transform has only dirty descendants, so marking can stop at a dirty one.
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
};

}  // namespace engine
