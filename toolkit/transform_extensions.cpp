/*
 * Edits, resets, re-parents and searches transforms through their public interface, keeping no
 * state of its own. The coordinate setters share one helper that is given a getter and setter
 * pair, while both searches walk the children recursively in index order and stop at the first
 * match. Path building goes the other way, from the target up through its parents.
 */
#include "toolkit/transform_extensions.h"

#include <vector>

#include "engine/node.h"

namespace toolkit {

namespace {

// Reads a position, replaces one coordinate and writes it back.
template <class Get, class Set>
void SetCoordinate(engine::Transform& trans, Get get, Set set, int axis, float value) {
  // Getter and setter must belong to the same space, local or world. Axis 0, 1, 2 means x, y, z:
  // axis 1 with value 5 turns (1, 2, 3) into (1, 5, 3).
  glm::vec3 p = (trans.*get)();
  p[axis] = value;
  (trans.*set)(p);
}

}  // namespace

void TransformExtensions::SetLocalX(engine::Transform& trans, float newX) {
  SetCoordinate(trans, &engine::Transform::GetLocalPosition, &engine::Transform::SetLocalPosition, 0, newX);
}
void TransformExtensions::SetLocalY(engine::Transform& trans, float newY) {
  SetCoordinate(trans, &engine::Transform::GetLocalPosition, &engine::Transform::SetLocalPosition, 1, newY);
}
void TransformExtensions::SetLocalZ(engine::Transform& trans, float newZ) {
  SetCoordinate(trans, &engine::Transform::GetLocalPosition, &engine::Transform::SetLocalPosition, 2, newZ);
}
// The edit is made in world space, so under a rotated parent it can change more than one local
// coordinate.
void TransformExtensions::SetWorldX(engine::Transform& trans, float newX) {
  SetCoordinate(trans, &engine::Transform::GetPosition, &engine::Transform::SetPosition, 0, newX);
}
void TransformExtensions::SetWorldY(engine::Transform& trans, float newY) {
  SetCoordinate(trans, &engine::Transform::GetPosition, &engine::Transform::SetPosition, 1, newY);
}
void TransformExtensions::SetWorldZ(engine::Transform& trans, float newZ) {
  SetCoordinate(trans, &engine::Transform::GetPosition, &engine::Transform::SetPosition, 2, newZ);
}

void TransformExtensions::SetWorldXYZ(engine::Transform& trans, float newX, float newY, float newZ) {
  trans.SetPosition({newX, newY, newZ});
}

void TransformExtensions::Reset(engine::Transform& trans) {
  trans.SetLocalScale(glm::vec3(1.f));
  trans.SetLocalPosition(glm::vec3(0.f));
  // glm::quat takes w first, so this is the identity rotation.
  trans.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

void TransformExtensions::Reparent(engine::Transform& child, engine::Transform* parent) {
  // The local values are read before SetParent and written back after it, so the result is the
  // same whether or not that call adjusts them. A child at local (1, 0, 0) put under an unrotated,
  // unscaled parent at world (10, 0, 0) ends up at world (11, 0, 0).
  const glm::vec3 position = child.GetLocalPosition();
  const glm::quat rotation = child.GetLocalRotation();
  const glm::vec3 scale = child.GetLocalScale();
  child.SetParent(parent);
  child.SetLocalPosition(position);
  child.SetLocalRotation(rotation);
  child.SetLocalScale(scale);
}

engine::Transform* TransformExtensions::SearchThroughChildrenWithTag(engine::Transform& parent, std::string_view tag,
                                                                     bool recursively, bool onlyActive) {
  // Stays null when nothing matches, because the search writes only on a match.
  engine::Transform* result = nullptr;
  SearchWithTagReference(parent, tag, result, recursively, onlyActive);
  return result;
}

bool TransformExtensions::SearchWithTagReference(engine::Transform& parent, std::string_view tag,
                                                 engine::Transform*& result, bool recursively, bool onlyActive) {
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    engine::Transform* child = parent.GetChild(i);
    engine::Node& node = child->GetNode();
    // Skipping comes before both the tag test and the descent, so a destroyed child hides its
    // whole subtree. The parent passed in is itself never tested.
    if (!node.IsAlive() || (onlyActive && !node.ActiveSelf())) continue;
    if (node.GetTag() == tag) {
      result = child;
      return true;
    }
    // The level that matches writes result, and true then ends the loop of every level above it.
    if (recursively && SearchWithTagReference(*child, tag, result, recursively, onlyActive)) return true;
  }
  return false;
}

engine::Transform* TransformExtensions::FindChildByName(engine::Transform& xform, std::string_view name) {
  // Find runs at this level before any descent, so a match it sees from here wins over one deeper
  // inside child 0.
  if (engine::Transform* found = xform.Find(name)) return found;
  for (int i = 0; i < xform.GetChildCount(); ++i) {
    engine::Transform* child = xform.GetChild(i);
    if (!child->IsAlive()) continue;
    if (engine::Transform* found = FindChildByName(*child, name)) return found;
  }
  return nullptr;
}

std::string TransformExtensions::GetScenePathForObject(const engine::Transform& target,
                                                       const engine::Transform* startingPoint) {
  // A destroyed starting point counts as none.
  if (startingPoint && !startingPoint->IsAlive()) startingPoint = nullptr;
  std::vector<const std::string*> names;
  // The climb begins at the parent, so a target passed as its own starting point is never met and
  // the path runs from the root. For Root/Arm/Hand with Root as starting point only "Arm" is
  // collected, giving "Arm/Hand".
  for (const engine::Transform* p = target.GetParent(); p && p != startingPoint; p = p->GetParent())
    names.push_back(&p->GetNode().GetName());
  std::string path;
  // Names were gathered innermost first, so they are read backwards.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    path += **it;
    path += '/';
  }
  path += target.GetNode().GetName();
  return path;
}

}  // namespace toolkit
