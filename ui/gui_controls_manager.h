#pragma once

#include <memory>
#include <span>

#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "domain/ui/gui_control_id.h"

namespace ui {

// The saved on/off switches of the interface's controls, one per GuiControlID, kept in the game state's
// GuiControlsState map (by reference, so the next save writes every change; the manager never saves).
// Persisted changes raise StateUpdated; transient show/hide requests, never stored, raise ActiveUpdated.
class GuiControlsManager : public core::di::Injectable, public core::di::IDependent {
 public:
  using Switches = app::GameState::Map<GuiControlID, bool>;

  std::shared_ptr<app::ISaveController> SaveController;

  // Binds to the map of the one game state (a later load moves into the same map).
  void OnInjected() override;

  // The stored switch; a control never read before is stored as false first, so the next save lists it.
  bool GetGuiControlState(GuiControlID id);
  // Stores the switch and raises StateUpdated, also when the value does not change.
  void SetGuiControlState(GuiControlID id, bool state);
  // Raises ActiveUpdated(id, state) for the listed controls in their order, or, with areExceptors, for every
  // control in ascending order except the listed ones. Nothing is stored.
  void SetGuiControlsActive(std::span<const GuiControlID> controlIds, bool state, bool areExceptors);
  // Switches every control on, in ascending order (cheat).
  void DEBUG_ShowAll();

  engine::Event<GuiControlID, bool>& StateUpdated() { return stateUpdated_; }
  engine::Event<GuiControlID, bool>& ActiveUpdated() { return activeUpdated_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  // The bound map; a manager built before any game state exists binds at its first use. Null only while
  // there is no game state at all, when reads give false and nothing is stored.
  Switches* Map();

  Switches* _guiControlsState = nullptr;
  engine::Event<GuiControlID, bool> stateUpdated_;
  engine::Event<GuiControlID, bool> activeUpdated_;
};

}  // namespace ui
