#pragma once

#include "engine/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// Raises `onClick` when clicked or submitted while it can react.
class Button : public Selectable, public IPointerClick, public ISubmit {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerData& pointer) override;
  void OnSubmit() override;

 private:
  void Press();
};

}  // namespace engine::ui
