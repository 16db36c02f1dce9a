#pragma once

#include "domain/collecting/charge_tools_state.h"
#include "domain/ui/ui_types.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/transform.h"

namespace ui {

// The HUD as the interface lock and the link buttons call it. The HUD's own mediator implements it and is
// registered under it.
class IHudMediator {
 public:
  virtual ~IHudMediator() = default;

  // Builds the HUD when it was never built, then shows it.
  virtual void Show() = 0;
  // Hides the HUD when it exists; never builds it.
  virtual void Hide() = 0;

  // Raised once, right after the HUD has been built.
  virtual engine::Event<>& Loaded() = 0;
  // The link buttons' taps (the other app's button only after the parental gate said yes) and the ticks of
  // the rotation routine. The view calls the listeners these hold when it is built.
  virtual engine::Event<ExtLinkPanelType>& OnExtLinkClick() = 0;
  virtual engine::Event<>& OnExtLinksTimerFinished() = 0;

  // Starts the view's rotation routine: a tick every `minutes` minutes of game time while the view exists.
  virtual void InitExtLinksUpdatingCycle(int minutes) = 0;
  // Shows that link button and hides the other.
  virtual void SwitchExtLinkBtnTo(ExtLinkPanelType type) = 0;
  virtual void HideExtLinkButtons() = 0;

  // Opens the charge window on that tool (the low-charge alert's action).
  virtual void ShowChargeTool(collecting::ToolType tool) = 0;

  // The windows that cover the HUD borrow its currency panel: on pushes `parent` (none: the HUD itself) on
  // the panel's stack, off pops one; areButtonsActive lets its buttons react.
  virtual void SetCurrencyPanelState(bool isActive, engine::Transform* parent, bool areButtonsActive) = 0;
  // The currency panel shows the wallet's balances now.
  virtual void UpdateCurrency() = 0;
  // The tap on the attic's exit button.
  virtual engine::Event<>& AtticExitButtonClicked() = 0;
  virtual void SetAtticExitButtonState(bool active) = 0;
  // The node the spell panel lives on; null until the view is built (Loaded).
  virtual engine::Node* MagicView() const = 0;
};

}  // namespace ui
