#pragma once

#include <ranges>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/transform.h"

namespace toolkit {

// Single-coordinate edits, re-parenting without moving, child sequences, tag and name searches and paths
// over transforms.
class TransformExtensions {
 public:
  static void SetLocalX(engine::Transform& trans, float newX);
  static void SetLocalY(engine::Transform& trans, float newY);
  static void SetLocalZ(engine::Transform& trans, float newZ);
  static void SetWorldX(engine::Transform& trans, float newX);
  static void SetWorldY(engine::Transform& trans, float newY);
  static void SetWorldZ(engine::Transform& trans, float newZ);
  static void SetWorldXYZ(engine::Transform& trans, float newX, float newY, float newZ);
  // Local scale 1, then local position 0, then local rotation identity.
  static void Reset(engine::Transform& trans);
  // Moves the child under the parent (null: a root) keeping its local position, rotation and scale, so its
  // world pose changes.
  static void Reparent(engine::Transform& child, engine::Transform* parent);

  // The direct children in index order, lazily; the child count is read again at every step.
  static auto GetChildren(engine::Transform& obj) {
    engine::Transform* parent = &obj;
    return std::views::iota(0) | std::views::take_while([parent](int i) { return i < parent->GetChildCount(); }) |
           std::views::transform([parent](int i) { return parent->GetChild(i); });
  }

  // The first transform under parent whose tag equals tag, depth-first pre-order (a child's own tag before
  // its subtree); with onlyActive, children inactive by their own flag are skipped with their subtrees.
  static engine::Transform* SearchThroughChildrenWithTag(engine::Transform& parent, std::string_view tag,
                                                         bool recursively, bool onlyActive = true);
  // The same search writing into result, which is left untouched when nothing matches; returns whether it
  // found one.
  static bool SearchWithTagReference(engine::Transform& parent, std::string_view tag, engine::Transform*& result,
                                     bool recursively, bool onlyActive);

  // Find by path under xform; when that finds nothing, the same on each child in index order (so the whole
  // subtree of child 0 before child 1); null when nothing matches.
  static engine::Transform* FindChildByName(engine::Transform& xform, std::string_view name);

  // The names of target's ancestors below startingPoint (all of them when it is null, destroyed or not an
  // ancestor), outermost first, each followed by "/", then target's own name: "Root/Arm/Hand".
  static std::string GetScenePathForObject(const engine::Transform& target,
                                           const engine::Transform* startingPoint = nullptr);
};

}  // namespace toolkit
