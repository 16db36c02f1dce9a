#pragma once

#include "engine/behaviour.h"

namespace engine::ui {

class RectTransform;

// Base of the widgets a player operates. A widget reacts only while it is active and enabled, its own
// interactable switch is on and no enabled canvas group at or above it turns interaction off.
class Selectable : public Behaviour {
 public:
  bool GetInteractable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool IsInteractable() const;

  RectTransform* GetRectTransform() const;

 protected:
  // Active, enabled and interactable.
  bool CanReact() const { return IsActiveAndEnabled() && IsInteractable(); }

 private:
  bool interactable_ = true;
};

}  // namespace engine::ui
