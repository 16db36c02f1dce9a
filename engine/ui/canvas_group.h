#pragma once

#include "engine/behaviour.h"

namespace engine::ui {

class RectTransform;

// Settings for a whole subtree of the interface: an alpha multiplier (drawn alpha only; hidden things still
// take hits), whether the subtree's widgets are interactable, and whether its graphics block pointer hits. A
// group that ignores parent groups starts afresh; otherwise the groups above it count too. Disabled groups
// count for nothing.
class CanvasGroup : public Behaviour {
 public:
  float GetAlpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool GetBlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool GetIgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // What the enabled groups at and above the node allow.
  static bool AllowsRaycasts(const Node& node);
  static bool AllowsInteraction(const Node& node);
  // `inherited` from the parent, adjusted by the groups on this node alone (`rect`: the node's rectangle
  // transform, or null).
  static bool RaycastsThrough(const Node& node, const RectTransform* rect, bool inherited);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
