/*
 * Keeps control switches in the game state's map, found through Map, and announces changes through
 * two events. Stored values and passing requests take separate paths: SetGuiControlsActive never
 * touches the map, so a later read still gives the stored value.
 */
#include "ui/gui_controls_manager.h"

#include <algorithm>

#include "core/enum_info.h"

namespace ui {

void GuiControlsManager::OnInjected() { Map(); }

GuiControlsManager::Switches* GuiControlsManager::Map() {
  // Once found, the pointer is kept and the save controller is not asked again, so the map must
  // stay at the same address.
  if (!_guiControlsState && SaveController) {
    if (app::GameState* state = SaveController->GetGameState()) _guiControlsState = &state->GuiControlsState;
  }
  return _guiControlsState;
}

bool GuiControlsManager::GetGuiControlState(GuiControlID id) {
  Switches* switches = Map();
  return switches ? (*switches)[id] : false;
}

void GuiControlsManager::SetGuiControlState(GuiControlID id, bool state) {
  if (Switches* switches = Map()) (*switches)[id] = state;
  // Raised with or without a map, so listeners are told even before a game state exists.
  stateUpdated_.Raise(id, state);
}

void GuiControlsManager::SetGuiControlsActive(std::span<const GuiControlID> controlIds, bool state,
                                              bool areExceptors) {
  if (!areExceptors) {
    for (GuiControlID id : controlIds) activeUpdated_.Raise(id, state);
    return;
  }
  for (GuiControlID id : core::EnumValues<GuiControlID>()) {
    if (std::find(controlIds.begin(), controlIds.end(), id) == controlIds.end()) activeUpdated_.Raise(id, state);
  }
}

void GuiControlsManager::DEBUG_ShowAll() {
  for (GuiControlID id : core::EnumValues<GuiControlID>()) SetGuiControlState(id, true);
}

}  // namespace ui
